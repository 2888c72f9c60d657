// A value whose copies share one stored instance until one of them changes
// it. Note groups are copied several times whenever a rhythm is laid out
// (per displayed cycle, per bar), while the parts they never change there
// (subdivisions, glyph lists) would otherwise be copied element by element.
#pragma once

#include <memory>
#include <utility>

namespace tickora::notation {

template <typename T>
class CopyOnWrite {
  public:
    CopyOnWrite() : value_(std::make_shared<T>()) {}
    CopyOnWrite(T value) : value_(std::make_shared<T>(std::move(value))) {}

    const T& operator*() const { return *value_; }
    const T* operator->() const { return value_.get(); }
    operator const T&() const { return *value_; }

    // The instance to change, first made this copy's own when it is shared.
    T& mutate() {
        if (value_.use_count() > 1) value_ = std::make_shared<T>(*value_);
        return *value_;
    }

    friend bool operator==(const CopyOnWrite& a, const CopyOnWrite& b) {
        return a.value_ == b.value_ || *a.value_ == *b.value_;
    }

  private:
    std::shared_ptr<T> value_;
};

}  // namespace tickora::notation
