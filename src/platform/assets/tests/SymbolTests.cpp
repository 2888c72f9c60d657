/*
 * Checks the icon set the screens rely on. Every name listed in symbol-names.txt must resolve
 * through hasSymbol and symbolPath to an existing SVG that QSvgRenderer accepts. Unknown names
 * must fall back to the warning icon, and a JSON symbol table must drop entries that point outside
 * its own folder. symbolPixmap must draw in the requested tint and hand back the cached pixmap for
 * a repeated request. Each test calls ensureGuiApp first, because pixmaps need a QGuiApplication.
 * The first test also writes icon-sheet.png beside the binary so a person can look at it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include "GuiApp.h"
#include "platform/Paths.h"
#include "platform/assets/Assets.h"
#include "platform/assets/SymbolTable.h"

namespace tickora::assets {
namespace {

// Builds the folder from Paths::resources(), so every lookup below depends on where that resolves.
QString iconsDir() {
    return QString::fromStdString((Paths::resources() / "icons").string());
}

// The names the screens use, collected from the written screens by
// tools/make-icons/collect_symbol_names.py into resources/icons/symbol-names.txt.
QStringList namesUsedByTheScreens() {
    QFile file(iconsDir() + "/symbol-names.txt");
    // A missing or unreadable list gives an empty result. The size floor in the first test then
    // fails instead of passing with nothing checked.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList names;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Lines are trimmed first, so blank lines and lines beginning with '#' (even after leading
        // spaces) are skipped.
        if (!line.isEmpty() && !line.startsWith('#')) names << line;
    }
    return names;
}

// Counts pixels whose alpha is above 64 of 255, ignoring colour, so it measures coverage whatever
// the tint.
int inkedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) > 64;
    }
    return n;
}

TEST(Symbols, EveryNameTheScreensUseHasItsOwnDrawableSvg) {
    testing::ensureGuiApp();
    const QStringList names = namesUsedByTheScreens();
    // The floor of 150 catches a truncated list, not just an empty one.
    ASSERT_GT(names.size(), 150);
    // Every icon on one sheet beside the test binary, for a person to review.
    const int columns = 20, cell = 40;
    // Rows are rounded up: 151 names in 20 columns give (151 + 19) / 20 = 8 rows, 320 pixels tall.
    QImage sheet(columns * cell, int((names.size() + columns - 1) / columns) * cell, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (const QString& name : names) {
        // Tags every failure inside this iteration with the symbol name being checked.
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(hasSymbol(name.toStdString())) << "no icon for " << name.toStdString();
        const QString path = symbolPath(name.toStdString());
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_TRUE(QSvgRenderer(path).isValid()) << path.toStdString();
        // The position comes from the element's address minus the start of the list's contiguous
        // storage. The range-for yields references into that storage, so the first name is 0 and
        // the next is 1.
        const int i = int(&name - names.data());
        // Each 40-pixel cell holds a 32-pixel icon with a 4-pixel margin.
        painter.drawPixmap((i % columns) * cell + 4, (i / columns) * cell + 4,
                           symbolPixmap(name.toStdString(), QSize(cell - 8, cell - 8), Qt::black));
    }
    painter.end();
    sheet.save(QDir(QCoreApplication::applicationDirPath()).filePath("icon-sheet.png"));
}

TEST(Symbols, UnknownNamesFallBackToTheWarningIcon) {
    testing::ensureGuiApp();
    // The empty name is also unknown, yet symbolPath still answers for unknown names with the
    // warning icon's path, which must exist on disk.
    EXPECT_FALSE(hasSymbol("no.such.symbol"));
    EXPECT_FALSE(hasSymbol(""));
    EXPECT_EQ(symbolPath("no.such.symbol"), symbolPath("exclamationmark.triangle.fill"));
    EXPECT_TRUE(QFileInfo::exists(symbolPath("no.such.symbol")));
}

// Writes a table where "a" climbs out with "..", "b" is an absolute path and only "c" stays inside
// the folder.
TEST(Symbols, TableRefusesFileNamesOutsideItsFolder) {
    testing::ensureGuiApp();
    TemporaryDirectory dir;
    const QString json = QString::fromStdString((dir.path() / "symbols.json").string());
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        R"({"fallback": "warn.svg", "symbols": {"a": "../secret.svg", "b": "/etc/passwd", "c": "c.svg"}})");
    file.close();
    const SymbolTable table(json);
    EXPECT_FALSE(table.contains("a"));
    EXPECT_FALSE(table.contains("b"));
    EXPECT_TRUE(table.contains("c"));
    // A dropped name is treated like any unknown name and gets the table's fallback.
    EXPECT_EQ(table.pathFor("a"), table.fallbackPath());

    // With no JSON file the table is empty, and pathFor gives an empty path, not a fallback.
    const SymbolTable missing(QString::fromStdString((dir.path() / "none.json").string()));
    EXPECT_EQ(missing.size(), 0);
    EXPECT_TRUE(missing.pathFor("a").isEmpty());
}

TEST(Symbols, PixmapsAndIconsDrawInTheTint) {
    testing::ensureGuiApp();
    const QImage red = symbolPixmap("play.fill", QSize(48, 48), Qt::red).toImage();
    ASSERT_EQ(red.size(), QSize(48, 48));
    ASSERT_GT(inkedPixels(red), 100);
    int reddish = 0, other = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const QColor c = QColor::fromRgba(red.pixel(x, y));
            // Only near-opaque pixels are judged, since partly covered edge pixels blend with
            // transparency.
            if (c.alpha() < 200) continue;
            (c.red() > 200 && c.green() < 60 && c.blue() < 60 ? reddish : other)++;
        }
    }
    EXPECT_GT(reddish, 0);
    EXPECT_EQ(other, 0);

    // Asked again (a button at every paint), the same drawing comes from the
    // cache; another tint or size is drawn apart.
    const auto key = [](const char* name, int side, QColor tint) {
        // Equal cacheKey values mean the same pixmap data, which shows the second call came from
        // the cache.
        return symbolPixmap(name, QSize(side, side), tint).cacheKey();
    };
    EXPECT_EQ(key("play.fill", 48, Qt::red), key("play.fill", 48, Qt::red));
    EXPECT_NE(key("play.fill", 48, Qt::red), key("play.fill", 48, Qt::blue));
    EXPECT_NE(key("play.fill", 48, Qt::red), key("play.fill", 40, Qt::red));
    EXPECT_NE(key("play.fill", 48, Qt::red), key("trash", 48, Qt::red));

    const QIcon icon = symbolIcon("trash", Qt::blue);
    const QImage normal = icon.pixmap(QSize(32, 32)).toImage();
    const QImage disabled = icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
    EXPECT_GT(inkedPixels(normal), 20);
    // The disabled mode must draw less opaque ink than the normal one.
    EXPECT_LT(inkedPixels(disabled), inkedPixels(normal));
}

}  // namespace
}  // namespace tickora::assets
