/*
 * Lays a widget out at the page's inner width and paints it into a one-page PDF. The file is first
 * written beside the target and only then renamed onto it. Each failure returns an Error in
 * kErrorDomain: code 1 when painting cannot start, code 2 when the rename fails. On success, the
 * target's path is returned as a string.
 */
#include "transcribe/screen/views/SummaryPDFRenderer.h"

#include <QLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <system_error>

#include "platform/Paths.h"

namespace tickora {

namespace fs = std::filesystem;

fs::path SummaryPDFRenderer::defaultTarget() { return Paths::temporary() / kFileName; }

Result<std::string> SummaryPDFRenderer::render(QWidget& content, const fs::path& target) {
    std::error_code ignored;
    fs::remove(target, ignored);

    // Inner width: 600 minus two margins of 50, which is 500 points.
    const int width = static_cast<int>(kPageWidth - 2 * kMargin);
    content.ensurePolished();
    if (QLayout* layout = content.layout()) layout->activate();
    // The height follows heightForWidth when the widget supports it. It is kept at least 1, so the
    // page never has zero height.
    const int height = std::max(1, content.hasHeightForWidth() ? content.heightForWidth(width)
                                                              : content.sizeHint().height());
    content.resize(width, height);

    // The partial file is the target's full name with ".new" appended, for example
    // "summary.pdf.new".
    const fs::path partial = fs::path(target).concat(".new");
    fs::remove(partial, ignored);
    {
        QPdfWriter writer(QString::fromStdString(partial.string()));
        writer.setResolution(72);  // one unit of the painter is one point
        // The page is as tall as the content plus 100 points of margin.
        writer.setPageSize(QPageSize(QSizeF(kPageWidth, height + 2 * kMargin), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&writer)) {
            // If painting cannot start, the partial file is removed and error code 1 is returned.
            fs::remove(partial, ignored);
            return Error(kErrorDomain, 1, "The summary document could not be created.");
        }
        // DrawChildren alone leaves out the content widget's own background.
        content.render(&painter, QPoint(static_cast<int>(kMargin), static_cast<int>(kMargin)), QRegion(),
                       QWidget::DrawChildren);
        painter.end();
    }
    std::error_code renamed;
    fs::rename(partial, target, renamed);
    if (renamed) {
        fs::remove(partial, ignored);
        return Error(kErrorDomain, 2, "The summary document could not be saved.");
    }
    return target.string();
}

}  // namespace tickora
