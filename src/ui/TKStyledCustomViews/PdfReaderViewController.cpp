/*
 * Builds a view with a close bar above a PDF page view made by the media widgets module, or above
 * a wrapped message label when the module fails to load. loadView creates all of it and hands the
 * root to setView. pageCount reads from the pages view and is 0 until one exists.
 */
#include "ui/TKStyledCustomViews/PdfReaderViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/mediawidgets/MediaWidgetsModule.h"

namespace tickora {

PdfReaderViewController::PdfReaderViewController(std::filesystem::path file, std::function<void()> onClose,
                                                 std::string objectName)
    : file_(std::move(file)), onClose_(std::move(onClose)), objectName_(std::move(objectName)) {}

PdfReaderViewController::~PdfReaderViewController() = default;

// Loads the module just to ask the page count, so a load failure and a file with no pages both
// answer false.
bool PdfReaderViewController::canOpen(const std::filesystem::path& file) {
    const auto module = MediaWidgetsModule::load();
    return module.ok() && module.value()->pdfPageCount(file.string().c_str()) > 0;
}

int PdfReaderViewController::pageCount() const {
    return pagesView() ? pagesView()->pageCount() : 0;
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
    // onClose_ is checked at each click, since it may be empty.
    QObject::connect(close_, &QPushButton::clicked, [this] {
        if (onClose_) onClose_();
    });
    bar->addWidget(close_);
    bar->addStretch(1);
    column->addLayout(bar);
    const auto module = MediaWidgetsModule::load();
    if (module.ok()) {
        pages_ = module.value()->makePdfPagesView(root);
        pagesWidget_ = pages_->widget();
        pagesWidget_->setObjectName("pdfView");
        pages_->setFit(PdfPagesView::Fit::toWidth);
        pages_->load(file_.string());
        column->addWidget(pagesWidget_, 1);
    } else {
        // The module's error description is shown in place of the pages.
        unavailable_ = new QLabel(QString::fromStdString(module.error().localizedDescription), root);
        unavailable_->setObjectName("pdfUnavailable");
        unavailable_->setWordWrap(true);
        unavailable_->setAlignment(Qt::AlignCenter);
        column->addWidget(unavailable_, 1);
    }
    setView(root);
}

}  // namespace tickora
