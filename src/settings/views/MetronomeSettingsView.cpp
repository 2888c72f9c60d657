/*
 * Builds the quick metronome panel: a rhythm column with one button per rhythm of
 * MetronomeSettingsPanelModel and a sound column built from the model's sound names, side by side
 * on a ControlPanel. Taps go straight to the model (rhythmTapped, soundTapped, editTapped). The
 * view observes the model and its view model, and refresh re-reads row texts and highlights,
 * rebuilding the sound rows when their count changes. The controller calls the model's appear on
 * each appearance and may then ask the playlist question. makeViewWithHandlers adapts the main
 * screen's handlers, builds model, view and controller, and wires dismissPanel to the controller.
 */
#include "settings/views/MetronomeSettingsView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/ui/AlertController.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/ControlPanel.h"
#include "ui/TKStyledCustomViews/ScreenHelpers.h"

namespace tickora {
namespace {

// Dynamic property read by the rows' style sheet selector and by isHighlighted.
constexpr const char* kHighlightedProperty = "highlighted";

// The panel is drawn in the theme's "mainViewBackground", light or dark, so its
// texts take the theme's label colours rather than one fixed colour.
QString textColor() {
    return ColorResource::labelPrimary().color().name();
}

// A flat, full-width, left-aligned row whose text starts leadingPadding pixels in; the colour is
// read once, when the row is made.
QPushButton* rowButton(const QString& text, int leadingPadding, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The grey background applies only while the highlighted property is "true", so setHighlighted
    // alone decides which rows look selected.
    button->setStyleSheet(QString("QPushButton { text-align: left; border: none; padding: 4px 4px 4px %1px;"
                                  " background: transparent; color: %2; }"
                                  " QPushButton[highlighted=\"true\"] { background: rgba(128,128,128,128); }")
                              .arg(leadingPadding)
                              .arg(textColor()));
    return button;
}

void setHighlighted(QPushButton* button, bool on) {
    // Leaving an unchanged row alone spares a repolish of every row on each refresh.
    if (button->property(kHighlightedProperty).toBool() == on) return;
    button->setProperty(kHighlightedProperty, on);
    // Qt style sheets do not re-match property selectors by themselves after a property changes;
    // unpolish then polish makes the new background show.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

QLabel* header(const char* text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ColorResource::labelPrimary().color());
    label->setPalette(palette);
    return label;
}

// A column: its header row over a list that scrolls vertically.
QVBoxLayout* column(QWidget* parent, QHBoxLayout* headerRow, QBoxLayout* into) {
    // Returns the inner list layout, not the column box, so callers can add rows to the scrolling
    // part.
    auto* box = new QVBoxLayout();
    box->addLayout(headerRow);
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // Resizable, so the content widget takes the scroll area's width and rows stretch across it.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(kTransparentScrollAreaStyleSheet);
    auto* content = new QWidget();
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(10);
    // The list ends in a stretch; rows are inserted at count() - 1, above it, so they gather at
    // the top.
    list->addStretch(1);
    scroll->setWidget(content);
    box->addWidget(scroll, 1);
    // Both columns are added with stretch 1 and the divider with none, so the columns share the
    // panel width equally.
    into->addLayout(box, 1);
    return list;
}

}  // namespace

MetronomeSettingsView::MetronomeSettingsView(std::shared_ptr<MetronomeSettingsPanelModel> model,
                                             QWidget* parent)
    : DeclarativeView(parent), model_(std::move(model)) {
    setObjectName("MetronomeSettingsView");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new ControlPanel(this);
    outer->addWidget(panel);
    auto* columns = new QHBoxLayout(panel);
    columns->setContentsMargins(0, 10, 0, 0);

    auto* rhythmHeader = new QHBoxLayout();
    rhythmHeader->setContentsMargins(10, 0, 0, 0);
    rhythmHeader->addWidget(header(MetronomeSettingsPanelModel::kSubdivisionHeader, panel));
    rhythmHeader->addStretch(1);
    QVBoxLayout* rhythmList = column(panel, rhythmHeader, columns);
    // Rhythm rows are made once, with no text; refresh fills in their text and highlight.
    for (SimpleRhythms rhythm : MetronomeSettingsPanelModel::rhythms()) {
        QPushButton* row = rowButton({}, 20, panel);
        row->setObjectName(QString("rhythm%1").arg(int(rhythm)));
        // The rhythm is captured by value, so each button reports its own rhythm.
        connect(row, &QPushButton::clicked, this, [this, rhythm] { model_->rhythmTapped(rhythm); });
        rhythmList->insertWidget(rhythmList->count() - 1, row);
        rhythmButtons_.push_back(row);
    }

    auto* divider = new QFrame(panel);
    divider->setFrameShape(QFrame::VLine);
    divider->setStyleSheet("color: rgba(189,189,189,255);");
    columns->addWidget(divider);

    auto* soundHeader = new QHBoxLayout();
    soundHeader->addWidget(header(MetronomeSettingsPanelModel::kSoundsHeader, panel));
    soundHeader->addStretch(1);
    edit_ = new QPushButton(MetronomeSettingsPanelModel::kEdit, panel);
    edit_->setObjectName(MetronomeSettingsPanelModel::kEdit);
    edit_->setFlat(true);
    edit_->setStyleSheet(
        QString("QPushButton { border: none; background: transparent; color: %1; padding: 2px 4px; }")
            .arg(textColor()));
    QFont caption = edit_->font();
    // Caption text at 85% of the button's size, e.g. 12 pt becomes 10.2 pt.
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    edit_->setFont(caption);
    // dismissPanel is read when Edit is tapped, not now, so the closure makeViewWithHandlers sets
    // after construction is the one passed.
    connect(edit_, &QPushButton::clicked, this, [this] { model_->editTapped(dismissPanel); });
    soundHeader->addWidget(edit_);
    soundHeader->setContentsMargins(0, 0, 10, 0);
    soundList_ = column(panel, soundHeader, columns);
    noSoundSets_ = new QLabel(MetronomeSettingsPanelModel::kNoSoundSets, panel);
    noSoundSets_->setObjectName("noSoundSetsLabel");
    noSoundSets_->setWordWrap(true);
    noSoundSets_->setContentsMargins(0, 4, 10, 4);
    QPalette secondary = noSoundSets_->palette();
    secondary.setColor(QPalette::WindowText, ColorResource::labelSecondary().color());
    noSoundSets_->setPalette(secondary);
    // At index 0, ahead of the stretch; rebuildSounds inserts before the stretch, so this label
    // always stays above the sound rows.
    soundList_->insertWidget(0, noSoundSets_);
    // The sound rows are built before observing, so the first refresh finds the counts equal and
    // does not rebuild.
    rebuildSounds();

    observe(*model_);
    observe(model_->viewModel());
    // Draws rhythm texts and both highlights at once rather than waiting for the first change.
    refreshNow();
}

void MetronomeSettingsView::rebuildSounds() {
    // deleteLater defers destruction to the event loop, so rows can be replaced even while one of
    // their own clicked signals is being handled.
    for (QPushButton* row : soundButtons_) row->deleteLater();
    soundButtons_.clear();
    const auto& names = model_->sounds();
    for (std::size_t i = 0; i < names.size(); ++i) {
        QPushButton* row = rowButton(QString::fromStdString(names[i]), 10, this);
        // Names run sound0, sound1, … in the model's order.
        row->setObjectName(QString("sound%1").arg(i));
        // The index, not the name, is captured and reported to the model as an int64.
        connect(row, &QPushButton::clicked, this, [this, i] { model_->soundTapped(std::int64_t(i)); });
        soundList_->insertWidget(soundList_->count() - 1, row);
        soundButtons_.push_back(row);
    }
    // Empty list, e.g. zero saved sets: only the label shows; one or more sets hide it.
    noSoundSets_->setVisible(names.empty());
}

bool MetronomeSettingsView::isHighlighted(const QPushButton* row) {
    return row->property(kHighlightedProperty).toBool();
}

// Rhythm buttons sit in the order of rhythms(), the same order the constructor made them in, so
// index i pairs button and rhythm.
void MetronomeSettingsView::refresh() {
    const auto& rhythms = MetronomeSettingsPanelModel::rhythms();
    for (std::size_t i = 0; i < rhythms.size(); ++i) {
        rhythmButtons_[i]->setText(QString::fromStdString(model_->rowText(rhythms[i])));
        setHighlighted(rhythmButtons_[i], model_->selectedRhythm() == rhythms[i]);
    }
    // Rows are rebuilt only when the number of names changes; at an equal count the existing rows
    // stay and only their highlights update.
    if (soundButtons_.size() != model_->sounds().size()) rebuildSounds();
    for (std::size_t i = 0; i < soundButtons_.size(); ++i)
        setHighlighted(soundButtons_[i], model_->selectedSoundIndex() == std::int64_t(i));
}

MetronomeSettingsViewController::MetronomeSettingsViewController(MetronomeSettingsView* view)
    : HostingController(view), panel_(view) {}

// Asks the playlist question on any appearance for which the model's showAlert holds once appear
// has run.
void MetronomeSettingsViewController::viewDidAppear(bool animated) {
    HostingController::viewDidAppear(animated);
    MetronomeSettingsPanelModel& model = panel_->model();
    model.appear();
    if (!model.showAlert()) return;
    using Model = MetronomeSettingsPanelModel;
    auto alert = AlertController::alertControllerWithTitle(Model::kQuestionTitle, Model::kQuestionMessage,
                                                           AlertController::Style::Alert);
    // The alert is presented by this screen, so the screen is there when it is answered.
    auto answer = [this](bool whole) {
        // answer(true) answers for the whole playlist, answer(false) for this preset only; each
        // handler reaches the model through panel_ when the answer comes.
        return [this, whole](AlertAction&) { panel_->model().answerPlaylistQuestion(whole); };
    };
    alert->addAction(
        AlertAction::actionWithTitle(Model::kWholePlaylist, AlertAction::Style::Default, answer(true)));
    alert->addAction(
        AlertAction::actionWithTitle(Model::kThisPreset, AlertAction::Style::Default, answer(false)));
    // Presented animated, on top of the panel.
    present(alert, true);
}

std::shared_ptr<MetronomeSettingsViewController> MetronomeSettingsViewInterface::makeViewWithHandlers(
    MetronomeSettingsHandlers handlers) {
    // Translates the main screen's handlers into the shape MetronomeRhythmsViewModel takes.
    MetronomeRhythmsViewModel::Handlers h;
    // The view model reports a SimpleRhythms value; the main screen's handler takes it as an
    // int64, and with no handler a selection does nothing.
    h.rhythmSelected = [select = handlers.rhythmSelected](SimpleRhythms rhythm, bool whole) {
        if (select) select(static_cast<std::int64_t>(rhythm), whole);
    };
    h.isBarFaderAudible = handlers.isBarFaderAudible;
    h.soundSelected = handlers.soundSelected;
    h.editSounds = handlers.editSounds;
    // The preset and playlist are captured now, so the view model sees the handles the main screen
    // gave when the panel was made.
    h.activePreset = [preset = handlers.activePreset] { return preset; };
    h.activeSetlist = [playlist = handlers.activeSetlist] { return playlist; };
    // The library's selection: none chosen means the question may apply.
    h.selectedSetlistSongsToModify = [items = handlers.selectedSetlistSongsToModify]()
        -> std::optional<std::vector<std::shared_ptr<SetlistSong>>> {
        // An empty selection yields nullopt rather than an empty list, e.g. zero songs chosen
        // gives no selection, while two songs give those two.
        if (items.empty()) return std::nullopt;
        return items;
    };
    auto model =
        std::make_shared<MetronomeSettingsPanelModel>(std::make_shared<MetronomeRhythmsViewModel>(h));
    auto* view = new MetronomeSettingsView(model);
    auto controller = std::make_shared<MetronomeSettingsViewController>(view);
    // 300 × 300, the popover size.
    controller->setPreferredContentSize(QSize(kPopoverSide, kPopoverSide));
    // Held weakly, so the panel does not keep its own screen alive.
    view->dismissPanel = [weak = std::weak_ptr<MetronomeSettingsViewController>(controller)] {
        // If the screen is already gone, the call does nothing.
        if (auto screen = weak.lock()) screen->dismiss(true);
    };
    return controller;
}

}  // namespace tickora
