// The notation module's pickers: a titled number wheel, a number button that
// opens such a wheel in a popover, a time-signature picker of two wheels, and
// a time-signature button that opens it. They edit the caller's values through
// bindings and keep nothing but whether their popover is open.
#pragma once

#include <QFrame>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "notation/TimeSignature.h"
#include "platform/Observable.h"

class QLabel;
class QPushButton;

namespace tickora {
class PickerView;
}

namespace tickora::notation {

class WheelNumberPicker : public QWidget {
  public:
    WheelNumberPicker(Binding<int> binding, std::vector<int> dataSource, std::string postText,
                      std::optional<std::string> label, int maxWidth, int maxHeight, QWidget* parent = nullptr);
    ~WheelNumberPicker() override;

    const std::vector<int>& dataSource() const { return dataSource_; }
    // The wheel's title, empty without a label.
    std::string title() const { return label_.value_or(""); }
    QLabel* postTextLabel() const { return postText_; }
    PickerView* wheel() const { return wheel_; }
    // Turns the wheel to the bound value (a value not offered leaves it).
    void refresh();
    // As if the user turned the wheel to this row.
    void selectRow(int row);

  private:
    class Source;
    Binding<int> binding_;
    std::vector<int> dataSource_;
    std::optional<std::string> label_;
    std::unique_ptr<Source> source_;
    PickerView* wheel_ = nullptr;
    QLabel* postText_ = nullptr;
};

// A frame shown as a popover under a widget; closing it by any path (a click
// outside, Escape, the button again) tells its owner.
class PickerPopover : public QFrame {
  public:
    explicit PickerPopover(QWidget* content, std::function<void()> onHide, QWidget* parent);
    void showBelow(QWidget* anchor);
    // Hides and releases the popover held in `popover`, leaving it null.
    static void dismiss(PickerPopover*& popover);

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    std::function<void()> onHide_;
};

class NumberPickerPopover : public QWidget {
  public:
    NumberPickerPopover(Binding<int> binding, std::vector<int> options, std::optional<std::string> label,
                        int maxWidth, int maxHeight, std::function<std::string(int)> displayFormatter = {},
                        QWidget* parent = nullptr);

    QPushButton* button() const { return button_; }
    QLabel* label() const { return label_; }
    bool showPicker() const { return showPicker_; }
    void togglePicker();
    WheelNumberPicker* picker() const { return picker_; }
    void refresh();

  private:
    void setShowPicker(bool show);

    Binding<int> binding_;
    std::vector<int> options_;
    std::optional<std::string> labelText_;
    int maxWidth_;
    int maxHeight_;
    std::function<std::string(int)> formatter_;
    QLabel* label_ = nullptr;
    QPushButton* button_ = nullptr;
    PickerPopover* popover_ = nullptr;
    WheelNumberPicker* picker_ = nullptr;
    bool showPicker_ = false;
};

class TimeSigPickerView : public QWidget {
  public:
    TimeSigPickerView(Binding<int> topBinding, Binding<int> bottomBinding, bool includeIrregularDenominators,
                      QWidget* parent = nullptr);

    WheelNumberPicker* topPicker() const { return top_; }
    WheelNumberPicker* bottomPicker() const { return bottom_; }

  private:
    WheelNumberPicker* top_ = nullptr;
    WheelNumberPicker* bottom_ = nullptr;
};

class TimeSignaturePickerButton : public QWidget {
    Q_OBJECT
  public:
    TimeSignaturePickerButton(Binding<TimeSignature> timeSignature, double fontSize, QWidget* parent = nullptr);

    QPushButton* button() const { return button_; }
    double fontSize() const { return fontSize_; }
    bool showTimeSigPicker() const { return showTimeSigPicker_; }
    void togglePicker();
    TimeSigPickerView* picker() const { return picker_; }
    void refresh();

  private:
    void setShowPicker(bool show);

    Binding<TimeSignature> timeSignature_;
    double fontSize_;
    QPushButton* button_ = nullptr;
    PickerPopover* popover_ = nullptr;
    TimeSigPickerView* picker_ = nullptr;
    bool showTimeSigPicker_ = false;
};

}  // namespace tickora::notation
