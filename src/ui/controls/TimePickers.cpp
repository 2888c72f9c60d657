/*
 * Builds wheel pickers whose columns are lists of text and tag options, each column bound to one
 * integer value. Turning a wheel writes the chosen option's tag into that column's binding and
 * then refreshes the view. refresh selects, in each wheel, the row whose tag equals its binding's
 * value. Unit labels sit over the picker beside each value and move on every resize.
 * HoursMinsSecsPicker builds hours, minutes and seconds columns and wraps each binding so that a
 * real change also calls onPickerChange. MultiComponentPicker can only be made through make, which
 * checks that the counts match.
 */
#include "ui/controls/TimePickers.h"

#include <QFontMetrics>
#include <QVBoxLayout>

#include <algorithm>

namespace tickora {

namespace {

// Gap in pixels between the value text and its unit label.
constexpr int kUnitSpacing = 8;

// Options "0" to highest, each tagged with its own number, so the tag equals the row: highest 2
// gives "0", "1", "2", and a negative highest gives an empty column.
MultiComponentPicker::Column countingColumn(const std::string& label, std::int64_t highest) {
    MultiComponentPicker::Column column{label, {}};
    for (std::int64_t n = 0; n <= highest; ++n) column.options.push_back({std::to_string(n), n});
    return column;
}

}  // namespace

std::unique_ptr<MultiComponentPicker> MultiComponentPicker::make(
    std::vector<Column> columns, std::vector<Binding<std::int64_t>> selections, QWidget* parent) {
    // Equal counts keep every column index valid for selections_ in refresh and in the wheel
    // callback.
    if (columns.size() != selections.size()) return nullptr;
    return std::unique_ptr<MultiComponentPicker>(
        new MultiComponentPicker(std::move(columns), std::move(selections), parent));
}

MultiComponentPicker::MultiComponentPicker(std::vector<Column> columns,
                                           std::vector<Binding<std::int64_t>> selections, QWidget* parent)
    : DeclarativeView(parent), columns_(std::move(columns)), selections_(std::move(selections)) {
    std::vector<std::vector<std::string>> titles;
    for (const Column& column : columns_) {
        std::vector<std::string> texts;
        for (const Option& option : column.options) texts.push_back(option.text);
        titles.push_back(std::move(texts));
    }
    // component and row index columns_ and selections_ directly, so the wheels must be built from
    // these same columns in the same order.
    wheels_ = std::make_unique<OptionWheels>(std::move(titles), [this](int component, int row) {
        selections_[std::size_t(component)].set(
            columns_[std::size_t(component)].options[std::size_t(row)].tag);
        refreshNow();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picker_ = new PickerView(this);
    picker_->setDataSource(wheels_.get());
    picker_->setDelegate(wheels_.get());
    layout->addWidget(picker_);
    // units_ gets one entry per column, null when there is no label or no options, so it can be
    // indexed by column; the empty check also keeps options.back() in placeUnits off an empty
    // column.
    for (const Column& column : columns_) {
        QLabel* unit = nullptr;
        if (!column.label.empty() && !column.options.empty()) {
            unit = new QLabel(QString::fromStdString(column.label), picker_);
            unit->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        units_.push_back(unit);
    }
    refreshNow();
}

void MultiComponentPicker::refresh() {
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const auto& options = columns_[c].options;
        const std::int64_t tag = selections_[c]();
        const auto found = std::find_if(options.begin(), options.end(),
                                        [tag](const Option& option) { return option.tag == tag; });
        // A value that matches no tag leaves that wheel where it was.
        if (found != options.end()) picker_->selectRow(int(found - options.begin()), int(c), false);
    }
}

void MultiComponentPicker::resizeEvent(QResizeEvent* event) {
    DeclarativeView::resizeEvent(event);
    placeUnits();  // the wheels share the width equally
}

void MultiComponentPicker::placeUnits() {
    for (std::size_t c = 0; c < units_.size(); ++c) {
        QLabel* unit = units_[c];
        if (!unit) continue;
        // Just right of a value as wide as the last option, centred in the wheel,
        // on the wheel's middle line.
        const QRect wheel = picker_->rectForComponent(int(c));
        const QFontMetrics metrics(picker_->font());
        // The last option stands for the widest value, such as "59" in the minutes column.
        const int valueWidth =
            metrics.horizontalAdvance(QString::fromStdString(columns_[c].options.back().text));
        const QSize size = unit->sizeHint();
        // With the wheel centred at x 100 and a value 20 wide, the label starts at 100 + 10 + 8 =
        // 118, centred on the wheel's middle line.
        unit->setGeometry(wheel.center().x() + valueWidth / 2 + kUnitSpacing,
                          wheel.center().y() - size.height() / 2, size.width(), size.height());
    }
}

std::vector<MultiComponentPicker::Column> HoursMinsSecsPicker::columnsForMaximumDuration(
    std::int64_t maximumDuration) {
    // Hours are whole hours, rounded down: 7199 s gives 1, so the options are 0 and 1. A negative
    // maximum is treated as 0, which leaves only "0".
    return {countingColumn("h", std::max<std::int64_t>(maximumDuration, 0) / 3600), countingColumn("m", 59),
            countingColumn("s", 59)};
}

HoursMinsSecsPicker::HoursMinsSecsPicker(std::int64_t maximumDuration, std::optional<std::string> header,
                                         std::optional<std::string> footer,
                                         std::function<void()> onPickerChange, Binding<std::int64_t> hours,
                                         Binding<std::int64_t> minutes, Binding<std::int64_t> seconds,
                                         QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    section_ = new FormSection(this);
    if (header) section_->setHeader(*header);
    if (footer) section_->setFooter(*footer);
    layout->addWidget(section_);
    // Each value reports its own change, after the caller's binding holds it.
    auto reporting = [onPickerChange](Binding<std::int64_t> binding) {
        return Binding<std::int64_t>([binding] { return binding(); },
                                     [binding, onPickerChange](const std::int64_t& value) {
                                         // Writing the value already held reports nothing, so
                                         // re-selecting the same row does not call onPickerChange.
                                         if (value == binding()) return;
                                         binding.set(value);
                                         if (onPickerChange) onPickerChange();
                                     });
    };
    // Three columns and three bindings, so make cannot return null here.
    auto picker = MultiComponentPicker::make(columnsForMaximumDuration(maximumDuration),
                                             {reporting(hours), reporting(minutes), reporting(seconds)});
    picker_ = picker.release();
    picker_->setFixedHeight(kPickerHeight);
    section_->addRowWidget(picker_);
}

}  // namespace tickora
