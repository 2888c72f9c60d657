// Finding presets in the library without widgets: the six sorts and the base
// filter, search in both panes (accents, bound texts, inside the label
// filter), the label filter and its bar, the label screen's three modes, a
// failing fetch, requests from links, find and replace, and the transport's
// fade. A real store and the library's real model.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "LibraryFixture.h"
#include "app/shell/NavigationNotifications.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/TagsToFilterOnModel.h"
#include "main/state/MainScreenServices.h"
#include "main/state/MainViewNotifications.h"
#include "preferences/Prefs.h"
#include "store/SystemTags.h"
#include "store/Tag.h"
#include "store/TagForPlaylists.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/PrettyName.h"

namespace tickora::testing {
namespace {

// Recording port for the finding tests. It keeps styled alerts, heads-up title and description
// pairs, each filter-bar contents, label-picker requests, the preset lists sent to find and
// replace, every transport alpha, and a count of preset-table reloads.
struct FindingView : RecordingLibraryView, DetachedLibraryFindingView {
    struct Styled {
        std::string title;
        std::optional<std::string> message;
        std::vector<LibraryAlertAction> actions;
    };
    std::vector<Styled> styled;
    std::vector<std::pair<std::string, std::string>> huds;
    std::vector<std::vector<std::string>> filterBars;
    std::vector<LabelPickerRequest> pickers;
    std::vector<std::vector<std::shared_ptr<Preset>>> findReplaces;
    std::vector<double> alphas;
    int presetReloads = 0;
    void presentStyledAlert(const std::string& title, const std::optional<std::string>& message,
                            std::vector<LibraryAlertAction> actions) override {
        styled.push_back({title, message, std::move(actions)});
    }
    void showInfoHUD(const std::string& title, const std::string& description, double, double) override {
        huds.emplace_back(title, description);
    }
    void reloadPresetTableView() override { ++presetReloads; }
    void updateFilterBar(const std::vector<std::string>& items) override { filterBars.push_back(items); }
    void presentLabelPicker(const LabelPickerRequest& request) override { pickers.push_back(request); }
    void presentFindReplace(const std::vector<std::shared_ptr<Preset>>& presets) override {
        findReplaces.push_back(presets);
    }
    void setTransportControlsAlpha(double alpha) override { alphas.push_back(alpha); }
};

// Records what the label screen tells its opener.
struct LabelDelegate : TagsToFilterOnViewControllerDelegate {
    // Counts Done presses and records each unlabelled flag sent to
    // `updateTagFilterShowingItemsWithNoTags`, in order.
    int done = 0;
    std::vector<bool> updates;
    std::shared_ptr<ManagedObject> single;
    void tagsToFilterOnViewControllerDidPressDone() override { ++done; }
    void updateTagFilterShowingItemsWithNoTags(bool noTags) override { updates.push_back(noTags); }
    void tagsToFilterOnViewControllerDidSelectSingleTag(const std::shared_ptr<ManagedObject>& tag) override {
        single = tag;
    }
};

struct LabelScreenView : DetachedTagsToFilterOnView {
    struct Alert {
        std::string title, message;
        std::vector<LibraryAlertAction> actions;
        // Runs every action with that title that has a handler. It does nothing when none matches.
        void choose(const std::string& title) const {
            for (const auto& a : actions)
                if (a.title == title && a.handler) a.handler();
        }
    };
    std::vector<Alert> alerts;
    void presentAlert(const std::string& title, const std::string& message,
                      std::vector<LibraryAlertAction> actions) override {
        alerts.push_back({title, message, std::move(actions)});
    }
};

class FindingPresetsTest : public LibraryFixture {
  protected:
    // The sort preferences are saved before any test changes them through `sortWithIndex` and are
    // put back in `TearDown`.
    void SetUp() override {
        LibraryFixture::SetUp();
        TKState::resetForTesting();
        library->setView(&findingView);
        // The finding model gets the same view as its port, so its heads-up messages, filter bars
        // and pickers are recorded too.
        library->finding().setPort(&findingView);
        sortBy_ = Prefs::presetSortBy();
        ascending_ = Prefs::presetSortAscending();
    }
    void TearDown() override {
        Prefs::setPresetSortBy(sortBy_);
        Prefs::setPresetSortAscending(ascending_);
        TKState::resetForTesting();
        LibraryFixture::TearDown();
    }
    LibraryFinding& finding() { return library->finding(); }
    Tag::Ptr label(const std::string& name) { return Tag::getOrCreateTagWithName(name, *view); }
    void carry(const Preset::Ptr& p, std::initializer_list<Tag::Ptr> tags) {
        for (const auto& t : tags) p->addPresetHasTagsObject(t);
    }
    // The names the presets table lists, section by section.
    std::vector<std::string> listed() {
        std::vector<std::string> names;
        auto* list = library->tables().fetchedResultsController();
        for (const auto& s : list->sections())
            for (const auto& o : s.objects) names.push_back(std::static_pointer_cast<Preset>(o)->name());
        return names;
    }
    // Takes a copy and sorts it, so tests can compare contents while ignoring order.
    std::vector<std::string> sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    void search(const std::string& text) {
        finding().search().updateSearchResults(false, text);
    }
    // Reads the playlist search results through a dereference, so they must be set after the
    // filter call, and every item must have a preset.
    std::vector<std::string> playlistSearch(const std::string& text) {
        finding().search().filterSetlistContentForSearchText(text);
        std::vector<std::string> names;
        for (const auto& item : *library->state().setlistSearchResults) names.push_back(item->preset()->name());
        return names;
    }
    // Builds the label screen's model, attaches the recording alert port, then calls `viewDidLoad`
    // and `viewWillAppear` in the order a shown screen gets them.
    std::unique_ptr<TagsToFilterOnModel> labelScreen(bool assign, std::vector<std::shared_ptr<ManagedObject>> items,
                                                     LabelDelegate& delegate, bool playlists = false) {
        TagsToFilterOnModel::Configuration config;
        config.assignMode = assign;
        config.handlingPlaylists = playlists;
        config.itemsToAssignLabelsTo = std::move(items);
        config.delegate = &delegate;
        auto model = std::make_unique<TagsToFilterOnModel>(view, config);
        model->setPort(&labelView);
        model->viewDidLoad();
        model->viewWillAppear();
        return model;
    }
    // Section 0 holds the chosen labels and section 1 the labels still offered. Each row's name is
    // read through the "tagName" key.
    std::vector<std::string> section(const TagsToFilterOnModel& m, int s) {
        std::vector<std::string> names;
        for (int r = 0; r < m.numberOfRowsInSection(s); ++r)
            names.push_back(m.rowAt(s, r).label->stringForKey("tagName"));
        return names;
    }
    // Returns -1 when the label is not in that section.
    int rowOf(const TagsToFilterOnModel& m, int s, const std::string& name) {
        for (int r = 0; r < m.numberOfRowsInSection(s); ++r)
            if (m.rowAt(s, r).label->stringForKey("tagName") == name) return r;
        return -1;
    }

    FindingView findingView;
    LabelScreenView labelView;

  private:
    // These defaults only hold until `SetUp` reads the real preferences.
    std::int64_t sortBy_ = 0;
    bool ascending_ = true;
};

TEST_F(FindingPresetsTest, SixSortsOrderAndSectionTheLibraryPresetsOnly) {
    auto a = preset("banjo", 140, 6, 8);
    auto b = preset("Alpha", 60, 12, 8);
    auto c = preset("Cello", 100, 3, 4);
    a->setSongLengthValue(30);
    b->setSongLengthValue(90);
    c->setSongLengthValue(60);
    // Not listed: made by a playlist, a sound set, a system record.
    preset("By playlist")->setCreatedBySetlistValue(true);
    preset("Sound set")->setTypeValue(1);
    Preset::getOrCreateTrashPresetInMoc(*view);
    // The time-signature texts are cleared, so the time-signature sort must fill them in; this is
    // checked after the loop.
    for (const auto& p : {a, b, c}) p->setTimeSigString("");
    struct Case {
        std::int64_t index;
        bool ascending;
        std::vector<std::string> names;
    };
    // The expected orders follow the presets' values. Tempos are 60, 100 and 140 (Alpha, Cello,
    // banjo). Lengths are 90, 60 and 30. Time signatures are 12/8, 3/4 and 6/8, compared by
    // number.
    const std::vector<Case> cases = {
        {1, true, {"banjo", "Alpha", "Cello"}},  // created in that order
        {2, true, {"Alpha", "Cello", "banjo"}},
        {2, false, {"banjo", "Cello", "Alpha"}},
        {3, false, {"Alpha", "banjo", "Cello"}},  // A to Z whatever the direction was
        {4, true, {"Cello", "banjo", "Alpha"}},   // 3/4, 6/8, 12/8: numbers by value
        {5, false, {"Alpha", "Cello", "banjo"}},
    };
    for (const auto& k : cases) {
        Prefs::setPresetSortAscending(k.ascending);
        finding().sorts().sortWithIndex(k.index);
        std::vector<std::string> names = listed();
        // Only these three names are compared, since presets the fixture makes, such as "Default",
        // may be listed too.
        std::erase_if(names, [](const std::string& n) { return n != "banjo" && n != "Alpha" && n != "Cello"; });
        EXPECT_EQ(names, k.names) << "sort " << k.index;
        EXPECT_EQ(Prefs::presetSortBy(), k.index);
        const auto all = listed();
        for (const char* hidden : {"By playlist", "Sound set"})
            EXPECT_EQ(std::count(all.begin(), all.end(), hidden), 0) << hidden;
        // The list's sections must be keyed the way `sortAttributes` names for that sort.
        EXPECT_EQ(library->tables().fetchedResultsController()->sectionNameKeyPath(),
                  sortAttributes(static_cast<PresetSortBy>(k.index)).sectionedBy);
    }
    // Sorting by time signature first gave every preset its text.
    EXPECT_EQ(c->timeSigString(), "3/4");
    // With the debug flag the list has one unnamed section.
    app().debugSectionTitleError = true;
    // Dropping the controller makes the next fetch rebuild it with the debug flag in effect.
    library->tables().dropFetchedResultsController();
    EXPECT_EQ(library->tables().fetchedResultsController()->sections().size(), 1u);
    app().debugSectionTitleError = false;
}

TEST_F(FindingPresetsTest, SearchIgnoresAccentsInPresetsButNotInThePlaylistAndBindsItsText) {
    std::map<std::string, Preset::Ptr> made;
    for (const char* name : {"Étude", "Etude No 2", "50% Swing", "500 Swing", "Waltz"}) made[name] = preset(name);
    auto playlist = Setlist::createSetlistWithName("Gig", *view);
    for (const char* name : {"Étude", "Waltz"}) SetlistSong::createNewSetlistSongFor(playlist, made[name], -1);
    app().setCurrentlyLoadedSetlist(playlist);
    struct Case {
        const char* text;
        std::vector<std::string> presets;
        std::vector<std::string> playlist;
    };
    // The preset search matches "etude" to both spellings, but the playlist search does not. Both
    // find "Étude" from "ÉTUDE". "%" and "_" are matched as plain characters, so "50%" skips "500
    // Swing" and "_" finds nothing. Empty text lists every playlist item.
    const std::vector<Case> cases = {
        {"etude", {"Etude No 2", "Étude"}, {}},
        {"ÉTUDE", {"Etude No 2", "Étude"}, {"Étude"}},
        {"50%", {"50% Swing"}, {}},
        {"_", {}, {}},
        {"", {}, {"Étude", "Waltz"}},
    };
    for (const auto& k : cases) {
        search(k.text);
        // For empty text only the playlist side is checked.
        if (*k.text) {
            auto names = listed();
            std::erase_if(names, [](const std::string& n) { return n == "Default"; });
            EXPECT_EQ(sorted(names), sorted(k.presets)) << k.text;
        }
        EXPECT_EQ(playlistSearch(k.text), k.playlist) << k.text;
    }
    // A search stays inside the label filter.
    auto live = label("Live");
    // Only "Etude No 2" carries Live, so after filtering on Live the search for "tude" must leave
    // out "Étude".
    carry(Preset::getPresetWithPredicate(Predicate::equals("name", "Etude No 2"), *view), {live});
    LibraryScreenServices::labelFiltersPort()->setTagsToFilterOn({live});
    finding().labelFilter().updateTagFilterShowingItemsWithNoTags(false);
    search("tude");
    EXPECT_EQ(listed(), std::vector<std::string>{"Etude No 2"});
    // A change of the library's size ends the search; the list is the filter's again.
    NotificationCenter::defaultCenter().post(kNC_LibraryDimensionsChanged);
    EXPECT_FALSE(library->state().presetsSearchActive);
    EXPECT_EQ(listed(), std::vector<std::string>{"Etude No 2"});
}

TEST_F(FindingPresetsTest, StoreChangesAreIgnoredWhileSearchingAndCaughtUpByTheRefresh) {
    preset("Keep");
    auto gone = preset("Gone");
    ASSERT_TRUE(view->save());
    // Builds the list before the search, so later reload counts have a baseline to compare
    // against.
    listed();
    search("o");
    const int before = finding().search().changeReloads();
    view->deleteObject(gone);
    ASSERT_TRUE(view->save());
    // Any change handling the save queued runs here, and it must not reload while the search is
    // active.
    mainQueue->runPending();
    EXPECT_EQ(finding().search().changeReloads(), before);
    finding().search().exitSearch();
    preset("New");
    ASSERT_TRUE(view->save());
    mainQueue->runPending();
    EXPECT_GT(finding().search().changeReloads(), before);
    // The end of bulk jobs rebuilds the list.
    NotificationCenter::defaultCenter().post(kNC_refreshFetchedResultsControllers);
    mainQueue->runPending();
    const auto names = listed();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Gone"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "New"), 1);
}

TEST_F(FindingPresetsTest, TwoFailingFetchesWithinTenSecondsRepairSilentlyThenAsk) {
    // The clock is fixed at 1,000,000 seconds after 1970, so both failures fall well inside the
    // ten seconds.
    ScopedCurrentDate at(Date::fromTimeIntervalSince1970(1'000'000));
    DevLogCapture log;
    // A predicate on a key presets do not have makes every fetch fail.
    finding().sorts().setPredicate(Predicate::equals("noSuchKey", 1));
    library->tables().dropFetchedResultsController();
    library->tables().fetchedResultsController();
    // The first failure is repaired with only a log line and no alert.
    EXPECT_TRUE(log.contains(kAutoFixLog));
    EXPECT_TRUE(findingView.styled.empty());
    library->tables().dropFetchedResultsController();
    library->tables().fetchedResultsController();
    ASSERT_EQ(findingView.styled.size(), 1u);
    EXPECT_EQ(findingView.styled[0].title, kWhoopsTitle);
    // This build names no website, so the message names no support address.
    EXPECT_EQ(findingView.styled[0].message->rfind(kWhoopsMessageWithoutAddress, 0), 0u);
    EXPECT_EQ(findingView.styled[0].message->find("@"), std::string::npos);
    ASSERT_EQ(findingView.styled[0].actions.size(), 2u);
    EXPECT_EQ(findingView.styled[0].actions[0].title, kTryToFix);
    // "Cancel" sorts by creation date.
    findingView.styled[0].actions[1].handler();
    EXPECT_EQ(Prefs::presetSortBy(), 1);
}

TEST_F(FindingPresetsTest, LabelFilterListsPresetsWithEveryLabelOrUnlabelledOnes) {
    auto a = label("A"), b = label("B");
    // A system label does not count as a label for the unlabelled filter, so "System only" is
    // listed with "Bare" further on.
    auto system = Tag::getOrCreateSystemTagWithName(std::string(kTag_CountInSystemTag), *view);
    carry(preset("Both"), {a, b});
    carry(preset("Only A"), {a});
    carry(preset("System only"), {system});
    preset("Bare");
    auto filters = LibraryScreenServices::labelFiltersPort();

    filters->setTagsToFilterOn({a, b});
    finding().labelFilter().updateTagFilterShowingItemsWithNoTags(false);
    // The filter needs every chosen label, so "Only A" is left out.
    EXPECT_EQ(listed(), std::vector<std::string>{"Both"});
    EXPECT_EQ(findingView.huds.back(), std::make_pair(std::string(kFilteredResults), std::string("Label = A, B")));
    EXPECT_EQ(findingView.filterBars.back(), (std::vector<std::string>{"A", "B"}));

    finding().labelFilter().updateTagFilterShowingItemsWithNoTags(true);
    auto names = listed();
    std::erase_if(names, [](const std::string& n) { return n == "Default"; });
    EXPECT_EQ(sorted(names), (std::vector<std::string>{"Bare", "System only"}));
    EXPECT_EQ(findingView.filterBars.back(), std::vector<std::string>{kUnlabelled});

    // Closing the bar clears the filter with a message; with none on, only hides it.
    finding().labelFilter().filterCloseButtonTapped();
    EXPECT_EQ(findingView.huds.back().second, kFilterCleared);
    EXPECT_TRUE(filters->tagsToFilterOn().empty());
    EXPECT_FALSE(library->state().mFilteringUnlabelled);
    const auto huds = findingView.huds.size();
    finding().labelFilter().filterCloseButtonTapped();
    EXPECT_EQ(findingView.huds.size(), huds);
    EXPECT_TRUE(findingView.filterBars.back().empty());

    // Assigning needs a selection; with one the picker opens in assign mode.
    finding().labelFilter().assignLabels();
    EXPECT_EQ(findingView.huds.back().first, kNoPresetSelected);
    EXPECT_TRUE(findingView.pickers.empty());
    // Selects one preset that carries A, taken from A's own list of presets.
    library->state().selectedPresets = {a->tagHasPresets().front()};
    finding().labelFilter().assignLabels();
    ASSERT_EQ(findingView.pickers.size(), 1u);
    EXPECT_TRUE(findingView.pickers[0].assignMode);
    EXPECT_EQ(findingView.pickers[0].delegate, &finding().labelFilter());
}

TEST_F(FindingPresetsTest, FilterModeOffersOnlyLabelsThatNarrowTheResult) {
    auto a = label("A"), b = label("B"), c = label("C"), d = label("D");
    // Neither of these two labels has a preset, so neither may be offered.
    label("Empty");
    label("📚");
    carry(preset("ABC"), {a, b, c});
    carry(preset("AB"), {a, b});
    carry(preset("AD"), {a, d});
    carry(preset("D"), {d});
    LabelDelegate delegate;
    auto screen = labelScreen(false, {}, delegate);
    EXPECT_EQ(section(*screen, 0), std::vector<std::string>{});
    // A label without presets is not offered for filtering.
    EXPECT_EQ(section(*screen, 1), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(screen->headerText(), TagsToFilterOnModel::kFilteringOnSelectedLabels);
    EXPECT_FALSE(screen->showsCreateHeader());

    // Each choice is reported to the delegate at once, with the unlabelled flag false.
    screen->didSelectRow(1, rowOf(*screen, 1, "A"));
    screen->didSelectRow(1, rowOf(*screen, 1, "B"));
    EXPECT_EQ(delegate.updates, (std::vector<bool>{false, false}));
    EXPECT_EQ(section(*screen, 0), (std::vector<std::string>{"A", "B"}));
    // Only the presets with A and B are left: they also carry C, never D.
    EXPECT_EQ(section(*screen, 1), std::vector<std::string>{"C"});
    EXPECT_EQ(LibraryScreenServices::labelFiltersPort()->labelsBeingFilteredOn(), "A, B");
    EXPECT_EQ(screen->filterDisplayText(), "Filtering on: A, B");
    EXPECT_EQ(screen->removeAndClearButtonTitle(), TagsToFilterOnModel::kClearFilters);
    EXPECT_FALSE(screen->removeAndClearButtonHidden());
    EXPECT_TRUE(screen->showUnlabelledButtonHidden());
    // The screen's filter is the list's: the library applies it when told.
    finding().labelFilter().updateTagFilterShowingItemsWithNoTags(false);
    EXPECT_EQ(sorted(listed()), (std::vector<std::string>{"AB", "ABC"}));

    screen->removeAllButtonTouched();
    EXPECT_TRUE(LibraryScreenServices::labelFiltersPort()->tagsToFilterOn().empty());
    EXPECT_EQ(delegate.updates.back(), false);
    EXPECT_TRUE(screen->removeAndClearButtonHidden());
    // Show-unlabelled reports true and closes the screen. Done is counted once, and the later
    // `viewDidDisappear` adds no second call.
    screen->showUnlabelledPressed();
    EXPECT_EQ(delegate.updates.back(), true);
    EXPECT_EQ(delegate.done, 1);
    screen->viewDidDisappear();
    EXPECT_EQ(delegate.done, 1);
}

TEST_F(FindingPresetsTest, AssignModeCreatesMarksAndAddsLabelsAndAsksOnDoneWithNewText) {
    // Names are capitalised as the setting asks (on by default in the program).
    PrettyName::setAutoCapitalizeNamesReader([] { return true; });
    auto groove = preset("Groove Tune");
    auto live = label("Live");
    auto shelf = label("📚");
    label("Unused");
    carry(groove, {live, shelf});
    LabelDelegate delegate;
    auto screen = labelScreen(true, {groove}, delegate);
    EXPECT_EQ(screen->headerText(), "Selected: \"Groove Tune\"");
    // The reserved label that Groove carries is hidden from the assigned section.
    EXPECT_EQ(section(*screen, 0), std::vector<std::string>{"Live"});
    // Labels without presets are offered; the reserved ones never are.
    EXPECT_EQ(section(*screen, 1), std::vector<std::string>{"Unused"});
    EXPECT_EQ(screen->placeholder(), TagsToFilterOnModel::kAssignPlaceholder);
    EXPECT_EQ(screen->filterDisplayText(), "Assigned Labels: Live");

    // An existing name in other letters offers nothing to create.
    screen->textFieldDidChange("LIVE");
    EXPECT_FALSE(screen->showsCreateHeader());
    EXPECT_DOUBLE_EQ(screen->heightForCreateHeader(), 0.0);
    // Surrounding spaces are trimmed for the header. The label is stored capitalised as "Groove",
    // while the field keeps "groove".
    screen->textFieldDidChange("  groove ");
    ASSERT_TRUE(screen->showsCreateHeader());
    EXPECT_DOUBLE_EQ(screen->heightForCreateHeader(), TagsToFilterOnModel::kCreateHeaderHeight);
    EXPECT_EQ(screen->createHeaderTitle(), "Create Label \"groove\"");
    screen->addTagWithEnteredText();
    EXPECT_EQ(screen->labelInputText(), "groove");
    auto made = Tag::getUserTagWithName(std::string("Groove"), *view);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->tagName(), "Groove");
    EXPECT_EQ(section(*screen, 0), std::vector<std::string>{"Groove"});
    // The one item carries exactly the marked labels plus its reserved one.
    std::vector<std::string> carried;
    for (const auto& t : groove->presetHasTags()) carried.push_back(t->tagName());
    EXPECT_EQ(sorted(carried), sorted({"Groove", "Live", "📚"}));

    // Tapping a marked label takes it off at once.
    screen->textFieldDidChange("");
    // Taking Live off leaves two labels: Groove and the reserved one.
    screen->didSelectRow(0, rowOf(*screen, 0, "Live"));
    EXPECT_EQ(groove->presetHasTagsCount(), 2u);

    // Done with a new name asks first; Cancel creates nothing and closes once.
    screen->textFieldDidChange("Brushes");
    // Done with unsaved text asks first, and the delegate is not told until the alert is answered.
    screen->donePressed();
    ASSERT_EQ(labelView.alerts.size(), 1u);
    EXPECT_EQ(labelView.alerts[0].title, TagsToFilterOnModel::kAddLabelTitle);
    EXPECT_EQ(labelView.alerts[0].message, "Do you want to create and assign the label: \"Brushes\"?");
    EXPECT_EQ(delegate.done, 0);
    labelView.alerts[0].choose("Cancel");
    EXPECT_FALSE(Tag::getUserTagWithName(std::string("Brushes"), *view));
    EXPECT_EQ(delegate.done, 1);
    screen->viewDidDisappear();
    EXPECT_EQ(delegate.done, 1);

    // A screen closed any other way (a click outside the popover) tells the delegate once.
    LabelDelegate other;
    auto closed = labelScreen(true, {groove}, other);
    // Two disappearances must still give only one Done to the delegate.
    closed->viewDidDisappear();
    closed->viewDidDisappear();
    EXPECT_EQ(other.done, 1);
    PrettyName::setAutoCapitalizeNamesReader(nullptr);
}

TEST_F(FindingPresetsTest, SeveralItemsStartWithTheFilterAndTheLabelsAllCarryAndNamesAreCut) {
    auto a = label("A"), b = label("B"), c = label("C");
    auto one = preset("One"), two = preset("Two");
    carry(one, {a, b});
    carry(two, {a, c});
    LibraryScreenServices::labelFiltersPort()->setTagsToFilterOn({c});
    LabelDelegate delegate;
    auto screen = labelScreen(true, {one, two}, delegate);
    EXPECT_EQ(screen->itemAssignString(), "2 Presets");
    // The assigned section starts with A and C. B, which only "One" carries, is left out.
    EXPECT_EQ(section(*screen, 0), (std::vector<std::string>{"A", "C"}));
    // Names from the text field are plain text of at most 200 characters.
    screen->textFieldDidChange(std::string(250, 'x'));
    screen->addTagWithEnteredText();
    auto made = Tag::getUserTagWithName(std::string(200, 'x'), *view);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->tagName().size(), 200u);
    // Two carried A and C, and now also carries the new label.
    EXPECT_EQ(two->presetHasTagsCount(), 3u);  // A, C and the new one
    LabelDelegate none;
    auto empty = labelScreen(true, {}, none);
    EXPECT_EQ(empty->headerText(), "Selected: No Presets Selected");
}

TEST_F(FindingPresetsTest, SingleChoiceHandsBackTheTappedLabel) {
    auto a = label("A");
    carry(preset("P"), {a});
    LabelDelegate delegate;
    TagsToFilterOnModel::Configuration config;
    config.selectOneItemOnlyAndClose = true;
    config.delegate = &delegate;
    TagsToFilterOnModel screen(view, config);
    screen.viewDidLoad();
    screen.viewWillAppear();
    EXPECT_EQ(screen.headerText(), TagsToFilterOnModel::kSelectLabel);
    EXPECT_TRUE(screen.removeAndClearButtonHidden());
    // In single-choice mode the tapped label goes straight back to the delegate, and no filter
    // update is sent.
    screen.didSelectRow(1, rowOf(screen, 1, "A"));
    EXPECT_EQ(delegate.single, a);
    EXPECT_TRUE(delegate.updates.empty());
}

TEST_F(FindingPresetsTest, LinksShowPresetsOrPlaylistsWithTheirLabel) {
    auto gig = label("Gig");
    carry(preset("On stage"), {gig});
    preset("At home");
    auto set = TagForPlaylists::getOrCreateTagWithName(std::string("Tour"), *view);
    int managerOpened = 0;
    library->operations().pickSetlist = [&] { ++managerOpened; };

    // The lower-case name still finds the "Gig" label, so only "On stage" is listed.
    NotificationCenter::defaultCenter().post(kNC_viewPresetsWithTag, nullptr,
                                             Dictionary{{navigation::kNC_tagName, Value("gig")}});
    EXPECT_EQ(listed(), std::vector<std::string>{"On stage"});
    EXPECT_EQ(findingView.filterBars.back(), std::vector<std::string>{"Gig"});

    // The playlist link opens the playlist manager once and sets the playlist filter to "Tour".
    NotificationCenter::defaultCenter().post(kNC_viewPlaylistsWithTag, nullptr,
                                             Dictionary{{navigation::kNC_tagName, Value("tour")}});
    EXPECT_EQ(managerOpened, 1);
    ASSERT_EQ(LibraryScreenServices::labelFiltersPort()->tagsToFilterOnPlaylist().size(), 1u);
    EXPECT_EQ(LibraryScreenServices::labelFiltersPort()->tagsToFilterOnPlaylist().front(), set);
}

TEST_F(FindingPresetsTest, FindReplaceAsksAboutSectionsOnlyWhenAHeaderIsChosen) {
    auto headerPreset = preset("Verse");
    // Empty rate lists are what make this preset's item a section header.
    headerPreset->met0()->setRateList(Value(Array{}));
    headerPreset->met0()->setRateListNoteRates(Value(Array{}));
    auto playlist = Setlist::createSetlistWithName("Set", *view);
    auto header = SetlistSong::createNewSetlistSongFor(playlist, headerPreset, -1);
    auto one = SetlistSong::createNewSetlistSongFor(playlist, bar("One", 90), -1);
    auto two = SetlistSong::createNewSetlistSongFor(playlist, bar("Two", 100), -1);
    ASSERT_TRUE(header->isSectionHeader());
    library->state().selectedSetlistSongs = {one, two};
    // The select-mode actions menu offers it for two items or more.
    ASSERT_TRUE(library->operations().playlistMenu().choose(kFindReplaceText));
    EXPECT_TRUE(findingView.styled.empty());
    ASSERT_EQ(findingView.findReplaces.size(), 1u);
    EXPECT_EQ(findingView.findReplaces[0].size(), 2u);

    library->state().selectedSetlistSongs = {header};
    finding().labelFilter().findReplaceAskingAboutSectionContents();
    ASSERT_EQ(findingView.styled.size(), 1u);
    std::vector<std::string> titles;
    for (const auto& a : findingView.styled[0].actions) titles.push_back(a.title);
    EXPECT_EQ(titles, (std::vector<std::string>{kApplyOnlyToSelected, kIncludeSectionContents, "Cancel"}));
    // The second action includes the section's contents, so the header and the two items after it
    // (3 presets) are passed.
    findingView.styled[0].actions[1].handler();
    ASSERT_EQ(findingView.findReplaces.size(), 2u);
    EXPECT_EQ(findingView.findReplaces[1].size(), 3u);
}

TEST_F(FindingPresetsTest, TheLoadedPresetIsScrolledIntoSightOnlyWhenOutOfSight) {
    struct Scrolls : FindingView {
        std::vector<std::pair<int, int>> scrolled;
        bool visible = false;
        // Records the section and the target row less `rowsAbove`.
        void scrollPresetRowIntoPlace(int section, int row, std::int64_t rowsAbove, bool) override {
            scrolled.emplace_back(section, int(row - rowsAbove));
        }
        bool isPresetRowVisible(int, int) override { return visible; }
    } view;
    library->setView(&view);
    finding().setPort(&view);
    // Eight presets named "Tune …" sort ahead of "Zz loaded", so the loaded one sits below them.
    for (int i = 0; i < 8; ++i) preset("Tune " + std::to_string(i));
    auto loaded = preset("Zz loaded");
    app().loadPreset(loaded);
    finding().sorts().sortAlphabetically();
    runIfSet(library->operations().scrollToLoadedPresetIfNotVisible);
    // The scroll is held back by the screen's 0.3 s settle delay.
    EXPECT_TRUE(view.scrolled.empty());  // 0.3 s later
    mainQueue->advance(0.3);
    ASSERT_EQ(view.scrolled.size(), 1u);
    // The recorded row is the loaded row less 3, so three rows are kept above it.
    EXPECT_EQ(view.scrolled[0].second, int(library->tables().fetchedResultsController()->indexPathForObject(*loaded)->row) - 3);
    // Once the row is visible, the same request scrolls nothing.
    view.visible = true;
    runIfSet(library->operations().scrollToLoadedPresetIfNotVisible);
    mainQueue->advance(0.3);
    EXPECT_EQ(view.scrolled.size(), 1u);
    // The shared view is attached again before the local `Scrolls` view goes out of scope.
    library->setView(&findingView);
    finding().setPort(&findingView);
}

TEST_F(FindingPresetsTest, TransportControlsFadeWhileALibraryPresetIsLoaded) {
    auto playlist = playlistOf({{"One", 90}});
    load(playlist);
    NotificationCenter::defaultCenter().post(kNC_PresetWasLoaded);
    EXPECT_EQ(findingView.alphas.back(), 1.0);
    // With no playlist item loaded, the next notice fades the transport to `kFadedTransportAlpha`.
    app().currentlyLoadedSetlistSong = nullptr;
    NotificationCenter::defaultCenter().post(kNC_PresetWasLoaded);
    EXPECT_EQ(findingView.alphas.back(), LibraryLabelFilter::kFadedTransportAlpha);
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

TEST_F(FindingPresetsTest, ClosingTheLabelScreenOnAFilterThatMatchesNothingClearsIt) {
    preset("Keep");
    auto unused = label("Unused");
    // The picker is opened in filter mode first, so the later Done acts on the label screen.
    finding().labelFilter().showLabelPickerIsAssignMode(false);
    LibraryScreenServices::labelFiltersPort()->setTagsToFilterOn({unused});
    finding().labelFilter().updateTagFilterShowingItemsWithNoTags(false);
    // No preset carries "Unused", so Done clears the filter, ends label editing, and lists "Keep"
    // again.
    finding().labelFilter().tagsToFilterOnViewControllerDidPressDone();
    EXPECT_TRUE(LibraryScreenServices::labelFiltersPort()->tagsToFilterOn().empty());
    EXPECT_FALSE(library->state().mEditingLabels);
    auto names = listed();
    EXPECT_NE(std::find(names.begin(), names.end(), "Keep"), names.end());
}

}  // namespace
}  // namespace tickora::testing
