// The note step: finds the frames at which a note of the line begins, resolves
// which sound each hand plays, how loud, when, and with which ornaments, and
// starts the voices.
#include <algorithm>
#include <cmath>

#include "engine/PlaybackCallback.h"
#include "engine/Voices.h"

namespace tickora::engine {

namespace {

// An accent word with any of these three bits set marks the note accented; 0x800 also marks it
// medium (step 5), so it sounds between the unaccented factor and full level.
constexpr std::int64_t kAccentBits = 0x1 | 0x800 | 0x1000;
constexpr std::int64_t kMediumAccentBit = 0x800;
constexpr std::int64_t kTieBit = 0x10;

// Where a sticking or accent list is read for a counter; -1 when the hand is
// silent (reset type 3 past the end of a list shorter than the pattern).
std::int64_t listPosition(std::int32_t resetType, std::int64_t counter, std::size_t size,
                          std::int64_t notesInPattern) {
    // Reset type 3 reads the list by the note's place in the pattern. If engineMod(13, 8) gives 5,
    // a 5-entry list yields -1, so that hand rests for the pattern's last notes. Every other type
    // wraps the counter on the list's own length, so a short list repeats through the pattern.
    if (resetType == 3) {
        const std::int64_t pos = engineMod(counter, notesInPattern);
        return pos >= 0 && std::size_t(pos) < size ? pos : -1;
    }
    return engineMod(counter, std::int64_t(size));
}

// The bits are tested in a fixed order, so a word holding both 0x2 and 0x8 gives roll 1. 0 is no
// roll; 1 to 3 pick the roll density in step 7, and 4 is the buzz roll spaced by kBuzzRollSpacing.
std::int32_t rollTypeOf(std::int64_t w) {
    if (w & 0x2) return 1;
    if (w & 0x4) return 2;
    if (w & 0x8) return 3;
    if (w & 0x200) return 4;
    return 0;
}

// As for rolls, the first bit found wins; the result selects the figure in triggerGrace, and 0
// plays no grace strokes.
std::int32_t graceTypeOf(std::int64_t w) {
    if (w & 0x80) return 1;
    if (w & 0x100) return 2;
    if (w & 0x400) return 3;
    if (w & 0x2000) return 4;
    return 0;
}

// A sample with its length; a null sample gives 0 frames and reaches triggerVoice as null data.
struct Sound {
    const SampleBuffer* sample = nullptr;
    std::int64_t frames = 0;
};

Sound soundOf(const SampleBuffer* sample) {
    return {sample, sample ? sample->frames() : 0};
}

// Unpacks Sound for triggerVoice. Strokes whose places have no sub-frame part leave `fractions` at
// its default.
void trigger(EngineState& st, const Sound& sound, std::int64_t volume, std::int64_t delay, std::int64_t pan,
             std::int64_t choke, std::int64_t repeats, std::int64_t spacing, bool noLatency,
             std::int64_t repeatVolume, const StrokeFractions& fractions = {}) {
    triggerVoice(st, sound.sample ? sound.sample->data : nullptr, sound.frames, volume, delay, pan, choke,
                 repeats, spacing, noLatency, repeatVolume, fractions);
}

// Grace figure before a note: strokes triggered without the lead, so they sound
// before the note that carries it.
void triggerGrace(EngineState& st, std::size_t h, std::int32_t graceType, const Sound& sound, std::int64_t gv,
                  std::int64_t pan, std::int64_t choke) {
    // Each figure starts at the lead minus its level, clamped at 0, so a level longer than the
    // lead starts at once instead of before the note. With lead 480 and l2 200, type 2 starts at
    // 280 with one repeat spaced l2 / 2 = 100 frames.
    const std::int64_t lead = st.graceDelayFrames[h];
    const std::int64_t l2 = st.graceDelayLevel2Frames[h];
    const std::int64_t l3 = st.graceDelayLevel3Frames[h];
    const std::int64_t l4 = st.graceDelayLevel4Frames[h];
    switch (graceType) {
        case 1:
            trigger(st, sound, gv, std::max<std::int64_t>(0, lead - st.graceDelayLevel1Frames[h]), pan, choke,
                    0, 0, true, gv);
            break;
        case 2:
            trigger(st, sound, gv, std::max<std::int64_t>(0, lead - l2), pan, choke, 1, l2 / 2, true, gv);
            break;
        // Type 4 adds a figure at delay 0 with two repeats at l4 / 4, then falls through so type
        // 3's figure plays as well.
        case 4:
            trigger(st, sound, gv, 0, pan, choke, 2, l4 / 4, true, gv);
            [[fallthrough]];
        case 3:
            trigger(st, sound, gv, std::max<std::int64_t>(0, lead - l3), pan, choke, 2, l3 / 3, true, gv);
            break;
        default:
            break;
    }
}

}  // namespace

// Called for line t, the u-th line of the playing holder; u is also the pan value and picks choke
// groups 1 and 2 (u 0) or 3 and 4 (u 1). tickInNote counts grid hits within a note modulo the
// group's rate, so only a hit where it is 0 strikes.
void noteStep(EngineState& st, std::size_t t, std::size_t u) {
    const std::size_t h = static_cast<std::size_t>(st.currentHolder());
    const auto& offsetsOfGroups = st.groupNoteOffsets[t];
    const std::int64_t g = st.groupIndex[t];
    if (g < 0 || std::size_t(g) >= offsetsOfGroups.size()) return;
    const std::vector<std::int64_t>& grid = offsetsOfGroups[std::size_t(g)];
    const std::vector<std::int64_t>& values = st.groupNoteValues[t][std::size_t(g)];
    const std::int64_t n = static_cast<std::int64_t>(grid.size());
    // With no rate for the group, r is 1 and every grid hit begins a note.
    const std::int64_t r =
        std::size_t(g) < st.groupNoteRates[t].size() ? st.groupNoteRates[t][std::size_t(g)] : 1;
    const std::int64_t pis = st.positionInSixteenth;

    // A tie carries into the next note only when this note has no roll. Step 3 returns without it,
    // so silent positions keep the carry they found.
    auto endOfStep = [&] { st.tiedFromPrevious[t] = st.tiesToNext[t] && st.rollType[t] == 0; };

    // 1. A rest group cuts whatever still rings in the line's choke voices.
    if (pis == 0 && n == 0) {
        // A rest group acts only at a sixteenth's first frame; mid-note it only advances
        // tickInNote. Each cut is a one-frame trigger at volume 0 and adds nothing audible. It
        // goes to both of the line's choke groups, which match hands A and B in step 8.
        if (st.tickInNote[t] != 0) {
            st.tickInNote[t] = engineMod(st.tickInNote[t] + 1, r);
        } else {
            const Sound cut{st.konnakolBank.sampleAt(std::int64_t(kRestCutKonnakolEntry)), 1};
            const std::int64_t pan = std::int64_t(u);
            trigger(st, cut, 0, 0, pan, u == 0 ? 1 : 3, 0, 0, false, 0);
            trigger(st, cut, 0, 0, pan, u == 0 ? 2 : 4, 0, 0, false, 0);
            ++st.notesPlayed[t];
            st.tickInNote[t] = engineMod(st.tickInNote[t] + 1, r);
            st.currentGroupNoteCount[t] = 0;
            st.noteFlag[t] = true;
        }
        endOfStep();
        return;
    }

    // 2. Grid hit.
    const std::int64_t offsetIndex = st.noteOffsetIndex[t];
    const std::int64_t phase = st.sixteenthPhase;
    // Only the exact frame where the current grid offset lands inside the sixteenth acts; any
    // other frame, or an index out of range, changes nothing but the tie carry.
    if (n == 0 || offsetIndex < 0 || offsetIndex >= n ||
        pis != framesInto(phase, grid[std::size_t(offsetIndex)])) {
        endOfStep();
        return;
    }
    // With r greater than 1, the later hits of a note land here. They move the offset but not the
    // value index, so values advance once per note.
    if (st.tickInNote[t] != 0) {
        st.tickInNote[t] = engineMod(st.tickInNote[t] + 1, r);
        st.noteOffsetIndex[t] = engineMod(offsetIndex + 1, n);
        endOfStep();
        return;
    }
    const std::int64_t valueIndex = st.noteValueIndex[t];
    // A missing value reads as 0, a silent position.
    const std::int64_t v =
        valueIndex >= 0 && valueIndex < std::int64_t(values.size()) ? values[std::size_t(valueIndex)] : 0;
    st.noteFlag[t] = true;
    st.tickInNote[t] = engineMod(st.tickInNote[t] + 1, r);

    // 3. Silent and tied positions are counted, not struck.
    if (v < 1) {
        // Neither kind advances the sticking or accent indexes, so those lists resume on the next
        // struck note. A negative value still counts as a played note and raises tickFlag.
        st.noteOffsetIndex[t] = engineMod(offsetIndex + 1, n);
        st.noteValueIndex[t] = engineMod(valueIndex + 1, n);
        if (v < 0) {
            ++st.noteIndexInPattern[t];
            ++st.notesPlayed[t];
            st.tickFlag[t] = true;
        }
        return;
    }

    // 4. Stickings.
    const auto& listA = st.rudimentA[t];
    const auto& listB = st.rudimentB[t];
    const std::int32_t rudimentReset = st.rudimentResetType[t];
    // A hand without a list keeps stick 3, which step 8 reads as sound role 3.
    std::int64_t stickA = 3, stickB = 3;
    // A rest position (-1) gives stick 0, which matches no role or bank in step 8, so the hand is
    // silent, and `position` keeps the raw index. With reset type 4, a change to another role 1 to
    // 8 restarts that role's rotation at entry 0. Stick 0 leaves `last` as it was.
    auto readSticking = [&](const std::vector<std::int64_t>& list, Relaxed<std::int64_t>& position,
                            Relaxed<std::int64_t>& last, std::int64_t& stick) {
        if (list.empty()) return;
        const std::int64_t pos =
            listPosition(rudimentReset, st.rudimentIndex[t], list.size(), st.notesInPattern[t]);
        stick = pos >= 0 ? list[std::size_t(pos)] : 0;
        position = pos >= 0 ? pos : st.rudimentIndex[t].load();
        if (rudimentReset == 4) {
            if (stick >= 1 && stick <= 8 && stick != last) st.soundRoles[t][std::size_t(stick)].rotation = 0;
            if (stick != 0) last = stick;
        }
    };
    readSticking(listA, st.rudimentAPosition[t], st.lastStickingA[t], stickA);
    readSticking(listB, st.rudimentBPosition[t], st.lastStickingB[t], stickB);
    st.stickingA[t] = stickA;
    st.stickingB[t] = stickB;

    // 5. Accent flags.
    const auto& accentList = st.accents[t];
    bool accented = false, medium = false, ties = false;
    std::int32_t roll = 0, grace = 0;
    // An empty list or a rest position leaves every flag off. They are stored even then, so the
    // previous note's accent, tie, roll or grace never leaks into this one.
    if (!accentList.empty()) {
        const std::int64_t pos =
            listPosition(st.accentResetType[t], st.accentIndex[t], accentList.size(), st.notesInPattern[t]);
        if (pos >= 0) {
            st.accentPosition[t] = pos;
            const std::int64_t w = accentList[std::size_t(pos)];
            accented = (w & kAccentBits) != 0;
            medium = (w & kMediumAccentBit) != 0;
            ties = (w & kTieBit) != 0;
            roll = rollTypeOf(w);
            grace = graceTypeOf(w);
        }
    }
    st.isAccented[t] = accented;
    st.tiesToNext[t] = ties;
    st.rollType[t] = roll;
    st.graceType[t] = grace;

    // 6. Bookkeeping of the note.
    st.noteOffsetIndex[t] = engineMod(offsetIndex + 1, n);
    st.noteValueIndex[t] = engineMod(valueIndex + 1, n);
    ++st.noteIndexInPattern[t];
    ++st.notesPlayed[t];
    ++st.rudimentIndex[t];
    ++st.accentIndex[t];
    st.tickFlag[t] = true;
    st.currentGroupNoteCount[t] = n;
    st.currentGroupNoteRate[t] = r;

    // 7. Timing: duration, roll figure, swing and delay, all on the exact grid:
    // the note's exact place lies `fraction` grid units after its frame; the
    // delay and every roll stroke land on the floor of their own exact places.
    const SixteenthGrid sixteenth = st.sixteenthGrid(h);
    // `fraction` is the sub-frame part of the note's place. `d` is the note's length in
    // sixteenths: v 1, r 1, n 4 gives 0.25; v 4, r 1, n 1 gives 4, a long note. `w` is half of d,
    // less one for an untied long roll above type 1: with d 4 and roll 2, w is 1 and gives one
    // repeat.
    const double F = sixteenth.frames();
    const std::int64_t fraction = (phase + grid[std::size_t(offsetIndex)]) & kGridFractionMask;
    const float d = float(v) * float(r) / float(n);
    const auto dTrunc = static_cast<std::int64_t>(d);
    const bool longNote = (n == 1 && d > 3.0f) || dTrunc == 4 || dTrunc == 8 || dTrunc == 16;
    std::int64_t w = static_cast<std::int64_t>(d * 0.5f);
    if (!ties && longNote && roll > 1) w -= 1;
    std::int64_t rollRepeats = 0, rollSpacing = 0;  // spacing in grid units
    if (!accentList.empty()) {
        // v 3 is read as 2. With v 1, r 1, n 4, base is 1/32 of a sixteenth; roll 1 then gives one
        // repeat spaced 4 × base = 1/8 of a sixteenth. With v 3, roll 1 gives 2 × 3 / 2 - 1 = 2
        // repeats at length 2's spacing.
        const std::int64_t vp = v == 3 ? 2 : v;
        // vp x r / (n x 8) of a sixteenth
        const std::int64_t base = sixteenth.share(vp * r, n * 8);
        const std::int64_t unit = st.rollSpacingUnit[h];
        switch (roll) {
            case 1:
                rollRepeats = longNote ? w - 1 : 2 * v / vp - 1;
                rollSpacing = longNote ? 2 * unit : 4 * base;
                break;
            case 2:
                rollRepeats = longNote ? 2 * w - 1 : 4 * v / vp - 1;
                rollSpacing = longNote ? unit : 2 * base;
                break;
            case 3:
                rollRepeats = longNote ? 4 * w - 1 : 8 * v / vp - 1;
                rollSpacing = longNote ? unit / 2 : base;
                break;
            case 4:
                // The buzz repeats fill the note's length in frames at kBuzzRollSpacing; the
                // spacing is then turned into grid units like the other rolls.
                rollRepeats = static_cast<std::int64_t>(double(d) * F) / kBuzzRollSpacing - 1;
                rollSpacing = kBuzzRollSpacing * kGridUnitsPerFrame;
                break;
            default:
                break;
        }
    }
    // Type 1 delays even sixteenths by swingValue sixteenths. Other types delay every fourth
    // sixteenth (q 3, 7, …) by swingValue × swingKind, only when r / n, an integer quotient,
    // reaches swingKind: n 2 with r 4 passes for kind 2, while r 3 gives 1 and fails.
    const std::int64_t q = st.sixteenthCounter[t];
    const std::int64_t swingKind = st.swingType[t];
    double z = 0.0;
    if (swingKind == 1) {
        if (q % 2 == 0 && (n % 2 == 0 || n == 1) && r / n >= 1) z = double(st.swingValue[t]) * F;
    } else if ((q + 1) % 4 == 0 && (n % 2 == 0 || (n == 1 && r > 1)) && r / n >= swingKind) {
        z = double(st.swingValue[t]) * F * double(swingKind);
    }
    // `delayed` keeps the note's sub-frame fraction and adds delay and swing in grid units.
    // `delay` is its whole frames; its fraction travels in StrokeFractions.
    const std::int64_t delayed =
        fraction + gridUnits(double(st.delayValue[t]) * F * double(st.delayUnitSixteenths[h]) + z);
    const std::int64_t delay = framesInto(0, delayed);

    // 8. Each hand, A then B.
    const double ua = st.unaccentedFactor[t];
    // Accent scaling applies only with the global fader on, or when the line has accents and is
    // not flagged as having none. With ua 0.4, medium gives 0.7; otherwise f is 1.
    double f = 1.0;
    if (st.accentFaderForAllItems || (!accentList.empty() && st.lineHasNoAccents[t] == 0))
        f = accented ? (medium ? ua + (1.0 - ua) * 0.5 : 1.0) : ua;
    const bool muted = st.isRandomlyMuted[t];
    const bool tied = st.tiedFromPrevious[t];
    const double volumeScale = st.volumeScale.load();
    const bool shortSounds = st.useShortSounds[h] != 0.0f;

    for (int hand = 0; hand < 2; ++hand) {
        const std::int64_t s = hand == 0 ? stickA : stickB;
        const std::int64_t lineVolume = hand == 0 ? st.lineVolumeA[t] : st.lineVolumeB[t];
        const std::int64_t choke = (u == 0 ? 1 : 3) + hand;
        // Sticks 1 to 9 are sound roles. A negative soundIndex takes the next entry of a spoken
        // rotation. Hand B moves the rotation only when it has its own list, so its default stick
        // does not step it. Other negative indexes keep the role's own sample but still advance
        // the rotation.
        if (s >= 1 && s <= 9) {
            SoundRecord& role = st.soundRoles[t][std::size_t(s)];
            Sound sound = soundOf(st.soundRoleSamples[t][std::size_t(s)].get());
            const std::int64_t index = role.soundIndex;
            if (index < 0 && (hand == 0 || !listB.empty())) {
                const std::int64_t entry = role.rotation;
                role.rotation = engineMod(entry + 1, role.rotationSize);
                switch (index) {
                    case -1:
                        sound = soundOf(st.countNumberBank.sampleAt(entry));
                        break;
                    case -2:
                        sound = soundOf(st.partialVoiceBank.sampleAt(entry));
                        break;
                    case -3:
                        sound = soundOf(st.andAVoiceBank.sampleAt(entry));
                        break;
                    case -5:
                        sound = soundOf(st.tripletVoiceBank.sampleAt(entry));
                        break;
                    default:
                        break;
                }
            }
            // Only monophonic roles join the hand's choke group; others are triggered with choke
            // 0.
            const std::int64_t roleChoke = role.monophonic > 0 ? choke : 0;
            const std::int64_t roleVolume = role.volume;
            const auto vol =
                static_cast<std::int64_t>(double(roleVolume) * f * double(lineVolume) / volumeScale);
            // A tied note is struck again only when it rolls; zero volume and random mutes also
            // skip the grace figure.
            if (vol > 0 && !muted && (!tied || roll > 0)) {
                const auto gv = static_cast<std::int64_t>(st.graceNoteVolume[h] * float(vol));
                triggerGrace(st, h, grace, sound, gv, std::int64_t(u), roleChoke);
                // An accented roll of two or more repeats plays its repeats at the unaccented
                // level. With role and line volume 100, scale 100 and ua 0.5, the first stroke is
                // 100 and the repeats 50.
                const std::int64_t repeatVolume =
                    rollRepeats >= 2 && accented ? static_cast<std::int64_t>(ua * double(roleVolume) *
                                                                             double(lineVolume) / volumeScale)
                                                 : vol;
                trigger(st, sound, vol, delay, std::int64_t(u), roleChoke, rollRepeats,
                        framesInto(0, rollSpacing), false, repeatVolume,
                        {rollSpacing & kGridFractionMask, delayed & kGridFractionMask});
            }
            continue;
        }
        // Bank sounds: bass, keys, fixed spoken counts and konnakol. No ornaments.
        const SoundBank* bank = nullptr;
        std::int64_t entry = 0;
        bool melodic = false;
        if (s >= kBassStickBase && s < kBassStickBase + std::int64_t(kBassBankSize))
            bank = &st.bassBank, entry = s - kBassStickBase, melodic = true;
        else if (s >= kKeysStickBase && s < kKeysStickBase + std::int64_t(kKeysBankSize))
            bank = &st.keysBank, entry = s - kKeysStickBase, melodic = true;
        else if (s >= kStaticVoiceStickBase &&
                 s < kStaticVoiceStickBase + std::int64_t(kStaticVoiceCountBankSize))
            bank = &st.staticVoiceCountBank, entry = s - kStaticVoiceStickBase;
        else if (s >= kKonnakolStickBase && s < kKonnakolStickBase + std::int64_t(kKonnakolBankSize)) {
            const std::int64_t drum = st.konnakolDrum[t];
            bank = drum == 2 ? &st.konnakolDrumBank2 : drum == 1 ? &st.konnakolDrumBank1 : &st.konnakolBank;
            entry = s - kKonnakolStickBase;
        }
        if (!bank) continue;
        Sound sound = soundOf(bank->sampleAt(entry));
        // Bank sounds use a fixed volume of 100, scaled by f after truncation, then by line volume
        // like roles.
        const auto vol = static_cast<std::int64_t>(double(static_cast<std::int64_t>(100.0 * f)) *
                                                   double(lineVolume) / volumeScale);
        std::int64_t bankChoke = 0;
        // A melodic sound is cut to the note's length, d × F frames, unless it ties on; with short
        // sounds it is always cut to kShortSoundFrames and not choked. Monophonic konnakol entries
        // all share choke group 5, across hands and lines.
        if (melodic) {
            if (!ties || shortSounds)
                sound.frames = std::min(
                    sound.frames, shortSounds ? kShortSoundFrames : static_cast<std::int64_t>(double(d) * F));
            bankChoke = shortSounds ? 0 : choke;
        } else if (bank == &st.konnakolBank) {
            bankChoke = st.konnakolBank.records[std::size_t(entry)].monophonic != 0 ? 5 : 0;
        }
        // Unlike roles, bank sounds skip tied notes even when rolled, and never get grace strokes
        // or roll repeats.
        if (vol > 0 && !tied && !muted)
            trigger(st, sound, vol, delay, std::int64_t(u), bankChoke, 0, 0, false, vol);
    }

    // 9. Tie state.
    endOfStep();
}

}  // namespace tickora::engine
