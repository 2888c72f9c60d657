// The transcribe sources' tests: a real store in a temporary folder with the
// manual main queue (the library-management fixture), a screen that records
// the alerts it shows and holds the pickers open until the test answers them,
// and the transcribe model's fake song player.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "library/manage/tests/ManageFixture.h"
#include "store/Tag.h"
#include "transcribe/screen/tests/TranscribeFixture.h"
#include "transcribe/sources/TranscribeWrapper.h"

namespace tickora::testing {

// Presenter that records instead of displaying. Alerts are appended, showing and removing are
// counted, and each picker keeps its handler so the test can answer it later by calling the stored
// function. The returned handle is a new shared int whose value only tells the pickers apart.
class RecordingTranscribeScreen : public TranscribePresenter {
  public:
    struct Alert {
        std::string title, message, button;
    };
    void presentAlert(const std::string& title, const std::string& message, const std::string& button) override {
        alerts.push_back({title, message, button});
    }
    // Copies the song model and the error message the host holds at that moment, so tests see what
    // was shown even after the host changes.
    void showTranscribeScreen(const std::shared_ptr<ParentTranscribeModel>& host) override {
        ++shown;
        shownModel = host->songModel.get();
        shownError = host->errorMessage.get();
    }
    void removeTranscribeScreen() override { ++removed; }

    PickerHandle presentAppleMusicPicker(MediaItemHandler handler) override {
        mediaHandler = std::move(handler);
        return std::make_shared<int>(1);
    }
    PickerHandle presentYouTubePicker(VideoIdHandler handler) override {
        videoIdHandler = std::move(handler);
        return std::make_shared<int>(2);
    }
    PickerHandle presentDocumentPicker(FilesHandler handler) override {
        filesHandler = std::move(handler);
        return std::make_shared<int>(3);
    }
    PickerHandle presentVideoPicker(FileHandler handler) override {
        videoHandler = std::move(handler);
        return std::make_shared<int>(4);
    }
    PickerHandle presentVideoCapture(FileHandler handler) override {
        cameraHandler = std::move(handler);
        return std::make_shared<int>(5);
    }

    // Kept in the order shown.
    std::vector<Alert> alerts;
    int shown = 0;
    int removed = 0;
    std::shared_ptr<TranscribeModel> shownModel;
    std::optional<std::string> shownError;
    MediaItemHandler mediaHandler;
    VideoIdHandler videoIdHandler;
    FilesHandler filesHandler;
    FileHandler videoHandler;
    FileHandler cameraHandler;
};

// Builds on the library-management fixture. It resets the wrapper before and after each test,
// installs services whose global alerts are recorded and whose transcribe area is the recording
// screen, and makes every song use the one shared player.
class TranscribeSourcesFixture : public ManageFixture {
  protected:
    void SetUp() override {
        ManageFixture::SetUp();
        // Reset before installing, so nothing left on the shared wrapper by an earlier test
        // carries into this one.
        TranscribeWrapper::resetForTesting();
        TranscribeWrapper::Services services;
        services.globalAlert = [this](const std::string& title, const std::string& message, const std::string&) {
            globalAlerts.push_back(title + ": " + message);
        };
        // Answers the fixture's caller as it is when called.
        services.keyViewControllerCaller = [this] { return caller; };
        services.transcribeArea = screen;
        TranscribeWrapper::installServices(services);
        // Every song, whatever its source, gets the same player, so tests can drive its playback
        // and errors directly.
        TranscribeWrapper::setProviderFactoryForTesting([this](const TranscribedSong&) {
            return Result<std::shared_ptr<SongProvider>>(std::shared_ptr<SongProvider>(player));
        });
    }
    void TearDown() override {
        // Reset before the base tear-down, so the wrapper lets go of services capturing this
        // fixture.
        TranscribeWrapper::resetForTesting();
        ManageFixture::TearDown();
    }

    // A transcribe preset of a new song, its id written as given (upper-case when empty).
    std::shared_ptr<Preset> songPreset(const std::string& name, std::string id = {}) {
        auto p = preset(name);
        TranscribedSong song;
        song.sourceType = SongSourceType::youTubeUrl;
        song.fileName = "dQw4w9WgXcQ";
        // An empty id takes the new song's own generated id. A given id is parsed as a UUID, so it
        // must be one, in either letter case.
        if (id.empty()) id = song.id.uuidString();
        song.id = *notation::UUID::fromString(id);
        // The preset keeps the id exactly as given, while the song holds the parsed UUID. Tests
        // rely on this to check matching across letter case.
        p->setTranscribeID(id);
        const std::string json = *song.jsonData();
        p->setTranscribeData(Data(json.begin(), json.end()));
        return p;
    }

    // System tags are included, since the headphone label is one. A null tag entry is skipped.
    static bool hasHeadphoneLabel(const Preset& p) {
        for (const auto& tag : p.getTagsIncludingSystemTags(true))
            if (tag && tag->tagName() == TranscribeWrapper::kHeadphones) return true;
        return false;
    }

    // Writes the file into the fixture's temporary folder and returns its full path. The content
    // defaults to a short fixed text.
    std::filesystem::path writeFile(const std::string& name, const std::string& content = "RIFF....WAVE") {
        const auto file = dir->path() / name;
        std::ofstream(file) << content;
        return file;
    }

    // Created with the fixture, before SetUp, so SetUp can hand it over as the transcribe area.
    std::shared_ptr<RecordingTranscribeScreen> screen = std::make_shared<RecordingTranscribeScreen>();
    std::shared_ptr<FakeSongProvider> player = std::make_shared<FakeSongProvider>();
    std::vector<std::string> globalAlerts;
};

}  // namespace tickora::testing
