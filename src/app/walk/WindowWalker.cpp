/*
 * Drives the program's window as a user would, by finding on-screen widgets through their shown
 * text, accessible name or object name. The search runs front to back: open menus, the active
 * modal widget, other visible top-level windows, the window's presentation layers (last one
 * first), and finally the main window. A widget counts as seen if Qt paints part of it or if part
 * of it shows through a visible pendulum strip. Input goes through the top-level window's native
 * handle where there is one. Afterwards virtual time passes through the launched program, so
 * effects land before the next step. A step that cannot go on throws StepFailed naming what was
 * missing.
 */
#include "app/walk/WindowWalker.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "app/testing/LaunchedProgram.h"
#include "main/screen/PendulumTrack.h"
#include "platform/ui/ButtonTitle.h"
#include "platform/ui/Form.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/UITesting.h"
#include "ui/TKStyledCustomViews/MarqueeLabel.h"

namespace tickora::walk {
namespace {

// What a user reads on a widget: a button's or label's text (rich text as
// shown), a field's text, a form row's title.
QString shownText(QWidget* widget) {
    // The checks run in this order, so the first matching cast decides the text. Any other widget
    // reads as empty and can match only by accessible or object name.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return QString::fromStdString(plainTitle(button->text()));
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // Markup is rendered to plain text before matching, so a label "<b>Save</b>" reads as
        // "Save".
        if (Qt::mightBeRichText(label->text())) {
            QTextDocument document;
            document.setHtml(label->text());
            return document.toPlainText();
        }
        return label->text();
    }
    if (auto* field = qobject_cast<QLineEdit*>(widget)) return field->text();
    if (auto* row = qobject_cast<FormRow*>(widget)) return QString::fromStdString(row->title());
    if (auto* marquee = dynamic_cast<MarqueeLabel*>(widget)) return QString::fromStdString(marquee->text());
    return {};
}

// Only the shown text is trimmed. All three comparisons are whole-string and case-sensitive, so
// "Save" does not match "Save As".
bool named(QWidget* widget, const QString& wanted) {
    return shownText(widget).trimmed() == wanted || widget->accessibleName() == wanted ||
           widget->objectName() == wanted;
}

// The widget's rect in its window's coordinates, clipped by its parents.
QRect clippedInWindow(QWidget* widget) {
    QWidget* window = widget->window();
    // Starts from the widget's own rect in window coordinates and cuts it by each ancestor below
    // the window. For example, a 40-high row at y=180 inside a 200-high viewport at y=0 keeps only
    // y 180 to 199.
    QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (QWidget* parent = widget->parentWidget(); parent && parent != window; parent = parent->parentWidget())
        area &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    return area;
}

// The pendulum's strips of a window. A strip says it is opaque and paints a
// picture of the views beneath it, so Qt counts those views as covered where a
// user sees them through the strip.
std::vector<PendulumTrack*> stripsOf(QWidget* window) {
    std::vector<PendulumTrack*> strips;
    // findChildren is recursive, so strips at any depth are found; hidden strips are left out.
    for (QWidget* view : window->findChildren<QWidget*>())
        if (auto* strip = dynamic_cast<PendulumTrack*>(view); strip && strip->isVisible()) strips.push_back(strip);
    return strips;
}

// What a user sees of a widget, in its own coordinates: what Qt paints of it,
// and what of it shows through a visible part of a strip.
QRegion seenRegion(QWidget* widget, const std::vector<PendulumTrack*>& strips) {
    // Qt's visible region is in the widget's own coordinates, which is why the strip parts are
    // moved back by the origin below.
    QRegion seen = widget->visibleRegion();
    QWidget* window = widget->window();
    const QRect area = clippedInWindow(widget);
    const QPoint origin = widget->mapTo(window, QPoint(0, 0));
    // Each strip's visible region is moved into window coordinates, cut to the widget's clipped
    // area, then shifted by minus the widget's origin. A strip never adds to its own region.
    for (PendulumTrack* strip : strips)
        if (strip != widget && strip->window() == window)
            seen += (strip->visibleRegion().translated(strip->mapTo(window, QPoint(0, 0))) & area)
                        .translated(-origin);
    return seen;
}

// Shown on screen: visible, with some size, and not clipped away entirely by
// its parents or covered by what lies over it.
bool onScreen(QWidget* widget, const std::vector<PendulumTrack*>& strips) {
    // Zero-sized or hidden widgets are rejected before any region is computed.
    if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0) return false;
    // A top-level window counts as shown once visible. The cheaper visibleRegion test runs before
    // seenRegion.
    return widget->isWindow() || !widget->visibleRegion().isEmpty() || !seenRegion(widget, strips).isEmpty();
}

QPoint centreOf(QWidget* widget) {
    // Only the part a user can see: a half-scrolled row is clicked where it shows.
    const QRect seen = seenRegion(widget, stripsOf(widget->window())).boundingRect();
    // When nothing of the widget is seen, its own rect's centre is used instead.
    return seen.isEmpty() ? widget->rect().center() : seen.center();
}

QAction* actionTitled(QMenu* menu, const QString& title) {
    // Returns the first visible, non-separator action whose plain, trimmed title equals `title`
    // exactly; nullptr when none does.
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->isVisible() &&
            QString::fromStdString(plainTitle(action->text())).trimmed() == title)
            return action;
    return nullptr;
}

std::vector<QMenu*> openMenus() {
    std::vector<QMenu*> menus;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) menus.push_back(menu);
    // The popup in front (the last opened submenu) first.
    if (auto* front = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        auto it = std::find(menus.begin(), menus.end(), front);
        // rotate moves only the front popup to the start and keeps the others in their order.
        if (it != menus.end()) std::rotate(menus.begin(), it, it + 1);
    }
    return menus;
}

}  // namespace

WindowWalker::WindowWalker(apptest::LaunchedProgram& program, std::filesystem::path gallery)
    : program_(&program), gallery_(std::move(gallery)) {
    // An existing folder is kept as is.
    std::filesystem::create_directories(gallery_);
}

void WindowWalker::setProgram(apptest::LaunchedProgram& program) {
    program_ = &program;
}

Window& WindowWalker::window() const {
    Window* shown = program_->window();
    // Every search goes through roots(), which calls this, so a program without a window fails any
    // lookup.
    if (!shown) throw StepFailed("the program has no window");
    return *shown;
}

std::vector<QWidget*> WindowWalker::roots() const {
    std::vector<QWidget*> out;
    for (QMenu* menu : openMenus()) out.push_back(menu);
    if (QWidget* modal = QApplication::activeModalWidget()) out.push_back(modal);
    // Besides the main window, menus (already listed), widgets already in `out` and tooltip labels
    // are skipped, so a tip's text never matches.
    Window& main = window();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &main && top->isVisible() && !qobject_cast<QMenu*>(top) &&
            std::find(out.begin(), out.end(), top) == out.end() && !top->inherits("QTipLabel"))
            out.push_back(top);
    const auto layers = main.presentationLayers();
    // Reversed, so the layer presented last is searched first.
    out.insert(out.end(), layers.rbegin(), layers.rend());
    out.push_back(&main);
    return out;
}

QWidget* WindowWalker::findWhere(const std::function<bool(QWidget*)>& accept) const {
    // Strips are gathered once per search, not once per widget.
    const std::vector<PendulumTrack*> strips = stripsOf(&window());
    // Each root is tested before its descendants, and the first widget that `accept` takes ends
    // the whole search.
    for (QWidget* root : roots()) {
        if (onScreen(root, strips) && accept(root)) return root;
        for (QWidget* child : root->findChildren<QWidget*>())
            if (onScreen(child, strips) && accept(child)) return child;
    }
    return nullptr;
}

QWidget* WindowWalker::find(const std::string& textOrName) const {
    const QString wanted = QString::fromStdString(textOrName);
    return findWhere([&](QWidget* widget) { return named(widget, wanted); });
}

QWidget* WindowWalker::find(const std::string& textOrName, const char* className) const {
    const QString wanted = QString::fromStdString(textOrName);
    return findWhere([&](QWidget* widget) { return widget->inherits(className) && named(widget, wanted); });
}

QWidget* WindowWalker::findIn(const std::string& scope, const std::string& textOrName) const {
    // The scope is resolved by find first; if it is not on screen, nothing inside it is looked
    // for.
    QWidget* within = find(scope);
    if (!within) return nullptr;
    const QString wanted = QString::fromStdString(textOrName);
    return findWhere([&](QWidget* widget) { return within->isAncestorOf(widget) && named(widget, wanted); });
}

std::vector<std::string> WindowWalker::visibleTexts() const {
    std::vector<std::string> texts;
    // The callback always returns false, so findWhere visits every shown widget and the texts are
    // collected as a side effect, front to back.
    findWhere([&](QWidget* widget) {
        const QString text = shownText(widget).trimmed();
        if (!text.isEmpty()) texts.push_back(text.toStdString());
        // Segment titles are added separately because a segment is drawn by its control and has no
        // widget of its own.
        if (auto* segments = qobject_cast<SegmentedControl*>(widget))
            for (int i = 0; i < segments->numberOfSegments(); ++i)
                texts.push_back(segments->titleForSegmentAtIndex(i));
        return false;
    });
    // Menu entries follow all widget texts.
    for (QMenu* menu : openMenus())
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) texts.push_back(plainTitle(action->text()));
    return texts;
}

std::string WindowWalker::labelText(QWidget* widget) {
    return widget ? shownText(widget).trimmed().toStdString() : std::string();
}

bool WindowWalker::showsText(const std::string& text) const {
    // Matches substrings, unlike find: "Save" is found inside "Save As".
    for (const std::string& shown : visibleTexts())
        if (shown.find(text) != std::string::npos) return true;
    return false;
}

void WindowWalker::expect(bool shown, const std::string& what) {
    if (!shown) throw StepFailed(what);
}

void WindowWalker::waitUntil(const std::function<bool()>& shown, const std::string& what, double seconds) {
    // Polls in steps of 0.1 virtual seconds; only the program's clock moves, not real time. One
    // more check after the loop decides the result.
    for (double waited = 0; waited <= seconds; waited += 0.1) {
        if (shown()) return;
        pass(0.1);
    }
    if (!shown()) throw StepFailed(what);
}

QWidget* WindowWalker::waitFor(const std::string& textOrName, double seconds) {
    QWidget* found = nullptr;
    // `found` keeps the widget from the successful check so it can be returned.
    waitUntil([&] { return (found = find(textOrName)) != nullptr; }, "no \"" + textOrName + "\" on screen",
              seconds);
    return found;
}

void WindowWalker::waitInRealTime(const std::function<bool()>& shown, const std::string& what,
                                  double seconds) {
    QElapsedTimer clock;
    clock.start();
    // Each round waits 50 ms of real time on the event loop and also advances virtual time by 0.05
    // s.
    while (clock.elapsed() < qint64(seconds * 1000)) {
        if (shown()) return;
        QTest::qWait(50);
        pass(0.05);
    }
    // With an empty `what`, a timeout returns quietly.
    if (!what.empty() && !shown()) throw StepFailed(what);
}

void WindowWalker::settleInput() {
    // Every input waits 0.3 virtual seconds so the effects settle before the next step.
    pass(0.3);
}

void WindowWalker::pass(double seconds) {
    // Virtual time moves first, then queued events are delivered, then the program settles.
    program_->advance(seconds);
    QCoreApplication::processEvents();
    program_->settle();
}

void WindowWalker::clickAt(QWidget* widget, QPoint at) {
    expect(widget != nullptr, "nothing to click");
    expect(widget->isEnabled(),
           "\"" + shownText(widget).toStdString() + widget->objectName().toStdString() + "\" is greyed out");
    // Through the top-level window, as the window system delivers a click: the
    // widget under the point takes it, whatever it is.
    QWidget* top = widget->window();
    QWindow* handle = top->windowHandle();
    // The point is mapped into the top-level window, where the window system would receive it.
    const QPoint inTop = widget->mapTo(top, at);
    if (handle) {
        QTest::mouseClick(handle, Qt::LeftButton, {}, inTop);
    } else {
        // Without a native handle, the click goes straight to the widget at `at` in its own
        // coordinates.
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    }
    settleInput();
}

void WindowWalker::click(QWidget* widget) {
    expect(widget != nullptr, "nothing to click");
    clickAt(widget, centreOf(widget));
}

void WindowWalker::click(const std::string& textOrName) {
    // A widget match wins; segment titles are tried only when no widget matches.
    if (QWidget* widget = find(textOrName)) return click(widget);
    // A segment of a segmented control is drawn by the control, not a widget of its own.
    int index = -1;
    QWidget* control = findWhere([&](QWidget* widget) {
        auto* segments = qobject_cast<SegmentedControl*>(widget);
        if (!segments) return false;
        for (int i = 0; i < segments->numberOfSegments(); ++i)
            if (segments->titleForSegmentAtIndex(i) == textOrName) index = i;
        return index >= 0;
    });
    expect(control != nullptr, "no \"" + textOrName + "\" on screen to click");
    // `control` is a SegmentedControl, because the callback accepts nothing else.
    clickAt(control, static_cast<SegmentedControl*>(control)->rectForSegmentAtIndex(index).center());
}

void WindowWalker::doubleClick(QWidget* widget) {
    expect(widget != nullptr, "nothing to double-click");
    QWidget* top = widget->window();
    // Unlike clickAt, there is no greyed-out check here.
    const QPoint inTop = widget->mapTo(top, centreOf(widget));
    if (QWindow* handle = top->windowHandle()) {
        QTest::mouseDClick(handle, Qt::LeftButton, {}, inTop);
    } else {
        QTest::mouseDClick(widget, Qt::LeftButton, {}, centreOf(widget));
    }
    settleInput();
}

void WindowWalker::turnWheel(QWidget* widget, int steps) {
    expect(widget != nullptr, "nothing to turn the wheel over");
    const QPoint at = centreOf(widget);
    // 120 units of angle delta make one notch, so steps=-2 sends a vertical delta of -240. The
    // event goes straight to the widget, not through the window.
    QWheelEvent wheel(QPointF(at), QPointF(widget->mapToGlobal(at)), QPoint(), QPoint(0, 120 * steps),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    settleInput();
}

void WindowWalker::rightClickAt(QWidget* widget, QPoint at) {
    expect(widget != nullptr, "nothing to right-click");
    QWidget* top = widget->window();
    const QPoint inTop = widget->mapTo(top, at);
    if (QWindow* handle = top->windowHandle()) {
        // The window turns the right press into the context-menu request itself,
        // as on the desktop; a second request sent here would land on whatever
        // the first one opened (the line editor) and choose there again.
        QTest::mousePress(handle, Qt::RightButton, {}, inTop);
        QTest::mouseRelease(handle, Qt::RightButton, {}, inTop);
    } else {
        QTest::mouseClick(widget, Qt::RightButton, {}, at);
    }
    settleInput();
}

void WindowWalker::type(const std::string& text) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = &window();
    QTest::keyClicks(target, QString::fromStdString(text));
    settleInput();
}

void WindowWalker::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // An open popup takes keys first, so Escape or arrow keys reach a menu; then the focus widget,
    // then the window.
    QWidget* target = QApplication::activePopupWidget();
    if (!target) target = QApplication::focusWidget();
    if (!target) target = &window();
    QTest::keyClick(target, key, modifiers);
    settleInput();
}

void WindowWalker::fillField(QWidget* field, const std::string& text) {
    expect(field != nullptr, "no field to type in");
    click(field);
    // The focus is set explicitly after the click, so the key clicks reach the field even if the
    // click did not focus it.
    field->setFocus(Qt::MouseFocusReason);
    // Select-all and Backspace empty the field before typing, so the text replaces what was there.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QString::fromStdString(text));
    settleInput();
}

void WindowWalker::chooseFile(const std::filesystem::path& file) {
    QFileDialog* dialog = nullptr;
    waitUntil(
        [&] {
            // When several file dialogs are visible, the last one listed is taken.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<QFileDialog*>(top); shown && shown->isVisible())
                    dialog = shown;
            return dialog != nullptr;
        },
        "no file dialog opened");
    // The dialog may be gone once it has answered.
    QPointer<QFileDialog> open = dialog;
    // Looked up by object name; the step fails if the dialog has no such field.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    expect(name != nullptr, "the file dialog has no name field");
    // On a real display the window system makes the dialog the active window
    // in its own time; until then the dialog writes the file it selects over
    // what is typed.
    waitInRealTime([&] { return !open || open->isActiveWindow(); }, "", 2.0);
    const QString typed = QString::fromStdString(file.string());
    // At most three attempts, stopping as soon as the dialog closes or is destroyed.
    for (int attempt = 0; attempt < 3 && open && open->isVisible(); ++attempt) {
        fillField(name, file.string());
        // The dialog may have closed during fillField's settling.
        if (!open) break;
        // The list of matching files the field may offer closes first, as a
        // user's Escape in it does, so Return goes to the dialog.
        if (QCompleter* completer = name->completer(); completer && completer->popup()->isVisible())
            completer->popup()->hide();
        // If the field does not hold exactly the typed path, for example because the dialog wrote
        // its selection over it, the next attempt types again.
        if (name->text() != typed) continue;
        QTest::keyClick(name, Qt::Key_Return);
        waitInRealTime([&] { return !open || !open->isVisible(); }, "", 1.0);
    }
    // The step passes when the dialog is destroyed or hidden.
    expect(!open || !open->isVisible(), "the file dialog did not take \"" + file.string() + "\"");
}

void WindowWalker::dropFile(const std::filesystem::path& file) {
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    Window& main = window();
    // The drop lands on the window's centre; the step fails if the window refuses it.
    expect(uitest::dropMimeData(&main, main.rect().center(), mime),
           "the window does not take the dropped file " + file.string());
    settleInput();
}

bool WindowWalker::menuIsOpen() const {
    return !openMenus().empty();
}

std::vector<std::string> WindowWalker::menuEntries() const {
    std::vector<std::string> entries;
    // Entries of all open menus, front popup first, hidden actions left out.
    for (QMenu* menu : openMenus())
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isVisible()) entries.push_back(plainTitle(action->text()));
    return entries;
}

void WindowWalker::chooseMenuItem(const std::string& path) {
    std::vector<QString> steps;
    std::stringstream parts(path);
    // The path is split on '/', so "Share/As File" becomes "Share" and then "As File". An empty
    // path chooses nothing.
    for (std::string part; std::getline(parts, part, '/');) steps.push_back(QString::fromStdString(part));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        QMenu* holder = nullptr;
        QAction* action = nullptr;
        // Every step searches all open menus front first, so a submenu opened by the previous step
        // is looked in before its parent.
        for (QMenu* menu : openMenus())
            if ((action = actionTitled(menu, steps[i]))) {
                holder = menu;
                break;
            }
        if (!action) {
            std::string offered;
            // The error lists what the open menus offer, separated by commas.
            for (const auto& entry : menuEntries()) offered += (offered.empty() ? "" : ", ") + entry;
            throw StepFailed("no menu entry \"" + steps[i].toStdString() +
                             "\" (the menu offers: " + (offered.empty() ? "no open menu" : offered) + ")");
        }
        expect(action->isEnabled(), "the menu entry \"" + steps[i].toStdString() + "\" is greyed out");
        const QPoint at = holder->actionGeometry(action).center();
        if (action->menu()) {
            // Over a submenu's entry the submenu opens; a click opens it at once.
            QTest::mouseMove(holder, at);
            QTest::mouseClick(holder, Qt::LeftButton, {}, at);
            pass(0.3);
            // If the click and 0.3 s did not open the submenu, it is popped up at the entry's
            // screen position.
            if (!action->menu()->isVisible()) action->menu()->popup(holder->mapToGlobal(at));
            pass(0.1);
        } else {
            QTest::mouseClick(holder, Qt::LeftButton, {}, at);
            settleInput();
        }
    }
}

void WindowWalker::escapeToMainScreen() {
    // At most 8 rounds. It returns as soon as no menu, modal widget or presentation layer is open.
    for (int i = 0; i < 8; ++i) {
        const bool somethingOpen =
            menuIsOpen() || QApplication::activeModalWidget() || !window().presentationLayers().empty();
        if (!somethingOpen) return;
        // Escape goes to the open popup, else the modal widget, else the top presentation layer,
        // else the window.
        QWidget* target = QApplication::activePopupWidget();
        if (!target) target = QApplication::activeModalWidget();
        if (!target && !window().presentationLayers().empty()) target = window().presentationLayers().back();
        if (!target) target = &window();
        QTest::keyClick(target, Qt::Key_Escape);
        // Menus still open after Escape are hidden before time passes.
        for (QMenu* menu : openMenus()) menu->hide();  // a menu left over closes as a click beside it would
        pass(0.5);
    }
}

void WindowWalker::shot(const std::string& name, const std::string& caption) {
    Window& main = window();
    QImage picture = main.grab().toImage();
    // What lies over the window (menus, dialogs, tips) drawn where it shows.
    const QPoint origin = main.mapToGlobal(QPoint(0, 0));
    std::vector<QWidget*> above;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &main && top->isVisible() && top->width() > 0 && top->height() > 0) above.push_back(top);
    // Menus last: they open over dialogs.
    std::stable_partition(above.begin(), above.end(), [](QWidget* w) { return !qobject_cast<QMenu*>(w); });
    std::vector<std::pair<QPoint, QPixmap>> layers;
    // Each layer is placed relative to the window: a menu at screen (420,310) over a window at
    // (400,300) is drawn at (20,10).
    for (QWidget* top : above) layers.emplace_back(top->mapToGlobal(QPoint(0, 0)) - origin, top->grab());
    QPainter painter(&picture);
    for (const auto& [at, layer] : layers) painter.drawPixmap(at, layer);
    painter.end();

    char number[8];
    // Two digits from the shot count plus one, so the third shot is "03-name.png"; past 99 the
    // number grows to three digits.
    std::snprintf(number, sizeof number, "%02zu", shots_.size() + 1);
    const std::string file = std::string(number) + "-" + name + ".png";
    // A shot is recorded only once its file is written.
    if (!picture.save(QString::fromStdString((gallery_ / file).string()), "PNG"))
        throw StepFailed("the screenshot " + file + " could not be written");
    shots_.push_back({file, caption});
}

}  // namespace tickora::walk
