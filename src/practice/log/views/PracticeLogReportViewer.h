// The report on screen: PracticeLogReportViewer shows a PDF file full screen in
// a QPdfView, from its first page, with a "Close" button that tells its owner
// (the practice log's dismissReaderViewController). The report's PDF is made by
// the HTML-to-PDF step installed in PracticeLogServices.
#pragma once

#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QPushButton>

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

}  // namespace tickora
