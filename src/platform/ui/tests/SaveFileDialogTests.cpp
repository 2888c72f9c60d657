// The save dialog offers a made file in the user's home folder under a
// readable name, and the next one opens where the user saved last.
#include "platform/ui/SaveFileDialog.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QWidget>

#include "platform/Paths.h"
#include "platform/SaveLocation.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

// Returns the first child with this object name, or null. The second dialog is found with a
// visibility filter instead, because the first may still be a child of the window.
QFileDialog* openDialog(QWidget& window) {
    return window.findChild<QFileDialog*>("saveFileDialog");
}

TEST(SaveFileDialogTest, OffersAReadableNameInTheHomeFolderThenTheLastFolderUsed) {
    uitest::ensureApplication();
    TemporaryDirectory root;
    const auto home = root.path() / "Home";
    std::filesystem::create_directories(home);
    // Starts from the given home with no last-used folder, so the first dialog opens in home.
    savelocation::resetForTesting(home);
    QWidget window;
    window.resize(800, 600);
    window.show();

    std::optional<std::filesystem::path> answer;
    SaveFileDialog::ask(&window, "Share", "Library files (*.zef)", root.path() / "{shr}My%20Presets[v010]_1.zef",
                        [&](std::optional<std::filesystem::path> chosen) { answer = chosen; });
    QFileDialog* dialog = openDialog(window);
    ASSERT_NE(dialog, nullptr);
    // The non-native dialog has Qt's own child widgets, such as "fileNameEdit", for the test to
    // find.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(dialog->directory().absolutePath().toStdString(), home.string());
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().toStdString(), "My Presets 1.zef");
    ASSERT_TRUE(uitest::saveScreenshot(dialog, uitest::screenshotPath("save_dialog_readable_name.png")));

    // The folder chosen here becomes the last-used folder for the next dialog.
    const auto exports = root.path() / "Exports";
    std::filesystem::create_directories(exports);
    dialog->selectFile(QString::fromStdString((exports / "Mine.zef").string()));
    static_cast<QDialog*>(dialog)->accept();  // as Save does
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, exports / "Mine.zef");

    // The callback ignores the answer; only the folder this dialog opens in is checked.
    SaveFileDialog::ask(&window, "Save Recording", "WAV audio (*.wav)", root.path() / "Recording.wav",
                        [](std::optional<std::filesystem::path>) {});
    QFileDialog* next = nullptr;
    for (QFileDialog* candidate : window.findChildren<QFileDialog*>("saveFileDialog"))
        if (candidate->isVisible()) next = candidate;
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->directory().absolutePath().toStdString(), exports.string());
    static_cast<QDialog*>(next)->reject();

    // Called with no argument to clear the test home so other tests don't inherit it.
    savelocation::resetForTesting();
}

}  // namespace
}  // namespace tickora
