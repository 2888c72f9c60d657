// An in-app banner at the top of the window, above every presented screen: an
// icon, a title and a subtitle. It appears after a delay, goes by itself after a
// while, and a tap runs its action once and dismisses it. Both times run on the
// main queue, so tests drive them with virtual time.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

#include "platform/DispatchTimer.h"

class QLabel;

namespace tickora {

class Window;

class TKBanner : public QWidget {
    Q_OBJECT
  public:
    static constexpr double kPresetBannerDelay = 0.4;
    static constexpr double kPresetBannerDuration = 5.0;
    static constexpr int kPresetNameCharacters = 20;
    static constexpr int kWidth = 360;
    static constexpr int kTopMargin = 12;

    // `image` wins over `systemImageName` when it is not null. A negative delay counts as none.
    static void showBannerWithTitle(const std::string& title, const std::string& subtitle, const QImage& image,
                                    const std::string& systemImageName, double delayShowing,
                                    double autoDismissAfter, std::function<void()> tapAction);
    // Titled with the name (cut to 20 characters and "…"), a blank and the suffix,
    // subtitled "Tap to View"; after 0.4 s for 5 s.
    static void showBannerWithPresetName(const std::string& name, const std::string& suffix,
                                         const std::string& systemImageName, std::function<void()> tapAction);
    static std::string presetBannerTitle(const std::string& name, const std::string& suffix);

    // The banner showing over `window` (keyWindow when null), if any.
    static TKBanner* currentBanner(Window* window = nullptr);

    std::string title() const;
    std::string subtitle() const;
    void dismiss();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TKBanner(Window* window, const std::string& title, const std::string& subtitle, const QImage& image,
             const std::string& systemImageName, std::function<void()> tapAction);
    void relayout();

    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    std::function<void()> tapAction_;
    CancelToken autoDismiss_;
};

}  // namespace tickora
