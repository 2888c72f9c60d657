/*
 * Registers the playlist PDF settings screen under its screen name and installs PDFCreator's
 * practice log report. The screen's builder takes its font-size choices from the request's
 * "fontSizes" parameter when that holds any integers, and otherwise from the preferences' own
 * list. The page itself is then built by PlaylistPDFSettingsView.
 */
#include "exchange/pdf/views/PdfScreens.h"

#include "app/navigation/ScreenRegistry.h"
#include "exchange/pdf/PDFCreator.h"
#include "exchange/pdf/views/PlaylistPDFSettingsView.h"
#include "settings/PreferencesRootModel.h"

namespace tickora::pdfscreens {

void install() {
    ScreenRegistry::registerScreen(
        screens::kPlaylistPDFSettings, [](const ScreenRequest& request) -> std::shared_ptr<ViewController> {
            // Only integer entries of a "fontSizes" array are kept. A missing key, a value that is
            // not an array, or an array with no integers all leave the list empty, and the default
            // sizes are used instead.
            std::vector<std::int64_t> sizes;
            const auto found = request.parameters.find("fontSizes");
            if (found != request.parameters.end() && found->second.asArray())
                for (const Value& size : *found->second.asArray())
                    if (size.isInteger()) sizes.push_back(size.toInt());
            if (sizes.empty()) sizes = PreferencesRootModel::playlistPDFFontSizes();
            return PlaylistPDFSettingsView::makeController(std::move(sizes), request.dismiss);
        });
    PDFCreator::installPracticeLogReport();
}

}  // namespace tickora::pdfscreens
