// How long one entry takes in the rhythm line editor on a line of 200 notes:
// the sound entered on sticking line 1, the line written into the stored
// entity, the accent line kept in step and the display rebuilt (with the real
// font metrics), then backspace taking it out again, which costs the same. A
// user types at the keyboard's speed, so one entry must stay within a frame
// (16 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "../QtBenchApplication.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/assets/Assets.h"
#include "platform/data/UserDefaults.h"
#include "rhythm/lines/views/RudimentEntryViewController.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
// The editor's header hands out its tooltip by a guarded pointer, which needs the whole class.
#include "ui/TKStyledCustomViews/MyPopTipView.h"

namespace {

using namespace tickora;

void BM_OneEntryOnALineOfTwoHundredNotes(benchmark::State& state) {
    bench::application();
    assets::registerApplicationFonts();
    DevLogCapture quiet;
    TemporaryDirectory dir;
    Paths::setRootForTesting(dir.path());
    UserDefaults::resetForTesting();
    auto queue = ManualMainQueue::install();
    CoreDataManager::resetSharedManagerForTesting();
    {
        auto context = CoreDataManager::sharedManager().viewContext();
        auto met = Metronome::createEmptyMetronomeinManagedObjectContext(*context);
        Array groups, lengths, sticking;
        for (int i = 0; i < 50; ++i) {
            groups.emplace_back(4);
            lengths.emplace_back(4);
        }
        for (int i = 0; i < 199; ++i) sticking.emplace_back(1 + i % 2);
        met->setTimeSignatureTopValue(4);
        met->setTimeSignatureBottomValue(4);
        met->setRateList(Value(groups));
        met->setRateListNoteRates(Value(lengths));
        met->setCustomRudimentA(Value(sticking));
        met->setDetachedAccentsValue(0);

        auto editor = std::make_shared<RudimentEntryViewController>(RudimentEntryInputs{0, "Bench", met, 2},
                                                                    RudimentEntryServices{});
        QWidget* view = editor->view();
        view->resize(1280, 760);
        view->show();
        QCoreApplication::processEvents();
        RudimentEntryModel& model = editor->model();
        for (auto _ : state) {
            editor->rhythmDisplayView()->perform([](RhythmDisplayModel& m) { m.highlightNoteNumber(199); });
            model.soundButtonClickedWithButtonNum(3, false);
            model.backSpace();
            benchmark::DoNotOptimize(model.customRudimentsA().size());
        }
        state.SetLabel(std::to_string(model.customRudimentsA().size()) + " entries, entry and backspace");
        editor.reset();
        queue->runPending();
    }
    CoreDataManager::resetSharedManagerForTesting();
    UserDefaults::resetForTesting();
    Paths::setRootForTesting({});
}
BENCHMARK(BM_OneEntryOnALineOfTwoHundredNotes)->Unit(benchmark::kMillisecond);

}  // namespace
