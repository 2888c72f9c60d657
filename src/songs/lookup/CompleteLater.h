// Completing an operation from the main queue rather than inside the call that
// started it, so that callers always see their completion run later, as they do
// when a request was actually sent.
#pragma once

#include <functional>
#include <utility>

#include "platform/DispatchQueue.h"
#include "platform/Error.h"

namespace tickora {

template <typename T>
void completeLater(std::function<void(Result<T>)> completion, Result<T> result) {
    DispatchQueue::main().async([completion = std::move(completion), result = std::move(result)]() mutable {
        completion(std::move(result));
    });
}

template <typename T>
void completeLater(std::function<void(Result<T>)> completion, Error error) {
    completeLater(std::move(completion), Result<T>(std::move(error)));
}

}  // namespace tickora
