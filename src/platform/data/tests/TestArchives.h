// Builders of well-formed and hostile archives for the data-layer tests.
#pragma once

#include <plist/plist.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace tickora::testdata {

// The keyed layout around a `$objects` array (taken over) with the root at `root`.
Data keyedArchive(plist_t objects, std::uint64_t root);
// {"$classname": name, "$classes": [name, "NSObject"]}
plist_t classRecord(const char* name);
plist_t uidArray(std::initializer_list<std::uint64_t> uids);
// {"NS.objects": uids, "$class": UID(classUid)}
plist_t arrayRecord(std::initializer_list<std::uint64_t> uids, std::uint64_t classUid);

// A binary property list of `depth` arrays nested in each other, written by hand
// because libplist cannot write what it cannot read.
Data deeplyNestedBinaryPlist(std::uint32_t depth);

// The dictionary every round-trip test uses: a string, an int16, a float, a
// bool, a date, data, a null and nested arrays of numbers.
Value sampleDictionary();

struct ZipEntryFixture {
    std::string name;
    std::string contents;
    unsigned long unixMode = 0100644;  // file type and permissions, as Unix zip tools store them
};
void writeZip(const std::filesystem::path& archive, const std::vector<ZipEntryFixture>& entries);

std::string readText(const std::filesystem::path& file);
void writeText(const std::filesystem::path& file, const std::string& text);

}  // namespace tickora::testdata
