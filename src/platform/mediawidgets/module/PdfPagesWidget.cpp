// The PDF side of the media module (see MediaWidgets.h): a document in a
// QPdfView, one page under another.
#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

#include "platform/mediawidgets/module/MediaWidgetsParts.h"

namespace tickora {

namespace {

// The object is both the QWidget and the interface, and widget() returns itself. Its Qt parent
// therefore owns and deletes it; the interface's destructor is protected.
class PdfPagesWidget : public QWidget, public PdfPagesView {
  public:
    explicit PdfPagesWidget(QWidget* parent) : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        document_ = new QPdfDocument(this);
        view_ = new QPdfView(this);
        view_->setObjectName("pdfPages");
        view_->setPageMode(QPdfView::PageMode::MultiPage);
        view_->setDocument(document_);
        layout->addWidget(view_);
        setFit(Fit::toWidth);
    }
    // Detaches the document before the children are deleted; document_ was created before view_
    // and so goes first.
    ~PdfPagesWidget() override { view_->setDocument(nullptr); }

    QWidget* widget() override { return this; }
    bool load(const std::string& file) override {
        // A file that loads but has zero pages also counts as unread. It is closed, so pageCount()
        // then gives 0.
        const bool read = document_->load(QString::fromStdString(file)) == QPdfDocument::Error::None &&
                          document_->pageCount() > 0;
        if (!read) document_->close();
        // The first page placed again for the new document.
        setFit(fit_);
        return read;
    }
    void close() override { document_->close(); }
    int pageCount() const override { return document_->pageCount(); }
    void setFit(Fit fit) override {
        fit_ = fit;
        view_->setZoomMode(fit == Fit::toWidth ? QPdfView::ZoomMode::FitToWidth
                                               : QPdfView::ZoomMode::FitInView);
    }
    Fit fit() const override { return fit_; }
    // The viewport, not the QPdfView, is where page pixels land; grabbing it shows only the pages.
    QWidget* pagesArea() const override { return view_->viewport(); }

  private:
    QPdfDocument* document_ = nullptr;
    QPdfView* view_ = nullptr;
    Fit fit_ = Fit::toWidth;
};

}  // namespace

PdfPagesView* makePdfPagesView(QWidget* parent) {
    return new PdfPagesWidget(parent);
}

// A missing file and a non-PDF both fail load() and give 0. The probe document is freed on return.
int pdfPageCount(const char* file) {
    QPdfDocument probe;
    if (probe.load(QString::fromUtf8(file)) != QPdfDocument::Error::None) return 0;
    return probe.pageCount();
}

}  // namespace tickora
