// The marker editor's model: the bar (or the section starting at it) that the
// marker edit sheet shows, its neighbours and the bars of its section. Edits go
// to a working copy, `marker`; saveMarker writes the copy back through the
// transcribe model, which recomputes every marker's worked-out fields. Every move
// to another bar or section saves first and then asks the transcribe model to
// reopen the editor there, which calls loadMarker: what the sheet shows is
// always freshly numbered by the transcribe model, never by the editor.
//
// The transcribe model creates one editor on first use and keeps it; the editor
// holds it weakly (MarkerManager). With the transcribe model gone, the
// operations that would reach it do nothing. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/manage/UserLabelsModel.h"
#include "notation/TimeSignature.h"
#include "platform/Observable.h"
#include "songs/model/Marker.h"
#include "transcribe/screen/MarkerManager.h"

namespace tickora {

class MarkerEditViewModel : public ObservableObject {
  public:
    using NudgeHandler = std::function<double(double location, double change)>;

    explicit MarkerEditViewModel(std::weak_ptr<MarkerManager> manager);

    Published<Marker> marker{this, Marker::emptyMarker()};
    Published<bool> editingSectionDetails{this, false};
    Published<std::optional<Marker>> barThatWasBeingEdited{this, std::nullopt};
    Published<bool> isPlaying{this, true};
    Published<std::int64_t> tempCustomBarNumber{this, 0};
    Published<bool> useCustomBarNumber{this, true};
    Published<std::optional<Marker>> prevBar{this, std::nullopt};
    Published<std::optional<Marker>> nextBar{this, std::nullopt};
    Published<std::optional<Marker>> prevSection{this, std::nullopt};
    Published<std::optional<Marker>> nextSection{this, std::nullopt};

    std::optional<notation::TimeSignature> initialTimeSig;
    // Forwards to the transcribe model while it exists (held weakly: the
    // editor lives inside that model).
    NudgeHandler nudge;
    std::vector<Marker> barsInSection;

    // The transcribe model, while it exists.
    std::shared_ptr<MarkerManager> markerManager() const { return manager_.lock(); }

    void loadMarker(const Marker& m, bool sectionMode);
    void saveMarker();
    void editSection();
    // "Bar n" of the bar the section was opened from; "" when it has no section
    // bar number; none when the section was not opened from a bar.
    std::optional<std::string> backToBarLabel() const;
    void toggleSection();
    void openBar(const std::optional<Marker>& target);
    void openSection(const std::optional<Marker>& target);
    void jumpToSection(const Marker& section, bool fromBarMode);
    void applySectionLabel(const SectionLabel& label);
    void customBarNumberSwitchChanged(bool isOn);
    void customBarNumberPicked(std::int64_t number);
    void distributeSectionBars();

    // The manager's bars at the given positions, in the order given.
    static std::vector<Marker> barsForIndexes(const std::vector<std::size_t>& indexes,
                                              const MarkerManager& manager);

    // The sheet's bar-mode title: "Verse (2): Bar 3"; ": " with neither part.
    static std::string barTitle(const Marker& marker);

  private:
    // Opens the target on the manager (bar mode or section mode).
    void open(const std::optional<Marker>& target, bool sectionMode);
    void modifyMarker(const std::function<void(Marker&)>& change);

    std::weak_ptr<MarkerManager> manager_;
};

}  // namespace tickora
