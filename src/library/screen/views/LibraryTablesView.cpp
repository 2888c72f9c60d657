/*
 * Acts as data source, delegate and item-cell delegate for both library tables, presets and
 * playlist, and turns each table callback into a call on the screen's model (tables, moves,
 * selection, row buttons, menus). tableOf tells which library table a TableView is, so one set of
 * methods serves both. Cells, headers and footers are built here from the row and header
 * descriptions the model returns. Construction registers the cell factories and attaches this
 * object to both tables, and destruction detaches it. Headers and footers are HeaderView widgets
 * that place their children from a stored closure on each resize, because the table sets their
 * size.
 */
#include "library/screen/views/LibraryTablesView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "app/navigation/Coordinator.h"
#include "app/shell/TKLayout.h"
#include "library/screen/views/LibraryThemeColors.h"
#include "library/screen/views/QuickAccessStripView.h"
#include "main/screen/MenuDescriptionRenderer.h"
#include "main/state/TKState.h"
#include "platform/assets/Assets.h"
#include "platform/ui/Button.h"
#include "ui/TKStyledCustomViews/ScreenHelpers.h"
#include "ui/controls/MenuButtons.h"
#include "ui/controls/TKIconFactory.h"
#include "ui/controls/ViewControllerUtilities.h"

namespace tickora {

namespace {

// Auto-fill together with the Window palette role makes the widget paint its own background in
// that colour; without setAutoFillBackground the palette change would not show.
void fill(QWidget* view, const QColor& color) {
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
}

// A header's content follows its width (the table sizes the view, not a layout).
class HeaderView : public QWidget {
  public:
    using QWidget::QWidget;
    // Set by headerView and viewForFooterInSection and called with the header itself on every
    // resize, so the children follow the width the table gives.
    std::function<void(QWidget&)> placeContent;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // A resize that comes before placeContent is assigned leaves the children where they are.
        if (placeContent) placeContent(*this);
    }
};

}  // namespace

// Each reuse identifier gets a factory before any dequeue, because the cell methods below dequeue
// by these identifiers. The presets table gets the preset cell, and the playlist table gets the
// settings and item cells.
LibraryTablesView::LibraryTablesView(LibraryViewController& model, TableView& presets, TableView& playlist)
    : model_(model), presets_(&presets), playlist_(&playlist) {
    presets.registerCell(kPresetCellIdentifier, [] {
        return new MyTableViewCell(TableViewCell::CellStyle::Subtitle, kPresetCellIdentifier);
    });
    playlist.registerCell(kSettingsCellIdentifier, [] {
        return new MyTableViewCell(TableViewCell::CellStyle::Subtitle, kSettingsCellIdentifier);
    });
    // itemCell static_casts what this identifier dequeues to PlaylistItemCell, so this factory
    // must produce that type.
    playlist.registerCell("MyPlaylistTableCell", [] { return LibraryCellServices::makeCell(); });
    // Both tables share this object as data source and delegate, and both allow single and
    // multiple selection while editing.
    for (TableView* table : {&presets, &playlist}) {
        table->setDataSource(this);
        table->setDelegate(this);
        table->setAllowsMultipleSelectionDuringEditing(true);
        table->setAllowsSelectionDuringEditing(true);
    }
}

// Clears the data source, delegate and drop delegate of each table pointer that is not null, so a
// table that outlives this object stops calling into it.
LibraryTablesView::~LibraryTablesView() {
    for (TableView* table : {presets_.data(), playlist_.data()})
        if (table) {
            table->setDataSource(nullptr);
            table->setDelegate(nullptr);
            table->setDropDelegate(nullptr);
        }
}

// ---------------------------------------------------------------- data source

int LibraryTablesView::numberOfSections(TableView& table) {
    // Section and row counts come from the model's tables and are keyed by which library table is
    // asking.
    return model_.tables().numberOfSections(tableOf(table));
}

int LibraryTablesView::numberOfRowsInSection(TableView& table, int section) {
    return model_.tables().numberOfRowsInSection(tableOf(table), section);
}

TableViewCell* LibraryTablesView::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    // Every presets-table row is a preset cell. In the playlist table the section decides the
    // kind, and any section other than items or settings is the quick-access row.
    if (tableOf(table) == LibraryTable::presets) return presetCell(table, indexPath);
    switch (indexPath.section) {
        case LibraryTables::kItemsSection:
            return itemCell(table, indexPath);
        case LibraryTables::kSettingsSection:
            return settingsCell(table, indexPath);
        default: {
            // A cell from the installed services' quick-access factory is used when it returns
            // one; a null result falls back to the built-in strip below.
            if (auto services = LibraryCellServices::current(); services->makeQuickAccessCell)
                if (TableViewCell* cell = services->makeQuickAccessCell(table, indexPath, model_.quickAccess()))
                    return cell;
            // The quick-access strip fills its row; a reused cell keeps the strip it has.
            TableViewCell* cell =
                table.dequeueReusableCellWithIdentifier(kQuickAccessCellIdentifier, indexPath);
            cell->setBackgroundColor(Qt::transparent);
            // A fresh cell gets a new strip parented to its content view. A reused cell already
            // holds one, which only reloads, so strips never stack up in a cell.
            auto* strip = cell->contentView()->findChild<QuickAccessStripView*>();
            if (!strip) {
                strip = new QuickAccessStripView(model_.quickAccess(), cell->contentView());
            } else {
                strip->reloadData();
            }
            return cell;
        }
    }
}

TableViewCell* LibraryTablesView::presetCell(TableView& table, const IndexPath& indexPath) {
    // A row without a preset returns the cell as dequeued, without setting any text or accessory.
    TableViewCell* cell = table.dequeueReusableCellWithIdentifier(kPresetCellIdentifier, indexPath);
    const LibraryTables::PresetRow row = model_.tables().presetRow(indexPath);
    if (!row.preset) return cell;
    cell->setText(row.name);
    cell->setDetailText(row.detail);
    // Details use the FontAwesome font at 13 points, and plain text format keeps names and details
    // from being read as rich text.
    cell->detailTextLabel()->setFont(assets::font("FontAwesome", 13));
    cell->textLabel()->setTextFormat(Qt::PlainText);
    cell->detailTextLabel()->setTextFormat(Qt::PlainText);
    // The cell deletes a replaced accessory later; until then it must not show beside the new one.
    if (QWidget* previous = cell->accessoryView()) previous->hide();
    // The accessory follows the row. buttonStrip builds a strip as tall as the row, countBadge
    // makes a fixed 35 by 35 label holding the count, and none removes any accessory.
    switch (row.accessory) {
        case LibraryTables::PresetAccessory::buttonStrip:
            // The strip's height is heightForRow for the same index path, so the buttons fill the
            // cell vertically.
            cell->setAccessoryView(buttonStrip(
                row, indexPath, int(model_.tables().heightForRow(LibraryTable::presets, indexPath))));
            break;
        case LibraryTables::PresetAccessory::countBadge: {
            auto* badge = new QLabel(QString::fromStdString(row.countBadge));
            badge->setObjectName("presetCountBadge");
            badge->setAlignment(Qt::AlignCenter);
            badge->setFixedSize(35, 35);
            cell->setAccessoryView(badge);
            break;
        }
        case LibraryTables::PresetAccessory::none:
            cell->setAccessoryView(nullptr);
            break;
    }
    return cell;
}

QWidget* LibraryTablesView::buttonStrip(const LibraryTables::PresetRow& row, const IndexPath& indexPath,
                                        int cellHeight) {
    // makeNotesButtonIsPopulated decides which optional buttons appear and the widths; the
    // container takes containerWidth, the button stack inside it takes stackWidth, and both are
    // cellHeight tall.
    const auto strip =
        LibraryRowButtons::makeNotesButtonIsPopulated(row.populated, row.hasMoreButton, row.hasGoal);
    auto* container = new QWidget;
    container->setObjectName("presetButtonStrip");
    container->setFixedSize(int(strip.containerWidth), cellHeight);
    auto* stack = new QWidget(container);
    stack->setGeometry(0, 0, int(strip.stackWidth), cellHeight);
    auto* layout = new QHBoxLayout(stack);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(LibraryRowButtons::kStripSpacing));
    const QColor tint = LibraryThemeColors::current().buttonPrimaryColor();
    // add makes a tinted Button of fixed width in the stack and appends it left to right. Its
    // click is connected with the button as context, so the connection ends when the button is
    // deleted.
    auto add = [&](const char* name, const std::string& symbol, std::function<void()> action) {
        auto* button = new Button(stack);
        button->setObjectName(name);
        button->setImage(symbol, tint);
        button->setFixedWidth(int(LibraryRowButtons::kStripButtonWidth));
        QObject::connect(button, &QToolButton::clicked, button, std::move(action));
        layout->addWidget(button);
    };
    // The index path is captured by value, so each action reports the row this strip was built
    // for. The order is notes, then more info, both optional, then the detail button, which every
    // strip gets.
    const IndexPath at = indexPath;
    if (strip.notesButton)
        add("presetNotesButton", "note.text",
            [this, at] { model_.rowButtons().notesButtonTappedForRow(at); });
    if (strip.moreButton)
        add("presetMoreInfoButton", "info.circle",
            [this, at] { model_.rowButtons().moreButtonTappedForRow(at); });
    add("presetDetailButton", "gearshape.fill",
        [this, at] { model_.rowButtons().detailButtonTappedForRow(LibraryTable::presets, at); });
    return container;
}

TableViewCell* LibraryTablesView::itemCell(TableView& table, const IndexPath& indexPath) {
    auto* cell = static_cast<PlaylistItemCell*>(
        table.dequeueReusableCellWithIdentifier("MyPlaylistTableCell", indexPath));
    AppData& app = model_.context().appData;
    auto playlist = model_.context().loadedPlaylist();
    // The cell reports its button taps back to this object, and it keeps its row number, which
    // rowOf uses when the table cannot give the cell's index path.
    cell->setDelegate(this);
    cell->setRowNumber(indexPath.row);
    cell->setPlaylistHasNotes(playlist && playlist->hasTextNotes());
    cell->setIsTempoLockOn(app.tempoLockIsOn);
    cell->setPlaylistItemFontSize(app.playlistFontSize());
    // showBlankState clears whatever a reused cell showed before, and the row kind below then sets
    // its own state.
    cell->showBlankState();
    const LibraryTables::ItemRow row = model_.tables().itemRow(indexPath.row);
    // Empty-playlist, please-reload and error rows show only that state. Every other kind gets its
    // number and basics; website links then show buttons only, links to playlists show their link,
    // and regular items show solo, auto-advance, voice cue and loaded state.
    switch (row.kind) {
        case LibraryTables::ItemRowKind::emptyPlaylist:
            cell->showEmptyPlaylistState();
            break;
        case LibraryTables::ItemRowKind::pleaseReload:
            cell->setPresetName(kPleaseReloadThisPlaylist);
            break;
        case LibraryTables::ItemRowKind::error:
            cell->showErrorState();
            break;
        default:
            cell->setPlaylistItemNumber(row.number);
            cell->configureBasicsWithSetlistSong(row.item);
            if (row.kind == LibraryTables::ItemRowKind::websiteLink)
                cell->displayButtonsOnlyWithSetlistSong(row.item);
            else if (row.kind == LibraryTables::ItemRowKind::linkToPlaylist)
                cell->displayLinkToOtherSetlistWithSetlistSong(row.item);
            else {
                cell->configureForRegularItemWithSetlistSong(row.item, row.soloed, row.autoAdvance,
                                                             row.voiceCue);
                cell->setItemIsLoaded(row.loaded);
            }
            break;
    }
    return cell;
}

TableViewCell* LibraryTablesView::settingsCell(TableView& table, const IndexPath& indexPath) {
    TableViewCell* cell = table.dequeueReusableCellWithIdentifier(kSettingsCellIdentifier, indexPath);
    const LibraryScreenState& s = model_.state();
    cell->setBackgroundColor(LibraryThemeColors::current().navBarMainBackground());
    // A reused settings cell loses any accessory view before the accessory type is set below.
    cell->setAccessoryView(nullptr);
    // The playlist settings and tempo automation rows open a page, shown by a disclosure
    // indicator. Any other settings row is the playlist time row, with a detail button and a fixed
    // summary used when the state's own summary is empty.
    if (indexPath.row == LibraryTables::kPlaylistSettingsRow) {
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        cell->setText(s.setlistControlsRowSummaryText);
        cell->setDetailText(s.setlistControlsRowDetailsText);
    } else if (indexPath.row == LibraryTables::kTempoAutomationRow) {
        // The per-loop change itself is set in the playlist settings; this page explains it.
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        cell->setText(kTempoAutomationRowSummary);
        cell->setDetailText({});
    } else {
        cell->setAccessoryType(TableViewCell::AccessoryType::DetailButton);
        cell->setText(s.setlistControlsTimeRowSummaryText.empty() ? kPlaylistTimeRowSummary
                                                                  : s.setlistControlsTimeRowSummaryText);
        cell->setDetailText(s.setlistControlsTimeRowDetailsText);
    }
    return cell;
}

bool LibraryTablesView::canEditRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    return model_.moves().canEditRowAtIndexPath(tableOf(table), indexPath);
}

bool LibraryTablesView::canMoveRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    return model_.moves().canMoveRowAtIndexPath(tableOf(table), indexPath);
}

void LibraryTablesView::moveRowAtIndexPath(TableView& table, const IndexPath& from, const IndexPath& to) {
    // Only the playlist table applies a move; a move reported by the presets table is ignored.
    if (tableOf(table) == LibraryTable::playlist) model_.moves().moveRowAtIndexPath(from, to);
}

std::vector<std::string> LibraryTablesView::sectionIndexTitles(TableView& table) {
    // Only the presets table has a section index; the playlist table gets an empty list.
    return tableOf(table) == LibraryTable::presets ? model_.tables().sectionIndexTitles()
                                                   : std::vector<std::string>{};
}

int LibraryTablesView::sectionForSectionIndexTitle(TableView&, const std::string& title, int) {
    // A title the list lacks answers no section, and the table stays where it is.
    return model_.tables().sectionForSectionIndexTitle(title).value_or(-1);
}

// ---------------------------------------------------------------- delegate

double LibraryTablesView::heightForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    // The model's kAutomaticHeight maps to the table's automaticDimension so the cell sizes
    // itself; any other value is a fixed height.
    const double height = model_.tables().heightForRow(tableOf(table), indexPath);
    return height == LibraryTables::kAutomaticHeight ? TableView::automaticDimension : height;
}

double LibraryTablesView::heightForHeaderInSection(TableView& table, int section) {
    return model_.tables().heightForHeaderInSection(tableOf(table), section);
}

double LibraryTablesView::heightForFooterInSection(TableView& table, int section) {
    return model_.tables().heightForFooterInSection(tableOf(table), section);
}

QWidget* LibraryTablesView::viewForHeaderInSection(TableView& table, int section) {
    const auto header = model_.tables().headerForSection(tableOf(table), section);
    // No header: an empty view keeps the space blank.
    if (!header) return new QWidget;
    return headerView(table, *header, section);
}

QWidget* LibraryTablesView::headerView(TableView& table, const LibraryTables::Header& header, int section) {
    // Colours are read once from the current theme. The label text starts in tableHeaderTextColor,
    // some header kinds change it, and the palette is applied to the label after the switch.
    const LibraryThemeColors colors = LibraryThemeColors::current();
    auto* view = new HeaderView;
    view->setObjectName("libraryHeader");
    auto* label = new QLabel(QString::fromStdString(header.text), view);
    label->setObjectName("libraryHeaderLabel");
    label->setTextFormat(Qt::PlainText);
    QFont font = assets::font("HelveticaNeue", kHeaderFontSize);
    font.setWeight(QFont::Black);
    label->setFont(font);
    QPalette text = label->palette();
    text.setColor(QPalette::WindowText, colors.tableHeaderTextColor());
    // A QPointer, because placeContent keeps using it after this call and then sees null if the
    // button is deleted; it stays null for header kinds without a button.
    QPointer<QWidget> button;
    switch (header.kind) {
        case LibraryTables::HeaderKind::playlistItems: {
            fill(view, colors.tableBackgroundColor());
            auto* b = new Button(view);
            b->setObjectName("playlistHeaderButton");
            // Done shows text and gets its click handler after the switch, closeQuickAccess loads
            // the previous playlist, viewNotes opens the notes, and none adds no handler.
            switch (header.button) {
                case LibraryTables::HeaderButton::done:
                    b->setText("Done");
                    break;
                case LibraryTables::HeaderButton::closeQuickAccess:
                    b->setImage("xmark", colors.buttonPrimaryColor());
                    // The operation is checked on every click, and nothing happens when it is not
                    // set.
                    QObject::connect(b, &QToolButton::clicked, b, [this] {
                        if (model_.operations().loadPreviousSetlist)
                            model_.operations().loadPreviousSetlist();
                    });
                    break;
                case LibraryTables::HeaderButton::viewNotes:
                    b->setText("View Notes");
                    QObject::connect(b, &QToolButton::clicked, b,
                                     [this] { model_.rowButtons().notesButtonTapped(); });
                    break;
                case LibraryTables::HeaderButton::none:
                    break;
            }
            // The Done handler toggles playlist edit mode, again only when that operation is set.
            if (header.button == LibraryTables::HeaderButton::done)
                QObject::connect(b, &QToolButton::clicked, b, [this] {
                    if (model_.operations().togglePlaylistEditMode)
                        model_.operations().togglePlaylistEditMode();
                });
            // A button of kind none is still created but hidden, and placeContent skips hidden
            // buttons, so the label gets the width.
            b->setVisible(header.button != LibraryTables::HeaderButton::none);
            button = b;
            break;
        }
        case LibraryTables::HeaderKind::quickAccess: {
            // Quick-access and settings headers use the nav bar background with
            // secondary-coloured, word-wrapped text.
            fill(view, colors.navBarMainBackground());
            text.setColor(QPalette::WindowText, colors.labelSecondaryColor());
            label->setWordWrap(true);
            // The quick-access list's menu, rebuilt each time it opens.
            auto* edit = new Button(view);
            edit->setObjectName("editQuickAccessButton");
            edit->setImage("ellipsis", colors.buttonPrimaryColor());
            // Without a quickAccessMenu operation the builder returns null instead of a menu.
            wireMenuButton(edit, [this]() -> MenuPtr {
                if (!model_.operations().quickAccessMenu) return nullptr;
                return MenuDescriptionRenderer::menuFromDescription(model_.operations().quickAccessMenu());
            });
            // Triggering the menu also dismisses any tool tip on the screen's view.
            QObject::connect(edit, &QToolButton::triggered, edit, [this] { model_.context().view->dismissToolTip(); });
            button = edit;
            break;
        }
        case LibraryTables::HeaderKind::settings:
            fill(view, colors.navBarMainBackground());
            text.setColor(QPalette::WindowText, colors.labelSecondaryColor());
            label->setWordWrap(true);
            break;
        case LibraryTables::HeaderKind::timeSignature: {
            fill(view, colors.tableBackgroundColor());
            text.setColor(QPalette::WindowText, colors.buttonPrimaryColor());
            auto* toggle = new QPushButton(view);
            toggle->setObjectName("timeSignatureToggle");
            toggle->setFlat(true);
            toggle->setCheckable(true);
            // The toggle's checked state and its chevron, down when expanded and right when
            // collapsed, come from header.expanded; RightToLeft places the icon at the button's
            // right side.
            toggle->setChecked(header.expanded);
            toggle->setIcon(
                QIcon(TKIconFactory::systemImageNamed(header.expanded ? "chevron.down" : "chevron.right",
                                                      colors.buttonPrimaryColor())
                          ->pixmap(16)));
            toggle->setLayoutDirection(Qt::RightToLeft);
            QObject::connect(toggle, &QPushButton::clicked, toggle,
                             [this, section, tablePtr = QPointer<TableView>(&table)] {
                                 if (!tablePtr) return;
                                 // The scroll offset is read before toggleSection changes the
                                 // sections. When the toggle reports a change, that same offset is
                                 // set again 0.02 seconds later on the main thread, so the table
                                 // returns to where it was.
                                 const double offset = tablePtr->contentOffset().y();
                                 if (model_.tables().toggleSection(section, offset))
                                     model_.context().onMainAfter(0.02, [tablePtr, offset] {
                                         if (tablePtr) tablePtr->setContentOffset(QPointF(0, offset), false);
                                     });
                             });
            button = toggle;
            break;
        }
        case LibraryTables::HeaderKind::presets:
        case LibraryTables::HeaderKind::none:
            // Presets headers and headers of kind none get the header colour and no button, so
            // their label spans the width between the insets.
            fill(view, colors.tableHeaderColor());
            break;
    }
    label->setPalette(text);
    // Only time-signature headers are centred: the label fills the view and the toggle covers all
    // but the last 10 pixels, e.g. 310 of a 320-wide header.
    const bool centred = header.kind == LibraryTables::HeaderKind::timeSignature;
    view->placeContent = [label, button, centred](QWidget& self) {
        const int inset = kHeaderLabelInset;
        if (centred) {
            label->setAlignment(Qt::AlignCenter);
            label->setGeometry(0, 0, self.width(), self.height());
            if (button) button->setGeometry(0, 0, std::max(0, self.width() - 10), self.height());
            return;
        }
        // The quick-access menu button is a fixed 30 by 30 square 40 from the right edge, e.g. at
        // x 280 on a 320-wide header. The label stays inset and leaves those 40 pixels free.
        if (button && button->objectName() == "editQuickAccessButton") {
            button->setGeometry(self.width() - 40, 0, 30, 30);
            label->setGeometry(inset, inset, std::max(0, self.width() - 40 - 2 * inset), std::max(0, self.height() - inset));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return;
        }
        // Other headers are laid out from the right. A visible button takes the larger of its
        // size-hint width and 36 and ends at the right inset, and the label fills from the left
        // inset up to one inset before it; std::max keeps widths from going negative on a narrow
        // header.
        int right = self.width() - inset;
        if (button && button->isVisible()) {
            const int width = std::max(button->sizeHint().width(), 36);
            button->setGeometry(right - width, 0, width, self.height());
            right -= width + inset;
        }
        label->setGeometry(inset, inset, std::max(0, right - inset), std::max(0, self.height() - inset));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    };
    return view;
}

QWidget* LibraryTablesView::viewForFooterInSection(TableView& table, int section) {
    // Only presets sections that the model marks with hasGetMorePresetsFooter get a footer; every
    // other case returns null.
    if (tableOf(table) != LibraryTable::presets || !model_.tables().hasGetMorePresetsFooter(section))
        return nullptr;
    const LibraryThemeColors colors = LibraryThemeColors::current();
    auto* footer = new HeaderView;
    footer->setObjectName("getMorePresetsFooter");
    fill(footer, colors.tableHeaderColor());
    auto* label = new QLabel(kGetMorePresets, footer);
    label->setFont(assets::font("HelveticaNeue-Light", 15));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colors.tableCellMainTextColor());
    label->setPalette(palette);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A flat, transparent button laid over the whole footer makes all of it tappable and opens the
    // public library through the shared coordinator.
    auto* tap = new QPushButton(footer);
    tap->setObjectName("getMorePresetsButton");
    tap->setFlat(true);
    tap->setStyleSheet("background: transparent; border: none;");
    QObject::connect(tap, &QPushButton::clicked, tap, [] { Coordinator::shared().openPublicLibrary(); });
    footer->placeContent = [label, tap](QWidget& self) {
        label->setGeometry(0, 10, self.width(), std::max(0, self.height() - 10));
        tap->setGeometry(self.rect());
    };
    return footer;
}

void LibraryTablesView::willDisplayCell(TableView& table, TableViewCell& cell, const IndexPath& indexPath) {
    // A cell parented for a moment to a widget that was not painting (a window
    // being built) keeps that state; a row in sight must paint.
    if (!cell.updatesEnabled()) cell.setUpdatesEnabled(true);
    const LibraryThemeColors colors = LibraryThemeColors::current();
    LibraryTables& tables = model_.tables();
    // Playlist settings rows get label colours and FontAwesome at 15. Item rows get the table
    // background, except the loaded item outside editing, which is highlighted and stored as
    // mSetlistSelectedRow in the screen state.
    if (tableOf(table) == LibraryTable::playlist) {
        if (indexPath.section == LibraryTables::kSettingsSection) {
            cell.setTextColor(colors.labelPrimaryColor());
            cell.setDetailTextColor(colors.labelSecondaryColor());
            cell.textLabel()->setFont(assets::font("FontAwesome", 15));
        } else if (indexPath.section == LibraryTables::kItemsSection) {
            cell.setDetailTextColor(colors.labelSecondaryColor());
            cell.setBackgroundColor(colors.tableBackgroundColor());
            cell.setSelectedBackgroundColor(colors.selectedSetlistItemBGColor());
            if (!table.isEditing() && tables.isLoadedItemRow(indexPath.row)) {
                cell.setBackgroundColor(colors.selectedSetlistItemBGColor());
                model_.state().mSetlistSelectedRow = indexPath.row;
            }
        }
        return;
    }
    // While a playlist is being shown, presets cells are left with their current colours.
    if (TKState::isShowingPlaylist()) return;
    cell.setBackgroundColor(colors.tableHeaderColor());
    cell.setSelectedBackgroundColor(colors.tableCellBackgroundSelectedColor());
    // Rows outside the fetched results, or without a preset, keep only the base background colours
    // set just above.
    if (!tables.frcContainsIndexPath(indexPath)) return;
    const auto preset = tables.presetAtIndexPath(indexPath);
    if (!preset) return;
    // Admin-link presets use the notation highlight colour. The loaded preset is highlighted
    // unless the table is editing or presets are being added to a playlist.
    cell.setTextColor(preset->isAdminLink() ? colors.notationHighlightColor() : colors.labelPrimaryColor());
    cell.setDetailTextColor(colors.tableCellDetailTextColor());
    if (preset == model_.context().appData.currentlyLoadedPreset() && !table.isEditing() &&
        !TKState::isAddingPresetsToPlaylist())
        cell.setBackgroundColor(colors.tableCellBackgroundSelectedColor());
}

std::optional<IndexPath> LibraryTablesView::willSelectRowAtIndexPath(TableView& table,
                                                                     const IndexPath& indexPath) {
    // A false answer from the model returns nullopt, which stops the row from being selected.
    if (!model_.selection().willSelectRowAtIndexPath(tableOf(table), indexPath)) return std::nullopt;
    return indexPath;
}

void LibraryTablesView::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    // Selection and deselection go to the model together with the library table they came from.
    model_.selection().didSelectRowAtIndexPath(tableOf(table), indexPath);
}

void LibraryTablesView::didDeselectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    model_.selection().didDeselectRowAtIndexPath(tableOf(table), indexPath);
}

void LibraryTablesView::accessoryButtonTappedForRowWithIndexPath(TableView& table,
                                                                 const IndexPath& indexPath) {
    model_.rowButtons().accessoryButtonTappedForRowWithIndexPath(tableOf(table), indexPath);
}

IndexPath LibraryTablesView::targetIndexPathForMoveFromRowAtIndexPath(TableView&, const IndexPath& from,
                                                                      const IndexPath& proposed) {
    // Where a dragged row may land is the model's decision; the proposed path is passed through to
    // it.
    return model_.moves().targetIndexPathForMove(from, proposed);
}

void LibraryTablesView::scrollViewDidScroll(TableView& table) {
    if (tableOf(table) != LibraryTable::playlist) return;
    bool settingsRowVisible = false;
    for (const IndexPath& row : table.indexPathsForVisibleRows())
        settingsRowVisible |= row.section == LibraryTables::kSettingsSection && row.row == 0;
    model_.layout().checkScrollToBottomButton(settingsRowVisible);
}

void LibraryTablesView::scrollViewDidEndDecelerating(TableView& table) {
    // When a scroll on the playlist table comes to rest, the layout hides the pop-up controls
    // after its own delay.
    if (tableOf(table) == LibraryTable::playlist) model_.layout().hidePopUpControlsAfterDelay();
}

// ---------------------------------------------------------------- drops

DropProposal LibraryTablesView::dropSessionDidUpdate(TableView& table, const DropSession& session,
                                                     std::optional<IndexPath> destination) {
    // The model judges by library table, dragged item count and destination. Any answer other than
    // cancel becomes a copy inserted at the destination path.
    const auto answer =
        model_.moves().dropSessionDidUpdate(tableOf(table), session.items().size(), destination);
    if (answer == LibraryRowMoves::DropProposal::cancel)
        return {DropProposal::Operation::Cancel, DropProposal::Intent::Unspecified};
    return {DropProposal::Operation::Copy, DropProposal::Intent::InsertIntoDestinationIndexPath};
}

void LibraryTablesView::performDropWithCoordinator(TableView& table, const DropCoordinator& coordinator) {
    const auto paths = coordinator.session().filePaths();
    // A drop carrying anything other than exactly one file path is ignored.
    if (paths.size() != 1) return;
    model_.moves().performDrop(tableOf(table), coordinator.destinationIndexPath(), paths.front());
}

// ---------------------------------------------------------------- the item cell's buttons

int LibraryTablesView::rowOf(PlaylistItemCell& cell) const {
    // The table's current index path for the cell is used first. The row number set in itemCell is
    // the fallback when there is no playlist table or it gives no path for the cell.
    if (playlist_)
        if (auto indexPath = playlist_->indexPathForCell(&cell)) return indexPath->row;
    return cell.rowNumber();
}

void LibraryTablesView::setlistLinkButtonTouched(PlaylistItemCell& cell) {
    // Link, website and more-info taps pass the row found by rowOf to the model's row buttons.
    model_.rowButtons().setlistLinkButtonTouched(rowOf(cell));
}

void LibraryTablesView::setlistWebsiteButtonTouchedWithCell(PlaylistItemCell& cell) {
    model_.rowButtons().setlistWebsiteButtonTouched(rowOf(cell));
}

void LibraryTablesView::setlistItemMoreInfoButtonTouched(PlaylistItemCell& cell) {
    model_.rowButtons().setlistItemMoreInfoButtonTouched(rowOf(cell));
}

void LibraryTablesView::setlistItemGearButtonTouched(PlaylistItemCell& cell) {
    // The gear does nothing in library select mode; otherwise it opens the row's details through
    // an items-section index path.
    if (TKState::isInLibrarySelectMode()) return;
    model_.rowButtons().detailButtonTappedForRow(
        LibraryTable::playlist, IndexPath::indexPathForRow(rowOf(cell), LibraryTables::kItemsSection));
}

void LibraryTablesView::accessoryButtonTapped(PlaylistItemCell& cell) {
    // Taps from the item cell become items-section index paths, so they go through the same
    // row-button handler as taps from the table.
    model_.rowButtons().accessoryButtonTappedForRowWithIndexPath(
        LibraryTable::playlist, IndexPath::indexPathForRow(rowOf(cell), LibraryTables::kItemsSection));
}

void LibraryTablesView::myPlaylistTableViewSelectedWithRowIndex(int row) {
    // A row selection reported by an item cell goes straight to the model's selection.
    model_.selection().myPlaylistTableViewSelectedWithRowIndex(row);
}

// ---------------------------------------------------------------- context menus

ContextMenuConfigurationPtr LibraryTablesView::contextMenuConfigurationForRowAtIndexPath(TableView& table,
                                                                                         const IndexPath& indexPath,
                                                                                         QPoint) {
    auto menu = model_.menus().rowMenus().contextMenuConfigurationForRowAtIndexPath(tableOf(table), indexPath);
    // When the row menus give no configuration, the row has no context menu.
    if (!menu) return nullptr;
    // With several rows chosen, their count is the preview above the menu.
    ContextMenuConfiguration::PreviewProvider preview;
    if (!menu->multiItemPreview.empty())
        preview = [text = menu->multiItemPreview]() -> std::shared_ptr<ViewController> {
            return MultiItemPreviewViewController::viewControllerWith(text);
        };
    return ContextMenuConfiguration::configurationWithIdentifier(
        {}, std::move(preview), [actions = menu->actions]() -> MenuPtr {
            auto description = actions ? actions() : std::nullopt;
            if (!description) return nullptr;
            // The table heads the menu with its title itself.
            const std::string title = description->title;
            description->title.clear();
            MenuPtr rendered = MenuDescriptionRenderer::menuFromDescription(*description);
            rendered->title = title;
            return rendered;
        });
}

}  // namespace tickora
