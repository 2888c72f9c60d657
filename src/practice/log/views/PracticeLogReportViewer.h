// The report on screen: the shared PDF reader showing the report's file full
// screen from its first page, whose "Close" button tells its owner (the practice
// log's dismissReaderViewController). The report's PDF is made by the
// HTML-to-PDF step installed in PracticeLogServices.
#pragma once

#include <filesystem>
#include <functional>

#include "ui/TKStyledCustomViews/PdfReaderViewController.h"

namespace tickora {

class PracticeLogReportViewer : public PdfReaderViewController {
  public:
    PracticeLogReportViewer(std::filesystem::path file, std::function<void()> onClose)
        : PdfReaderViewController(std::move(file), std::move(onClose), "practiceLogReportViewer") {}
};

}  // namespace tickora
