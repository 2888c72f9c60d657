/*
 * Lays out the inbox's empty state: a symbol, a bold title and a wrapped secondary message,
 * centred by stretches of 1 above and 2 below, so the group sits above the middle. Each time the
 * page is about to appear it asks the model to recount unread messages, which posts the count to
 * the badges. A Done button exists only when a dismiss callback was given.
 */
#include "messaging/views/InboxView.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

namespace {

// Symbol size in pixels and the widest the wrapped message may grow.
constexpr int kInboxSymbolSize = 56;
constexpr int kInboxMessageWidth = 360;

}  // namespace

InboxView::InboxView(std::shared_ptr<InboxViewModel> viewModel, std::function<void()> dismiss)
    : viewModel_(std::move(viewModel)), dismiss_(std::move(dismiss)) {
    setTitle(InboxViewModel::kTitle);
}

std::shared_ptr<ViewController> InboxView::makeController(std::shared_ptr<InboxViewModel> viewModel,
                                                          std::function<void()> dismiss) {
    return std::make_shared<NavigationController>(
        std::make_shared<InboxView>(std::move(viewModel), std::move(dismiss)));
}

void InboxView::loadView() {
    auto* page = new QWidget;
    page->setObjectName("InboxView");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch(1);

    auto* symbol = new QLabel(page);
    symbol->setObjectName("symbol");
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setPixmap(
        Image::systemPixmap("envelope.fill", kInboxSymbolSize, ControlColors::labelSecondary()));
    layout->addWidget(symbol, 0, Qt::AlignHCenter);

    emptyTitle_ = new QLabel(InboxViewModel::kEmptyTitle, page);
    emptyTitle_->setObjectName("emptyTitle");
    emptyTitle_->setAlignment(Qt::AlignCenter);
    QFont heading = emptyTitle_->font();
    // Title at 1.4 times the label's default point size, in bold.
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    heading.setBold(true);
    emptyTitle_->setFont(heading);
    layout->addWidget(emptyTitle_, 0, Qt::AlignHCenter);

    emptyMessage_ = new QLabel(InboxViewModel::kEmptyMessage, page);
    emptyMessage_->setObjectName("emptyMessage");
    emptyMessage_->setAlignment(Qt::AlignCenter);
    emptyMessage_->setWordWrap(true);
    emptyMessage_->setMaximumWidth(kInboxMessageWidth);
    emptyMessage_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    QPalette secondary = emptyMessage_->palette();
    secondary.setColor(QPalette::WindowText, ControlColors::labelSecondary());
    emptyMessage_->setPalette(secondary);
    // Centred by its own width: a wrapped label aligned by the layout would
    // get its one-line height and lose the other lines.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // Stretches of 1:4:1 give the message about two thirds of the row, up to its 360 px cap.
    row->addWidget(emptyMessage_, 4);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(2);
    setView(page);

    // No callback means no Done button; the button captures its own copy of the callback, not the
    // page.
    if (dismiss_)
        navigationItem().setRightBarButtonItem(BarButtonItem::withSystemItem(
            BarButtonItem::SystemItem::Done, [dismiss = dismiss_] { dismiss(); }));
}

void InboxView::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The base class runs first, then the recount that updates the badges.
    viewModel_->recountUnread();
}

}  // namespace tickora
