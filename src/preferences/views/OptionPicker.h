// The widget behind the generic option pickers: a labelled choice of one row out
// of a fixed list, drawn in a picker style from a binding to the chosen raw value.
// It keeps no choice of its own: every redraw reads the binding, and a pick writes
// the binding and redraws at once. To follow changes made elsewhere, observe the
// binding's source on it (`picker->observe(preferences)`).
#pragma once

#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Observable.h"
#include "platform/ui/HostingController.h"
#include "preferences/PickerOption.h"
#include "preferences/views/PickerStyle.h"

class QMenu;

namespace tickora {

class FormRow;

class OptionPicker : public DeclarativeView {
    Q_OBJECT
  public:
    // `systemImage` names a symbol shown beside the label text; none shows the text alone.
    OptionPicker(std::string labelText, std::optional<std::string> systemImage,
                 std::vector<PickerOptionRow> rows, Binding<std::int64_t> selection, PickerStyleKind style,
                 QWidget* parent = nullptr);

    // Runs `handler` now and after every redraw, so that what the picker's container
    // shows of the choice follows it.
    void addRedrawHandler(std::function<void()> handler);

    // The tag (raw value) of the row drawn as chosen; none when no row holds the
    // binding's value.
    std::optional<std::int64_t> chosenTag() const;
    // The row that carries the label (and, in the menu style, the chosen title).
    FormRow* labelRow() const { return labelRow_; }

  protected:
    void refresh() override;

  private:
    void choose(std::int64_t tag);
    void presentMenu();

    std::vector<PickerOptionRow> rows_;
    Binding<std::int64_t> selection_;
    PickerStyleKind style_;
    FormRow* labelRow_;
    std::vector<FormRow*> optionRows_;  // the inline style's rows, in the order of `rows_`
    std::vector<std::function<void()>> redrawHandlers_;
    QPointer<QMenu> openMenu_;
};

}  // namespace tickora
