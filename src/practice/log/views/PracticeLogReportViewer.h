// The report on screen and the HTML-to-PDF step it can fall back on.
//
// PracticeLogReportViewer shows a PDF file full screen in a QPdfView, from its
// first page, with a "Close" button that tells its owner (the practice log's
// dismissReaderViewController).
//
// SafeHtmlPdfRenderer lays HTML out with QTextDocument and prints it to PDF.
// Report texts come from library files, so the document loads no resource at
// all: an image or style sheet named by a file or network address stays empty.
#pragma once

#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class PracticeLogReportViewer : public ViewController {
  public:
    PracticeLogReportViewer(std::filesystem::path file, std::function<void()> onClose);
    ~PracticeLogReportViewer() override;

    QPdfView* pdfView() const { return pdfView_; }
    QPdfDocument* document() const { return document_; }
    QPushButton* closeButton() const { return close_; }
    int pageCount() const;

    void loadView() override;

  private:
    std::filesystem::path file_;
    std::function<void()> onClose_;
    QPointer<QPdfView> pdfView_;
    QPointer<QPdfDocument> document_;
    QPointer<QPushButton> close_;
};

class SafeHtmlPdfRenderer {
  public:
    // The PDF bytes of `html` on A4 pages; any thread.
    static Result<Data> pdfFromHtml(const std::string& html);
    // How many resources the last document on this thread asked for (tests).
    static int refusedResourceCount();
};

}  // namespace tickora
