// How long a table of 10,000 rows takes to reload (counting rows, laying out
// their offsets and filling the cells in sight), and to scroll a screenful.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <memory>

#include "../QtBenchApplication.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Transition.h"

namespace {

using tickora::bench::application;

// Serves both as data source and as delegate, answering the same row count for any section asked.
class Rows : public tickora::TableViewDataSource, public tickora::TableViewDelegate {
  public:
    explicit Rows(int count, bool variableHeights) : count_(count), variable_(variableHeights) {}
    int numberOfRowsInSection(tickora::TableView&, int) override { return count_; }
    tickora::TableViewCell* cellForRowAtIndexPath(tickora::TableView& table,
                                                  const tickora::IndexPath& path) override {
        // Relies on the "row" identifier that showTable registers before the first reload.
        tickora::TableViewCell* cell = table.dequeueReusableCellWithIdentifier("row", path);
        cell->setText("Preset " + std::to_string(path.row));
        cell->setDetailText("120 bpm  4/4");
        return cell;
    }
    double heightForRowAtIndexPath(tickora::TableView&, const tickora::IndexPath& path) override {
        // Per-row heights cycle 44, 60, 76; otherwise the table is asked to size rows itself.
        return variable_ ? 44 + (path.row % 3) * 16 : tickora::TableView::automaticDimension;
    }

  private:
    int count_;
    bool variable_;
};

// A screen-sized table over `rows`, shown and loaded once.
void showTable(tickora::TableView& table, Rows& rows) {
    // Registered before the data source is set and the table loads, so every dequeue finds the
    // factory.
    table.registerCell(
        "row", [] { return new tickora::TableViewCell(tickora::TableViewCell::CellStyle::Subtitle, "row"); });
    table.setDataSource(&rows);
    table.setDelegate(&rows);
    table.resize(400, 800);
    table.show();
    // The first load happens here, outside the timed loop, so each timed reload replaces an
    // already loaded table.
    table.reloadData();
}

void BM_ReloadTenThousandRows(benchmark::State& state) {
    application();
    // The benchmark argument picks per-row heights (1) or the automatic height (0).
    Rows rows(10000, state.range(0) != 0);
    tickora::TableView table;
    showTable(table, rows);
    for (auto _ : state) {
        table.reloadData();
        benchmark::DoNotOptimize(table.contentHeight());
    }
    state.SetLabel(state.range(0) ? "per-row heights" : "fixed height");
}
BENCHMARK(BM_ReloadTenThousandRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ScrollOneScreenful(benchmark::State& state) {
    application();
    Rows rows(10000, false);
    tickora::TableView table;
    showTable(table, rows);
    double offset = 0;
    for (auto _ : state) {
        // Steps one table height (800) per iteration and wraps to the top once past 400,000.
        offset = offset > 400000 ? 0 : offset + 800;
        table.setContentOffset(QPointF(0, offset));
    }
}
BENCHMARK(BM_ScrollOneScreenful)->Unit(benchmark::kMicrosecond);

}  // namespace
