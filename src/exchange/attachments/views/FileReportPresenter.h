// The report of the attachment folders as an alert: "Attached Files" with the
// report, "View Synced Folder" when the synced folder is there (it opens in the
// desktop's file manager) and "Done".
#pragma once

#include <memory>

namespace tickora {

class ViewController;

class FileReportPresenter {
  public:
    // FilePicker's showFileReportFromVC:
    static void showFileReportFromVC(const std::shared_ptr<ViewController>& vc);
};

}  // namespace tickora
