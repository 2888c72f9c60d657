/*
 * Implements the helpers of the older screens. Table cells are recoloured each time they are
 * displayed, and the segmented control checks for a repeat tap when a touch ends. The front screen
 * is found by walking from the key window's root through presented screens and navigation stacks,
 * while alerts are presented over the topmost presented screen. Accessories are placed again on
 * resize and on layout requests. The main scroll view filters mouse events from its viewport and
 * from every widget added under it, recording a press, turning horizontal drags into paging and
 * clearing that state on release.
 */
#include "ui/TKStyledCustomViews/ScreenHelpers.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/TKStyledCustomViews/TouchHelpers.h"

namespace tickora {

// --- CustomTableViewController ---

void CustomTableViewController::viewDidLoad() {
    StaticTableViewController::viewDidLoad();
    // The toolbar is hidden only when the screen already has a navigation controller; without one,
    // only the base's setup runs.
    if (NavigationController* navigation = navigationController()) navigation->setToolbarHidden(true, false);
}

void CustomTableViewController::willDisplayCell(TableView&, TableViewCell& cell, const IndexPath&) {
    // Runs for every cell before it shows, so reused cells are recoloured each time rather than
    // keeping whatever they had.
    cell.setBackgroundColor(QColor::fromRgbF(0.153f, 0.153f, 0.18f, 1.0f));
    cell.setTextColor(ColorResource::labelPrimary());
    cell.setDetailTextColor(ColorResource::labelSecondary());
}

// --- mySegmentedControl ---

void mySegmentedControl::touchEnded(int) {
    // Compares with the selection recorded at the previous touch end, then records the new one
    // either way: touches on segment 2 from a start of 0 report nothing the first time and report
    // on the second.
    if (selectedSegmentIndex() == previousSelection && delegate) delegate->sameSegmentTouched(*this);
    previousSelection = selectedSegmentIndex();
}

// --- UIViewController ---

ViewController* UIViewController::findBestViewController(ViewController* controller) {
    // A null start gives null. Presented screens are followed before navigation stacks, so a root
    // stack whose top presents a sheet ends at that sheet or deeper, and a stack with no top
    // returns the stack itself.
    if (!controller) return nullptr;
    if (auto presented = controller->presentedViewController())
        return findBestViewController(presented.get());
    if (auto* navigation = dynamic_cast<NavigationController*>(controller)) {
        auto top = navigation->topViewController();
        return top ? findBestViewController(top.get()) : navigation;
    }
    return controller;
}

ViewController* UIViewController::currentViewController() {
    Window* window = Window::keyWindow();
    // Null when there is no key window or it has no root screen.
    if (!window || !window->rootViewController()) return nullptr;
    return findBestViewController(window->rootViewController().get());
}

// --- UIAlertController ---

void UIAlertController::show(const std::shared_ptr<AlertController>& alert, bool animated) {
    Window* window = Window::keyWindow();
    // A null alert, or a key window without a root screen, shows nothing and reports nothing.
    if (!alert || !window || !window->rootViewController()) return;
    // The topmost presented screen presents it, so nothing already shown covers it.
    ViewController* top = window->rootViewController().get();
    while (auto presented = top->presentedViewController()) top = presented.get();
    // Navigation stacks are not entered here, unlike findBestViewController: the last presented
    // screen, or the root itself, presents the alert.
    top->present(alert, animated);
}

// --- MyTableViewCell ---

void MyTableViewCell::resizeEvent(QResizeEvent* event) {
    TableViewCell::resizeEvent(event);
    // Runs after the base's resize handling, so the geometry set here is the last one set in this
    // event.
    placeAccessory();
}

bool MyTableViewCell::event(QEvent* event) {
    const bool handled = TableViewCell::event(event);
    // The base handles every event first; the accessory is placed again only on layout requests,
    // and the base's result is returned unchanged.
    if (event->type() == QEvent::LayoutRequest) placeAccessory();
    return handled;
}

void MyTableViewCell::placeAccessory() {
    QWidget* accessory = accessoryView();
    if (!accessory) return;
    QWidget* container = accessory->parentWidget();
    const QRect frame = accessory->geometry();
    // Mapped only within the cell: an accessory placed outside it has no cell top to follow.
    const int cellTop = container && isAncestorOf(container) ? container->mapFrom(this, QPoint(0, 0)).y() : 0;
    // Keeps the accessory's width, adds 15 to its current x and stretches its height to the
    // cell's.
    accessory->setGeometry(frame.x() + 15, cellTop, frame.width(), height());
}

// --- MyMainScrollView ---

MyMainScrollView::MyMainScrollView(QWidget* parent) : QScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // Both bars are hidden, and paging happens only by the filter setting the horizontal bar's
    // value. Watching starts at the viewport, so its children get the filter now and later ones
    // get it through ChildAdded.
    watch(viewport());
}

bool MyMainScrollView::touchesShouldCancelInContentView(const QWidget* view) {
    // A null view also gives way, since the cast of null is null and so is not a button.
    if (qobject_cast<const NoSwipeButton*>(view)) return true;
    // The platform keeps other controls' touches; plain views give way to scrolling.
    return !qobject_cast<const QAbstractButton*>(view);
}

void MyMainScrollView::watch(QObject* object) {
    object->installEventFilter(this);
    // Only widget children are descended into, so widgets under a non-widget child are not reached
    // here.
    for (QObject* child : object->children())
        if (child->isWidgetType()) watch(child);
}

bool MyMainScrollView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded: {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType()) watch(child);
            break;
        }
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Press point and scroll offset are kept so every move measures its distance from the
            // press, not from the previous move; the press itself still reaches the widget.
            pressed_ = qobject_cast<QWidget*>(watched);
            pressGlobal_ = mouse->globalPosition().toPoint();
            pressScroll_ = horizontalScrollBar()->value();
            scrolling_ = false;
            break;
        }
        case QEvent::MouseMove: {
            // Moves without a recorded press, or without the left button held, pass through
            // untouched.
            if (!pressed_ || !(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) break;
            const int dx =
                static_cast<QMouseEvent*>(event)->globalPosition().toPoint().x() - pressGlobal_.x();
            // Takes over once the drag passes 10 pixels either way and the pressed widget allows
            // it; after that the threshold is not checked again. Example: a press at x 400 with
            // offset 800, dragged to 380, gives dx -20 and offset 820.
            if (!scrolling_ && std::abs(dx) > 10 && touchesShouldCancelInContentView(pressed_)) {
                scrolling_ = true;
                if (auto* button = qobject_cast<QAbstractButton*>(pressed_.data())) button->setDown(false);
            }
            if (scrolling_) {
                horizontalScrollBar()->setValue(pressScroll_ - dx);
                // Consumed, so the widget underneath never sees the moves of a scrolling drag.
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (scrolling_) {
                scrolling_ = false;
                pressed_ = nullptr;
                return true;  // the drag scrolled; the button underneath is not tapped
            }
            // A release without scrolling reaches the widget as usual, so a tap or a drag within
            // 10 pixels still acts on the control.
            pressed_ = nullptr;
            break;
        default:
            break;
    }
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace tickora
