// The model side of the declarative screens: a screen's model derives from
// ObservableObject and keeps its state in Published<T> members; views subscribe to
// objectWillChange() and redraw, and controls write back through a Binding<T>.
// Plain C++ (no Qt), so models stay testable without a display.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace tickora {

// Ends a subscription when it goes out of scope (or on cancel()).
class Cancellable {
  public:
    Cancellable() = default;
    explicit Cancellable(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Cancellable(Cancellable&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Cancellable& operator=(Cancellable&& other) noexcept {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Cancellable(const Cancellable&) = delete;
    Cancellable& operator=(const Cancellable&) = delete;
    ~Cancellable() { cancel(); }

    void cancel() {
        if (auto c = std::exchange(cancel_, nullptr)) c();
    }

  private:
    std::function<void()> cancel_;
};

// A synchronous multicast signal. Subscribers may cancel themselves (or others)
// while it is being sent; the list is shared so a sink can outlive the sender.
template <class... Args>
class Signal {
  public:
    using Handler = std::function<void(const Args&...)>;

    [[nodiscard]] Cancellable sink(Handler handler) {
        const int id = state_->nextId++;
        state_->handlers.emplace(id, std::make_shared<Handler>(std::move(handler)));
        std::weak_ptr<State> weak = state_;
        return Cancellable([weak, id] {
            if (auto state = weak.lock()) state->handlers.erase(id);
        });
    }

    void send(const Args&... args) const {
        // Copy first: a handler may add or remove subscriptions.
        auto handlers = state_->handlers;
        for (auto& [id, handler] : handlers) {
            if (state_->handlers.count(id)) (*handler)(args...);
        }
    }

    std::size_t subscriberCount() const { return state_->handlers.size(); }

  private:
    struct State {
        int nextId = 0;
        std::map<int, std::shared_ptr<Handler>> handlers;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class ObservableObject {
  public:
    virtual ~ObservableObject() = default;
    // Sent before a published value changes, as the declarative framework does;
    // views therefore redraw on the next turn of the main queue, not inside send().
    Signal<>& objectWillChange() { return objectWillChange_; }

  private:
    Signal<> objectWillChange_;
};

// A two-way connection to a value owned elsewhere.
template <class T>
class Binding {
  public:
    Binding() = default;
    Binding(std::function<T()> get, std::function<void(const T&)> set)
        : get_(std::move(get)), set_(std::move(set)) {}

    // A binding that always reads `value` and ignores writes (previews, fixed screens).
    static Binding constant(T value) {
        return Binding([value] { return value; }, [](const T&) {});
    }

    T wrappedValue() const { return get_(); }
    T operator()() const { return get_(); }
    void set(const T& value) const { set_(value); }
    explicit operator bool() const { return bool(get_); }

  private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
};

// A value of an ObservableObject whose changes are announced. Declare it as a member
// initialised with the owner: `Published<int> count{this, 0};`.
template <class T>
class Published {
  public:
    Published(ObservableObject* owner, T initial) : owner_(owner), value_(std::move(initial)) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& get() const { return value_; }
    const T& operator()() const { return value_; }
    operator const T&() const { return value_; }

    void set(T value) {
        if (owner_) owner_->objectWillChange().send();
        value_ = std::move(value);
        didSet_.send(value_);
    }
    Published& operator=(T value) {
        set(std::move(value));
        return *this;
    }

    // The `$value` of the declarative framework: a binding that reads and writes this value.
    Binding<T> binding() {
        return Binding<T>([this] { return value_; }, [this](const T& v) { set(v); });
    }

    // Called after every assignment with the new value.
    [[nodiscard]] Cancellable sink(std::function<void(const T&)> handler) {
        return didSet_.sink(std::move(handler));
    }

  private:
    ObservableObject* owner_;
    T value_;
    Signal<T> didSet_;
};

}  // namespace tickora
