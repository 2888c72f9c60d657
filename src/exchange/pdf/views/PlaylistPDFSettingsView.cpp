/*
 * Builds the playlist PDF settings page as a form with three sections: four switches, a long-title
 * picker and a menu picker of font sizes. Each control is bound to a Preferences setting and
 * writes it as soon as it changes. The controls and the page observe the same preferences object,
 * so refresh() brings the switches up to date. makeController hosts the page over the shared
 * preferences, either with given sizes or with the default list.
 */
#include "exchange/pdf/views/PlaylistPDFSettingsView.h"

#include <QVBoxLayout>

#include "platform/ui/Form.h"
#include "preferences/views/OptionPicker.h"
#include "preferences/views/ReusablePickerInSectionView.h"
#include "settings/PreferencesRootModel.h"

namespace tickora {

PlaylistPDFSettingsView::PlaylistPDFSettingsView(Preferences& preferences,
                                                 std::vector<std::int64_t> fontSizes, QWidget* parent)
    : DeclarativeView(parent) {
    setObjectName("PlaylistPDFSettingsView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    form_ = new Form(this);
    layout->addWidget(form_);

    FormSection* switches = form_->addSection();
    switches_.add(*switches, kNumberSongs, preferences.isPDFNumberingEnabled.binding());
    switches_.add(*switches, kShowTempo, preferences.isPDFTempoEnabled.binding());
    switches_.add(*switches, kShowKey, preferences.isPDFSongKeyEnabled.binding());
    switches_.add(*switches, kMakeUppercase, preferences.isPDFUpperCaseEnabled.binding());

    longTitle_ =
        ReusablePickerInSectionView(kLongTitleHandling, preferences.PDFLongTitleHandlingMode.binding(),
                                    allCases<PDFPlaylistTextMode>(), DefaultPickerStyle())
            .body(*form_);
    // The picker builds its own section inside the form, and two parent steps up reach that
    // section so it can get the heading. If the widget tree has another shape, the cast yields
    // null and no header is set.
    if (auto* section = qobject_cast<FormSection*>(longTitle_->parentWidget()->parentWidget()))
        section->setHeader(kLongTitleHandling);
    longTitle_->observe(preferences);

    // The titles are all made before any row refers to them. A push_back during the row loop could
    // move the strings that earlier rows already point at.
    for (std::int64_t size : fontSizes) fontSizeTitles_.push_back(std::to_string(size));
    std::vector<PickerOptionRow> rows;
    // Each row's tag is the size itself, so picking the row "25" stores 25 in PDFMaxFontSize.
    for (std::size_t i = 0; i < fontSizes.size(); ++i) rows.push_back({fontSizes[i], fontSizeTitles_[i], {}});
    FormSection* size = form_->addSection();
    fontSize_ = new OptionPicker(kMaxFontSize, std::nullopt, std::move(rows),
                                 preferences.PDFMaxFontSize.binding(), PickerStyleKind::menu);
    size->addRowWidget(fontSize_);
    fontSize_->observe(preferences);

    // The page also observes the preferences, so a setting changed elsewhere reaches the switches
    // through refresh().
    observe(preferences);
}

std::shared_ptr<ViewController> PlaylistPDFSettingsView::makeController(std::vector<std::int64_t> fontSizes,
                                                                        std::function<void()> dismiss) {
    return hostSettingsPage(new PlaylistPDFSettingsView(Preferences::shared(), std::move(fontSizes)), kTitle,
                            std::move(dismiss));
}

std::shared_ptr<ViewController> PlaylistPDFSettingsViewInterface::makePlaylistPDFSettingsViewWithDismiss(
    std::function<void()> dismiss) {
    // Uses the preferences' default size list, the same list the settings root hands in.
    return PlaylistPDFSettingsView::makeController(PreferencesRootModel::playlistPDFFontSizes(),
                                                   std::move(dismiss));
}

}  // namespace tickora
