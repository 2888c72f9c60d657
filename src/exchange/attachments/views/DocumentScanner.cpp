/*
 * Keeps the caller and handler without using them: because isSupported always returns false,
 * constructing a scanner only logs that scanning is unavailable.
 */
#include "exchange/attachments/views/DocumentScanner.h"

#include "platform/DevLog.h"

namespace tickora {

DocumentScanner::DocumentScanner(const std::shared_ptr<ViewController>& callingVC,
                                 CompletionHandler completionHandler)
    : callingVC_(callingVC), completionHandler_(std::move(completionHandler)) {
    displayScanningController();
}

void DocumentScanner::displayScanningController() {
    if (!isSupported()) DevLog::write("Document scanning is not available on this machine");
}

}  // namespace tickora
