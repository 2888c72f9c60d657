/*
 * Builds the widget of the timestamps sheet: a hint, a scrollable label of the model's
 * table-of-contents text that can be selected, and a copy button. The constructor lays out the
 * column, subscribes to the model and fills the label once. After that, refresh re-reads
 * tableOfContentsText each time the model signals. copyToClipboard writes that same text to the
 * pasteboard and presents an alert on the topmost controller above the host. makeSheet wires that
 * host in after the sheet exists; a view without a host still copies but shows no alert.
 */
#include "transcribe/screen/views/YouTubeTimestampView.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "app/navigation/CatalystThings.h"
#include "platform/Pasteboard.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "transcribe/screen/views/TranscribeSheet.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

YouTubeTimestampView::YouTubeTimestampView(std::shared_ptr<TranscribeModel> model, QWidget* parent)
    : DeclarativeView(parent), model_(std::move(model)) {
    setObjectName("YouTubeTimestampView");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);

    auto* hint = new QLabel(kHint, this);
    hint->setObjectName("YouTubeTimestampHint");
    hint->setWordWrap(true);
    QFont subheadline = hint->font();
    // Scales the default font by 15/17, so a 17-point base font becomes 15 points.
    subheadline.setPointSizeF(subheadline.pointSizeF() * 15.0 / 17.0);
    hint->setFont(subheadline);
    setLabelTextColor(hint, Color::secondaryLabel());
    hint->setContentsMargins(16, 0, 16, 8);
    column->addWidget(hint);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Created without a parent; setWidget below makes the scroll area its parent and owner.
    text_ = new QLabel;
    text_->setObjectName("YouTubeTimestampText");
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setContentsMargins(16, 16, 16, 16);
    scroll->setWidget(text_);
    // Stretch factor 1 gives the scroll area all the height the hint and the button row leave
    // over.
    column->addWidget(scroll, 1);

    copy_ = new QPushButton(kCopy, this);
    copy_->setObjectName("YouTubeTimestampCopy");
    QFont semibold = copy_->font();
    semibold.setWeight(QFont::DemiBold);
    copy_->setFont(semibold);
    copy_->setMinimumHeight(44);
    // The button's blue comes from the platform colour's hex name, placed into the style sheet at
    // construction.
    copy_->setStyleSheet(QString("QPushButton { background: %1; color: white; border: none; border-radius: 8px; "
                                 "padding: 12px; }")
                             .arg(Color::systemBlue().name()));
    // Passing this as the context object ties the connection to the view's lifetime.
    QObject::connect(copy_, &QPushButton::clicked, this, [this] { copyToClipboard(); });
    auto* copyRow = new QHBoxLayout;
    copyRow->setContentsMargins(16, 16, 16, 16);
    copyRow->addWidget(copy_);
    column->addLayout(copyRow);

    // Subscribes before the first fill, so a model change made after construction is not missed.
    observe(*model_);
    refreshNow();
}

// Reads the text fresh on every refresh; the label keeps no copy of its own beyond what it
// displays.
void YouTubeTimestampView::refresh() { text_->setText(QString::fromStdString(model_->tableOfContentsText())); }

void YouTubeTimestampView::copyToClipboard() {
    Pasteboard::generalPasteboard().setString(model_->tableOfContentsText());
    // The flag goes up as soon as the text is written, whether or not an alert can be shown; only
    // the alert's OK action lowers it.
    showCopyAlert_ = true;
    auto host = host_.lock();
    if (!host) return;
    while (auto above = host->presentedViewController()) host = above;
    auto alert = AlertController::alertControllerWithTitle(kCopiedTitle, std::string(kCopiedMessage),
                                                           AlertController::Style::Alert);
    // The action captures this, so it relies on the view outliving the alert.
    alert->addAction(AlertAction::actionWithTitle("OK", AlertAction::Style::Default, [this](AlertAction&) {
        showCopyAlert_ = false;
    }));
    host->present(alert, true);
}

std::shared_ptr<TranscribeSheetController> YouTubeTimestampView::makeSheet(std::shared_ptr<TranscribeModel> model,
                                                                           std::function<void()> onDismissed) {
    // The view starts without a parent; makeTranscribeSheet receives it as the sheet's content.
    auto* view = new YouTubeTimestampView(std::move(model));
    auto sheet = makeTranscribeSheet(view, kTitle, std::move(onDismissed));
    // The sheet converts to the weak_ptr host, so the view does not keep its own sheet alive.
    view->setHost(sheet);
    // The trailing Done button runs the sheet's own dismiss action.
    sheet->hosting().navigationItem().setRightBarButtonItem(
        BarButtonItem::withCustomView(new DismissDoneButton(sheet->dismissAction())));
    return sheet;
}

}  // namespace tickora
