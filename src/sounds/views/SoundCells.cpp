/*
 * Builds the three kinds of table row used by the sounds screens: a catalogue sound, a sound slot,
 * and a saved sound set. Each constructor hides the stock text label. It then adds its own labels
 * and buttons to the cell's content layout through the two helpers below, so the call order fixes
 * their left-to-right order. Button presses go to public closures that the table source sets per
 * row. prepareForReuse empties the labels and closures so a recycled cell shows and runs nothing
 * from its previous row.
 */
#include "sounds/views/SoundCells.h"

#include "platform/assets/Assets.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora::sounds {

namespace {

// Plain text keeps a name from being read as rich text. Stretch 1 lets the label take the row's
// spare width, while 0 keeps it at its natural size.
QLabel* addLabel(TableViewCell* cell, const char* name, int stretch) {
    auto* label = new QLabel(cell->contentView());
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    cell->contentLayout()->addWidget(label, stretch);
    return label;
}

// Every row button is a fixed 32x32 symbol tinted in the main colour.
Button* addButton(TableViewCell* cell, const char* name, const std::string& symbol) {
    auto* button = new Button(cell->contentView());
    button->setObjectName(name);
    button->setImage(symbol, ColorResource::main().color());
    button->setFixedSize(32, 32);
    cell->contentLayout()->addWidget(button);
    return button;
}

}  // namespace

TKSoundTableViewCell::TKSoundTableViewCell() : TableViewCell(CellStyle::Default, kReuseIdentifier) {
    textLabel()->hide();
    speakerButton_ = addButton(this, "speakerButton", "speaker.wave.2");
    soundNameLabel_ = addLabel(this, "soundNameLabel", 1);
    favButton_ = addButton(this, "favButton", "star");
    favButton_->hide();  // the list does not use it
    arrowButton_ = addButton(this, "arrowButton", "arrow.right");
    // The closure is read at press time, so the owner can set or replace it after construction; an
    // empty closure makes the press do nothing.
    speakerButton_->addAction([this] {
        if (buttonActionBlock) buttonActionBlock();
    });
    arrowButton_->addAction([this] {
        if (arrowButtonActionBlock) arrowButtonActionBlock();
    });
}

// Resetting the closures keeps a press on a reused cell from acting on the row it showed before.
void TKSoundTableViewCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    soundNameLabel_->clear();
    buttonActionBlock = {};
    arrowButtonActionBlock = {};
}

SoundButtonTableViewCell::SoundButtonTableViewCell() : TableViewCell(CellStyle::Default, kReuseIdentifier) {
    textLabel()->hide();
    selectedArrow_ = addLabel(this, "selectedArrow", 0);
    // A fixed width holds the following label in place whether or not the arrow has text.
    selectedArrow_->setFixedWidth(14);
    buttonLabel_ = addLabel(this, "buttonLabel", 0);
    buttonLabel_->setFont(assets::font("Roruzaze-Rave", 17));
    buttonLabel_->setMinimumWidth(36);
    assignedSoundLabel_ = addLabel(this, "assignedSoundLabel", 1);
    showButton_ = addButton(this, "showButton", "arrow.right");
    showButton_->addAction([this] {
        if (showButtonActionBlock) showButtonActionBlock();
    });
    setSelectedBackgroundColor(ColorResource::tableCellBackgroundSelected().color());
}

void SoundButtonTableViewCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    buttonLabel_->clear();
    assignedSoundLabel_->clear();
    showButtonActionBlock = {};
}

PresetPickerTableViewCell::PresetPickerTableViewCell() : TableViewCell(CellStyle::Default, kReuseIdentifier) {
    textLabel()->hide();
    presetNameLabel_ = addLabel(this, "presetNameLabel", 1);
    setSelectedBackgroundColor(ColorResource::tableCellBackgroundSelected().color());
}

}  // namespace tickora::sounds
