// Small helpers of the older screens: the base of their static tables, a
// segmented control that reports a tap on the segment already selected, finding
// the screen in front, showing an alert from anywhere, a cell whose accessory
// takes the full height, and the main screen's scroll view.
#pragma once

#include <QPointer>
#include <QScrollArea>

#include <memory>

#include "platform/ui/AlertController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/StaticTableViewController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

namespace tickora {

// The base of the designed-table screens (preset editor, playlist-item editor,
// goal settings, practice statistics, tempo automation): no toolbar, and every
// cell on the panel colour with the theme's label colours.
class CustomTableViewController : public StaticTableViewController {
  public:
    using StaticTableViewController::StaticTableViewController;
    void viewDidLoad() override;
    void willDisplayCell(TableView& tableView, TableViewCell& cell, const IndexPath& indexPath) override;
};

class mySegmentedControl;

class MySegmentedControlDelegate {
  public:
    virtual ~MySegmentedControlDelegate() = default;
    virtual void sameSegmentTouched(mySegmentedControl& control) = 0;
};

// Tells its delegate when a touch ends on the segment that was already selected
// (the practice log reverses its sort then). The previous selection starts at 0,
// so a first touch that leaves segment 0 selected counts as a repeat too.
class mySegmentedControl : public SegmentedControl {
    Q_OBJECT
  public:
    using SegmentedControl::SegmentedControl;
    MySegmentedControlDelegate* delegate = nullptr;  // not owned
    long previousSelection = 0;

  protected:
    void touchEnded(int segment) override;
};

// The view-controller extension of the older screens.
class UIViewController {
  public:
    // The screen in front, looking through presented screens and navigation stacks.
    static ViewController* findBestViewController(ViewController* controller);
    // findBestViewController of the key window's root screen.
    static ViewController* currentViewController();
    static void addChild(ViewController& parent, std::shared_ptr<ViewController> child, bool matchFrame) {
        parent.addChild(std::move(child), matchFrame);
    }
    static void add(ViewController& parent, std::shared_ptr<ViewController> child) {
        parent.addChild(std::move(child), false);
    }
    static void remove(ViewController& child) { child.remove(); }
};

// Alerts shown from anywhere (the global state, the library importer): over
// whatever the key window shows, above every presented screen.
class UIAlertController {
  public:
    static void show(const std::shared_ptr<AlertController>& alert, bool animated = true);
};

// A cell whose accessory view sits 15 points further right, from top to bottom.
class MyTableViewCell : public TableViewCell {
  public:
    using TableViewCell::TableViewCell;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void placeAccessory();
};

// The main screen's horizontal pages. A drag that starts on a NoSwipeButton (or on
// anything that is not a control) scrolls; one that starts on another control
// stays with that control.
class MyMainScrollView : public QScrollArea {
  public:
    explicit MyMainScrollView(QWidget* parent = nullptr);
    // Whether a drag that started on `view` may be taken over by scrolling.
    static bool touchesShouldCancelInContentView(const QWidget* view);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void watch(QObject* object);

    QPointer<QWidget> pressed_;
    QPoint pressGlobal_;
    int pressScroll_ = 0;
    bool scrolling_ = false;
};

// A scroll area over a panel of the theme's background: transparent, with a thin
// grey handle that shows on the light and the dark look alike, and no groove (a
// style sheet on the area reaches its scroll bar too, which would otherwise draw
// a hatched groove).
inline constexpr const char* kTransparentScrollAreaStyleSheet =
    "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
    "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px 0; }"
    "QScrollBar::handle:vertical { background: rgba(128, 128, 128, 140); border-radius: 3px; min-height: "
    "20px; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }";

}  // namespace tickora
