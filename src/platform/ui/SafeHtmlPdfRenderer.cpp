#include "platform/ui/SafeHtmlPdfRenderer.h"

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace tickora {

namespace {

thread_local int refusedResources = 0;

// A document that never reaches outside itself for images, style sheets or links.
class ResourceFreeDocument : public QTextDocument {
  public:
    using QTextDocument::QTextDocument;

  protected:
    QVariant loadResource(int type, const QUrl&) override {
        ++refusedResources;
        // An image stays a blank pixel: an empty answer would draw Qt's
        // broken-file icon in its place.
        if (type == QTextDocument::ImageResource) {
            QImage blank(1, 1, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }
        return {};
    }
};

// Qt writes each page's MediaBox in whole points ("595.000000 842.000000"). A
// paper size with fractions (595.22 × 841.85) is written into the boxes
// afterwards, in place and at the same length, so no object moves and the
// cross-reference table stays right. A box whose text would change length is
// left as Qt wrote it.
void writeExactMediaBoxes(QByteArray& pdf, QSizeF points) {
    static const QByteArray kBox = "/MediaBox [0 0 ";
    const QByteArray exact =
        QByteArray::number(points.width(), 'f', 6) + " " + QByteArray::number(points.height(), 'f', 6);
    for (qsizetype at = pdf.indexOf(kBox); at >= 0; at = pdf.indexOf(kBox, at + kBox.size())) {
        const qsizetype start = at + kBox.size();
        const qsizetype end = pdf.indexOf(']', start);
        if (end < 0) return;
        if (end - start == exact.size()) pdf.replace(start, exact.size(), exact);
    }
}

}  // namespace

Result<Data> SafeHtmlPdfRenderer::pdfFromHtml(const std::string& html, const PdfPageSettings& settings) {
    refusedResources = 0;
    // The document's layout starts timers: a worker thread that Qt did not start
    // gets an event dispatcher of its own from a (never run) event loop.
    { QEventLoop dispatcherForThisThread; }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return Error(kErrorDomain, 2, "The PDF could not be written");
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(96);
        writer.setPageLayout(QPageLayout(QPageSize(settings.paperSize, QPageSize::Point),
                                         QPageLayout::Portrait, settings.margins, QPageLayout::Point));
        if (!settings.title.empty()) writer.setTitle(QString::fromStdString(settings.title));
        ResourceFreeDocument document;
        document.setUndoRedoEnabled(false);
        document.setDocumentMargin(0);
        // The page first: a long table is laid out once, at its final width.
        const QRect paintRect = writer.pageLayout().paintRectPixels(writer.resolution());
        document.setPageSize(QSizeF(paintRect.width(), paintRect.height()));
        document.setHtml(QString::fromStdString(html));
        document.print(&writer);
    }
    buffer.close();
    if (bytes.isEmpty()) return Error(kErrorDomain, 2, "The PDF could not be written");
    writeExactMediaBoxes(bytes, settings.paperSize);
    return Data(bytes.begin(), bytes.end());
}

int SafeHtmlPdfRenderer::refusedResourceCount() {
    return refusedResources;
}

}  // namespace tickora
