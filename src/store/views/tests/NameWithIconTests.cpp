// A preset's and a playlist's name with its symbol, drawn in a label as the
// filter descriptions show it.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTextDocument>

#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/ui/Color.h"
#include "platform/ui/testing/UITesting.h"
#include "store/CoreDataManager.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/views/NameWithIcon.h"

namespace tickora {
namespace {

class NameWithIconTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        CoreDataManager::resetSharedManagerForTesting();
        StoreServices services;
        storeviews::addNameViews(services);
        StoreServices::install(services);
        PlaylistServices playlistServices;
        storeviews::addNameViews(playlistServices);
        PlaylistServices::install(playlistServices);
    }
    void TearDown() override {
        StoreServices::resetForTesting();
        PlaylistServices::resetForTesting();
        CoreDataManager::resetSharedManagerForTesting();
        Paths::setRootForTesting({});
    }
    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue;
};

TEST_F(NameWithIconTest, PresetAndPlaylistNamesFollowTheirSymbols) {
    auto view = CoreDataManager::sharedManager().viewContext();
    auto preset = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
    preset->setName("Warm-up");
    auto playlist = Setlist::createSetlistInManagedObjectContext(*view);
    playlist->setName("Gig <Friday>");

    // The store hands the names on as rich text; read back, each is a symbol, a blank and the name.
    const auto charactersOf = [](const std::string& richText) {
        QTextDocument document;
        document.setHtml(QString::fromStdString(richText));
        return document.toPlainText();
    };
    EXPECT_EQ(charactersOf(preset->presetNameWithIcon()), QString(QChar(0xFFFC)) + " Warm-up");
    EXPECT_EQ(charactersOf(playlist->setlistNameWithIcon()), QString(QChar(0xFFFC)) + " Gig <Friday>");
    EXPECT_NE(preset->presetNameWithIcon().find("16pt"), std::string::npos);

    // The theme's button colour once the theme has it; the tint before.
    EXPECT_EQ(storeviews::buttonPrimaryColor(), Color::tint());
    Color::registerNamed("buttonPrimaryColor", QColor(255, 149, 0), QColor(255, 214, 10));
    EXPECT_EQ(storeviews::buttonPrimaryColor(), QColor(255, 149, 0));

    QLabel label;
    label.setStyleSheet("background:white;");
    label.setTextFormat(Qt::RichText);
    label.setText(storeviews::presetNameWithIcon("Warm-up").richText() + "<br>" +
                  storeviews::setlistNameWithIcon("Gig").richText());
    label.adjustSize();
    ASSERT_TRUE(uitest::saveScreenshot(&label, uitest::screenshotPath("store_views_names_with_icons.png")));
    // Both lines fit: two rows of a 16-point font, and the symbols drawn in orange.
    EXPECT_GE(label.height(), 2 * QFontMetrics(storeviews::nameFont()).height());
    const QImage image = label.grab().toImage();
    int orange = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 30 && x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            orange += c.red() > 200 && c.green() > 100 && c.green() < 190 && c.blue() < 80;
        }
    EXPECT_GT(orange, 20);
}

}  // namespace
}  // namespace tickora
