// Fixed sizes of the engine: the sample rate, the holders and slots, the voices
// and the banks. Everything the render callback indexes is sized from these at
// construction and never resized.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tickora::engine {

inline constexpr std::int64_t kSampleRate = 44100;
inline constexpr std::size_t kHolders = 2;
inline constexpr std::size_t kLinesPerHolder = 2;
inline constexpr std::size_t kSlots = kHolders * kLinesPerHolder;
inline constexpr std::size_t kPanChannels = 4;    // rhythm 1, rhythm 2, count sounds, cues (centre)
inline constexpr std::size_t kRolesPerSlot = 17;  // roles 1-16 used, role 0 unused

inline constexpr std::size_t kGeneralVoiceCount = 10;
inline constexpr std::size_t kChokeVoiceCount = 5;
inline constexpr std::size_t kVoiceCount = kGeneralVoiceCount + kChokeVoiceCount;

// The last frames of every voice fade out linearly over this many frames.
inline constexpr std::int64_t kFadeFrames = 220;

// Highest sound index a line's role may name.
inline constexpr std::int64_t kMaxSoundIndex = 513;
// What a role naming an index past the catalogue plays: the crash.
inline constexpr std::int64_t kUnknownSoundIndex = 38;

// Sound roles of a line.
inline constexpr std::size_t kRoleBar = 9;
inline constexpr std::size_t kRoleBeat = 10;
inline constexpr std::size_t kRoleTrip = 14;
inline constexpr std::size_t kRoleLet = 15;
inline constexpr std::size_t kRoleOverlayMarker = 16;

// Pan channels.
inline constexpr std::int64_t kPanCount = 2;
inline constexpr std::int64_t kPanCentre = 3;

// Sizes of the record's fixed banks.
inline constexpr std::size_t kAdvanceBankSize = 2;
inline constexpr std::size_t kKeysBankSize = 72;
inline constexpr std::size_t kBassBankSize = 72;
// The spoken counting sounds 7000-7025: beats 1-12, the syllables, then beats 13-20.
inline constexpr std::size_t kStaticVoiceCountBankSize = 26;
inline constexpr std::size_t kKonnakolBankSize = 70;
inline constexpr std::size_t kCountNumberBankSize = 20;
inline constexpr std::size_t kPartialVoiceBankSize = 3;
inline constexpr std::size_t kAndAVoiceBankSize = 2;
inline constexpr std::size_t kTripletVoiceBankSize = 2;
inline constexpr std::size_t kCueVoiceBankSize = 2;

// Stickings from these on play entries of a fixed bank rather than a role.
inline constexpr std::int64_t kBassStickBase = 1000;
inline constexpr std::int64_t kKeysStickBase = 2000;
inline constexpr std::int64_t kStaticVoiceStickBase = 7000;
inline constexpr std::int64_t kKonnakolStickBase = 9000;

// The rest group's choke-cutting silent stroke plays this konnakol entry.
inline constexpr std::size_t kRestCutKonnakolEntry = 54;

// Lead levels for grace notes, in frames.
inline constexpr std::int64_t kGraceLevel1Frames = 1000;
inline constexpr std::int64_t kGraceLevel2Frames = 5000;
inline constexpr std::int64_t kGraceLevel3Frames = 7500;
inline constexpr std::int64_t kGraceLevel4Frames = 10000;

// Spacing of the strokes of a buzz roll, in frames.
inline constexpr std::int64_t kBuzzRollSpacing = 2000;

// End-of-cycle events fire at most this many frames before the end of a pattern.
inline constexpr std::int64_t kMaxNotifyFramesBeforeEnd = 20000;

// Short bass and keys notes are cut here when the short-sounds setting is on.
inline constexpr std::int64_t kShortSoundFrames = 8000;

}  // namespace tickora::engine
