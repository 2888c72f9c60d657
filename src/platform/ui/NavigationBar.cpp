/*
 * Draws the bar for one NavigationItem and keeps it in step with that item. setItem stores the
 * item, the back title and the back callback, and subscribes to the item's didChange so that any
 * change to it runs rebuild. rebuild empties both side boxes and refills them with the back button
 * and freshly made bar button widgets, then shows either the item's title view or the text label.
 * placeTitle, called at the end of each rebuild and on every resize, sizes the side boxes to their
 * hints and fits the title between them.
 */
#include "platform/ui/NavigationBar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "platform/ui/Color.h"
#include "platform/ui/ShapedTextLabel.h"

namespace tickora {
namespace {

void clearBox(QWidget* box) {
    auto* layout = box->layout();
    // takeAt(0) is called until it returns null, which empties the layout from the front; deleting
    // the QLayoutItem frees only the layout's wrapper, and the widget stays parented to the box.
    while (QLayoutItem* entry = layout->takeAt(0)) {
        // Item widgets belong to their BarButtonItem's rendering; hide, don't delete,
        // unless nobody else holds them.
        if (QWidget* w = entry->widget()) w->hide();
        delete entry;
    }
}

}  // namespace

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent) {
    setObjectName("navigationBar");
    setFixedHeight(kHeight);
    setAttribute(Qt::WA_StyledBackground, false);

    leftBox_ = new QWidget(this);
    auto* left = new QHBoxLayout(leftBox_);
    left->setContentsMargins(6, 0, 0, 0);
    left->setSpacing(2);
    rightBox_ = new QWidget(this);
    auto* right = new QHBoxLayout(rightBox_);
    right->setContentsMargins(0, 0, 6, 0);
    right->setSpacing(2);

    // Shaped once: the main screen's pendulum sweeps over the bar.
    title_ = new ShapedTextLabel(this);
    title_->setObjectName("navigationTitle");
    title_->setTextFormat(Qt::PlainText);  // a preset's or playlist's name, as typed
    title_->setAlignment(Qt::AlignCenter);
    QFont font = title_->font();
    font.setPixelSize(17);
    font.setBold(true);
    title_->setFont(font);
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, Color::label());
    title_->setPalette(palette);

    back_ = new Button(leftBox_);
    back_->setObjectName("navigationBackButton");
    back_->setImage("chevron.left");
    back_->addAction([this] {
        if (onBack_) onBack_();
    });
    back_->hide();
}

void NavigationBar::setItem(NavigationItem* item, std::string backTitle, std::function<void()> onBack) {
    item_ = item;
    backTitle_ = std::move(backTitle);
    onBack_ = std::move(onBack);
    // The sink captures this, so every change to the item reruns rebuild; a null item gets an
    // empty Cancellable and nothing to listen to.
    observation_ = item_ ? item_->didChange().sink([this] { rebuild(); }) : Cancellable();
    rebuild();
}

void NavigationBar::rebuild() {
    clearBox(leftBox_);
    clearBox(rightBox_);
    if (titleView_) titleView_->hide();
    titleView_ = nullptr;
    if (!item_) {
        title_->clear();
        back_->hide();
        return;
    }
    auto* left = static_cast<QHBoxLayout*>(leftBox_->layout());
    auto* right = static_cast<QHBoxLayout*>(rightBox_->layout());

    // The back button needs a back title, must not be hidden by the item, and is displaced by left
    // items unless they supplement it: with back title "Presets" and no left items it shows; add
    // one left item and it goes away until leftItemsSupplementBackButton is set.
    const bool showBack = !backTitle_.empty() && !item_->hidesBackButton() &&
                          (item_->leftBarButtonItems().empty() || item_->leftItemsSupplementBackButton());
    back_->setTitle(backTitle_);
    back_->setVisible(showBack);
    if (showBack) left->addWidget(back_);
    for (const auto& entry : item_->leftBarButtonItems()) {
        QWidget* w = entry->makeWidget(leftBox_);
        left->addWidget(w);
        w->setVisible(!entry->isHidden());
    }
    // The first right item is the rightmost, so lay them out from the end.
    for (auto it = item_->rightBarButtonItems().rbegin(); it != item_->rightBarButtonItems().rend(); ++it) {
        QWidget* w = (*it)->makeWidget(rightBox_);
        right->addWidget(w);
        w->setVisible(!(*it)->isHidden());
    }
    if (QWidget* view = item_->titleView()) {
        titleView_ = view;
        // The title view is moved into the bar so that placeTitle can position it in bar
        // coordinates.
        view->setParent(this);
        view->show();
        title_->hide();
    } else {
        title_->setText(QString::fromStdString(item_->title()));
        title_->show();
    }
    placeTitle();
}

void NavigationBar::placeTitle() {
    const QSize leftSize = leftBox_->sizeHint();
    const QSize rightSize = rightBox_->sizeHint();
    leftBox_->setGeometry(0, 0, leftSize.width(), height());
    rightBox_->setGeometry(width() - rightSize.width(), 0, rightSize.width(), height());
    // The title is centred on the bar, narrowed only as far as the side items need.
    const int side = std::max(leftSize.width(), rightSize.width()) + 8;
    QRect titleRect(side, 0, std::max(0, width() - 2 * side), height());
    const QString text = QString::fromStdString(item_ ? item_->title() : "");
    // Only the text label is measured; a title view is fitted by its size hint instead.
    if (!titleView_ && title_->fontMetrics().horizontalAdvance(text) > titleRect.width()) {
        // A title too long for the middle moves off centre into all the room between the sides.
        const int left = leftSize.width() + 8;
        // In the same example, the title then runs from x 88 with width 400 - 40 - 8 - 88 = 264,
        // using the space freed on the narrower right side.
        titleRect = QRect(left, 0, std::max(0, width() - rightSize.width() - 8 - left), height());
    }
    QWidget* title = titleView_ ? titleView_ : static_cast<QWidget*>(title_);
    if (titleView_) {
        const QSize hint = titleView_->sizeHint().boundedTo(titleRect.size());
        // The title view keeps its size hint, shrunk to fit the rect, and is centred in it.
        title->setGeometry(QRect(titleRect.center() - QPoint(hint.width() / 2, hint.height() / 2), hint));
    } else {
        title->setGeometry(titleRect);
        // Whatever still does not fit is cut at the right with an ellipsis.
        title_->setText(title_->fontMetrics().elidedText(text, Qt::ElideRight, titleRect.width()));
    }
}

void NavigationBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The right box's position and the title's width depend on the bar's width, so every resize
    // places them again.
    placeTitle();
}

void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Color::named("barBackground"));
    // The separator is the bar's bottom row of pixels, drawn over the background.
    painter.fillRect(QRect(0, height() - 1, width(), 1), Color::separator());
}

}  // namespace tickora
