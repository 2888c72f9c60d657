// Attaching a file to a preset, and collecting the presets' files for a
// library file. A preset keeps only its file's name (`linkedDoc`); a transcribe
// preset's song file lies in the same folders, named in its song, and travels
// with it the same way. Names
// arrive from library files and other devices: a name is used only when it is
// one path component, and only regular files inside "Attached_Files" are
// taken, links never followed, so packing cannot reach outside the folders.
#include "library/manage/PresetHelpers.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "platform/DevLog.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/data/Zip.h"
#include "songs/model/SongFileLocation.h"
#include "store/FileDeleter.h"
#include "store/Preset.h"
#include "store/StoreServices.h"

namespace tickora {

namespace {

// symlink_status reports a link itself as file_type::symlink rather than following it, so any link
// fails the test. A failed status call (missing file, no permission) yields a non-regular type and
// so also gives false; the error_code form never throws.
bool isRegularFileNotLink(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::regular;
}

}  // namespace

// A null preset returns without ever calling the completion. With no current attachment the new
// name is taken at once. With one, the caller is asked to replace it, and without a caller nothing
// changes and the completion gets false.
void PresetHelpers::attachFileWithPreset(const PresetPtr& preset, const std::string& newFileName,
                                         const PromptCaller& callingVC, std::function<void(bool)> completion) {
    if (!preset) return;
    // The completion is optional, so every outcome goes through this wrapper.
    const auto done = [completion](bool attached) {
        if (completion) completion(attached);
    };
    if (preset->linkedDoc().empty()) {
        preset->setLinkedDoc(newFileName);
        done(true);
        return;
    }
    if (!callingVC) {
        done(false);
        return;
    }
    const std::string name = preset->name().empty() ? "This preset" : preset->name();
    callingVC->askToReplace(
        "Replace Existing?", name + " already has an attachment. Do you want to replace it?",
        [preset, newFileName, done] {
            // The old name is read before it is overwritten, and handed to the deleter only after
            // the preset already names the new file.
            const std::string previous = preset->linkedDoc();
            preset->setLinkedDoc(newFileName);
            FileDeleter::deleteAttachedFileIfNotUsedElsewhereWithFileToDelete(previous);
            done(true);
        },
        [newFileName, done] {
            // Keeping the existing attachment discards the file that just arrived, so it is the
            // one offered for deletion.
            FileDeleter::deleteAttachedFileIfNotUsedElsewhereWithFileToDelete(newFileName);
            done(false);
        });
}

void PresetHelpers::attachFileAnnouncingUpdate(const PresetPtr& preset, const std::string& newFileName,
                                               const PromptCaller& callingVC) {
    // The notification is posted whatever the outcome, false included, but not for a null preset,
    // since that path never calls the completion.
    attachFileWithPreset(preset, newFileName, callingVC,
                         [](bool) { NotificationCenter::defaultCenter().post(kNC_loadedPresetWasUpdated); });
}

// Names come out in order of first appearance. Each preset contributes its linkedDoc and then its
// song file, skipping null presets, empty names and repeats. The repeat check is a linear search.
std::vector<std::string> PresetHelpers::getAttachedFileNamesForPresets(const std::vector<PresetPtr>& presets) {
    std::vector<std::string> names;
    const auto add = [&names](const std::string& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    for (const auto& preset : presets) {
        if (!preset) continue;
        add(preset->linkedDoc());
        if (auto song = SongFileLocation::attachedSongFileName(preset->transcribeData())) add(*song);
    }
    return names;
}

std::optional<std::vector<std::filesystem::path>> PresetHelpers::attachmentFilesForPresets(
    const std::vector<PresetPtr>& presets, std::int64_t includeType) {
    // Zero means attachments are not wanted. Returning none here is distinct from returning an
    // empty list, which means wanted but nothing found.
    if (includeType == 0) return std::nullopt;
    const auto local = StoreServices::localAttachmentsFolder();
    if (!local) return std::nullopt;

    std::set<std::string> deviceNames;
    std::vector<std::string> remaining;
    // Each accepted name lands in exactly one group: found as a regular file in the device folder,
    // or left for the cloud folder. For example, two presets naming "a.pdf" and one naming "b.mp3"
    // that is absent locally give deviceNames {a.pdf} and remaining {b.mp3}.
    for (const std::string& name : getAttachedFileNamesForPresets(presets)) {
        if (Paths::safeChild(*local, name).empty()) {
            DevLog::write("Attachment name is not a file name, not packed: " + name);
            continue;
        }
        if (isRegularFileNotLink(*local / name))
            deviceNames.insert(name);
        else
            remaining.push_back(name);
    }

    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Paths are taken from the folder's own listing, matched by file name, instead of being built
    // from the stored names. An iteration error ends the loop quietly and keeps what was gathered.
    for (std::filesystem::directory_iterator it(*local, error), end; !error && it != end; it.increment(error)) {
        const auto& path = it->path();
        if (deviceNames.count(path.filename().string()) && isRegularFileNotLink(path)) files.push_back(path);
    }

    // The cloud folder is only searched for names not found on the device. A missing cloud folder
    // is logged and still returns the device files.
    if (includeType != 1 && !remaining.empty()) {
        const auto cloud = StoreServices::cloudAttachmentsFolder();
        if (!cloud) {
            DevLog::write("No iCloud drive or files. But we can continue");
        } else {
            // Names reaching here already passed the single-component check against the device
            // folder.
            for (const std::string& name : remaining)
                if (isRegularFileNotLink(*cloud / name)) files.push_back(*cloud / name);
        }
    }
    return files;
}

std::optional<Data> PresetHelpers::zippedFilesForPresetsWithPresets(const std::vector<PresetPtr>& presets,
                                                                    std::int64_t includeType) {
    // Having no list passes straight through as none. An empty list still goes to the archiver.
    const auto files = attachmentFilesForPresets(presets, includeType);
    if (!files) return std::nullopt;
    auto data = Zip::archiveData(*files);
    if (!data) {
        DevLog::write("Could not pack the attachments: " + data.error().localizedDescription);
        return std::nullopt;
    }
    return std::move(*data);
}

}  // namespace tickora
