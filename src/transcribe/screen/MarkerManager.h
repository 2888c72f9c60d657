// What the marker editor asks of the transcribe model: the bars around the one
// being edited, writing the edited copy back, renumbering, and reopening the
// editor on another bar or section. The transcribe model is the only adopter;
// the editor holds it weakly, so a sheet left open never keeps a closed song
// alive. Tests put in a fake that records the calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "notation/TimeSignature.h"
#include "notation/UUID.h"
#include "songs/model/Marker.h"

namespace tickora {

class MarkerManager {
  public:
    virtual ~MarkerManager() = default;

    // Playing state and lists as they stand.
    virtual bool markerManagerIsPlaying() const = 0;
    virtual const std::vector<Marker>& markerManagerBars() const = 0;
    virtual Marker markerManagerSelectedBar() const = 0;

    // Navigation: selects the bar (or its section's first bar), loads it into
    // the editor and shows the sheet. Nothing for an absent or unknown marker.
    virtual void openMarkerEditor(const std::optional<Marker>& marker, bool sectionMode) = 0;
    virtual void selectBar(const Marker& bar, bool evenWhileEditing, bool evenWhileMenuOpen) = 0;

    // Updating.
    virtual void replaceMarker(const notation::UUID& id, const Marker& marker) = 0;
    virtual void updateSectionMarkers() = 0;
    virtual void updateBarNumbering() = 0;
    virtual void setTimeSignature(notation::TimeSignature timeSig, const Marker& marker,
                                  bool wholeSection) = 0;
    virtual std::string distributeBarsEvenly(const std::optional<Marker>& sectionStart) = 0;

    // Look-ups.
    virtual Marker barWithId(const notation::UUID& id) const = 0;
    virtual std::optional<Marker> barBefore(const Marker& marker) const = 0;
    virtual std::optional<Marker> barAfter(const Marker& marker) const = 0;
    virtual std::optional<Marker> previousSectionStart(const Marker& marker) const = 0;
    virtual std::optional<Marker> nextSectionStart(const Marker& marker) const = 0;
    virtual std::vector<std::size_t> barIndexesInSection(std::int64_t sectionNumber) const = 0;

    // Nudging: moves the player to the new location (clamped to the song) and
    // answers it.
    virtual double nudgeLocation(double location, double change) = 0;
};

}  // namespace tickora
