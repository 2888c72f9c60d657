// A PDF file on screen (the practice log's report, a playlist's PDF): the file's
// pages from the first, fitted to the width, with a "Close" button that tells
// its owner. `canOpen` lets a caller show nothing for a file that does not load
// as a PDF. The pages view comes from the media module, loaded at the first
// PDF shown; without the module the page says why in its place.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/mediawidgets/MediaWidgets.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class PdfReaderViewController : public ViewController {
  public:
    // `objectName`: the root view's name, for tests and style sheets.
    PdfReaderViewController(std::filesystem::path file, std::function<void()> onClose,
                            std::string objectName = "pdfReader");
    ~PdfReaderViewController() override;

    // Whether the file loads as a PDF (checked before the page is pushed).
    static bool canOpen(const std::filesystem::path& file);

    // The pages; null when the media module could not be loaded.
    PdfPagesView* pagesView() const { return pagesWidget_ ? pages_ : nullptr; }
    // What stands in the pages' place without the module.
    QLabel* unavailableNotice() const { return unavailable_; }
    QPushButton* closeButton() const { return close_; }
    int pageCount() const;
    void loadView() override;

  private:
    std::filesystem::path file_;
    std::function<void()> onClose_;
    std::string objectName_;
    PdfPagesView* pages_ = nullptr;
    QPointer<QWidget> pagesWidget_;
    QPointer<QLabel> unavailable_;
    QPointer<QPushButton> close_;
};

}  // namespace tickora
