// The hands and eyes of the walk: finds what a user sees on screen by its
// visible text, accessible name or object name, clicks it at its centre through
// the window system's path (so whatever lies on top takes the click, as it would
// for a user), types, chooses menu items by their texts, lets virtual time pass
// and grabs what is on screen into the gallery. It never calls into a model or
// the coordinator: what it cannot reach by input is a failed step.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tickora {
class Window;
namespace apptest {
class LaunchedProgram;
}

namespace walk {

// A step could not go on: what the user expected and did not see.
class StepFailed : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One picture of the gallery and what it shows.
struct Shot {
    std::string file;
    std::string caption;
};

class WindowWalker {
  public:
    WindowWalker(apptest::LaunchedProgram& program, std::filesystem::path gallery);

    // The program to walk: a relaunch in a fresh home hands a new one.
    void setProgram(apptest::LaunchedProgram& program);
    Window& window() const;

    // --- what is on screen ---
    // The visible widget with this text, accessible name or object name, front
    // to back (open menus and dialogs, the window's top layer, then below);
    // nullptr when none.
    QWidget* find(const std::string& textOrName) const;
    // Like find, only among widgets of this class (e.g. "QLineEdit").
    QWidget* find(const std::string& textOrName, const char* className) const;
    // The widget of this name inside `scope` (found by name first).
    QWidget* findIn(const std::string& scope, const std::string& textOrName) const;
    // The first visible widget for which `accept` holds, front to back.
    QWidget* findWhere(const std::function<bool(QWidget*)>& accept) const;
    // What the widget reads as a user sees it.
    static std::string labelText(QWidget* widget);
    // Whether any visible text on screen contains `text`.
    bool showsText(const std::string& text) const;
    // Each visible text on screen (labels, buttons, fields, rows), front to back.
    std::vector<std::string> visibleTexts() const;

    // Fails the step with `what` when `shown` is false.
    static void expect(bool shown, const std::string& what);
    // Lets virtual time pass in small steps until `shown` holds, for at most
    // `seconds`; fails the step with `what` when it never does.
    void waitUntil(const std::function<bool()>& shown, const std::string& what, double seconds = 3.0);
    QWidget* waitFor(const std::string& textOrName, double seconds = 3.0);
    // For what runs in its own time (the media player): waits in real time, the
    // event loop and the queues turning, for at most `seconds`; with an empty
    // `what` it only waits.
    void waitInRealTime(const std::function<bool()>& shown, const std::string& what, double seconds);

    // --- input ---
    // A left click at the widget's centre (or at `at` in its coordinates).
    void click(QWidget* widget);
    void clickAt(QWidget* widget, QPoint at);
    void click(const std::string& textOrName);
    void doubleClick(QWidget* widget);
    // Turns the mouse wheel over the widget's centre by `steps` notches (negative: towards the user).
    void turnWheel(QWidget* widget, int steps);
    // The desktop's long press: a right click with the context-menu request.
    void rightClickAt(QWidget* widget, QPoint at);
    // Keys to the widget that has the focus (or the window).
    void type(const std::string& text);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Focuses the field (by a click) and replaces its text by typing.
    void fillField(QWidget* field, const std::string& text);
    // Answers the file dialog once it opens with `file`, typed into its name
    // field and taken with Return.
    void chooseFile(const std::filesystem::path& file);
    // Drags the file from the desktop's file manager and drops it on the window.
    void dropFile(const std::filesystem::path& file);
    // Chooses the entry of the menu open now, opening submenus on the way as a
    // user does ("Share/As File" goes through "Share").
    void chooseMenuItem(const std::string& path);
    bool menuIsOpen() const;
    // The entries of the menu open now.
    std::vector<std::string> menuEntries() const;
    // Closes what is open over the window by Escape, as a user does, until the
    // main screen is in front again.
    void escapeToMainScreen();

    // Lets `seconds` of virtual time pass, running what falls due.
    void pass(double seconds);

    // --- the gallery ---
    // Grabs the screen as a user sees it (the window with its open menus and
    // dialogs on top) into NN-name.png.
    void shot(const std::string& name, const std::string& caption);
    const std::vector<Shot>& shots() const { return shots_; }
    const std::filesystem::path& gallery() const { return gallery_; }

  private:
    std::vector<QWidget*> roots() const;
    void settleInput();

    apptest::LaunchedProgram* program_;
    std::filesystem::path gallery_;
    std::vector<Shot> shots_;
};

}  // namespace walk
}  // namespace tickora
