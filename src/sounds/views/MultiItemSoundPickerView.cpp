/*
 * Builds the multi-item sound picker. Each item gets a SoundLabelView row. A row holds an optional
 * large title, with an invisible copy of the longest title layered under it, then the item's sound
 * name and a tap handler. MultiItemSoundPickerView reads the items, the longest title and the
 * sound-name labels from its model by index, and binds each row's tap to showPicker with that
 * index. showPicker presents a SingleSoundPickerView in a form sheet over the weakly held
 * presenter. The first choice updates the model and that row's label, then dismisses the sheet.
 * makeMultiItemSoundPickerViewController wraps the view in a hosting controller that also serves
 * as its presenter.
 */
#include "sounds/views/MultiItemSoundPickerView.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "platform/ui/HostingController.h"
#include "sounds/views/SingleSoundPickerView.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora::sounds {

SoundLabelView::SoundLabelView(std::optional<std::string> titleText, const std::string& longestTitle,
                               std::optional<std::string> labelText, std::function<void()> showPicker,
                               QWidget* parent)
    : QWidget(parent), showPicker_(std::move(showPicker)) {
    setObjectName("soundLabelView");
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    // With no title the row holds only the sound label, which then spans the whole row.
    if (titleText) {
        // The title over the longest title at no opacity: every title column is as wide.
        auto* column = new QWidget(this);
        auto* layers = new QGridLayout(column);
        layers->setContentsMargins(0, 0, 0, 0);
        auto* widest = new QLabel(QString::fromStdString(longestTitle), column);
        QFont large = widest->font();
        large.setPointSizeF(30);
        widest->setFont(large);
        // Transparent text still counts in the grid's sizing, while a hidden widget would be
        // skipped by the layout and the column would shrink to its own title.
        widest->setStyleSheet("color: transparent;");
        layers->addWidget(widest, 0, 0, Qt::AlignCenter);
        title_ = new QLabel(QString::fromStdString(*titleText), column);
        title_->setObjectName("titleText");
        title_->setFont(large);
        layers->addWidget(title_, 0, 0, Qt::AlignCenter);
        row->addWidget(column);
    }
    sound_ = new QLabel(this);
    sound_->setObjectName("labelText");
    sound_->setAlignment(Qt::AlignCenter);
    sound_->setStyleSheet(QString("color: %1;").arg(ColorResource::main().color().name()));
    // Stretch 1 gives the sound label all the width the title column leaves.
    row->addWidget(sound_, 1);
    // An empty optional shows as empty text.
    setLabelText(labelText);
}

void SoundLabelView::setLabelText(const std::optional<std::string>& text) {
    sound_->setText(QString::fromStdString(text.value_or("")));
}

void SoundLabelView::mouseReleaseEvent(QMouseEvent* event) {
    // The picker opens only for a left-button release that ends inside the row, so a press dragged
    // off the row does nothing; a row built without a callback ignores taps.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && showPicker_)
        showPicker_();
}

MultiItemSoundPickerView::MultiItemSoundPickerView(std::vector<SoundPickerItem> items, TKSounds& viewModel,
                                                   QWidget* parent)
    : QWidget(parent), model_(std::move(items), viewModel) {
    setObjectName("multiItemSoundPickerView");
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    // The same index i reads items() and soundNameLabel(), so the label list must have an entry
    // for every item.
    for (std::size_t i = 0; i < model_.items().size(); ++i) {
        auto* row = new SoundLabelView(
            model_.items()[i].labelText, model_.longestTitle(), model_.soundNameLabel()[i],
            [this, i] { showPicker(i); }, this);
        rows_.push_back(row);
        column->addWidget(row);
    }
    column->addStretch(1);
}

void MultiItemSoundPickerView::showPicker(std::size_t item) {
    // An index past the rows, or a sheet already showing, makes the tap a no-op, so a second tap
    // cannot stack a second sheet.
    if (item >= rows_.size() || sheet_) return;
    std::shared_ptr<ViewController> presenter = presenter_.lock();
    // With no presenter set, or the screen already gone, no sheet is shown.
    if (!presenter) return;
    // A choice delivered after this view is destroyed is dropped rather than touching freed
    // members.
    QPointer<MultiItemSoundPickerView> self = this;
    // The sheet's picker has no "Full Picker"; one choice closes it.
    auto* picker = new SingleSoundPickerView(model_.viewModel(), [self, item](const TKSoundPtr& sound) {
        if (!self) return;
        self->model_.soundSelected(item, sound);
        self->rows_[item]->setLabelText(self->model_.soundNameLabel()[item]);
        // Moving sheet_ out first leaves the field empty, so showPicker accepts taps again; the
        // local shared_ptr keeps the controller alive while it dismisses.
        if (auto sheet = std::move(self->sheet_)) sheet->dismiss(true);
    });
    // sheet_ owns the hosting controller, and that controller hosts the picker.
    sheet_ = std::make_shared<HostingController>(picker);
    sheet_->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    presenter->present(sheet_, true);
}

std::shared_ptr<ViewController> makeMultiItemSoundPickerViewController(std::vector<SoundPickerItem> items,
                                                                       const std::string& title) {
    // Uses the default catalogue, TKSounds::shared().
    auto* view = new MultiItemSoundPickerView(std::move(items));
    auto controller = std::make_shared<HostingController>(view);
    controller->setTitle(title);
    // Held as a weak_ptr, so the view does not keep its own screen alive; once the screen is gone,
    // taps open nothing.
    view->setPresenter(controller);
    return controller;
}

}  // namespace tickora::sounds
