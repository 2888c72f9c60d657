// The summary document in a PDF view, scaled to fit. Without a file, or with a
// file that does not read as a PDF, it shows the application's fallback document
// "summaryMissingURL.pdf"; should even that be unreadable it shows an empty
// page. It never fails: without the media module (which holds the pages view,
// loaded at the first PDF shown) it says why in the pages' place.
#pragma once

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <optional>

#include "platform/mediawidgets/MediaWidgets.h"

class QLabel;

namespace tickora {

class PDFKitView : public QWidget {
  public:
    static constexpr const char* kFallbackName = "summaryMissingURL";

    explicit PDFKitView(std::optional<std::filesystem::path> url, QWidget* parent = nullptr);

    // Reads the document again (the sheet's content was built anew).
    void updateDocument(std::optional<std::filesystem::path> url);

    // The pages; null without the media module.
    PdfPagesView* pages() const { return pagesWidget_ ? pages_ : nullptr; }
    QLabel* unavailableNotice() const { return unavailable_; }
    // The file shown; empty when nothing could be read.
    const std::filesystem::path& shownFile() const { return shownFile_; }
    bool showsFallback() const { return showsFallback_; }

  private:
    bool load(const std::filesystem::path& file);
    PdfPagesView* pages_ = nullptr;
    QPointer<QWidget> pagesWidget_;
    QLabel* unavailable_ = nullptr;
    std::filesystem::path shownFile_;
    bool showsFallback_ = false;
};

}  // namespace tickora
