/*
 * Implements the three displays. The global heads-up view remembers, in a function-local QPointer,
 * the window it was shown on. Dismissal therefore reaches that window after another comes forward,
 * and uses the front-most window once the remembered one is destroyed. ProgressLineView polls its
 * MarkerProgressSource on a timer that reschedules itself while the view is visible and is
 * invalidated on hide. Each poll draws a rounded track, a gradient fill and a playhead.
 * TopOfTableHelpView places its children by hand on every resize, then fits the subtitle text to
 * the room it got.
 */
#include "ui/controls/ProgressDisplays.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTextLayout>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "platform/DevLog.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

QPointer<QWidget>& rememberedWindow() {
    static QPointer<QWidget> window;
    return window;
}

// The front-most of the application's windows.
QWidget* frontMostWindow() {
    // The key window wins; otherwise the last visible top-level widget in QApplication's list is
    // used, or null if none is visible.
    if (Window* key = Window::keyWindow()) return key;
    QWidget* last = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isWindow() && widget->isVisible()) last = widget;
    return last;
}

// Hidden heads-up views are no longer found, so this ends.
void hideEveryHUD(QWidget* window, bool animated) {
    while (HUD* hud = HUD::HUDForView(window)) hud->hideAnimated(animated);
}

}  // namespace

HUD* GlobalProgressHUD::showGlobalProgressHUDWithTitle(const std::string& title) {
    QWidget* window = frontMostWindow();
    if (!window) {
        DevLog::write("Can't get window when showing");
        return nullptr;
    }
    // The window is remembered before the view is added, so dismissGlobalHUD returns to this
    // window.
    rememberedWindow() = window;
    // Old views are hidden without animation so the new one replaces them at once.
    hideEveryHUD(window, false);
    HUD* hud = HUD::showHUDAddedTo(window, false);
    hud->setLabelText(title);
    return hud;
}

void GlobalProgressHUD::dismissGlobalHUD() {
    // A remembered window that was destroyed reads as null through QPointer, so the front-most
    // window is used instead.
    QWidget* window = rememberedWindow() ? rememberedWindow().data() : frontMostWindow();
    if (!window) {
        DevLog::write("Can't get a window when clearing");
        return;
    }
    // Only the first view found is hidden, with animation; unlike showing, this does not loop.
    if (HUD* hud = HUD::HUDForView(window)) hud->hideAnimated(true);
}

QWidget* GlobalProgressHUD::window() {
    return rememberedWindow();
}

// Null makes dismissal fall back to the front-most window.
void GlobalProgressHUD::setWindow(QWidget* window) {
    rememberedWindow() = window;
}

ProgressLineView::ProgressLineView(MarkerProgressSource& source, std::string markerId, QWidget* parent)
    : QWidget(parent), source_(source), markerId_(std::move(markerId)) {
    // Mouse events pass through the line to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double ProgressLineView::fillWidth() const {
    // With width 200 and height 4: progress 0.5 gives 100, progress 0.01 gives max(4, 2) = 4, and
    // progress 1.7 clamps to 200. An unselected marker or NaN gives 0 and no fill.
    if (!isTrackShown()) return 0;
    const double progress = source_.playbackProgress(markerId_);
    if (std::isnan(progress)) return 0;
    return std::max(double(height()), width() * std::clamp(progress, 0.0, 1.0));
}

std::optional<double> ProgressLineView::playheadX() const {
    if (!source_.isTranscribeMode()) return std::nullopt;
    const auto fraction = source_.seekFraction(markerId_);
    if (!fraction) return std::nullopt;
    return width() * *fraction;
}

void ProgressLineView::scheduleRedraws() {
    // The interval is chosen anew on every tick: 1/60 s while the marker is selected and updates
    // are wanted, otherwise 1 s. A change of state therefore takes effect within one interval.
    const bool live = isTrackShown() && source_.shouldUpdateTimeLines();
    redraw_.schedule(live ? kFrameSeconds : kPausedSeconds, [this] {
        update();
        if (isVisible()) scheduleRedraws();
    });
}

void ProgressLineView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    scheduleRedraws();
}

void ProgressLineView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Cancels the pending tick, so a hidden line stops redrawing.
    redraw_.invalidate();
}

void ProgressLineView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double h = height();
    if (isTrackShown()) {
        QPainterPath track;
        // A radius of half the height rounds the ends fully.
        track.addRoundedRect(QRectF(rect()), h / 2, h / 2);
        painter.fillPath(track, Color::named("systemGray4"));
        if (const double fill = fillWidth(); fill > 0) {
            QLinearGradient gradient(0, 0, width(), 0);
            gradient.setColorAt(0, Color::systemBlue());
            gradient.setColorAt(1, Color::named("systemPurple"));
            QPainterPath filled;
            filled.addRoundedRect(QRectF(0, 0, fill, h), h / 2, h / 2);
            painter.fillPath(filled, gradient);
        }
    }
    // The playhead is 2 wide, centred on x, and is drawn even when the track is not.
    if (const auto x = playheadX()) painter.fillRect(QRectF(*x - 1, 0, 2, h), Color::label());
}

TopOfTableHelpView::TopOfTableHelpView(const std::string& title, std::optional<std::string> subtitle,
                                       QWidget* parent)
    : QWidget(parent) {
    // Back to front: icon, action button, title, subtitle, close button.
    icon_ = new QLabel(this);
    icon_->setPixmap(Image::systemPixmap("info.circle", 44, Qt::white));
    action_ = new QPushButton(this);
    action_->setObjectName("helpActionButton");
    action_->setFlat(true);
    // The action button is an invisible tap area over everything but the last 60 pixels. Created
    // after the icon and before the labels, it stacks between them.
    action_->setStyleSheet("QPushButton { background: transparent; border: none; }");
    title_ = new QLabel(QString::fromStdString(title), this);
    title_->setObjectName("helpTitle");
    title_->setTextFormat(Qt::PlainText);
    QFont bold = title_->font();
    bold.setPointSizeF(16);
    bold.setBold(true);
    title_->setFont(bold);
    // The full text is kept apart because fitSubtitle replaces the label's text with a cut copy.
    subtitleText_ = QString::fromStdString(subtitle.value_or(""));
    subtitle_ = new QLabel(subtitleText_, this);
    subtitle_->setObjectName("helpSubtitle");
    subtitle_->setTextFormat(Qt::PlainText);
    subtitle_->setWordWrap(true);
    // Text taller than its room ends with "…" on its last whole line (fitSubtitle),
    // never cut through a line nor pushed up over the title.
    subtitle_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = subtitle_->font();
    small.setPointSizeF(14);
    subtitle_->setFont(small);
    // Without a subtitle the label is hidden and sizeHint asks for a height of 64 instead of 96.
    subtitle_->setHidden(!subtitle);
    // Clicks on the texts fall through to the action button beneath them.
    for (QLabel* label : {title_, subtitle_}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The banner is dark in either appearance: its texts are the dark appearance's.
    setLabelTextColor(title_, Qt::white);
    setLabelTextColor(subtitle_, Color::named("secondaryLabel", Color::Appearance::Dark));
    close_ = new QPushButton(this);
    close_->setObjectName("helpCloseButton");
    close_->setAccessibleName("xmark");
    close_->setIcon(Image::systemName("xmark", Qt::darkGray));
    close_->setFlat(true);
    close_->setStyleSheet("QPushButton { background: transparent; border: none; }");
    connect(action_, &QPushButton::clicked, this, [this] { actionButtonTapped(); });
    connect(close_, &QPushButton::clicked, this, [this] { closeButtonTapped(); });
}

void TopOfTableHelpView::actionButtonTapped() {
    // Taps do nothing until a callback is set.
    if (onAction_) onAction_();
}

void TopOfTableHelpView::closeButtonTapped() {
    if (onClose_) onClose_();
}

QSize TopOfTableHelpView::sizeHint() const {
    return {360, subtitle_->isHidden() ? 64 : 96};
}

void TopOfTableHelpView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    // At width 360 the text starts at x 64, the title is 236 wide, the subtitle 286 wide, and the
    // close button sits at x 325.
    icon_->setGeometry(10, 10, 44, 44);
    action_->setGeometry(0, 0, std::max(0, w - 60), height());
    const int textLeft = 10 + 44 + 10;
    const int titleHeight = title_->sizeHint().height();
    title_->setGeometry(textLeft, 10, std::max(0, w - 60 - textLeft), titleHeight);
    subtitle_->setGeometry(textLeft, 10 + titleHeight + 4, std::max(0, w - textLeft - 10),
                           std::max(0, height() - (10 + titleHeight + 4) - 6));
    close_->setGeometry(w - 5 - 30, 10, 30, 30);
    // This must follow the geometry, because fitting reads the subtitle's new contents rect.
    fitSubtitle();
}

void TopOfTableHelpView::fitSubtitle() {
    const QRect room = subtitle_->contentsRect();
    const QFontMetrics metrics(subtitle_->font());
    // A room 56 high with a line spacing of 17 gives 3 lines; the count is at least 1 even when
    // the room is shorter than a line.
    const int lines = std::max(1, room.height() / std::max(1, metrics.lineSpacing()));
    QTextLayout layout(subtitleText_, subtitle_->font());
    layout.beginLayout();
    QString fitted;
    bool cut = false;
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout.createLine();
        // Text that runs out before the last allowed line is shown whole.
        if (!line.isValid()) break;
        line.setLineWidth(std::max(1, room.width()));
        // Only the last allowed line is cut, and only when text remains after it. That line
        // becomes all the rest, with whitespace collapsed and elided to the width.
        cut = i == lines - 1 && line.textStart() + line.textLength() < subtitleText_.size();
        const QString text = cut ? metrics.elidedText(subtitleText_.mid(line.textStart()).simplified(),
                                                      Qt::ElideRight, room.width())
                                 : subtitleText_.mid(line.textStart(), line.textLength());
        // Explicit breaks keep the lines where this layout put them.
        fitted += (i ? "\n" : "") + text.trimmed();
    }
    layout.endLayout();
    subtitle_->setText(fitted);
    // Cut text puts the whole subtitle in the tooltip; uncut text clears it.
    subtitle_->setToolTip(cut ? subtitleText_ : QString());
}

void TopOfTableHelpView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath banner;
    banner.addRoundedRect(QRectF(rect()), 10, 10);
    // The banner's fill is fixed, the same in either appearance, to suit its dark-appearance
    // texts.
    painter.fillPath(banner, QColor::fromRgbF(0.11f, 0.114f, 0.118f));
}

}  // namespace tickora
