#include "settings/views/SlideInAnimator.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>

#include <cmath>
#include <memory>

#include "platform/DispatchQueue.h"
#include "platform/MonotonicClock.h"

namespace tickora {
namespace {

struct SlidingCell {
    QPointer<QWidget> view;
    QPoint home;
    QPointer<QGraphicsOpacityEffect> fade;
};

struct Slide {
    SlideInSchedule schedule;
    std::vector<SlidingCell> cells;
    double started = 0;

    // Places every cell for `elapsed` seconds; true when all are home.
    bool place(double elapsed) {
        // Ticks add up sixtieths of a second: the last one may fall a rounding short.
        const bool done = elapsed + 1e-9 >= schedule.totalDuration();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            SlidingCell& cell = cells[i];
            if (!cell.view) continue;
            const SlideState state = schedule.stateAt(i, done ? schedule.totalDuration() : elapsed);
            cell.view->move(cell.home +
                            QPoint(int(std::lround(state.offset.x)), int(std::lround(state.offset.y))));
            if (done) {
                cell.view->setGraphicsEffect(nullptr);  // deletes the effect
            } else if (cell.fade) {
                cell.fade->setOpacity(state.alpha);
            }
        }
        return done;
    }
};

// Each tick schedules the next while cells are still moving; the slide lives as
// long as its ticks.
void tick(const std::shared_ptr<Slide>& slide) {
    if (slide->place(MonotonicClock::now() - slide->started)) return;
    DispatchQueue::main().asyncAfter(SlideInAnimator::kTickSeconds, [slide] { tick(slide); });
}

}  // namespace

void SlideInAnimator::animate(const std::vector<QWidget*>& cells, SlideOffset offset) {
    if (cells.empty()) return;
    auto slide =
        std::make_shared<Slide>(Slide{SlideInSchedule(offset, cells.size()), {}, MonotonicClock::now()});
    for (QWidget* view : cells) {
        if (!view) {
            slide->cells.push_back({});
            continue;
        }
        auto* fade = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(fade);
        slide->cells.push_back({view, view->pos(), fade});
    }
    slide->place(0);
    DispatchQueue::main().asyncAfter(kTickSeconds, [slide] { tick(slide); });
}

}  // namespace tickora
