// Where the sample files are: the folder the sound generator fills in the build
// tree, found in this order:
//   1. the TICKORA_SOUNDS environment variable;
//   2. the build tree's generated folder, compiled in (TICKORA_GENERATED_SOUNDS_DIR),
//      when it exists;
//   3. "sounds" inside Paths::resources() (an installed application).
#pragma once

#include <filesystem>
#include <string>

namespace tickora::sounds {

std::filesystem::path soundsFolder();
// Points the lookup at another folder (tests); an empty path restores the default.
void setSoundsFolderForTesting(const std::filesystem::path& folder);

// The file "<name>.<type>" in the sounds folder, or empty when the name could
// leave the folder (separators, "..") — names can carry text from settings.
std::filesystem::path soundFilePath(const std::string& name, const std::string& type = "wav");
bool soundFileExists(const std::string& name, const std::string& type = "wav");

}  // namespace tickora::sounds
