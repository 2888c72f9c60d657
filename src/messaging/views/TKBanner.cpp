/*
 * Shows a transient banner as a direct child of the key window. showBannerWithTitle waits out the
 * delay on the main queue, dismisses any visible older banner, builds the new one and schedules
 * its auto-dismiss through a cancellable token kept on the banner. While shown, the banner watches
 * its window's resizes to stay centred at the top. A left-button release inside it takes the tap
 * action, dismisses the banner and then runs the action. dismiss cancels the timer, hides the
 * banner and deletes it later, so currentBanner, which only counts visible banners, stops finding
 * it at once.
 */
#include "messaging/views/TKBanner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "platform/DevLog.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"

namespace tickora {

namespace {

// Set on every banner in the constructor and matched in currentBanner to tell banners apart from
// the window's other children.
constexpr const char* kBannerObjectName = "TKBanner";
constexpr int kIconSize = 28;

}  // namespace

std::string TKBanner::presetBannerTitle(const std::string& name, const std::string& suffix) {
    // Cut by characters, not bytes, so a name never ends in half a letter.
    QString shown = QString::fromStdString(name);
    const std::u32string characters = shown.toStdU32String();
    // Counted in UTF-32 code points, so "É" is one. For example, "A name of twenty-eight chars"
    // has 28 > 20, keeps "A name of twenty-eig", gains "…" and becomes "A name of twenty-eig…
    // loaded".
    if (characters.size() > static_cast<std::size_t>(kPresetNameCharacters))
        shown = QString::fromStdU32String(characters.substr(0, kPresetNameCharacters)) + QString::fromUtf8("…");
    return shown.toStdString() + " " + suffix;
}

void TKBanner::showBannerWithPresetName(const std::string& name, const std::string& suffix,
                                        const std::string& systemImageName, std::function<void()> tapAction) {
    // No QImage is passed, so systemImageName alone picks the icon. The total time from the call
    // is delay plus duration, 0.4 + 5 = 5.4 s.
    showBannerWithTitle(presetBannerTitle(name, suffix), "Tap to View", QImage(), systemImageName,
                        kPresetBannerDelay, kPresetBannerDuration, std::move(tapAction));
}

void TKBanner::showBannerWithTitle(const std::string& title, const std::string& subtitle, const QImage& image,
                                   const std::string& systemImageName, double delayShowing,
                                   double autoDismissAfter, std::function<void()> tapAction) {
    // A QPointer, so if the window is destroyed during the delay, the check inside the callback
    // ends it instead of touching a freed window.
    QPointer<Window> window(Window::keyWindow());
    if (!window) {
        devlog("TKBanner: no window for \"%s\"", title.c_str());
        return;
    }
    // A negative delay is clamped to zero. The lambda copies its captures because it runs after
    // this call has returned.
    DispatchQueue::main().asyncAfter(std::max(0.0, delayShowing), [=] {
        if (!window) return;
        // One banner at a time: a newer one takes the older one's place.
        if (TKBanner* older = currentBanner(window)) older->dismiss();
        // Parented to the window, which owns it until dismiss's deleteLater or the window's own
        // destruction.
        auto* banner = new TKBanner(window, title, subtitle, image, systemImageName, tapAction);
        banner->show();
        // raise makes it the window's last child, drawn above any presented screen.
        banner->raise();
        QPointer<TKBanner> shown(banner);
        // The auto-dismiss time is counted from when the banner shows, not from the call. The
        // callback holds a QPointer, so a banner already deleted is skipped. Negative durations
        // clamp to zero.
        banner->autoDismiss_ = asyncAfterCancellable(DispatchQueue::main(), std::max(0.0, autoDismissAfter), [shown] {
            if (shown) shown->dismiss();
        });
    });
}

TKBanner* TKBanner::currentBanner(Window* window) {
    if (!window) window = Window::keyWindow();
    if (!window) return nullptr;
    // Only direct children are searched, and only a visible one is returned. A dismissed banner is
    // hidden at once, so it no longer counts even before its deletion runs.
    for (TKBanner* banner : window->findChildren<TKBanner*>(kBannerObjectName, Qt::FindDirectChildrenOnly))
        if (banner->isVisible()) return banner;
    return nullptr;
}

TKBanner::TKBanner(Window* window, const std::string& title, const std::string& subtitle, const QImage& image,
                   const std::string& systemImageName, std::function<void()> tapAction)
    : QWidget(window), tapAction_(std::move(tapAction)) {
    setObjectName(kBannerObjectName);
    // Translucent so the area outside the rounded rectangle drawn in paintEvent shows the window
    // behind.
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    icon_ = new QLabel(this);
    icon_->setFixedSize(kIconSize, kIconSize);
    // A non-null image is scaled into 28×28 keeping its aspect ratio. Otherwise the system symbol
    // is tinted with the window-text colour.
    if (!image.isNull())
        icon_->setPixmap(QPixmap::fromImage(image.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio,
                                                         Qt::SmoothTransformation)));
    else if (!systemImageName.empty())
        icon_->setPixmap(Image::systemName(systemImageName, palette().color(QPalette::WindowText))
                             .pixmap(kIconSize, kIconSize));
    // With neither an image nor a symbol the icon is hidden, so the layout gives its column to the
    // texts.
    icon_->setVisible(!image.isNull() || !systemImageName.empty());
    title_ = new QLabel(QString::fromStdString(title), this);
    title_->setObjectName("bannerTitle");
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    subtitle_ = new QLabel(QString::fromStdString(subtitle), this);
    subtitle_->setObjectName("bannerSubtitle");
    // An empty subtitle is hidden, leaving a title-only banner.
    subtitle_->setVisible(!subtitle.empty());

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    // Watching the window routes its resize events to eventFilter, which keeps the banner's
    // geometry in step.
    window->installEventFilter(this);
    // Sets the first geometry before the banner is shown.
    relayout();
}

std::string TKBanner::title() const { return title_->text().toStdString(); }
std::string TKBanner::subtitle() const { return subtitle_->text().toStdString(); }

void TKBanner::dismiss() {
    // Cancelling first stops the pending auto-dismiss from calling dismiss again on a banner
    // already dismissed by a tap or a newer banner.
    autoDismiss_.cancel();
    hide();
    // deleteLater rather than delete, since dismiss is called from inside this banner's own
    // mouseReleaseEvent.
    deleteLater();
}

void TKBanner::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left-button release inside the banner counts, so pressing and dragging off before
    // releasing runs nothing.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // Taken before dismissing, so a second click on the closing banner runs nothing.
    auto action = std::exchange(tapAction_, {});
    dismiss();
    if (action) action();
}

void TKBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset keeps the 1 px border stroke inside the widget instead of clipping it
    // at the edges.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(path, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawPath(path);
}

bool TKBanner::eventFilter(QObject* watched, QEvent* event) {
    // Relayouts only on the parent's resizes. The event is still passed on, so the window handles
    // it as usual.
    if (watched == parentWidget() && event->type() == QEvent::Resize) relayout();
    return QWidget::eventFilter(watched, event);
}

void TKBanner::relayout() {
    QWidget* window = parentWidget();
    if (!window) return;
    // For a 1000 px window, width is min(360, 976) = 360 at x = (1000 − 360) / 2 = 320. For a 300
    // px window, width is 276 at x = 12.
    const int width = std::min(kWidth, window->width() - 2 * kTopMargin);
    // The banner is never shorter than 56 px, even with a title alone.
    const int height = std::max(sizeHint().height(), 56);
    setGeometry((window->width() - width) / 2, kTopMargin, width, height);
}

}  // namespace tickora
