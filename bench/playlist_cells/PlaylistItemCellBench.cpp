// The playlist table's rows on a real store of 500 items (bars, headers,
// markers and links mixed as a long set list has them). One cell configured in
// the table's order of calls should take under 0.1 ms; a page of 20 rows
// configured, laid out and painted under 4 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include "../QtBenchApplication.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "playlists/views/MyPlaylistTableViewCell.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {
namespace {

// Rows handed to configure wrap at kRows, so every benchmark cycles through the whole store.
constexpr int kRows = 500;
constexpr int kPage = 20;

// Owns a whole store for one benchmark. dir is declared first, so it is built before the
// constructor body uses its path and destroyed last, after the destructor has reset the store.
struct Playlist500 {
    Playlist500() {
        bench::application();
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        CoreDataManager::resetSharedManagerForTesting();
        moc = CoreDataManager::sharedManager().viewContext();
        setlist = Setlist::createSetlistInManagedObjectContext(*moc);
        for (int i = 0; i < kRows; ++i) {
            auto p = Preset::newInstanceInManagedObjectContext(*moc);
            p->setDateCreated(Date::fromTimeIntervalSince1970(100000 + i));
            // kind = i % 10 picks the row's shape: 0 a section with default meter, 3 adds a song
            // key, 5 a cue sound, 9 a repeat-end marker. The others get a top of 4 + kind % 3, so
            // kind 7 gives 5/4.
            const int kind = i % 10;
            p->setName(kind == 0 ? "Section " + std::to_string(i) : "Song number " + std::to_string(i));
            for (int m = 0; m < 2; ++m) p->addMetronomesObject(Metronome::createEmptyMetronomeinManagedObjectContext(*moc));
            if (kind != 0) p->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4 + kind % 3, 4);
            if (kind == 3) p->setSongKey("Eb");
            if (kind == 5) p->updateCueSoundIndexTo(2);
            auto item = SetlistSong::newInstanceInManagedObjectContext(*moc);
            item->setPreset(p);
            item->setIsSectionItemOfTypeValue(kind == 9 ? SetlistSong::kRepeatEndMarker : SetlistSong::kRegularItem);
            item->setOverrideRepeatsEnabledValue(true);
            // Repeats run 0 to 3 and tempos 100 to 179, so neighbouring rows show different
            // numbers.
            item->setOverrideRepeatsValue(std::uint16_t(kind % 4));
            item->setOverrideTempoValue(std::uint16_t(100 + i % 80));
            setlist->addSetlistSongsObject(item);
            items.push_back(item);
        }
    }
    // Drops every held object before resetting the shared manager, so nothing still points into
    // the store it tears down; the root path is cleared last.
    ~Playlist500() {
        items.clear();
        setlist.reset();
        moc.reset();
        CoreDataManager::resetSharedManagerForTesting();
        Paths::setRootForTesting({});
    }
    // Calls in the table's order: blank state first, then basics, then the regular-item setup.
    // Only row 7 is shown as loaded.
    void configure(MyPlaylistTableViewCell& cell, int row) {
        const auto& item = items[std::size_t(row)];
        cell.setRowNumber(row);
        cell.setIsTempoLockOn(false);
        cell.setPlaylistItemFontSize(16);
        cell.showBlankState();
        cell.setPlaylistItemNumber(std::to_string(row + 1) + ". ");
        cell.configureBasicsWithSetlistSong(item);
        cell.configureForRegularItemWithSetlistSong(item, true, true, row % 2 == 0);
        cell.setItemIsLoaded(row == 7);
    }
    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<ManagedObjectContext> moc;
    std::shared_ptr<Setlist> setlist;
    std::vector<SetlistSong::Ptr> items;
};

void BM_ConfigureOneItemCell(benchmark::State& state) {
    Playlist500 playlist;
    MyPlaylistTableViewCell cell;
    cell.resize(600, 60);
    // The row advances each iteration and wraps at 500, so a long run times every kind of row
    // instead of one row over and over.
    int row = 0;
    for (auto _ : state) {
        playlist.configure(cell, row);
        row = (row + 1) % kRows;
    }
}
BENCHMARK(BM_ConfigureOneItemCell)->Unit(benchmark::kMicrosecond);

void BM_PageOf20Rows(benchmark::State& state) {
    Playlist500 playlist;
    QWidget page;
    page.resize(600, kPage * 60);
    // The layout is parented to page, and each cell added to it is reparented to page, which then
    // owns and deletes them; the raw pointers in cells need no delete.
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    std::vector<MyPlaylistTableViewCell*> cells;
    for (int i = 0; i < kPage; ++i) {
        auto* cell = new MyPlaylistTableViewCell;
        cell->setFixedHeight(60);
        column->addWidget(cell);
        cells.push_back(cell);
    }
    page.show();
    // Sized from the page, 600 x 1200 for 20 rows of 60, so one render covers every row.
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    int first = 0;
    for (auto _ : state) {
        // Each frame configures 20 rows in a row from first, wrapping at kRows. first moves on by
        // a page each frame, so 500 / 20 = 25 frames cover the store.
        for (int i = 0; i < kPage; ++i) playlist.configure(*cells[std::size_t(i)], (first + i) % kRows);
        // What the event loop would do between frames.
        QCoreApplication::sendPostedEvents();
        // Forces the layout to place the cells before painting, so layout cost is part of each
        // frame.
        column->activate();
        // A new painter each iteration; it ends painting when it leaves scope at the end of the
        // iteration.
        QPainter painter(&image);
        page.render(&painter);
        first = (first + kPage) % kRows;
    }
}
BENCHMARK(BM_PageOf20Rows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickora
