#include "ui/TKStyledCustomViews/PdfReaderViewController.h"

#include <QHBoxLayout>
#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

namespace tickora {

PdfReaderViewController::PdfReaderViewController(std::filesystem::path file, std::function<void()> onClose,
                                                 std::string objectName)
    : file_(std::move(file)), onClose_(std::move(onClose)), objectName_(std::move(objectName)) {}

PdfReaderViewController::~PdfReaderViewController() = default;

bool PdfReaderViewController::canOpen(const std::filesystem::path& file) {
    QPdfDocument probe;
    return probe.load(QString::fromStdString(file.string())) == QPdfDocument::Error::None &&
           probe.pageCount() > 0;
}

int PdfReaderViewController::pageCount() const {
    return document_ ? document_->pageCount() : 0;
}

void PdfReaderViewController::loadView() {
    auto* root = new QWidget();
    root->setObjectName(QString::fromStdString(objectName_));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(8, 4, 8, 4);
    close_ = new QPushButton("Close", root);
    close_->setObjectName("closeButton");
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
