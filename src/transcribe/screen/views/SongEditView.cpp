/*
 * Edits a song's time signature in a sheet. Two pickers write only into a local SongEditChoices
 * copy; done applies those choices to the stored song, hands the result to onUpdate and dismisses,
 * while cancel only dismisses. makeSheet sets the view's dismiss action from the sheet and then
 * adds the Cancel and Done bar buttons that call them.
 */
#include "transcribe/screen/views/SongEditView.h"

#include <QVBoxLayout>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Form.h"

namespace tickora {

namespace {

// A picker of whole numbers; a value outside the choices selects none, and the
// value stays as it was until the user picks one.
QComboBox* numberPicker(const std::vector<int>& values, int selected, std::function<void(int)> chosen) {
    auto* picker = new QComboBox;
    for (int value : values) picker->addItem(QString::number(value), value);
    picker->setCurrentIndex(picker->findData(selected));
    // activated fires only on the user's choice, not on setCurrentIndex, and the connection ends
    // with the picker it is bound to.
    QObject::connect(picker, &QComboBox::activated, picker,
                     [picker, chosen = std::move(chosen)](int index) { chosen(picker->itemData(index).toInt()); });
    return picker;
}

}  // namespace

SongEditView::SongEditView(TranscribedSong song, std::function<void(const TranscribedSong&)> onUpdate,
                           QWidget* parent)
    : QWidget(parent), song_(std::move(song)), choices_(SongEditChoices::forSong(song_)), onUpdate_(std::move(onUpdate)) {
    setObjectName("SongEditView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new Form(this);
    layout->addWidget(form);
    FormSection* section = form->addSection();
    section->setHeader(kHeader);
    // The picker callbacks change only choices_; song_ stays as it was passed until done applies
    // the choices.
    top_ = numberPicker(SongEditChoices::topChoices(), choices_.timeSigTop, [this](int v) { choices_.timeSigTop = v; });
    top_->setObjectName("Top");
    section->addRow("Top")->setAccessoryWidget(top_);
    bottom_ = numberPicker(SongEditChoices::bottomChoices(), choices_.timeSigBottom,
                           [this](int v) { choices_.timeSigBottom = v; });
    bottom_->setObjectName("Bottom");
    section->addRow("Bottom")->setAccessoryWidget(bottom_);
}

void SongEditView::cancel() {
    if (dismiss_) dismiss_();
}

void SongEditView::done() {
    // Without onUpdate, done still dismisses and the choices are dropped.
    if (onUpdate_) onUpdate_(choices_.applied(song_));
    if (dismiss_) dismiss_();
}

std::shared_ptr<TranscribeSheetController> SongEditView::makeSheet(
    TranscribedSong song, std::function<void(const TranscribedSong&)> onUpdate, std::function<void()> onDismissed) {
    auto* view = new SongEditView(std::move(song), std::move(onUpdate));
    auto sheet = makeTranscribeSheet(view, kTitle, std::move(onDismissed));
    // Until this is set, dismiss_ is empty and neither cancel nor done closes anything.
    view->setDismiss(sheet->dismissAction());
    NavigationItem& item = sheet->hosting().navigationItem();
    item.setLeftBarButtonItem(BarButtonItem::withTitle("Cancel", BarButtonItem::Style::Plain, [view] { view->cancel(); }));
    item.setRightBarButtonItem(BarButtonItem::withTitle("Done", BarButtonItem::Style::Done, [view] { view->done(); }));
    return sheet;
}

}  // namespace tickora
