// A toggle button with ready-made looks: a symbol and colour for off and for on
// (lock, rotation lock, check/cross, list, up/down, sort, mixer, practice log),
// optionally on a tinted background while on. A tap flips it; owners add their
// own action and read isOn there.
#pragma once

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tickora {

class CustomSwitchButton : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr double kDefaultPointSize = 17.0;
    static constexpr double kPadding = 10.0;

    // Starts with the up/down look.
    explicit CustomSwitchButton(QWidget* parent = nullptr);

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    std::optional<QColor> color() const { return color_; }
    std::optional<QColor> selectedColor() const { return selectedColor_; }

    void makeLockButton();
    void makeRotationLockButton();
    void makeCheckCrossButton();
    void makeiPadLibraryToggle();
    void makeUpDownButton();
    void makeSortUpDownButton();
    void makeMixerButton();
    void makePracticeEventButton();
    void configureWithBackgroundTintWhenSelected(bool tint);
    // The toggle on a tap (creation already registers it).
    void makePressable();
    void didTapButton();

    // Runs after the toggle on every tap.
    void addAction(std::function<void()> action);

    // The look of the current state.
    std::string currentSymbol() const { return isOn_ ? onSymbol_ : offSymbol_; }
    QColor currentColor() const;
    double symbolPointSize() const { return pointSize_; }
    bool tintsBackgroundWhenSelected() const { return backgroundTint_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Look {
        QColor normal;
        QColor on;
        std::string offSymbol;
        std::optional<std::string> onSymbol;
        std::optional<double> pointSize;
        bool backgroundTintWhenSelected = false;
    };
    void applyLook(const Look& look);

    bool isOn_ = false;
    std::optional<QColor> color_;
    std::optional<QColor> selectedColor_;
    std::string offSymbol_;
    std::string onSymbol_;
    double pointSize_ = kDefaultPointSize;
    bool backgroundTint_ = false;
    bool pressable_ = false;
    std::vector<std::function<void()>> actions_;
};

}  // namespace tickora
