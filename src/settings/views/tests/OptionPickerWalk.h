// A walk over every choice of an option picker for the "no choice does
// nothing" tables: each choice is made as the user makes it (a tap on its row,
// or a tap on the label row and a pick from the menu it drops), and a choice
// that was not the current one must move the picker's binding and change the
// stored user defaults. Returns "label: choice" for each that does not.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <functional>
#include <string>
#include <vector>

#include "platform/data/UserDefaults.h"
#include "platform/ui/Form.h"
#include "platform/ui/testing/UITesting.h"
#include "preferences/views/OptionPicker.h"

namespace tickora::testing {

inline std::vector<std::string> silentPickerChoices(OptionPicker* picker, const std::string& page,
                                                    const std::function<void()>& settle) {
    const auto openMenu = []() -> QMenu* {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) return menu;
        return nullptr;
    };
    const auto choicesOf = [](QMenu* menu) {
        std::vector<QAction*> out;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) out.push_back(action);
        return out;
    };
    std::vector<FormRow*> inlineRows;
    for (FormRow* row : picker->findChildren<FormRow*>())
        if (row != picker->labelRow() && row->property("tag").isValid()) inlineRows.push_back(row);

    const std::string label = page + " / " + picker->labelRow()->title();
    std::size_t count = inlineRows.size();
    if (count == 0) {
        QMenu* menu = uitest::tap(picker->labelRow()) ? openMenu() : nullptr;
        if (!menu) return {label + ": no menu"};
        count = choicesOf(menu).size();
        menu->close();
    }
    if (count < 2) return {label + ": fewer than two choices"};

    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    std::vector<std::string> silent;
    for (std::size_t i = 0; i < count; ++i) {
        const Dictionary before = defaults.dictionaryRepresentation();
        const auto chosenBefore = picker->chosenTag();
        bool wasCurrent = false;
        std::string title;
        if (!inlineRows.empty()) {
            wasCurrent = inlineRows[i]->isChecked();
            title = inlineRows[i]->title();
            uitest::tap(inlineRows[i]);
        } else {
            QMenu* menu = uitest::tap(picker->labelRow()) ? openMenu() : nullptr;
            if (!menu) return {label + ": menu gone"};
            QAction* action = choicesOf(menu).at(i);
            wasCurrent = action->isChecked();
            title = action->text().toStdString();
            menu->close();
            action->trigger();
        }
        if (settle) settle();
        if (wasCurrent) continue;
        if (picker->chosenTag() == chosenBefore || defaults.dictionaryRepresentation() == before)
            silent.push_back(label + ": " + title);
    }
    return silent;
}

}  // namespace tickora::testing
