/*
 * Offers a copy of a finished recording at a place the user picks. shareRecordedAudio suggests a
 * path in the music folder, and the chooser answers a destination; by default that is saveDialog,
 * but a test can set its own. The file is then copied there. window_ is asked for the dialog's
 * owner only when the dialog opens.
 */
#include "app/RecordedAudioSaver.h"

#include <QStandardPaths>

#include "engine/AudioErrorReporter.h"
#include "platform/ui/SaveFileDialog.h"
#include "platform/ui/Window.h"

namespace tickora {

RecordedAudioSaver::RecordedAudioSaver(std::function<Window*()> window)
    : window_(std::move(window)), chooser_([this](const std::filesystem::path& suggested, auto chosen) {
          saveDialog(suggested, chosen);
      }) {}

void RecordedAudioSaver::shareRecordedAudio(const std::filesystem::path& recording) {
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    // With no music folder, the suggestion is just the recording's file name.
    const std::filesystem::path folder = music.isEmpty() ? std::filesystem::path() : std::filesystem::path(music.toStdString());
    chooser_(folder / recording.filename(), [recording](std::optional<std::filesystem::path> destination) {
        if (!destination || destination->empty()) return;
        std::error_code ec;
        // Picking the recording itself copies nothing; copy_file reports an error for a file
        // copied onto itself.
        if (std::filesystem::equivalent(recording, *destination, ec)) return;
        std::filesystem::copy_file(recording, *destination, std::filesystem::copy_options::overwrite_existing,
                                   ec);
        // A failed copy is reported as an audio error carrying the system error's number and text.
        if (ec) {
            const Error error("NSPOSIXErrorDomain", ec.value(), ec.message());
            engine::AudioErrorReporter::handleAudioErrorWithMessage(kErrorSavingRecording, &error);
        }
    });
}

void RecordedAudioSaver::saveDialog(const std::filesystem::path& suggested,
                                    std::function<void(std::optional<std::filesystem::path>)> chosen) {
    SaveFileDialog::ask(window_ ? window_() : nullptr, "Save Recording", "WAV audio (*.wav)", suggested,
                        std::move(chosen));
}

}  // namespace tickora
