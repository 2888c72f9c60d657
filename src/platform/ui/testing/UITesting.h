// Helpers for screen tests under QT_QPA_PLATFORM=offscreen: find a control by its
// title or object name, tap it, answer an alert, choose from an open menu, read a
// label and save a PNG of a screen.
#pragma once

#include <QColor>
#include <QImage>
#include <QMimeData>
#include <QPoint>
#include <QWidget>

#include <memory>
#include <string>

#include "platform/ui/AlertController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace tickora::uitest {

// Creates the Qt application once per process and turns animations off.
void ensureApplication();

// While it lives, the application's own style rules are installed and applied
// (as the program's entry does), so screenshots show the controls as the
// application draws them; afterwards the tests run on Qt's own look again.
struct ApplicationLook {
    ApplicationLook();
    ~ApplicationLook();
    ApplicationLook(const ApplicationLook&) = delete;
    ApplicationLook& operator=(const ApplicationLook&) = delete;
};

// The first visible widget under `root` whose text (button, label), accessible name
// or object name is `titleOrName`; nullptr when none.
QWidget* findControl(QWidget* root, const std::string& titleOrName);
// Clicks the widget in its middle, as a user would; false when it cannot take a tap.
bool tap(QWidget* control);
bool tapControl(QWidget* root, const std::string& titleOrName);

// The topmost screen presented in `window` (keyWindow when null).
std::shared_ptr<ViewController> topPresented(Window* window = nullptr);
std::shared_ptr<AlertController> topAlert(Window* window = nullptr);
// Taps the button of the topmost alert titled `title`.
bool tapAlertAction(const std::string& title, Window* window = nullptr);
// The button titles of the topmost alert, in screen order (top to bottom, left to right).
std::vector<std::string> alertButtonTitles(Window* window = nullptr);

// Chooses `title` in the menu that is open now (searching its submenus).
bool chooseMenuItem(const std::string& title);

// The text of the label (or button) with this object name or title under `root`.
std::string labelText(QWidget* root, const std::string& objectNameOrTitle);

// Presses Escape in the topmost presented layer of `window`.
void pressEscape(Window* window = nullptr);

// Drags with the left button from `from` to `to` (in `widget`'s coordinates) in
// `steps` moves a tenth of a second apart, then releases. `pauseBeforeRelease`
// holds still first, so the release carries no speed; without it the pointer is
// released moving, which flings what scrolls.
void drag(QWidget* widget, QPoint from, QPoint to, int steps = 10, bool pauseBeforeRelease = true);
// Presses the left button at `point` and leaves it down (for press-and-hold); `release` lets go.
void press(QWidget* widget, QPoint point);
void release(QWidget* widget, QPoint point);
// A right-click at `point`: the press and the context-menu request a desktop sends.
void rightClick(QWidget* widget, QPoint point);
// Plays a drag from another program over `widget` that ends in a drop at `point`;
// returns whether the drop was accepted. Takes ownership of `mime`.
bool dropMimeData(QWidget* widget, QPoint point, QMimeData* mime);

// The contrast of two opaque colours as readers of text see it, from 1 (the same)
// to 21 (black on white); 4.5 is what small text needs.
double contrastRatio(const QColor& a, const QColor& b);
// The colour inside `rect` of `image` that differs most from `background`: the
// ink of what is drawn there (a text, an icon); `background` itself when empty.
QColor inkColor(const QImage& image, const QRect& rect, const QColor& background);

// Renders `widget` to a PNG at `path`; returns whether it was written.
bool saveScreenshot(QWidget* widget, const std::string& path);
// Where tests write their screenshots: $TICKORA_SCREENSHOT_DIR or the working folder.
std::string screenshotPath(const std::string& fileName);

// Whether a file whose path holds `part` is mapped into this process (a
// library loaded, by its name).
bool mapsFileHolding(const std::string& part);

}  // namespace tickora::uitest
