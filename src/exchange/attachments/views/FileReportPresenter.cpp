/*
 * Shows FilePicker's file report as an alert from vc, with Done and, only when the report offers
 * it, a button that opens the synced folder.
 */
#include "exchange/attachments/views/FileReportPresenter.h"

#include "exchange/attachments/FilePicker.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"

namespace tickora {

void FileReportPresenter::showFileReportFromVC(const std::shared_ptr<ViewController>& vc) {
    const auto report = FilePicker::fileReportAlert();
    std::vector<AlertActionPtr> actions;
    if (report.offersViewICloudFolder)
        actions.push_back(AlertAction::actionWithTitle(FilePicker::kViewICloudFolder,
                                                       AlertAction::Style::Default,
                                                       [](AlertAction&) { FilePicker::viewICloudFolder(); }));
    // Done is added in every case, last and in the cancel style, so the alert can always be
    // closed.
    actions.push_back(AlertAction::actionWithTitle(FilePicker::kDone, AlertAction::Style::Cancel));
    InfoAlert::alertFromVC(vc, report.title, report.message, std::move(actions), false);
}

}  // namespace tickora
