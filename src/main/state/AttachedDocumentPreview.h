// The attached-document panel's preview as the main screen sees it. The file
// services make it (MainScreenServices::makeQuickLookPreview) inside the
// screen's panel; this layer knows neither the widgets nor the attachment folders.
#pragma once

#include <string>

namespace tickora {

// The panel the preview is made in. The screen's widget layer implements it on
// its panel view, which the file services' widgets find from it.
class QuickLookPanel {
  public:
    virtual ~QuickLookPanel() = default;
};

class AttachedDocumentPreview {
  public:
    virtual ~AttachedDocumentPreview() = default;
    // Shows the attachment of that name (a placeholder while it is missing).
    virtual void showFileNamed(const std::string& linkedDoc) = 0;
    // Closes the preview: what its close button does.
    virtual void performCloseHandler() = 0;
};

}  // namespace tickora
