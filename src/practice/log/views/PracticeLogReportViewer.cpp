/*
 * Shows a PDF file in a multi-page viewer fitted to its width, under a bar with a single Close
 * button. The constructor only stores the file and the close callback; loadView builds the widgets
 * and loads the document, so pageCount reports 0 until the view has been loaded.
 */
#include "practice/log/views/PracticeLogReportViewer.h"

#include <QHBoxLayout>
#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

namespace tickora {

PracticeLogReportViewer::PracticeLogReportViewer(std::filesystem::path file, std::function<void()> onClose)
    : file_(std::move(file)), onClose_(std::move(onClose)) {}

PracticeLogReportViewer::~PracticeLogReportViewer() = default;

int PracticeLogReportViewer::pageCount() const {
    return document_ ? document_->pageCount() : 0;
}

void PracticeLogReportViewer::loadView() {
    auto* root = new QWidget();
    root->setObjectName("practiceLogReportViewer");
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(8, 4, 8, 4);
    close_ = new QPushButton("Close", root);
    close_->setObjectName("closeButton");
    // Close only calls the owner's callback, if one was given; the viewer does not dismiss itself.
    QObject::connect(close_, &QPushButton::clicked, [this] {
        if (onClose_) onClose_();
    });
    bar->addWidget(close_);
    bar->addStretch(1);
    column->addLayout(bar);
    document_ = new QPdfDocument(root);
    document_->load(QString::fromStdString(file_.string()));
    pdfView_ = new QPdfView(root);
    pdfView_->setObjectName("pdfView");
    pdfView_->setDocument(document_);
    pdfView_->setPageMode(QPdfView::PageMode::MultiPage);
    pdfView_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    column->addWidget(pdfView_, 1);
    setView(root);
}

}  // namespace tickora
