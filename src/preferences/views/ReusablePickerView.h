// A labelled picker of one option of an option enumeration, written straight into
// a two-way binding (usually a setting of Preferences). A plain value: it copies
// its options and style, and the binding does not own what it points to.
//
//   ReusablePickerView("Flash", prefs.flashType.binding(), allCases<FlashType>(),
//                      DefaultPickerStyle())
//       .body(*section)
//       ->observe(prefs);
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Observable.h"
#include "platform/ui/Form.h"
#include "preferences/PickerOption.h"
#include "preferences/views/OptionPicker.h"
#include "preferences/views/PickerStyle.h"

namespace tickora {

template <PickerOption Option, PickerStyle Style>
struct ReusablePickerView {
    std::string itemText;
    std::optional<std::string> SFSymbolImageName;  // a system symbol beside the label
    Binding<Option> selection;
    std::vector<Option> options;  // the rows, in this order
    Style pickerStyle;

    ReusablePickerView(std::string itemText, std::optional<std::string> SFSymbolImageName,
                       Binding<Option> selection, std::vector<Option> options, Style pickerStyle)
        : itemText(std::move(itemText)),
          SFSymbolImageName(std::move(SFSymbolImageName)),
          selection(std::move(selection)),
          options(std::move(options)),
          pickerStyle(std::move(pickerStyle)) {}

    ReusablePickerView(std::string itemText, Binding<Option> selection, std::vector<Option> options,
                       Style pickerStyle)
        : ReusablePickerView(std::move(itemText), std::nullopt, std::move(selection), std::move(options),
                             std::move(pickerStyle)) {}

    // The picker as a new widget. Each row shows its option's title and carries its
    // raw value as the tag; the row whose option equals the binding's value is chosen.
    OptionPicker* makeBody(QWidget* parent = nullptr) const {
        Binding<Option> bound = selection;
        Binding<std::int64_t> raw([bound] { return rawValue(bound()); },
                                  // Tags come only from `options`, so each is the raw value of one of them.
                                  [bound](const std::int64_t& tag) { bound.set(static_cast<Option>(tag)); });
        return new OptionPicker(itemText, SFSymbolImageName, pickerRows(options), std::move(raw), Style::kind,
                                parent);
    }

    // The picker as the rows of `section`.
    OptionPicker* body(FormSection& section) const {
        OptionPicker* picker = makeBody();
        section.addRowWidget(picker);
        return picker;
    }
};

}  // namespace tickora
