/*
 * Builds a rounded box over a view that holds a spinner glyph or a progress bar, plus optional
 * label and detail lines, and keeps the box centred on that view. The constructor stacks the four
 * children in one column and installs the HUD as an event filter on the view, so every resize of
 * the view reruns relayout. setMode, setLabelText and setDetailsLabelText change which children
 * are visible, then call relayout so the box fits its new content. hideAnimated either deletes the
 * HUD at once or schedules that on the main queue. HUDForView finds the most recent visible HUD
 * among the view's direct children.
 */
#include "platform/ui/HUD.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "platform/DispatchQueue.h"
#include "platform/ui/Color.h"

namespace tickora {

HUD::HUD(QWidget* view) : QWidget(view) {
    setObjectName("hud");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(8);
    spinner_ = new QLabel(QString::fromUtf8("\u25CC"), this);  // a dotted circle stands for the spinner
    spinner_->setAlignment(Qt::AlignCenter);
    bar_ = new QProgressBar(this);
    // Thousandths of progress: setProgress maps a fraction such as 0.257 to the value 257.
    bar_->setRange(0, 1000);
    bar_->setTextVisible(false);
    bar_->setFixedHeight(6);
    label_ = new QLabel(this);
    label_->setObjectName("hudLabel");
    details_ = new QLabel(this);
    details_->setObjectName("hudDetails");
    // Plain text keeps markup in caller strings from being interpreted; the white text is painted
    // over the hudBackground fill drawn in paintEvent.
    for (QLabel* l : {spinner_, label_, details_}) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        QPalette palette = l->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(palette);
    }
    QFont big = spinner_->font();
    big.setPixelSize(32);
    spinner_->setFont(big);
    QFont bold = label_->font();
    bold.setBold(true);
    label_->setFont(bold);
    column->addWidget(spinner_);
    column->addWidget(bar_);
    column->addWidget(label_);
    column->addWidget(details_);
    // Watching the host view is what re-centres the HUD when that view is resized (see
    // eventFilter).
    view->installEventFilter(this);
    // Starts as a spinner with no text; the labels appear only once they are given non-empty text.
    setMode(Mode::Indeterminate);
    label_->hide();
    details_->hide();
}

HUD* HUD::showHUDAddedTo(QWidget* view, bool) {
    if (!view) return nullptr;
    auto* hud = new HUD(view);
    // Sized and centred before it is shown, so it never appears at its default geometry.
    hud->relayout();
    hud->show();
    hud->raise();
    return hud;
}

HUD* HUD::HUDForView(QWidget* view) {
    if (!view) return nullptr;
    // findChildren returns children in creation order, so walking it backwards yields the newest
    // HUD first; hidden ones, which may still be awaiting deletion, are skipped.
    const auto huds = view->findChildren<HUD*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = huds.rbegin(); it != huds.rend(); ++it) {
        if (!(*it)->isHidden()) return *it;
    }
    return nullptr;
}

void HUD::setMode(Mode mode) {
    mode_ = mode;
    spinner_->setVisible(mode == Mode::Indeterminate);
    bar_->setVisible(mode == Mode::Determinate);
    relayout();
}

void HUD::setLabelText(const std::string& text) {
    label_->setText(QString::fromStdString(text));
    label_->setVisible(!text.empty());
    relayout();
}

void HUD::setDetailsLabelText(const std::string& text) {
    details_->setText(QString::fromStdString(text));
    details_->setVisible(!text.empty());
    relayout();
}

void HUD::setProgress(double fraction) {
    // Out-of-range input is clamped, so 1.4 shows a full bar and -0.2 an empty one.
    progress_ = std::clamp(fraction, 0.0, 1.0);
    bar_->setValue(int(progress_ * 1000));
}

void HUD::hideAnimated(bool, double delay) {
    // A zero or negative delay hides and deletes at once; deleteLater defers the delete until
    // control returns to the event loop.
    if (delay <= 0) {
        hide();
        deleteLater();
        return;
    }
    // The QPointer becomes null if the HUD is destroyed first, for example with its view, so a
    // late timer does nothing.
    QPointer<HUD> self(this);
    DispatchQueue::main().asyncAfter(delay, [self] {
        if (self) self->hideAnimated(false, 0);
    });
}

void HUD::relayout() {
    // Without a parent there is nothing to centre on.
    if (!parentWidget()) return;
    adjustSize();
    QSize size =
        sizeHint().expandedTo(QSize(mode_ == Mode::Text ? 120 : 140, mode_ == Mode::Text ? 40 : 110));
    // Keeps a 10-pixel margin on each side, at the cost of shrinking below the floor over a tiny
    // view.
    size = size.boundedTo(parentWidget()->size() - QSize(20, 20));
    // Centres on the parent: over a 400x300 view a 140x110 box has its corner at (199-70, 149-55)
    // = (129, 94).
    setGeometry(QRect(parentWidget()->rect().center() - QPoint(size.width() / 2, size.height() / 2), size));
}

bool HUD::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) relayout();
    // Never swallows the event, so the view still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void HUD::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The rounded 12-pixel fill is the only background; the widget's square corners stay
    // unpainted.
    path.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(path, Color::named("hudBackground"));
}

}  // namespace tickora
