// A screen: owns its view (made on first use), hears when it appears and
// disappears, carries a title and a navigation item, contains child screens, and
// presents other screens over itself. Screens are held by shared pointers, as the
// platform counts references: a presenter keeps what it presents alive until it
// is dismissed, a navigation controller keeps its stack, a parent its children.
//
// Appearance hooks fire once per transition whatever the path: a screen that is
// already appearing or shown does not hear viewWillAppear again, and dismissing a
// stack of presented screens tells each of them, topmost first.
#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/NavigationItem.h"
#include "platform/ui/PresentationController.h"

namespace tickora {

class NavigationController;
class Window;

class ViewController : public std::enable_shared_from_this<ViewController> {
  public:
    enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // --- The view ---
    QWidget* view();  // loads the view (loadView, then viewDidLoad) on first use
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { view(); }
    // Hands a ready view to the screen before it loads (instead of overriding loadView).
    void setView(QWidget* view);
    // The widget the view will go into, told before the view loads: the view is
    // made its child as soon as it exists, before viewDidLoad fills it. Under
    // the application's style sheet a widget polished away from its final
    // ancestors is polished all over again when its tree moves under them,
    // which for a whole screen was a fifth of a start's work. Where the view
    // is already loaded, nothing changes.
    void setViewHost(QWidget* host);

    virtual void loadView();  // default: a plain widget with the system background
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }

    AppearanceState appearanceState() const { return appearance_; }
    // Drives the hooks; containers call these on the children they show or hide.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();

    // --- Title and navigation ---
    const std::string& title() const { return title_; }
    void setTitle(std::string title);  // also the navigation item's title
    NavigationItem& navigationItem() { return navigationItem_; }
    const std::vector<BarButtonItemPtr>& toolbarItems() const { return toolbarItems_; }
    void setToolbarItems(std::vector<BarButtonItemPtr> items, bool animated = false);
    // The nearest navigation controller among this screen and its ancestors.
    NavigationController* navigationController() const;

    // --- Containment ---
    ViewController* parentViewController() const { return parent_; }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(std::shared_ptr<ViewController> child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* parent) { (void)parent; }
    // Once the child's view is in the parent's view: a shown parent makes it appear.
    virtual void didMoveToParentViewController(ViewController* parent);
    // Adds `child`, puts its view into this view (filling it when matchFrame) and
    // completes the containment; `remove` undoes it.
    void addChild(std::shared_ptr<ViewController> child, bool matchFrame = false);
    void remove();

    // --- Presentation ---
    ModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style);
    QSize preferredContentSize() const { return preferredContentSize_; }
    void setPreferredContentSize(QSize size) { preferredContentSize_ = size; }
    // True keeps the user from dismissing by Escape or a click outside.
    bool isModalInPresentation() const { return modalInPresentation_; }
    void setModalInPresentation(bool modal) { modalInPresentation_ = modal; }

    // Made on first use, for the style set at that time (a popover controller for
    // the popover style); set its delegate and anchor before presenting.
    PresentationController* presentationController();
    PopoverPresentationController* popoverPresentationController();

    void present(std::shared_ptr<ViewController> controller, bool animated,
                 std::function<void()> completion = {});
    // Dismisses what this screen presents (with everything above it) or, when it
    // presents nothing, this screen itself.
    void dismiss(bool animated, std::function<void()> completion = {});

    ViewController* presentingViewController() const;
    std::shared_ptr<ViewController> presentedViewController() const;
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }

    // The window showing this screen (through its ancestors and presenters), if any.
    Window* window() const;

    std::shared_ptr<ViewController> sharedFromThis() { return shared_from_this(); }

  protected:
    // The children that appear and disappear with this screen; a navigation
    // controller forwards only to its top screen.
    virtual std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const;
    // Alerts are laid out centred and sized to their content whatever their style.
    virtual bool presentsAsAlert() const { return false; }
    // Escape or a click outside: return true when the screen handled it itself (an
    // alert runs its cancel action); otherwise the presentation delegate decides.
    virtual bool handleUserDismissRequest() { return false; }

  private:
    friend class Window;
    friend class PresentationLayer;

    ViewController* presentationContext();
    void dismissPresentedStack(bool animated, std::function<void()> completion, bool byUser);
    void userRequestedDismiss();

    QPointer<QWidget> view_;
    QPointer<QWidget> viewHost_;
    bool loadingView_ = false;
    AppearanceState appearance_ = AppearanceState::Disappeared;
    std::string title_;
    NavigationItem navigationItem_;
    Cancellable navigationItemObservation_;
    std::vector<BarButtonItemPtr> toolbarItems_;

    ViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<ViewController>> children_;

    ModalPresentationStyle modalPresentationStyle_ = ModalPresentationStyle::Automatic;
    QSize preferredContentSize_;
    bool modalInPresentation_ = false;
    std::unique_ptr<PresentationController> presentationController_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    QPointer<QWidget> presentationLayer_;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    Window* rootOfWindow_ = nullptr;
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

}  // namespace tickora
