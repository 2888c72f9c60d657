// Where a save dialog opens and the name it offers. Files are made in the
// application's own folders under names that carry what the importer reads
// (a source tag such as "{shr}", a version mark such as "[v2.41]", a link's
// "%20"); the user is offered the same file under a name a person would write,
// in the folder they saved to last, or their home folder.
#pragma once

#include <filesystem>
#include <string>

namespace tickora::savelocation {

// "{shr}My%20Presets[v2.41]_2026-12-15.zef" -> "My Presets 2026-12-15.zef".
std::string readableFileName(const std::string& fileName);
// The folder the last save went to while it still exists, else the home
// folder ($HOME).
std::filesystem::path startingFolder();
// The starting folder with the readable name of `made`.
std::filesystem::path suggestedPath(const std::filesystem::path& made);
// The chosen file with `made`'s extension when the name typed has none: a
// desktop's own dialog may not add it, and the importer goes by it.
std::filesystem::path withExtensionOf(const std::filesystem::path& chosen, const std::filesystem::path& made);
// Notes the folder of a file the user chose to save to.
void rememberChosen(const std::filesystem::path& chosenFile);
// Forgets the last folder; a non-empty `home` stands in for $HOME.
void resetForTesting(const std::filesystem::path& home = {});

}  // namespace tickora::savelocation
