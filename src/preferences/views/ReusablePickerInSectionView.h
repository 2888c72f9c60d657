// A picker of one option in a form section of its own, whose footer explains the
// option the binding holds now; the footer follows each choice at once. A plain
// value, like ReusablePickerView.
//
//   ReusablePickerInSectionView("Tap", prefs.defaultTempoNudge.binding(),
//                               allCases<DefaultTempoNudge>(), DefaultPickerStyle())
//       .body(*form)
//       ->observe(prefs);
#pragma once

#include <QLabel>
#include <QPointer>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Form.h"
#include "preferences/views/ReusablePickerView.h"

namespace tickora {

template <PickerOption Option, PickerStyle Style>
struct ReusablePickerInSectionView {
    std::string header;  // the picker's label
    Binding<Option> selection;
    std::vector<Option> options;
    Style pickerStyle;

    ReusablePickerInSectionView(std::string header, Binding<Option> selection, std::vector<Option> options,
                                Style pickerStyle)
        : header(std::move(header)),
          selection(std::move(selection)),
          options(std::move(options)),
          pickerStyle(std::move(pickerStyle)) {}

    // Adds a section without a header to `form`: the picker, then the explanation of
    // the chosen option at the footer's leading edge. Returns the picker, which
    // redraws the footer with itself.
    OptionPicker* body(Form& form) const {
        FormSection* section = form.addSection();
        OptionPicker* picker =
            ReusablePickerView<Option, Style>(header, selection, options, pickerStyle).body(*section);
        // The footer stays in place even when the explanation is empty.
        QPointer<QLabel> footer = section->footerLabel();
        footer->show();
        picker->addRedrawHandler([footer, bound = selection] {
            if (!footer) return;
            const std::string_view text = explanation(bound());
            footer->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
        });
        return picker;
    }
};

}  // namespace tickora
