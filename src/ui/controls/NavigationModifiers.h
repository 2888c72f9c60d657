// Navigation chrome for the declarative screens shown as sheets, in one line.
// NavigationModifier wraps a screen in its own navigation stack with a title, an
// optional trailing button and a close button (nothing at all without a dismiss
// action). NavigationStackModifier pushes a detail screen while a bound item is
// present and clears the item when the user goes back.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DispatchQueue.h"
#include "platform/Observable.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"

namespace tickora {

// A bar item that may be absent: absent shows nothing and takes no space.
struct OptionalToolbarItem {
    BarButtonItemPtr content;
    std::vector<BarButtonItemPtr> items() const {
        return content ? std::vector<BarButtonItemPtr>{content} : std::vector<BarButtonItemPtr>{};
    }
};

struct NavigationModifier {
    static constexpr const char* kCloseSymbol = "xmark";

    std::function<void()> dismiss;
    BarButtonItemPtr trailingButton;
    std::optional<std::string> title;

    // The content itself without `dismiss`; otherwise a navigation stack whose root
    // is the content, titled, with the trailing button and then the close button
    // at the trailing end of the bar.
    std::shared_ptr<ViewController> body(std::shared_ptr<ViewController> content) const;
};

template <class Item>
class NavigationStackModifier : public NavigationControllerDelegate {
  public:
    using Destination = std::function<std::shared_ptr<ViewController>(const Item&)>;

    NavigationStackModifier(Binding<std::optional<Item>> item, Destination destination)
        : item_(std::move(item)), destination_(std::move(destination)) {}
    ~NavigationStackModifier() override {
        if (navigation_ && navigation_->delegate() == this) navigation_->setDelegate(previousDelegate_);
    }

    // `host` is the screen in the enclosing navigation stack; the modifier follows
    // `model`'s changes (after each, on the next turn of the main queue).
    void attach(std::shared_ptr<ViewController> host, ObservableObject& model) {
        host_ = host;
        navigation_ = host->navigationController();
        if (navigation_) {
            previousDelegate_ = navigation_->delegate();
            navigation_->setDelegate(this);
        }
        observation_ = model.objectWillChange().sink([this] {
            std::weak_ptr<bool> alive = alive_;
            DispatchQueue::main().async([this, alive] {
                if (alive.lock()) sync();
            });
        });
        sync();
    }

    // The link's derived flag: true while the item is present; writing false
    // clears the item, writing true changes nothing.
    bool isActive() const { return item_().has_value(); }
    void setActive(bool active) {
        if (!active) item_.set(std::nullopt);
    }

    // Pushes the destination for a present item, pops it for an absent one.
    void sync() {
        if (!navigation_) return;
        const std::optional<Item> item = item_();
        auto pushed = pushed_.lock();
        if (item && !pushed) {
            auto destination = destination_(*item);
            pushed_ = destination;
            navigation_->pushViewController(destination, true);
        } else if (!item && pushed && isOnStack(pushed.get())) {
            navigation_->popToViewController(host_.lock().get(), true);
            pushed_.reset();
        }
    }

    std::shared_ptr<ViewController> pushedDestination() const { return pushed_.lock(); }

    void willShowViewController(NavigationController* navigation, ViewController* shown,
                                bool animated) override {
        if (previousDelegate_) previousDelegate_->willShowViewController(navigation, shown, animated);
    }
    void didShowViewController(NavigationController* navigation, ViewController* shown,
                               bool animated) override {
        if (previousDelegate_) previousDelegate_->didShowViewController(navigation, shown, animated);
        // Back from the detail screen: the link is no longer active.
        auto pushed = pushed_.lock();
        if (pushed && !isOnStack(pushed.get())) {
            pushed_.reset();
            setActive(false);
        }
    }

  private:
    bool isOnStack(const ViewController* controller) const {
        for (const auto& entry : navigation_->viewControllers())
            if (entry.get() == controller) return true;
        return false;
    }

    Binding<std::optional<Item>> item_;
    Destination destination_;
    std::weak_ptr<ViewController> host_;
    NavigationController* navigation_ = nullptr;
    NavigationControllerDelegate* previousDelegate_ = nullptr;
    std::weak_ptr<ViewController> pushed_;
    Cancellable observation_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tickora
