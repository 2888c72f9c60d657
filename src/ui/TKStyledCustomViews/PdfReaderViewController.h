// A PDF file on screen (the practice log's report, a playlist's PDF): the file
// in a QPdfView from its first page, fitted to the width, with a "Close" button
// that tells its owner. `canOpen` lets a caller show nothing for a file that
// does not load as a PDF.
#pragma once

#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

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

    QPdfView* pdfView() const { return pdfView_; }
    QPdfDocument* document() const { return document_; }
    QPushButton* closeButton() const { return close_; }
    int pageCount() const;
    void loadView() override;

  private:
    std::filesystem::path file_;
    std::function<void()> onClose_;
    std::string objectName_;
    QPointer<QPdfView> pdfView_;
    QPointer<QPdfDocument> document_;
    QPointer<QPushButton> close_;
};

}  // namespace tickora
