/*
 * Runs a keyframe block with a thread-local pointer aimed at a local collection, so addKeyframe
 * calls inside it record segments per view and property rather than setting the layer at once.
 * animate then sorts each list by start, turns it into Animator keyframes beginning at the layer's
 * current value, and starts one animation per live view and property. A shared counter fires the
 * completion once, after the last animation reports.
 */
#include "ui/TKStyledCustomViews/KeyframeAnimation.h"

#include <QPointer>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/Animator.h"
#include "ui/TKStyledCustomViews/ViewLayer.h"

namespace tickora {
namespace {

struct Segment {
    double start;
    double duration;
    double value;
};

struct Collection {
    // Per view and per layer property ("scale", "opacity"), in the order added.
    std::map<std::pair<QPointer<QWidget>, std::string>, std::vector<Segment>> segments;
};

// Saved and restored by animate, so a nested block fills its own collection.
thread_local Collection* gCollecting = nullptr;

}  // namespace

bool KeyframeAnimation::isCollecting() {
    return gCollecting != nullptr;
}

void KeyframeAnimation::addKeyframe(QWidget* view, double start, double duration, std::optional<double> scale,
                                    std::optional<double> opacity) {
    if (!view) return;
    if (!gCollecting) {
        ViewLayer* layer = ViewLayer::of(view);
        if (scale) layer->setScale(*scale);
        if (opacity) layer->setOpacity(*opacity);
        return;
    }
    if (scale) gCollecting->segments[{view, "scale"}].push_back({start, duration, *scale});
    if (opacity) gCollecting->segments[{view, "opacity"}].push_back({start, duration, *opacity});
}

void KeyframeAnimation::animate(double seconds, const std::function<void()>& keyframes,
                                Completion completion) {
    Collection collection;
    Collection* outer = gCollecting;
    gCollecting = &collection;
    if (keyframes) keyframes();
    gCollecting = outer;

    struct Pending {
        int remaining = 0;
        bool finished = true;
        Completion completion;
    };
    auto pending = std::make_shared<Pending>();
    pending->completion = std::move(completion);
    // Views destroyed during the block leave null pointers and are not counted, so the count
    // matches the callbacks registered below.
    for (const auto& [target, list] : collection.segments)
        if (target.first) ++pending->remaining;
    // An empty block completes at once, with true.
    if (pending->remaining == 0) {
        if (pending->completion) pending->completion(true);
        return;
    }
    for (auto& [target, list] : collection.segments) {
        if (!target.first) continue;
        ViewLayer* layer = ViewLayer::of(target.first);
        std::vector<Segment> ordered = list;
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const Segment& a, const Segment& b) { return a.start < b.start; });
        // A segment holds the value before it until its start, then moves to its value.
        std::vector<Animator::Keyframe> frames;
        QVariant previous = layer->property(target.second.c_str());
        for (const Segment& segment : ordered) {
            // Example: opacity now 1, and a segment with start 0.25, duration 0.5 and value 0,
            // gives frames (0.25, 1) and (0.75, 0); times are clamped into 0..1.
            frames.push_back({std::clamp(segment.start, 0.0, 1.0), previous});
            previous = segment.value;
            frames.push_back({std::clamp(segment.start + segment.duration, 0.0, 1.0), previous});
        }
        Animator::keyframes(layer, target.second.c_str(), frames, seconds, [pending](bool finished) {
            pending->finished = pending->finished && finished;
            // The completion runs once, after the last animation, with false if any of them was
            // cut short.
            if (--pending->remaining == 0 && pending->completion) pending->completion(pending->finished);
        });
    }
}

}  // namespace tickora
