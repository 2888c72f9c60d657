// Draws the one-page documents shown in place of a file: for the attachment
// preview, one for a file that is nowhere to be found and one for a file that
// is still on its way from the cloud drive; for the transcribe screen's summary
// viewer, one for a summary that could not be made or read. Our own artwork: a
// page outline with a mark, a heading and a line of advice, in A4 at 72 dpi units.
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <cstdio>

namespace {

struct Placeholder {
    const char* file;
    const char* title;
    const char* heading;
    const char* advice;
    bool arrow;  // a download arrow, else a question mark
};

void drawPlaceholder(const QString& folder, const Placeholder& p) {
    QPdfWriter writer(folder + "/" + p.file);
    writer.setTitle(p.title);
    writer.setCreator("Tickora");
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Point));
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF page(0, 0, 595, 842);
    painter.fillRect(page, QColor("#f4f5f7"));

    // A sheet with a folded corner.
    const QRectF sheet(197, 200, 200, 250);
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - 50, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + 50);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(QColor("#8a94a6"), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(outline);
    painter.drawLine(QPointF(sheet.right() - 50, sheet.top()), QPointF(sheet.right() - 50, sheet.top() + 50));
    painter.drawLine(QPointF(sheet.right() - 50, sheet.top() + 50), QPointF(sheet.right(), sheet.top() + 50));

    painter.setPen(
        QPen(QColor(p.arrow ? "#2f80ed" : "#e5533d"), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF centre = sheet.center() + QPointF(0, 15);
    if (p.arrow) {
        painter.drawLine(centre + QPointF(0, -55), centre + QPointF(0, 40));
        painter.drawLine(centre + QPointF(-35, 5), centre + QPointF(0, 40));
        painter.drawLine(centre + QPointF(35, 5), centre + QPointF(0, 40));
        painter.drawLine(centre + QPointF(-45, 65), centre + QPointF(45, 65));
    } else {
        QFont mark("DejaVu Sans", 110, QFont::Bold);
        painter.setFont(mark);
        painter.drawText(QRectF(sheet.left(), sheet.top() + 40, sheet.width(), 190), Qt::AlignCenter, "?");
    }

    painter.setPen(QColor("#1f2633"));
    painter.setFont(QFont("DejaVu Sans", 26, QFont::Bold));
    painter.drawText(QRectF(40, 500, 515, 50), Qt::AlignCenter, p.heading);
    painter.setPen(QColor("#4a5568"));
    painter.setFont(QFont("DejaVu Sans", 14));
    painter.drawText(QRectF(60, 560, 475, 120), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, p.advice);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_documents <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    drawPlaceholder(folder, {"fileNotFound.pdf", "File not found", "File Not Found",
                             "The document attached to this preset is not on this computer. "
                             "Attach it again from the preset's document menu.",
                             false});
    drawPlaceholder(folder, {"fileNotDownloaded.pdf", "File not downloaded", "Still Downloading",
                             "The document attached to this preset is on its way from the cloud drive. "
                             "It shows here once it has arrived.",
                             true});
    drawPlaceholder(folder, {"summaryMissingURL.pdf", "No summary", "No Summary Available",
                             "The summary of this song could not be made. Add some Section or Bar markers, "
                             "then open the lead sheet again.",
                             false});
    return 0;
}
