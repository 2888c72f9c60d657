/*
 * Drives the launched program through its windows the way a user would, one scenario per method,
 * and records shots and outcomes. `run` launches the program in a home folder, builds the walker
 * on it, then hands each scenario to `WalkRun::step` in a fixed order, because later steps rely on
 * what earlier ones left behind. Each scenario starts with `calm` to get back to the main screen.
 * It then clicks, types and waits through the walker and checks what is shown with `expect`. Audio
 * is rendered offline through `play`, which pulls frames from the engine's output unit while the
 * walker's clock advances. The last scenario relaunches the program in a second home, so it has to
 * stay last.
 */
#include "app/walk/WalkSteps.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "app/TickoraAppDelegate.h"
#include "app/testing/LaunchedProgram.h"
#include "engine/AudioEngine.h"
#include "main/state/MainViewController.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "platform/media/testing/MediaFixtures.h"
#include "platform/ui/ButtonTitle.h"
#include "platform/ui/Window.h"

namespace tickora::walk {
namespace {

// Writes one line per visible widget and then recurses into its visible children. The line holds
// the class name, object name, shown text (at most 60 characters), accessible name and rectangle
// in window coordinates. An invisible widget is skipped together with everything below it.
void dumpWidgets(QWidget* widget, std::FILE* out, int depth) {
    if (!widget->isVisible()) return;
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
    if (auto* field = qobject_cast<QLineEdit*>(widget)) text = field->text();
    // The rectangle is taken relative to the widget's own top-level window, so nested widgets can
    // be compared with the window-relative points the steps click.
    const QRect at(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    // `%*s` with an empty string pads by depth * 2 spaces, so a widget three levels down is
    // indented six spaces.
    std::fprintf(out, "%*s%s '%s' \"%s\" [%s] %d,%d %dx%d\n", depth * 2, "",
                 widget->metaObject()->className(), widget->objectName().toStdString().c_str(),
                 text.left(60).toStdString().c_str(), widget->accessibleName().toStdString().c_str(), at.x(),
                 at.y(), at.width(), at.height());
    // Children that are windows of their own are left out here; they turn up as top-level widgets
    // in `shot` and are dumped from there.
    for (QObject* child : widget->children())
        if (auto* inner = qobject_cast<QWidget*>(child); inner && !inner->isWindow())
            dumpWidgets(inner, out, depth + 1);
}

}  // namespace

// `files_` depends on `home_` being set first, which holds because `home_` is declared before it.
// The Music folder is created up front so the song and the exported library file have somewhere to
// go.
WalkSteps::WalkSteps(std::filesystem::path home, std::filesystem::path gallery, bool dump)
    : home_(std::move(home)), files_(home_ / "Music"), dump_(dump), gallery_(std::move(gallery)) {
    std::filesystem::create_directories(files_);
}

// The walker is released before the program because it was given that program to drive.
WalkSteps::~WalkSteps() {
    walker_.reset();
    program_.reset();
}

// Any earlier program is destroyed before the new one starts, so two programs never run at once.
// The new one gets a folder named `homeName` under the run's home, which gives it a fresh state of
// its own.
void WalkSteps::launch(const std::string& homeName) {
    program_.reset();
    const auto home = home_ / homeName;
    std::filesystem::create_directories(home);
    program_ = std::make_unique<apptest::LaunchedProgram>(home);
    // The sound card: the engine renders into it as the walk plays.
    auto speakers = std::make_unique<OfflineAudioOutputUnit>(512);
    // Only a raw pointer is kept here, because ownership moves into the engine on the next lines.
    // It stays usable for as long as `program_` lives, and `play` depends on it.
    speakers_ = speakers.get();
    auto& engine = program_->delegate().mainViewController()->engine();
    engine.useOutputUnit(std::move(speakers));
    // Stereo speakers: the engine renders into both channels.
    engine.state().channelCount = 2;
    // A fixed 1280×800 window keeps the shots and the window-relative click points in
    // `lineEditorSavesARhythm` the same from run to run.
    Window* window = program_->window();
    window->resize(1280, 800);
    window->show();
    // On the first launch there is no walker yet, since `run` creates it afterwards. On a relaunch
    // the existing walker is pointed at the new program, so references to it held by the steps
    // stay valid.
    program_->settle();
    if (walker_) walker_->setProgram(*program_);
}

// The walker records the shot. With dumping on, a text dump of the widget tree is also written
// next to it, named after that last shot's file plus ".txt". If the file cannot be opened, the
// dump is skipped without failing the step.
void WalkSteps::shot(const std::string& name, const std::string& caption) {
    walker_->shot(name, caption);
    if (!dump_) return;
    const auto file = gallery_ / (walker_->shots().back().file + ".txt");
    std::FILE* out = std::fopen(file.string().c_str(), "w");
    if (!out) return;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) dumpWidgets(top, out, 0);
    std::fclose(out);
}

// When the "Active Playlist" tab is missing after escaping, the library is taken to be in select
// mode. Its "Done" is clicked only if one is found in the side view.
void WalkSteps::calm() {
    WindowWalker& w = *walker_;
    w.escapeToMainScreen();
    // The library's select mode ends with its "Done", which gives back the tabs.
    if (!w.find("Active Playlist"))
        if (QWidget* done = w.findIn("librarySideView", "Done")) w.click(done);
}

// The question a backup or a library file asks before it is imported, agreed
// to; the summary that follows must be "Import Complete".
void WalkSteps::agreeAndExpectImportComplete(const std::string& question, const std::string& agree,
                                             const std::string& what, const std::string& shotName,
                                             const std::string& caption) {
    // The walker clicks the agreeing push button, such as "Restore" or "Import". It then waits for
    // the alert title to change away from the question, which means the summary has replaced it.
    WindowWalker& w = *walker_;
    w.click(w.find(agree, "QPushButton"));
    QWidget* title = nullptr;
    // `title` is assigned inside the predicate, so once the wait ends it points at the summary's
    // title widget without a second search. The 20 s limit gives the import time to finish.
    w.waitUntil([&] { return (title = w.find("alertTitle")) && WindowWalker::labelText(title) != question; },
                what + " ends with no summary", 20.0);
    // The shot comes before the check so a failing summary is still pictured in the gallery.
    shot(shotName, caption);
    const std::string summary = WindowWalker::labelText(w.find("alertMessage"));
    w.expect(WindowWalker::labelText(title) == "Import Complete",
             what + " ends with \"" + WindowWalker::labelText(title) + "\": " + summary);
    w.click("Close");
}

// Each 0.02 s step pulls 882 frames, which is 44,100 frames per second of virtual time. For
// example, play(1.0) makes about 50 pulls. `launch` must have run first so that `speakers_` is
// set.
void WalkSteps::play(double seconds) {
    for (double played = 0; played < seconds; played += 0.02) {
        speakers_->pull(882);
        walker_->pass(0.02);
    }
}

// Returns false without running any step if the demo library fails to install. In that case no
// summary is printed and no index is written.
bool WalkSteps::run() {
    launch("first");
    // The walker is created only after the first launch, because it needs a program to drive.
    walker_ = std::make_unique<WindowWalker>(*program_, gallery_);
    // A first start installs the demo library once the window is up and active.
    if (!program_->installDemoLibrary()) {
        std::fprintf(stderr, "walk: the demo library of a first start did not install\n");
        return false;
    }
    // The steps build on each other. `newPlaylist` makes "Practice Set" the current playlist, the
    // keypad and play-through steps use the active playlist, and the play-through step leaves the
    // demo playlist loaded.
    run_ = std::make_unique<WalkRun>(*walker_);
    run_->step("the main screen of a first start", [this] { mainScreen(); });
    run_->step("a playlist chosen in the playlists sheet shows its items", [this] { playlistChosen(); });
    run_->step("a new playlist made in the playlists sheet, with presets added", [this] { newPlaylist(); });
    run_->step("the library's keypad sets the tempo of a playlist item", [this] { libraryKeypad(); });
    run_->step("a playlist with auto advance switched on in its settings plays through",
               [this] { playlistPlaysThrough(); });
    run_->step("the line editor saves a rhythm", [this] { lineEditorSavesARhythm(); });
    run_->step("a backup made and restored", [this] { backupMadeAndRestored(); });
    run_->step("the transcribe screen with a local song, markers and a loop",
               [this] { transcribeALocalSong(); });
    run_->step("a goal shows the practice just played", [this] { goalShowsPracticeJustPlayed(); });
    // Last: it moves on to a fresh home.
    run_->step("a library file exported and imported into a fresh home",
               [this] { libraryFileExportedAndImportedIntoAFreshHome(); });
    // The summary and the gallery index are written whether or not the steps passed.
    run_->print();
    run_->writeIndex();
    return run_->passed();
}

// "What's New" is handled only if it shows. When it does, "Continue" has to close it before the
// main screen is checked.
void WalkSteps::mainScreen() {
    WindowWalker& w = *walker_;
    // What a first start shows over the window: the new features, once.
    if (w.find("What's New in Tickora")) {
        shot("whats-new", "A first start: \"What's New in Tickora\" over the main screen.");
        w.click("Continue");
        w.expect(!w.find("What's New in Tickora"), "\"Continue\" did not close \"What's New in Tickora\"");
    }
    w.expect(w.find("startStopButtonView") && w.find("tempoControl"),
             "the main screen shows no play button or tempo");
    w.expect(w.find("Library", "QLabel") != nullptr, "the library is not beside the main screen");
    shot("main-screen", "The main screen of a first start, the library beside it.");
}

// Clicking a playlist in the sheet loads it. The sheet's "Load" disappearing shows that the sheet
// closed.
void WalkSteps::playlistChosen() {
    WindowWalker& w = *walker_;
    calm();
    w.click("Playlists");
    w.waitFor("Playlists Introduction");
    shot("library-playlists", "The library's playlists: the demo playlists a first start installs.");
    w.click("Playlists Introduction");
    w.pass(1.0);
    w.expect(!w.find("Load"), "the playlists sheet is still open");
    w.expect(w.find("mTableViewSetlist") != nullptr, "the library does not show the playlist's items");
    shot("library-playlist-loaded",
         "\"Playlists Introduction\" loaded in the library, its items and transport shown.");
}

// This step creates "Practice Set" and adds exactly three presets to it. Later steps then find it
// as the active playlist.
void WalkSteps::newPlaylist() {
    WindowWalker& w = *walker_;
    calm();
    // A playlist of one's own: the playlists sheet's "+", "New Playlist", named.
    w.click("Library");
    w.click("Playlists");
    w.waitFor("Playlists Introduction");
    w.click("addButton");
    w.expect(w.menuIsOpen(), "the playlists sheet's \"+\" opens no menu");
    shot("playlists-add-menu", "The playlists sheet's \"+\" menu.");
    w.chooseMenuItem("New Playlist");
    w.pass(0.5);
    QWidget* name = w.find("QLineEdit");
    // If nothing is found under the text "QLineEdit", the walker falls back to the first widget
    // that inherits QLineEdit.
    if (!name) name = w.findWhere([](QWidget* widget) { return widget->inherits("QLineEdit"); });
    w.expect(name != nullptr, "\"New Playlist\" asks for no name");
    w.fillField(name, "Practice Set");
    shot("new-playlist-name", "The new playlist's name typed: \"Practice Set\".");
    w.click("Save");
    // The wait ends once the playlists sheet is gone and the playlist's table has appeared, or
    // after 5 s.
    w.waitUntil([&] { return !w.find("Playlists Introduction") && w.find("mTableViewSetlist"); },
                "\"Save\" makes no playlist the library shows", 5.0);
    w.expect(w.showsText("Practice Set"), "the library does not show the new playlist \"Practice Set\"");
    shot("new-playlist-made", "The new playlist \"Practice Set\", empty, in the library.");

    // Three presets chosen in the presets' select mode, added to it. The
    // library's tab opens the page last chosen there: the playlists, so
    // its switch goes back to the presets.
    w.click("Library");
    w.pass(1.0);
    // The playlists sheet showing here means the library reopened on that page, so the step
    // switches to the presets.
    if (w.find("Playlists Introduction")) {
        w.click("Presets");
        w.pass(1.0);
    }
    w.click(w.findIn("librarySideView", "presetEllipsisButton"));
    shot("presets-ellipsis", "The presets' \"…\" menu.");
    w.chooseMenuItem("Select");
    for (const char* row : {"Waltz", "Jig In Six", "Five Four"}) w.click(w.findIn("librarySideView", row));
    // `rfind(prefix, 0) == 0` is a starts-with test, so any "Actions (n)" button matches whatever
    // its count.
    QWidget* actions = w.findWhere([](QWidget* widget) {
        return WindowWalker::labelText(widget).rfind("Actions (", 0) == 0 &&
               widget->inherits("QAbstractButton");
    });
    w.expect(actions != nullptr, "choosing three presets offers no \"Actions (n)\"");
    // Three rows were clicked, so the label must read exactly "Actions (3)". A different count
    // means a click selected nothing or selected something twice.
    w.expect(WindowWalker::labelText(actions) == "Actions (3)",
             "three presets clicked in select mode read \"" + WindowWalker::labelText(actions) + "\"");
    shot("presets-chosen", "Three presets chosen: \"" + WindowWalker::labelText(actions) + "\".");
    w.click(actions);
    w.expect(w.menuIsOpen(), "\"" + WindowWalker::labelText(actions) + "\" opens no menu");
    shot("presets-actions", "The actions on the chosen presets.");
    w.chooseMenuItem("Add To Playlist/Current Playlist (Practice Set)");
    w.pass(1.0);
    calm();
    // The table is reached through the "Active Playlist" tab only if `calm` did not already leave
    // it on screen.
    if (!w.find("mTableViewSetlist")) w.click("Active Playlist");
    w.waitFor("mTableViewSetlist");
    // Its rows paint their names: three item rows in the table.
    QWidget* table = w.find("mTableViewSetlist");
    int rows = 0;
    // The predicate never matches. It is used only to visit widgets and count the playlist cells
    // that sit inside the table.
    w.findWhere([&](QWidget* widget) {
        if (table->isAncestorOf(widget) && widget->inherits("tickora::MyPlaylistTableViewCell")) ++rows;
        return false;
    });
    w.expect(rows == 3,
             "the new playlist shows " + std::to_string(rows) + " items, not the three presets added");
    shot("new-playlist-filled", "\"Practice Set\" with the three presets added.");
}

// Works on the active playlist's loaded item, which after `newPlaylist` is one of "Practice Set"'s
// presets.
void WalkSteps::libraryKeypad() {
    WindowWalker& w = *walker_;
    calm();
    if (!w.find("mTableViewSetlist")) w.click("Active Playlist");
    w.waitFor("mTableViewSetlist");
    shot("library-active-playlist", "The active playlist's items and transport in the library.");
    QWidget* tempo = w.findIn("librarySideView", "tempoLabel");
    w.expect(tempo != nullptr, "the library shows no tempo for the loaded item");
    w.click(tempo);
    // The wait needs both the keypad and its "1" key, so the keys exist before they are clicked.
    w.waitUntil([&] { return w.find("TempoEntryView") && w.findIn("TempoEntryView", "1"); },
                "a click on the library's tempo opens no keypad");
    shot("library-tempo-keypad",
         "The library's keypad \"Set Tempo\", opened by a click on the item's tempo.");
    // The keys 1, 3 and 2 pressed in that order type 132.
    for (const char* key : {"1", "3", "2"}) w.click(w.findIn("TempoEntryView", key));
    w.expect(w.showsText("132"), "the keypad does not show the typed 132");
    // Return applies the tempo; the keypad's own play key would also start playing.
    w.key(Qt::Key_Return);
    w.waitUntil([&] { return !w.find("TempoEntryView"); }, "Return leaves the keypad open");
    // The tempo label is searched for again rather than reused, because the earlier pointer is not
    // relied on after the keypad closes.
    tempo = w.findIn("librarySideView", "tempoLabel");
    w.expect(tempo && w.labelText(tempo) == "132", "the library's tempo does not read 132 after the keypad");
    shot("library-tempo-set", "The playlist item plays at 132 after the keypad.");
}

void WalkSteps::playlistPlaysThrough() {
    WindowWalker& w = *walker_;
    calm();
    if (!w.find("mTableViewSetlist")) w.click("Active Playlist");
    w.waitFor("mTableViewSetlist");
    // The playlist's first item loaded, as a click on its row does.
    // Its rows paint their names and give no accessible name: the top row is the first item.
    QWidget* table = w.find("mTableViewSetlist");
    QWidget* firstRow = nullptr;
    // The cell with the smallest y in table coordinates is kept as the top row. The predicate
    // always returns false so that every widget is looked at.
    w.findWhere([&](QWidget* widget) {
        if (table->isAncestorOf(widget) && widget->inherits("tickora::MyPlaylistTableViewCell") &&
            (!firstRow || widget->mapTo(table, QPoint()).y() < firstRow->mapTo(table, QPoint()).y()))
            firstRow = widget;
        return false;
    });
    w.click(firstRow);
    w.pass(0.5);
    // The settings row lies below the items, under the shade at the table's
    // bottom: the wheel brings it into sight.
    const auto settingsRow = [&] {
        return w.findWhere([](QWidget* widget) {
            return WindowWalker::labelText(widget).find("AutoAdvance:") != std::string::npos;
        });
    };
    // Scrolling happens only if the table is a scroll area. A wheel turn of -10 scrolls toward the
    // bottom.
    if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(table)) {
        w.turnWheel(scrolled->viewport(), -10);
        w.pass(1.0);
        // The table scrolls in its own time.
        w.waitInRealTime(
            [&] {
                QWidget* row = settingsRow();
                // The row counts as in sight only when its visible part is as tall as the row
                // itself, which means it is fully unshaded.
                return row && row->visibleRegion().boundingRect().height() == row->height();
            },
            "", 2.0);
    }
    QWidget* settings = settingsRow();
    w.expect(settings != nullptr, "the playlist shows no \"AutoAdvance\" settings row");
    w.click(settings);
    w.waitFor("Auto Advance");
    shot("playlist-settings", "The playlist's settings, opened from its \"AutoAdvance\" row.");
    // Auto advance and playing on into the next item, as a playlist played through needs.
    const auto switchNamed = [&](const char* name) {
        // Switches are matched by object name and by the type tickora::Switch, then cast to a
        // button so their checked state can be read.
        return qobject_cast<QAbstractButton*>(w.findWhere([name](QWidget* widget) {
            return widget->objectName() == name && widget->inherits("tickora::Switch");
        }));
    };
    QAbstractButton* toggle = switchNamed("Auto Advance");
    w.expect(toggle != nullptr, "the playlist's settings have no \"Auto Advance\" switch");
    // A switch is clicked only when it is off, so a setting already on is not turned back off.
    if (!toggle->isChecked()) w.click(toggle);
    w.pass(0.5);
    QAbstractButton* playOn = switchNamed("Play When Advancing");
    w.expect(playOn != nullptr, "\"Auto Advance\" on shows no \"Play When Advancing\" switch");
    if (!playOn->isChecked()) w.click(playOn);
    w.pass(0.5);
    // The switches are searched for again after the pause, so the check reads the widgets as they
    // are now shown.
    w.expect(switchNamed("Auto Advance")->isChecked() && switchNamed("Play When Advancing")->isChecked(),
             "the settings' switches do not stay on");
    shot("playlist-settings-auto-advance",
         "\"Auto Advance\" and \"Play When Advancing\" switched on in the playlist's settings.");
    w.click("Done");
    w.pass(1.0);
    // This is read before playing starts. It is used both in its own check and in the play-through
    // failure message.
    const bool rowSaysOn = w.showsText("AutoAdvance: ON");
    shot("playlist-auto-advance-on", "The playlist with auto advance on, its first item loaded.");
    const std::string first = WindowWalker::labelText(w.find("titleScrollLabel"));
    // Space plays, as on the main screen.
    w.key(Qt::Key_Space);
    play(1.0);
    shot("playlist-playing", "The playlist's first item playing.");
    std::vector<std::string> loaded{first};
    // The loop plays at most 60 × 0.5 s = 30 s and stops early once three distinct titles have
    // been seen: the first item and two advances. A title is recorded only when it differs from
    // the previous one.
    for (int i = 0; i < 60 && loaded.size() < 3; ++i) {
        play(0.5);
        const std::string now = WindowWalker::labelText(w.find("titleScrollLabel"));
        if (now != loaded.back()) loaded.push_back(now);
    }
    shot("playlist-next-item", "The playlist after playing on: \"" + loaded.back() + "\" is loaded.");
    w.key(Qt::Key_Space);
    std::string order;
    // Builds a quoted, comma-separated list, for example "A", "B".
    for (const auto& name : loaded) order += (order.empty() ? "\"" : ", \"") + name + "\"";
    w.expect(loaded.size() >= 3,
             "after 30 s the playlist has played only " + order +
                 (rowSaysOn ? "" : " and its settings row does not read \"AutoAdvance: ON\""));
    w.expect(rowSaysOn, "the settings row does not read \"AutoAdvance: ON\"");

    // The demo playlist plays too, though its items cannot be edited; it stays
    // loaded for the steps after this one.
    calm();
    w.click("Library");
    w.pass(1.0);
    if (!w.find("Playlists Introduction")) w.click("Playlists");
    w.waitFor("Playlists Introduction");
    w.click("Playlists Introduction");
    w.pass(1.0);
    w.waitFor("mTableViewSetlist");
    w.key(Qt::Key_Space);
    play(1.0);
    // The refusal text is read while playing, before Space stops it again.
    const bool refused = w.showsText("can't be edited");
    shot("demo-playlist-playing", "The demo playlist playing.");
    w.key(Qt::Key_Space);
    w.expect(!refused, "Space on the demo playlist shows \"can't be edited\" instead of playing");
}

void WalkSteps::lineEditorSavesARhythm() {
    WindowWalker& w = *walker_;
    calm();
    // `metronome0` is the first rhythm line. The right click falls on its first note, 16 px in and
    // two thirds of the way down.
    QWidget* line = w.find("metronome0");
    w.expect(line != nullptr, "the main screen shows no rhythm line");
    // A right click on the first note of rhythm 1.
    w.rightClickAt(line, QPoint(16, line->height() * 2 / 3));
    QWidget* editor = w.waitFor("rhythmDisplayView");
    shot("line-editor", "The line editor, opened by a right click on rhythm 1.");
    // A menu left open by the right click would take the next keys: Escape closes it.
    if (w.menuIsOpen()) w.key(Qt::Key_Escape);
    // A click on the notes' line chooses it: the saved rhythms show beside it.
    if (!w.find("savedRhythmsView")) w.clickAt(editor, editor->mapFrom(&w.window(), QPoint(60, 180)));
    w.waitFor("savedRhythmsView");
    shot("line-editor-notes", "The line editor on rhythm 1's notes, with the saved rhythms.");
    // Counts widgets named "savedRhythm" followed by digits. The pattern is static, so it is
    // compiled only once.
    const auto savedCount = [&] {
        int count = 0;
        w.findWhere([&](QWidget* widget) {
            static const QRegularExpression kSavedRhythm("^savedRhythm\\d+$");
            count += kSavedRhythm.match(widget->objectName()).hasMatch();
            return false;
        });
        return count;
    };
    const int before = savedCount();
    // The editor's Save key asks what to save: the rhythm's menu, with "Save".
    w.key(Qt::Key_S, Qt::ControlModifier);
    const auto entries = w.menuEntries();
    // The "Save" menu entry is chosen only if Ctrl+S opened a menu listing it. Either way, the
    // saved count decides the outcome.
    if (std::find(entries.begin(), entries.end(), "Save") != entries.end()) {
        shot("line-editor-save-menu", "Ctrl+S in the line editor: the rhythm's menu, with \"Save\".");
        w.chooseMenuItem("Save");
    }
    w.pass(0.5);
    shot("line-editor-saved", "The line editor after Ctrl+S: the group is among the saved rhythms.");
    // savedCount is called again here, so the message reports the count as it was at the check.
    w.expect(savedCount() > before, "saving in the line editor adds no saved rhythm (" +
                                        std::to_string(before) + " before, " + std::to_string(savedCount()) +
                                        " after)");
    w.click("Done");
}

// Duplicates "Waltz" as "My Waltz" and puts a two-minute daily goal on it. It then plays through
// the offline output and expects the goal to show the time.
void WalkSteps::goalShowsPracticeJustPlayed() {
    WindowWalker& w = *walker_;
    calm();
    // A preset of the user's own: the demo "Waltz" duplicated from the preset title's menu.
    w.click("Library");
    w.click("Presets");
    w.click(w.findIn("librarySideView", "Waltz"));
    w.click("presetTitleMenuButton");
    w.chooseMenuItem("Duplicate");
    w.pass(0.5);
    shot("preset-duplicate", "\"Duplicate\" in the preset title's menu.");
    // The name is typed only if the duplicate asks for one. The confirming button is "Save" if
    // there is one, and "OK" otherwise.
    if (QWidget* name = w.find("alertTextField")) {
        w.fillField(name, "My Waltz");
        w.click(w.find("Save", "QPushButton") ? w.find("Save", "QPushButton") : w.find("OK", "QPushButton"));
    }
    w.pass(0.5);
    w.click("Goals");
    w.waitFor("GoalDashboardViewController");
    shot("goals", "The goals page of a library without goals.");
    w.click("Add a Goal");
    w.waitFor("My Waltz");
    shot("goal-add", "\"Add a Goal\": the presets to set a goal on.");
    w.click("My Waltz");
    w.pass(1.0);
    // Two minutes a day: a click on the minutes wheel's "2" brings it to the middle.
    QWidget* minutes = w.find("minsPicker");
    w.expect(minutes != nullptr, "the goal editor has no minutes wheel");
    // The minutes wheel turned two rows down by the mouse wheel.
    w.turnWheel(minutes, -2);
    shot("goal-editor", "The goal editor for \"My Waltz\": two minutes a day.");
    w.click("Done");
    w.pass(1.0);
    shot("goal-set", "The goals page with the goal on \"My Waltz\".");
    w.expect(w.showsText("0m of 2m"), "the goals page does not read \"0m of 2m\" for the new goal");
    // Two minutes played, then stopped: the goal counts them at once.
    w.key(Qt::Key_Space);
    // Playing 121 s, just over two minutes, lets the goal reach its full 2m.
    play(121.0);
    w.key(Qt::Key_Space);
    w.pass(2.0);
    shot("goal-after-playing", "The goals page after two minutes of \"My Waltz\" played.");
    w.expect(w.showsText("2m of 2m") || w.showsText("You completed all your goals for today"),
             "the goal does not count the two minutes just played");
    // "Ok" is clicked only if the goals page shows one, such as a notice that all goals are done.
    if (QWidget* ok = w.find("Ok")) w.click(ok);
}

void WalkSteps::backupMadeAndRestored() {
    WindowWalker& w = *walker_;
    calm();
    w.click("Menu");
    w.waitFor("Backups");
    shot("menu", "The menu.");
    w.click("Backups");
    w.waitFor("createBackupButton");
    shot("backups", "The backups page.");
    w.click("createBackupButton");
    // `row` is assigned inside the wait's predicate, so once the wait ends it points at the listed
    // backup that is clicked next.
    QWidget* row = nullptr;
    w.waitUntil([&] { return (row = w.find("backupRowDate")) != nullptr; },
                "no backup is listed after \"Create Backup\"", 10.0);
    shot("backup-made", "A backup made: it is listed with its date and size.");
    w.click(row);
    w.click("importBackupButton");
    w.waitFor("Restore This Backup?");
    shot("backup-restore-question", "\"Restore This Backup?\" after a click on the backup and on Restore.");
    agreeAndExpectImportComplete("Restore This Backup?", "Restore", "the restore", "backup-restored",
                                 "The restore's summary.");
}

// Exports the demo playlist as a library file under `files_`, relaunches in the home "fresh" and
// imports that file by dropping it on the window.
void WalkSteps::libraryFileExportedAndImportedIntoAFreshHome() {
    WindowWalker& w = *walker_;
    calm();
    w.click("Library");
    w.click("Playlists");
    w.waitFor("Playlists Introduction");
    QWidget* actions = w.findWhere([](QWidget* widget) {
        return WindowWalker::labelText(widget).rfind("Actions (", 0) == 0 &&
               widget->inherits("QAbstractButton");
    });
    w.expect(actions != nullptr, "the playlists sheet offers no \"Actions (n)\"");
    w.click(actions);
    shot("playlist-actions", "The actions on the chosen playlist (\"Playlists Introduction\").");
    w.chooseMenuItem("Share");
    w.waitFor("Share as File");
    shot("share-how", "How to share the playlist.");
    w.click("Share as File");
    w.waitFor("Save a Copy\u2026");
    shot("share-panel", "The share panel for the playlist's library file.");
    // The name typed without its extension: the saved copy gets it.
    const auto saved = files_ / "Walk Library.zef";
    w.click("Save a Copy\u2026");
    w.waitFor("saveFileDialog");
    shot("save-a-copy", "\"Save a Copy…\": the save dialog for the playlist's library file.");
    w.chooseFile(files_ / "Walk Library");
    // `exists` is tested first, so `file_size` is never called on a missing file, which would
    // throw.
    w.expect(std::filesystem::exists(saved) && std::filesystem::file_size(saved) > 0,
             "\"Save a Copy…\" as \"Walk Library\" wrote no library file at " + saved.string());
    calm();

    // Another machine: the program in a fresh home, the file dropped on its window.
    launch("fresh");
    w.pass(1.0);
    if (w.find("Continue")) w.click("Continue");
    shot("fresh-home", "The program in a fresh home: only the default preset.");
    w.dropFile(saved);
    // A file from outside is imported only once the user agrees.
    w.waitFor("Import Library File?");
    shot("fresh-home-import-question", "The dropped library file: \"Import Library File?\".");
    agreeAndExpectImportComplete("Import Library File?", "Import", "the import", "fresh-home-imported",
                                 "The library file imported into the fresh home: its summary.");
    // The import loads the playlist it brought and shows it in the library,
    // or the library shows its playlists sheet: either names it.
    w.pass(1.0);
    // The library and then its playlists tab are opened only if the imported playlist is not
    // already shown.
    if (!w.find("Playlists Introduction")) {
        w.click("Library");
        if (!w.find("Playlists Introduction")) w.click("Playlists");
    }
    w.waitFor("Playlists Introduction");
    shot("fresh-home-playlists",
         "The imported playlist \"Playlists Introduction\" in the fresh home's library.");
}

// Writes an 8 s sine-wave WAV into `files_`, opens it in a new transcribe preset and plays it in
// real time. It then adds markers and loops a zoomed bar.
void WalkSteps::transcribeALocalSong() {
    WindowWalker& w = *walker_;
    calm();
    const auto song = files_ / "Walk Song.wav";
    w.expect(mediatest::writeSineWav(song, 8.0), "the song file could not be written");
    w.click("Library");
    w.click("Presets");
    w.click(w.findIn("librarySideView", "plus"));
    w.chooseMenuItem("New Transcribe/Files");
    w.pass(0.5);
    shot("new-transcribe-file", "\"New Transcribe\" → \"Files\": the file dialog.");
    w.chooseFile(song);
    w.pass(2.0);
    if (w.find("Get Started")) {
        shot("transcribe-welcome", "The transcribe screen's first-time welcome over the song.");
        w.click("Get Started");
    }
    w.pass(1.0);
    shot("transcribe", "The transcribe screen with the song.");
    // The song plays in the media player's own time: a bounded wait in real time.
    w.click("playPause");
    // The song counts as playing once its time label leaves 00:00 within 6 s of real time.
    w.waitInRealTime([&] { return WindowWalker::labelText(w.find("timeLabel")) != "00:00"; },
                     "the song does not play: its time stays at 00:00", 6.0);
    for (int bar = 0; bar < 3; ++bar) {
        w.click("plus.circle");
        // A predicate that is always false turns this into a 0.6 s real-time pause between
        // markers, so they fall at different times in the song.
        w.waitInRealTime([] { return false; }, "", 0.6);
    }
    w.click("playPause");
    shot("transcribe-markers", "Three bar markers added with + while the song played.");
    // "Bar 0" still showing is taken to mean no marker was placed.
    w.expect(!w.showsText("Bar 0"), "no bar marker was added");
    // A loop: the bar zoomed to plays over and over (bar 2, which ends well before the song).
    w.click("previousBar");
    w.expect(w.showsText("Bar 2"), "\"previous bar\" does not choose bar 2");
    w.click("barMenu");
    w.chooseMenuItem("Zoom to Bar");
    QWidget* zoomOut = w.find("zoomOut");
    w.expect(zoomOut && zoomOut->isEnabled(), "\"Zoom to Bar\" loops no bar: the zoom-out button stays off");
    w.click("playPause");
    w.waitInRealTime([] { return false; }, "", 2.5);
    const std::string at = WindowWalker::labelText(w.find("timeLabel"));
    shot("transcribe-loop", "Bar 2 zoomed to and looping; the song plays within it (at " + at + ").");
    w.click("playPause");
    // MM:SS labels of the same width compare correctly as strings. For example, "00:01" <= "00:02"
    // passes, while "00:03" fails because the song ran past the loop.
    w.expect(at <= "00:02", "the zoomed bar does not loop: the song went on to " + at);
}

}  // namespace tickora::walk
