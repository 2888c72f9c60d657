// Adding, deleting and changing markers, the selected bar and loop, moving
// between bars and sections, and zooming the time line. After every change of
// the bars the numbering runs again (TranscribeModelBars.cpp).
//
// Refused actions (a marker too close to another, nothing to go to, an empty
// zoom range, deleting the empty marker) play the error haptic and say nothing.
#include <algorithm>

#include "engine/Haptics.h"
#include "platform/DevLog.h"
#include "transcribe/screen/TranscribeModel.h"

namespace tickora {

namespace {

// Both haptics are fire-and-forget: every refusal in this file plays errorHaptic and then returns
// without setting any message.
void errorHaptic() { engine::Haptics::shared().errorNotification(); }
void softHaptic() { engine::Haptics::shared().softImpact(); }

// A marker whose isEmptyMarker flag is unset counts as a real marker.
bool isEmpty(const Marker& marker) { return marker.isEmptyMarker.value_or(false); }

template <class List>
void insertInPlace(List& list, Marker marker) {
    auto at = std::find_if(list.begin(), list.end(), [&](const Marker& m) { return m.location > marker.location; });
    list.insert(at, std::move(marker));
}

// The window is inclusive on both sides: a marker exactly kMinimumMarkerSpacing away still counts
// as crowding x.
bool crowded(const std::vector<Marker>& list, double x) {
    return std::any_of(list.begin(), list.end(), [&](const Marker& m) {
        return m.location >= x - TranscribeModel::kMinimumMarkerSpacing && m.location <= x + TranscribeModel::kMinimumMarkerSpacing;
    });
}

}  // namespace

// Returns a number only for a bar that was added. With isSection true it is the section number,
// otherwise the bar's number within its section (0 when unset). A refused bar, any flag and any
// loop return nullopt.
std::optional<std::int64_t> TranscribeModel::addMarker(Marker::MarkerType type, bool isSection,
                                                       std::optional<double> location,
                                                       std::optional<std::string> label,
                                                       std::optional<std::string> detailText,
                                                       std::optional<std::string> sectionName,
                                                       std::optional<std::string> sectionText) {
    // The position comes from the explicit location, else the player's current position, else 0.0
    // when there is no player.
    const double x = location ? *location : (songPlayer_ ? songPlayer_->currentPosition() : 0.0);
    Marker marker;
    marker.type = type;
    marker.location = x;
    marker.timeSig = currentSong_.timeSig.value_or(notation::TimeSignature());
    // The first bar of an empty list always opens a section. The returned number still follows the
    // isSection argument, not this forced flag.
    marker.isSection = isSection || bars.get().empty();
    marker.label = std::move(label);
    marker.detailText = std::move(detailText);
    marker.sectionName = std::move(sectionName);
    marker.sectionText = std::move(sectionText);
    switch (type) {
        case Marker::MarkerType::bar: {
            // Bars are checked only against bars, and flags only against flags. A flag may
            // therefore sit on a bar line.
            if (crowded(bars.get(), x)) {
                errorHaptic();
                return std::nullopt;
            }
            softHaptic();
            auto list = bars.get();
            // The id is read before the marker is moved into the list. After renumbering,
            // barMatching finds the numbered copy, which is the one selected and reported.
            const auto id = marker.id;
            insertInPlace(list, std::move(marker));
            bars = std::move(list);
            updateSectionMarkers();
            updateBarNumbering();
            const Marker numbered = barMatching(id);
            selectBar(numbered);
            return isSection ? numbered.sectionNumber : numbered.sectionBarNumber.value_or(0);
        }
        case Marker::MarkerType::flag: {
            if (crowded(flagMarkers.get(), x)) {
                errorHaptic();
                return std::nullopt;
            }
            softHaptic();
            // The flag takes its section number and name from the section containing it. This
            // overwrites any sectionName passed in. Its fraction through the bar is also set
            // before insertion.
            setSectionInfo(marker);
            setFlagLocation(marker);
            auto list = flagMarkers.get();
            insertInPlace(list, std::move(marker));
            flagMarkers = std::move(list);
            return std::nullopt;
        }
        // Loops have no spacing check. While playing, the marker goes at x. When paused, a start
        // goes on the selected bar. An end goes kEdgeMargin before the next bar's line, or before
        // 1.0 when no bar is selected or none follows.
        case Marker::MarkerType::loop: {
            softHaptic();
            if (isPlaying.get()) {
                addLoopMarker(x, isSection);
            } else if (isSection) {
                addLoopMarker(selectedBarMarker.get().location, true);
            } else {
                const Marker& selected = selectedBarMarker.get();
                addLoopMarker(nextBarLocation(isEmpty(selected) ? std::nullopt : std::optional<Marker>(selected)) -
                                  static_cast<double>(kEdgeMargin),
                              false);
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void TranscribeModel::addLoopMarker(double location, bool isStart) {
    auto list = loopMarkers.get();
    // A loop marker at exactly the same location is dropped silently. The caller has already
    // played the soft haptic.
    if (std::any_of(list.begin(), list.end(), [&](const Marker& m) { return m.location == location; })) return;
    Marker marker;
    marker.type = Marker::MarkerType::loop;
    marker.location = location;
    marker.isSection = isStart;
    setSectionInfo(marker);
    insertInPlace(list, std::move(marker));
    loopMarkers = std::move(list);
    // Ends are recomputed before the loop's end point, because updateLoopEnd reads the new marker
    // list.
    updateLoopMarkerEnds();
    updateLoopEnd();
}

// Outside any section the marker gets section 0 and the name "Section"; a section without a name
// also gives "Section".
void TranscribeModel::setSectionInfo(Marker& marker) const {
    auto section = sectionContaining(marker.location);
    marker.sectionNumber = section ? section->sectionNumber : 0;
    marker.sectionName = section && section->sectionName ? *section->sectionName : std::string("Section");
}

void TranscribeModel::setFlagLocation(Marker& flag) const {
    const auto& list = bars.get();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->location > flag.location + kEdgeMargin) continue;
        if (!it->endLocation) return;
        const double end = *it->endLocation;
        if (end > it->location && flag.location >= it->location && flag.location <= end) {
            flag.flagLocation = static_cast<double>(static_cast<float>((flag.location - it->location) / (end - it->location)));
        } else {
            flag.flagLocation = 0.0;
        }
        return;
    }
}

// The empty marker is never deleted. Selection is cleared first so nothing points at the removed
// id.
void TranscribeModel::deleteMarker(const Marker& marker) {
    if (isEmpty(marker)) {
        errorHaptic();
        return;
    }
    clearSelection(marker.id);
    auto removeFrom = [&](Published<std::vector<Marker>>& published) {
        auto list = published.get();
        auto it = std::find_if(list.begin(), list.end(), [&](const Marker& m) { return m.id == marker.id; });
        if (it == list.end()) return false;
        list.erase(it);
        published = std::move(list);
        return true;
    };
    // Searches bars, then loops, then flags, stopping at the first list that held the id. The
    // follow-up work is chosen by marker.type, not by the list it came from.
    if (!removeFrom(bars) && !removeFrom(loopMarkers)) removeFrom(flagMarkers);
    if (marker.type == Marker::MarkerType::bar) {
        if (marker.isSection) updateSectionMarkers();
        updateBarNumbering();
    } else if (marker.type == Marker::MarkerType::loop) {
        updateLoopMarkerEnds();
    }
    // Seeking to the current position picks the selected bar and loop again from what remains.
    seekToLocation(songPlayer_ ? songPlayer_->currentPosition() : 0.0f);
}

// Lists are emptied before the selections are cleared. Each clearSelection resets every selection
// that carries that id.
void TranscribeModel::deleteAllMarkers() {
    loopMarkers = {};
    flagMarkers = {};
    bars = {};
    clearSelection(selectedBarMarker.get().id);
    clearSelection(selectedLoopMarker.get().id);
}

// An unknown bar is returned as given. Turning a section on always names it "Section", replacing
// any earlier name. The result is reread after renumbering; its index holds because order is
// unchanged.
Marker TranscribeModel::toggleSection(const Marker& marker) {
    softHaptic();
    auto i = indexOfBar(marker.id);
    if (!i) return marker;
    auto list = bars.get();
    list[*i].isSection = !list[*i].isSection;
    if (list[*i].isSection) list[*i].sectionName = "Section";
    bars = std::move(list);
    updateBarNumbering();
    updateSectionMarkers();
    return bars.get()[*i];
}

// With wholeSection, every bar sharing the passed marker's sectionNumber changes. Otherwise only
// the bar itself changes.
void TranscribeModel::setTimeSignature(notation::TimeSignature timeSig, const Marker& marker, bool wholeSection) {
    if (marker.type != Marker::MarkerType::bar) return;
    auto i = indexOfBar(marker.id);
    if (!i) return;
    auto list = bars.get();
    const auto indices = wholeSection ? indicesOfBars(marker.sectionNumber) : std::vector<std::size_t>{*i};
    for (auto k : indices) list[k].timeSig = timeSig;
    bars = std::move(list);
    updateBarNumbering();
    // Each list is published again as it stands. (Splitting a joined list by
    // type would drop a marker that carries no type; each stays in its list.)
    bars = std::vector<Marker>(bars.get());
    loopMarkers = std::vector<Marker>(loopMarkers.get());
    flagMarkers = std::vector<Marker>(flagMarkers.get());
}

// Lists are searched in the order bars, loops, flags. Only the list holding the id is changed and
// published. An unknown id does nothing, and the list is not re-sorted even if the change moves a
// location.
void TranscribeModel::modifyMarker(const notation::UUID& id, const std::function<void(Marker&)>& change) {
    for (auto* published : {&bars, &loopMarkers, &flagMarkers}) {
        auto list = published->get();
        auto it = std::find_if(list.begin(), list.end(), [&](const Marker& m) { return m.id == id; });
        if (it == list.end()) continue;
        change(*it);
        *published = std::move(list);
        return;
    }
}

// Same search order as modifyMarker. The whole marker is copied over the match, including its id
// and location. Only bar and flag updates are logged, with their index.
void TranscribeModel::replaceMarker(const notation::UUID& id, const Marker& marker) {
    struct Kind {
        Published<std::vector<Marker>>* list;
        const char* logLine;
    };
    for (const Kind& kind : {Kind{&bars, "Updating bar at %zu"}, Kind{&loopMarkers, nullptr},
                             Kind{&flagMarkers, "Updating flag at %zu"}}) {
        auto list = kind.list->get();
        auto it = std::find_if(list.begin(), list.end(), [&](const Marker& m) { return m.id == id; });
        if (it == list.end()) continue;
        if (kind.logLine) devlog(kind.logLine, static_cast<std::size_t>(it - list.begin()));
        *it = marker;
        *kind.list = std::move(list);
        return;
    }
}

// Both the marker and its section's first bar must still be in the bar list. In section mode the
// section's first bar is edited instead of the tapped one.
void TranscribeModel::openMarkerEditor(const std::optional<Marker>& marker, bool sectionMode) {
    if (!marker || !indexOfBar(marker->id)) return;
    auto start = sectionStart(barMatching(marker->id));
    if (!start || !indexOfBar(start->id)) return;
    const notation::UUID editedId = sectionMode ? start->id : marker->id;
    // The triangle of the nudge ruler marks where the user started from, also
    // when the section's first bar is the one edited.
    const double from = marker->location;
    modifyMarker(editedId, [from](Marker& m) { m.locationBeforeNudge = from; });
    // Reread so the tap, the preview and the editor all get the copy carrying locationBeforeNudge.
    // The preview is prepared before the editor loads, and the sheet is shown last.
    const Marker edited = barMatching(editedId);
    menuOpen = false;
    tapMarker(edited, true, true);
    prepareEditPreview(edited, sectionMode);
    markerEditViewModel().loadMarker(edited, sectionMode);
    isShowingEditMarkerSheet = true;
}

// Works on bars, loops or flags alike, through modifyMarker.
void TranscribeModel::setEndLocation(const notation::UUID& id, double value) {
    modifyMarker(id, [value](Marker& m) { m.endLocation = value; });
}

// An index past the end is ignored; the list is not re-sorted.
void TranscribeModel::replaceBar(std::size_t index, const Marker& marker) {
    auto list = bars.get();
    if (index >= list.size()) return;
    list[index] = marker;
    bars = std::move(list);
}

// Each loop start ends at the first end marker at or after it, in list order, or at the song's
// duration if none. Starts at 2.0 and 4.0 with one end at 8.0 both get 8.0. A start at 10.0 with
// no later end gets the duration.
void TranscribeModel::updateLoopMarkerEnds() {
    auto list = loopMarkers.get();
    for (auto& start : list) {
        if (!start.isSection) continue;
        auto end = std::find_if(list.begin(), list.end(),
                                [&](const Marker& m) { return !m.isSection && m.location >= start.location; });
        start.endLocation = end != list.end() ? end->location : static_cast<double>(songDuration());
    }
    loopMarkers = std::move(list);
}

// A miss is logged and returns nullopt. Several navigation helpers build on this.
std::optional<std::size_t> TranscribeModel::indexOfBar(const notation::UUID& id) const {
    const auto& list = bars.get();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id) return i;
    }
    devlog("Bar doesn't exist");
    return std::nullopt;
}

// A miss returns Marker::emptyMarker(), so callers must check isEmptyMarker rather than an
// optional.
Marker TranscribeModel::barMatching(const notation::UUID& id) const {
    for (const auto& bar : bars.get()) {
        if (bar.id == id) return bar;
    }
    return Marker::emptyMarker();
}

std::optional<Marker> TranscribeModel::lastBarOfSection(std::int64_t sectionNumber) const {
    const auto& list = bars.get();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->sectionNumber == sectionNumber) return *it;
    }
    return std::nullopt;
}

std::vector<std::size_t> TranscribeModel::indicesOfBars(std::int64_t sectionNumber) const {
    std::vector<std::size_t> indices;
    const auto& list = bars.get();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].sectionNumber == sectionNumber) indices.push_back(i);
    }
    return indices;
}

// A marker flagged as a section is returned as passed, without rereading the list. Otherwise it
// walks back from the bar before. If no earlier section start exists, it falls back to the first
// bar.
std::optional<Marker> TranscribeModel::sectionStart(const Marker& marker) const {
    if (marker.isSection) return marker;
    auto i = indexOfBar(marker.id);
    if (!i) return std::nullopt;
    const auto& list = bars.get();
    for (std::size_t k = *i; k-- > 0;) {
        if (list[k].isSection) return list[k];
    }
    return list.front();
}

std::optional<Marker> TranscribeModel::barAfter(const Marker& marker) const {
    auto i = indexOfBar(marker.id);
    if (!i || *i + 1 >= bars.get().size()) return std::nullopt;
    return bars.get()[*i + 1];
}

std::optional<Marker> TranscribeModel::barBefore(const Marker& marker) const {
    auto i = indexOfBar(marker.id);
    if (!i || *i == 0) return std::nullopt;
    return bars.get()[*i - 1];
}

// Has no result when the current section starts at the first bar. With sections at bars 0, 4 and 8
// and the marker at bar 6, the start is bar 4. Bar 3 comes before it, so the answer is bar 0.
std::optional<Marker> TranscribeModel::previousSectionStart(const Marker& marker) const {
    auto s = sectionStart(marker);
    if (!s || bars.get().empty() || bars.get().front().id == s->id) return std::nullopt;
    auto before = barBefore(*s);
    return before ? sectionStart(*before) : std::nullopt;
}

std::optional<Marker> TranscribeModel::nextSectionStart(const Marker& marker) const {
    auto i = indexOfBar(marker.id);
    if (!i) return std::nullopt;
    auto j = nextSectionIndex(*i);
    return j ? std::optional<Marker>(bars.get()[*j]) : std::nullopt;
}

// Falls back to 1.0 when there is no marker or no following bar.
double TranscribeModel::nextBarLocation(const std::optional<Marker>& marker) const {
    if (!marker) return 1.0;
    auto after = barAfter(*marker);
    return after ? after->location : 1.0;
}

// Only when both zoom ends have been set.
std::optional<std::pair<double, double>> TranscribeModel::zoomRange() const {
    if (!currentSong_.zoomStartLocation || !currentSong_.zoomEndLocation) return std::nullopt;
    return std::pair<double, double>(*currentSong_.zoomStartLocation, *currentSong_.zoomEndLocation);
}

// The lists are appended one after another, bars then loops then flags, not merged by location.
std::vector<Marker> TranscribeModel::allMarkers() const {
    std::vector<Marker> all = bars.get();
    all.insert(all.end(), loopMarkers.get().begin(), loopMarkers.get().end());
    all.insert(all.end(), flagMarkers.get().begin(), flagMarkers.get().end());
    return all;
}

// Ignored while a menu or the editor sheet is open, unless the caller overrides. Non-bars are
// ignored, and so is a bar equal to the current selection. Auto-scroll follows only while playing
// or dragging.
void TranscribeModel::selectBar(const Marker& bar, bool evenWhileEditing, bool evenWhileMenuOpen) {
    if (menuOpen.get() && !evenWhileMenuOpen) return;
    if (bar.type != Marker::MarkerType::bar) return;
    if (isShowingEditMarkerSheet.get() && !evenWhileEditing) return;
    if (bar == selectedBarMarker.get()) return;
    selectedBarMarker = bar;
    if (isPlaying.get() || isDraggingPositionSlider) scrollToSelectedBar();
}

// Published only when the id changes, so repeated calls do not retrigger scrolling.
void TranscribeModel::scrollToSelectedBar() {
    if (autoScrollMarker.get().id != selectedBarMarker.get().id) autoScrollMarker = selectedBarMarker.get();
}

void TranscribeModel::clearSelection(const notation::UUID& id) {
    if (selectedBarMarker.get().id == id) selectedBarMarker = Marker::emptyMarker();
    if (autoScrollMarker.get().id == id) autoScrollMarker = Marker::emptyMarker();
    if (selectedLoopMarker.get().id == id) selectedLoopMarker = Marker::emptyMarker();
}

// Picks the last loop marker at or before location + kEdgeMargin. Only a loop start becomes the
// selection; an end marker or none clears it.
void TranscribeModel::updateLoopSelection(float location) {
    if (!loopParams.get().loopingEnabled) return;
    const auto& list = loopMarkers.get();
    const Marker* found = nullptr;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->location <= static_cast<double>(location) + kEdgeMargin) {
            found = &*it;
            break;
        }
    }
    if (!found || !found->isSection) {
        clearSelection(selectedLoopMarker.get().id);
    } else if (!(*found == selectedLoopMarker.get())) {
        selectedLoopMarker = *found;
    }
}

// Any marker type moves the playhead, but only a bar is selected. A bar outside the zoomed range
// re-zooms for the section and bar zoom types. The loop zoom type stays where it is.
void TranscribeModel::tapMarker(const Marker& marker, bool evenWhileEditing, bool scroll) {
    seekToLocation(static_cast<float>(marker.location));
    if (marker.type != Marker::MarkerType::bar) return;
    softHaptic();
    selectBar(marker, evenWhileEditing, false);
    if (auto range = zoomRange(); range && zoomType != ZoomType::none &&
                                  (marker.location < range->first || marker.location > range->second)) {
        if (zoomType == ZoomType::section) zoomToMarkerSection(marker);
        if (zoomType == ZoomType::bar) zoomToBar(marker);
    }
    if (scroll) scrollToSelectedBar();
}

void TranscribeModel::goToFirstBar() {
    if (bars.get().empty()) return;
    menuOpen = false;
    tapMarker(bars.get().front(), false, true);
}

void TranscribeModel::selectPreviousBar(const Marker& marker) {
    const float p = songPlayer_ ? songPlayer_->currentPosition() : 0.0f;
    if (p > static_cast<float>(marker.location + 1.0)) {
        menuOpen = false;
        tapMarker(marker, false, true);
        return;
    }
    auto target = barBefore(marker);
    if (!target) return errorHaptic();
    menuOpen = false;
    tapMarker(*target, false, true);
}

void TranscribeModel::selectNextBar(const Marker& marker) {
    // With nothing selected, next means the first bar.
    if (isEmpty(marker) && !bars.get().empty()) return goToFirstBar();
    auto target = barAfter(marker);
    if (!target) return errorHaptic();
    menuOpen = false;
    tapMarker(*target, false, true);
}

// Like selectPreviousBar, but with no earlier section it goes to the first bar instead of
// refusing.
void TranscribeModel::selectPreviousSection(const Marker& marker) {
    const float p = songPlayer_ ? songPlayer_->currentPosition() : 0.0f;
    auto start = sectionStart(marker);
    if (start && p > static_cast<float>(start->location + 1.0)) {
        menuOpen = false;
        tapMarker(*start, false, true);
        return;
    }
    auto target = previousSectionStart(marker);
    if (!target) return goToFirstBar();
    menuOpen = false;
    tapMarker(*target, false, true);
}

void TranscribeModel::selectNextSection(const Marker& marker) {
    if (isEmpty(marker) && !bars.get().empty()) return goToFirstBar();
    auto i = indexOfBar(marker.id);
    auto j = i ? nextSectionIndex(*i) : std::nullopt;
    if (!j) return errorHaptic();
    menuOpen = false;
    tapMarker(bars.get()[*j], false, true);
}

// Refuses an empty or reversed range, and a NaN end through the negated comparison.
void TranscribeModel::zoomToRange(float start, float end) {
    if (!(start < end)) return errorHaptic();
    currentSong_.zoomStartLocation = start;
    currentSong_.zoomEndLocation = end;
    currentSong_.isZoomed = true;
    updateSliderRange();
}

// When zooming off, the seek reselects the bar for the current position before the full or trimmed
// range returns.
void TranscribeModel::toggleSongZoom() {
    currentSong_.isZoomed = !currentSong_.isZoomed.value_or(false);
    if (*currentSong_.isZoomed) {
        updateSliderRange();
        return;
    }
    seekToLocation(songPlayer_ ? songPlayer_->currentPosition() : 0.0f);
    zoomType = ZoomType::none;
    updateSliderRange();
}

// Markers that are neither bars nor loops leave the zoom unchanged.
void TranscribeModel::zoomToSection(const Marker& marker) {
    if (marker.type == Marker::MarkerType::bar) {
        zoomToMarkerSection(marker);
        zoomType = ZoomType::section;
    } else if (marker.type == Marker::MarkerType::loop) {
        zoomType = ZoomType::loop;
        zoomToLoop(marker);
    }
}

// The end falls back to the song's duration when the last bar has no end. It is pulled back by
// kEdgeMargin from the section's end.
void TranscribeModel::zoomToMarkerSection(const Marker& marker) {
    auto start = sectionStart(marker);
    if (!start) return;
    auto last = lastBarOfSection(marker.sectionNumber);
    const double end = last && last->endLocation ? *last->endLocation : songDuration();
    zoomToRange(static_cast<float>(start->location), static_cast<float>(end - kEdgeMargin));
}

void TranscribeModel::zoomToBar(const Marker& marker) {
    if (marker.type != Marker::MarkerType::bar) return;
    zoomType = ZoomType::bar;
    const double end = marker.endLocation ? *marker.endLocation : songDuration();
    zoomToRange(static_cast<float>(marker.location), static_cast<float>(end - kEdgeMargin));
}

// A loop start zooms to its own end, pulled back by kEdgeMargin. An end marker zooms from the last
// start before it, or 0.0, up to the end marker itself without that margin.
void TranscribeModel::zoomToLoop(const Marker& marker) {
    if (marker.isSection) {
        const double end = marker.endLocation ? *marker.endLocation : songDuration();
        zoomToRange(static_cast<float>(marker.location), static_cast<float>(end - kEdgeMargin));
        return;
    }
    double start = 0.0;
    const auto& list = loopMarkers.get();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->isSection && it->location < marker.location) {
            start = it->location;
            break;
        }
    }
    zoomToRange(static_cast<float>(start), static_cast<float>(marker.location));
}

}  // namespace tickora
