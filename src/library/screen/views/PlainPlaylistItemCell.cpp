/*
 * Provides the item cell used when no other is installed, and the service slot another subsystem
 * fills to supply its own. `makeCell` asks the installed factory first and builds a
 * `PlainPlaylistItemCell` only when no factory is set or the factory returns null. The plain cell
 * keeps the item's number and name apart and rebuilds its title from both after each change. Its
 * row button calls the link or website callback according to the kind last set, and the gear calls
 * `accessoryButtonTapped`.
 */
#include "library/screen/views/PlainPlaylistItemCell.h"

#include "library/screen/views/LibraryThemeColors.h"
#include "platform/ServiceCensus.h"
#include "platform/assets/Assets.h"
#include "store/InstalledServices.h"
#include "store/Preset.h"

namespace tickora {

void LibraryCellServices::install(LibraryCellServices services) {
    InstalledServices<LibraryCellServices>::install(std::move(services));
}

std::shared_ptr<const LibraryCellServices> LibraryCellServices::current() {
    return InstalledServices<LibraryCellServices>::current();
}

PlaylistItemCell* LibraryCellServices::makeCell() {
    auto services = current();
    if (services->makePlaylistItemCell)
        if (PlaylistItemCell* cell = services->makePlaylistItemCell()) return cell;
    return new PlainPlaylistItemCell;
}

PlainPlaylistItemCell::PlainPlaylistItemCell() : PlaylistItemCell(CellStyle::Subtitle, kReuseIdentifier) {
    // Plain text makes names containing markup show exactly as typed.
    textLabel()->setTextFormat(Qt::PlainText);
    rowButton_ = new Button(contentView());
    rowButton_->setObjectName("itemRowButton");
    // The row button stays hidden until `displayButtonsOnlyWithSetlistSong` or
    // `displayLinkToOtherSetlistWithSetlistSong` gives it a kind and shows it.
    rowButton_->hide();
    gearButton_ = new Button(contentView());
    gearButton_->setObjectName("itemGearButton");
    // The colour is read once here, so a later theme change does not recolour an existing cell's
    // gear.
    gearButton_->setImage("gearshape.fill", LibraryThemeColors::current().buttonPrimaryColor());
    gearButton_->setFixedSize(36, 36);
    rowButton_->setFixedSize(36, 36);
    contentLayout()->addWidget(rowButton_);
    contentLayout()->addWidget(gearButton_);
    // With kind `none`, or with no delegate set, a click does nothing.
    QObject::connect(rowButton_, &QToolButton::clicked, this, [this] {
        if (!delegate()) return;
        if (rowButtonKind_ == RowButton::link) delegate()->setlistLinkButtonTouched(*this);
        if (rowButtonKind_ == RowButton::website) delegate()->setlistWebsiteButtonTouchedWithCell(*this);
    });
    QObject::connect(gearButton_, &QToolButton::clicked, this, [this] {
        if (delegate()) delegate()->accessoryButtonTapped(*this);
    });
}

void PlainPlaylistItemCell::setPlaylistItemFontSize(double size) {
    // Sizes of zero or below are ignored, and larger sizes are capped, so 55 becomes 40.
    if (size > 0) textLabel()->setFont(assets::font("HelveticaNeue", std::min(size, 40.0)));
}

// Resets the cell to its blank state. The gear is shown again because `showEmptyPlaylistState`
// hides it.
void PlainPlaylistItemCell::showBlankState() {
    number_.clear();
    name_.clear();
    rowButtonKind_ = RowButton::none;
    rowButton_->hide();
    gearButton_->show();
    setDetailText({});
    setItemIsLoaded(false);
    refreshTitle();
}

void PlainPlaylistItemCell::showEmptyPlaylistState() {
    gearButton_->hide();
    // The text is set directly, so `number_` and `name_` survive, and the next `refreshTitle`
    // overwrites this message.
    setText(kEmptyPlaylistText);
}

void PlainPlaylistItemCell::setPresetName(const std::string& name) {
    name_ = name;
    refreshTitle();
}

void PlainPlaylistItemCell::showErrorState() {
    // Only the name is replaced, so a number "3" gives the title "3!".
    name_ = "!";
    refreshTitle();
}

void PlainPlaylistItemCell::setPlaylistItemNumber(const std::string& number) {
    number_ = number;
    refreshTitle();
}

void PlainPlaylistItemCell::configureBasicsWithSetlistSong(const SetlistSong::Ptr& item) {
    auto preset = item ? item->preset() : nullptr;
    // With no item, or an item without a preset, the name is emptied.
    name_ = preset ? preset->name() : std::string();
    refreshTitle();
}

void PlainPlaylistItemCell::displayButtonsOnlyWithSetlistSong(const SetlistSong::Ptr&) {
    rowButtonKind_ = RowButton::website;
    rowButton_->setImage("safari.fill");
    rowButton_->show();
}

void PlainPlaylistItemCell::displayLinkToOtherSetlistWithSetlistSong(const SetlistSong::Ptr&) {
    rowButtonKind_ = RowButton::link;
    rowButton_->setImage("arrow.right.circle");
    rowButton_->show();
}

void PlainPlaylistItemCell::configureForRegularItemWithSetlistSong(const SetlistSong::Ptr& item,
                                                                   bool itemIsSoloed, bool, bool) {
    // For a null or header item the detail text is left as it was.
    if (!item || item->isHeaderTypeForDisplay()) return;
    // The item's own tempo, else its preset's.
    std::int64_t tempo = item->overrideTempoValue();
    // An override of zero or below defers to the preset. For example, override 0 with preset 120
    // gives "120 bpm", or "120 bpm  (looped)" when soloed. With no preset the override value
    // itself is shown.
    if (tempo <= 0)
        if (auto preset = item->preset()) tempo = preset->tempoValue();
    std::string detail = std::to_string(tempo) + " bpm";
    if (itemIsSoloed) detail += "  (looped)";
    setDetailText(detail);
}

void PlainPlaylistItemCell::setItemIsLoaded(bool loaded) {
    QFont font = textLabel()->font();
    font.setBold(loaded);
    textLabel()->setFont(font);
}

void PlainPlaylistItemCell::refreshTitle() {
    // The two parts are joined with no separator, so any spacing must be part of the number.
    setText(number_ + name_);
}

TICKORA_SERVICE_SLOTS(LibraryCellServices, LibraryCellServices::current());

}  // namespace tickora
