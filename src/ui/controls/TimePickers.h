// Wheels side by side for several values: MultiComponentPicker (columns of
// options, each with its own selection and a unit label that sits just after the
// value in the selection band) and HoursMinsSecsPicker (a form section with
// hours, minutes and seconds). The users hold the values and turn them into a
// duration.
#pragma once

#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Observable.h"
#include "platform/ui/Form.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/PickerView.h"
#include "ui/controls/OptionWheels.h"

namespace tickora {

class MultiComponentPicker : public DeclarativeView {
  public:
    struct Option {
        std::string text;
        std::int64_t tag;
    };
    struct Column {
        std::string label;  // the unit after the selected value; empty for none
        std::vector<Option> options;
    };

    // None when the counts of columns and selections differ.
    static std::unique_ptr<MultiComponentPicker> make(std::vector<Column> columns,
                                                      std::vector<Binding<std::int64_t>> selections,
                                                      QWidget* parent = nullptr);

    PickerView* picker() const { return picker_; }
    const std::vector<Column>& columns() const { return columns_; }
    // The unit label of a column, or null when it shows none.
    QLabel* unitLabel(int column) const { return units_[std::size_t(column)]; }

    void refresh() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    MultiComponentPicker(std::vector<Column> columns, std::vector<Binding<std::int64_t>> selections,
                         QWidget* parent);
    void placeUnits();

    std::vector<Column> columns_;
    std::vector<Binding<std::int64_t>> selections_;
    std::unique_ptr<OptionWheels> wheels_;
    PickerView* picker_;
    std::vector<QLabel*> units_;
};

class HoursMinsSecsPicker : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPickerHeight = 150;

    HoursMinsSecsPicker(std::int64_t maximumDuration, std::optional<std::string> header,
                        std::optional<std::string> footer, std::function<void()> onPickerChange,
                        Binding<std::int64_t> hours, Binding<std::int64_t> minutes,
                        Binding<std::int64_t> seconds, QWidget* parent = nullptr);

    // Hours 0 to maximumDuration ÷ 3600, minutes and seconds 0 to 59.
    static std::vector<MultiComponentPicker::Column> columnsForMaximumDuration(std::int64_t maximumDuration);

    MultiComponentPicker* multiComponentPicker() const { return picker_; }
    FormSection* section() const { return section_; }

  private:
    FormSection* section_;
    MultiComponentPicker* picker_;
};

}  // namespace tickora
