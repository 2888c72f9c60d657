// A real store in a temporary folder for the import benches, with the main
// queue driven by hand (store jobs run on the worker pool), as in the tests.
#pragma once

#include "exchange/import/ZEFImporter.h"
#include "main/state/AppData.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/Preset.h"

namespace tickora {

struct Store {
    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    Store() {
        Paths::setRootForTesting(dir.path());
        CoreDataManager::resetSharedManagerForTesting();
        CoreDataManager::sharedManager();
        queue->runPending();
    }
    ~Store() {
        // The label clean-up the import starts runs on its own; let it end first.
        static_cast<WorkerQueue&>(DispatchQueue::global()).drain();
        queue->runPending();
        CoreDataManager::resetSharedManagerForTesting();
        Paths::setRootForTesting({});
    }
    ManagedObjectContext& view() { return *CoreDataManager::sharedManager().viewContext(); }
    Preset::Ptr preset(const std::string& name, double seconds) {
        auto p = Preset::newInstanceInManagedObjectContext(view());
        p->setDateCreated(Date::fromTimeIntervalSince1970(seconds));
        p->setName(name);
        for (int i = 0; i < 2; ++i)
            p->addMetronomesObject(Metronome::createEmptyMetronomeinManagedObjectContext(view()));
        p->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
        return p;
    }
    void run(const std::shared_ptr<ZEFImporter>& importer) {
        bool done = false;
        auto observer = observe(kNC_importDidFinish, [&](const Notification&) { done = true; });
        importer->startImport();
        auto& global = static_cast<WorkerQueue&>(DispatchQueue::global());
        while (!done) {
            global.drain();
            queue->runPending();
        }
    }
};

}  // namespace tickora
