// A picker of one case of an enumeration, as a menu button showing the chosen
// case's raw text: the caller gives a label (not shown), a binding to the chosen
// case, the cases to offer (in that order, possibly a subset), size limits, an
// action to run after each change, and how to show a row (by default the raw text
// exactly as it is, never looked up as a translation key).
//
// An enumeration takes part by specialising EnumRawText:
//   template <> struct EnumRawText<EntryType> {
//       static std::string rawValue(EntryType);
//       static std::optional<EntryType> fromRawValue(const std::string&);
//   };
#pragma once

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Observable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "ui/TKStyledCustomViews/ViewModifiers.h"

namespace tickora {

template <class T>
struct EnumRawText;

template <class T>
concept RawTextEnum = requires(T value, const std::string& raw) {
    { EnumRawText<T>::rawValue(value) } -> std::convertible_to<std::string>;
    { EnumRawText<T>::fromRawValue(raw) } -> std::convertible_to<std::optional<T>>;
};

template <RawTextEnum T>
struct EnumPicker {
    std::string label;
    Binding<T> enumBinding;
    std::vector<T> dataSource;
    double maxHeight = 0;
    std::optional<double> maxWidth;
    std::function<void(T)> onChangeAction;
    // The text of a row, from the case's raw text.
    std::function<std::string(const std::string& raw)> content = [](const std::string& raw) { return raw; };

    // Builds the picker's view. Picking a row stores the case through the binding
    // and then runs the action, so the action already sees the new case.
    QWidget* body() const {
        auto* holder = new QWidget();
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* button = new Button(holder);
        button->setObjectName("enumPicker");
        button->setAccessibleName(QString::fromStdString(label));
        button->setShowsMenuAsPrimaryAction(true);
        layout->addWidget(button, 0, Qt::AlignCenter);
        if (maxWidth) button->setFixedWidth(int(*maxWidth));

        const EnumPicker picker = *this;
        QPointer<Button> guarded(button);
        auto refresh = [picker, guarded] {
            if (guarded) guarded->setTitle(picker.content(EnumRawText<T>::rawValue(picker.enumBinding())));
        };
        button->addMenuProvider([picker, refresh] {
            const std::string chosen = EnumRawText<T>::rawValue(picker.enumBinding());
            std::vector<MenuElementPtr> rows;
            for (const T& option : picker.dataSource) {
                const std::string raw = EnumRawText<T>::rawValue(option);
                rows.push_back(MenuAction::actionWithTitle(
                    picker.content(raw), {},
                    [picker, raw, refresh](MenuAction&) {
                        picker.choose(raw);
                        refresh();
                    },
                    raw == chosen ? MenuAction::State::On : MenuAction::State::Off));
            }
            return Menu::menuWithTitle(picker.label, std::move(rows));
        });
        refresh();
        ClippedPicker{maxWidth, std::nullopt, maxHeight}.apply(holder);
        return holder;
    }

    // What picking the row with raw text `raw` does. A raw text that makes no case
    // (none of the offered rows can give one) changes nothing.
    void choose(const std::string& raw) const {
        const std::optional<T> value = EnumRawText<T>::fromRawValue(raw);
        if (!value) return;
        enumBinding.set(*value);
        if (onChangeAction) onChangeAction(*value);
    }
};

}  // namespace tickora
