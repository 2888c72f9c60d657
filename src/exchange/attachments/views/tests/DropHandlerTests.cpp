// Drops onto a preset: what can be taken, the extension read from the bytes,
// the caches copy and the stored attachment, and drops that store nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "exchange/attachments/FilePicker.h"
#include "exchange/attachments/views/DragDropFile.h"
#include "exchange/attachments/views/DropHandler.h"
#include "exchange/files/CloudDrive.h"
#include "exchange/files/FileManagerHelpers.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

// Raw bytes that the tests treat as a PDF and as a picture, independent of any type or file name
// offered with them.
const QByteArray kPdf("%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%EOF\n");
const QByteArray kPng = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");

// Records how many times the completion ran and the values from its last call.
struct Outcome {
    int calls = 0;
    bool ok = false;
    std::string name;
};

class DropHandlerTest : public ::testing::Test {
  protected:
    // The paths are rooted in a temporary folder, and the cloud drive is made unavailable, so
    // every drop stores into local folders.
    void SetUp() override {
        uitest::ensureApplication();
        Paths::setRootForTesting(root.path());
        queue = ManualMainQueue::install();
        drive = std::make_shared<ScriptedCloudDrive>(root.path() / "cloud");
        drive->setAvailable(false);
        CloudDrive::setBackend(drive);
    }
    void TearDown() override {
        CloudDrive::setBackend(nullptr);
        Paths::setRootForTesting({});
    }
    // Runs the queued main-thread work before returning, so a completion delivered through the
    // queue is counted.
    Outcome drop(std::vector<DragItem> items) {
        Outcome outcome;
        DropHandler::droppedWithCoordinator(DropCoordinator(DropSession(std::move(items)), std::nullopt, {}),
                                            "Song", [&](bool ok, const std::string& name) {
                                                ++outcome.calls;
                                                outcome.ok = ok;
                                                outcome.name = name;
                                            });
        queue->runPending();
        return outcome;
    }
    fs::path caches() { return FileManagerHelpers::cachesDirectory(); }

    TemporaryDirectory root;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<ScriptedCloudDrive> drive;
};

TEST_F(DropHandlerTest, APdfBecomesDroppedFilePdfAndTheAttachmentWhateverItIsCalled) {
    // The bytes decide, not the type offered nor the file's name.
    const fs::path named = root.path() / "score.png";
    std::ofstream(named, std::ios::binary).write(kPdf.constData(), kPdf.size());
    struct Case {
        const char* what;
        DragItem item;
    } cases[] = {{"bytes offered as a PDF", DragItem::withData("application/pdf", kPdf)},
                 {"bytes offered as a picture", DragItem::withData("image/png", kPdf)},
                 {"a file named like a picture", DragItem::withFile(named.string())}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The caches copy is removed first so that each case must make its own.
        fs::remove(caches() / "droppedFile.pdf");
        const Outcome outcome = drop({c.item});
        ASSERT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.ok);
        // The stored name must begin with z_Song_, with "Song" being the name passed to the drop.
        EXPECT_EQ(outcome.name.rfind("z_Song_", 0), 0u);
        EXPECT_EQ(fs::path(outcome.name).extension(), ".pdf");
        EXPECT_TRUE(fs::exists(caches() / "droppedFile.pdf"));
        // The stored attachment must be byte-for-byte the size of the PDF.
        EXPECT_EQ(fs::file_size(*FilePicker::localFileAttachmentsDir() / outcome.name), std::uintmax_t(kPdf.size()));
    }
    EXPECT_TRUE(fs::exists(named));  // the user's own file stays

    // Picture bytes keep a picture extension, so the detection is not fixed on .pdf.
    const Outcome picture = drop({DragItem::withData("image/png", kPng)});
    EXPECT_EQ(fs::path(picture.name).extension(), ".png");
}

TEST_F(DropHandlerTest, WhatIsNoAttachmentKindCannotBeHandledAndStoresNothing) {
    EXPECT_TRUE(DropHandler::canHandle(DropSession({DragItem::withData("application/pdf", kPdf)})));
    EXPECT_FALSE(DropHandler::canHandle(DropSession({DragItem::withData("text/plain", "just words")})));
    // Offering a PDF type is not enough: the bytes must match as well.
    EXPECT_FALSE(DropHandler::canHandle(DropSession({DragItem::withData("application/pdf", "just words")})));
    EXPECT_FALSE(DropHandler::canHandle(DropSession()));

    const fs::path text = root.path() / "notes.pdf";
    std::ofstream(text) << "plain words, not a document";
    // Plain text, a .pdf file holding plain text, a missing path and a folder must all end without
    // any completion.
    for (auto item : {DragItem::withData("text/plain", "just words"), DragItem::withFile(text.string()),
                      DragItem::withFile((root.path() / "missing.pdf").string()),
                      DragItem::withFile(root.path().string())}) {
        EXPECT_EQ(drop({item}).calls, 0);
    }
    // None of these drops may leave a file among the attachments.
    EXPECT_TRUE(FileManagerHelpers::getFilenamesInDirectoryWithDirectoryURL(*FilePicker::localFileAttachmentsDir()).empty());
}

TEST_F(DropHandlerTest, AStoreThatFailsReportsFailureWithNoName) {
    // The device folder cannot be made: a file stands where it should be.
    fs::create_directories(root.path() / "Application Support");
    // A plain file sits at the attachments folder's path, so creating the folder fails.
    std::ofstream(root.path() / "Application Support" / "Attached_Files") << "in the way";
    const Outcome outcome = drop({DragItem::withData("application/pdf", kPdf)});
    ASSERT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.name, "");
}

TEST_F(DropHandlerTest, TheAttachmentTypesAreKnownToTheDatabase) {
    // Each attachment kind must be among the types that the item provider is offered.
    const auto& types = DragDropFile::readableTypeIdentifiersForItemProvider();
    for (const char* type : {"application/pdf", "image/png", "image/jpeg", "video/mp4", "application/msword"})
        EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << type;
}

}  // namespace
}  // namespace tickora
