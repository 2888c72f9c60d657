/*
 * Builds one section with a fixed header and footer and one picker per auto-save setting. Each
 * picker offers every AutoSaveSiblingType case, writes through its setting's binding and observes
 * the preferences to redraw.
 */
#include "settings/views/AutoSaveView.h"

#include <QVBoxLayout>

#include "platform/ui/Form.h"
#include "preferences/views/ReusablePickerView.h"
#include "settings/PreferencePagesTexts.h"
#include "settings/views/SettingsRows.h"

namespace tickora {

namespace as = autosavesettings;

AutoSaveView::AutoSaveView(Preferences& preferences, QWidget* parent) : DeclarativeView(parent) {
    setObjectName("AutoSaveView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    form_ = new Form(this);
    layout->addWidget(form_);
    FormSection* section = form_->addSection();
    section->setHeader(as::kHeader);
    section->setFooter(as::kFooter);
    // Title and setting side by side, so adding a row needs only one more pair here.
    const std::pair<const char*, Setting<AutoSaveSiblingType>*> rows[] = {
        {as::kPresetLibrary, &preferences.autoSavePresetLibrary},
        {as::kSamePlaylist, &preferences.autoSaveSamePlaylist},
        {as::kOtherPlaylists, &preferences.autoSaveOtherPlaylists},
    };
    for (auto [text, setting] : rows)
        ReusablePickerView(text, setting->binding(), allCases<AutoSaveSiblingType>(), DefaultPickerStyle())
            .body(*section)
            ->observe(preferences);
}

std::shared_ptr<ViewController> AutoSaveViewInterface::makeAutoSaveViewWithDismiss(
    std::function<void()> dismiss) {
    return hostSettingsPage(new AutoSaveView(Preferences::shared()), as::kTitle, std::move(dismiss));
}

}  // namespace tickora
