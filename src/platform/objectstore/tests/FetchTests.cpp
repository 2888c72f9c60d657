/*
 * Checks that fetches over the song test model give the same answers whether they are evaluated in
 * SQL over saved rows or in memory over unsaved objects. The checks cover predicates, sorts,
 * limits, ID-only and ID-with-values projections, counts, aggregates and counted sub-queries.
 * FetchTest::build inserts one small fixed library into a given context, and fetchNames runs a
 * Song fetch and returns the names, sorted by name unless the caller gives sorts. Most tests build
 * in a background context, check before saving, save, and then check again through view(), so one
 * table of expectations drives both paths. Other tests edit view() after a save and check that
 * pending inserts, changes and deletions mix into the results.
 */
#include <algorithm>
#include <map>

#include "TestModel.h"
#include "platform/objectstore/SortObjects.h"
#include "platform/objectstore/SqliteStore.h"

namespace tickora::testing {
namespace {

// A quote, a double quote, both SQL LIKE wildcards, the predicate wildcard, a statement separator
// and a comment opener in one name, so text spliced into the SQL instead of bound would change the
// query. Its 14 bytes also give its song a created date of 14.
constexpr const char* kTricky = "' \" % _ * ; --";

class FetchTest : public StoreTest {
  protected:
    // The same little library, built in `ctx`: songs with labels, lines, events and an item.
    void build(ManagedObjectContext& ctx) {
        // One shared label, attached below to Abc and kTricky, so that two songs reach the same
        // Label through the many-to-many relationship.
        auto label = ctx.insertNewObject("Label");
        label->setValueForKey("title", "Live");
        // One song per row. tempo may be a nil Value, lines is how many Line objects to create, an
        // eventSeconds of zero means no Event, and a null itemNote means no Item.
        struct Row {
            const char* name;
            Value tempo;
            int lines;
            int eventSeconds;
            bool labelled;
            const char* itemNote;
        } rows[] = {
            {"Abc", 100, 2, 50, true, "n1"},          {"abc", 140, 1, 150, false, nullptr},
            {"Aéc", 90, 0, 0, false, nullptr},        {kTricky, 120, 2, 300, true, "n2"},
            {"ÉTUDE", Value(), 0, 0, false, nullptr}, {"Song 10", 60, 0, 0, false, nullptr},
            {"Song 2", 60, 0, 0, false, nullptr},
        };
        for (const auto& r : rows) {
            auto s = ctx.insertNewObject("Song");
            s->setValueForKey("name", r.name);
            s->setValueForKey("tempo", r.tempo);
            // created is the name's length in UTF-8 bytes, which gives dates that repeat: Abc and
            // abc get 3, Aéc gets 4 because é takes two bytes, ÉTUDE and Song 2 both get 6, and
            // Song 10 gets 7.
            s->setValueForKey("created", Date(static_cast<double>(std::string(r.name).size())));
            for (int i = 0; i < r.lines; ++i) {
                auto l = ctx.insertNewObject("Line");
                l->setObjectForKey("song", s);
            }
            // Only Abc (50), abc (150) and kTricky (300) get an event; the other rows pass 0 and
            // are skipped.
            if (r.eventSeconds) {
                auto e = ctx.insertNewObject("Event");
                e->setValueForKey("seconds", r.eventSeconds);
                e->setObjectForKey("song", s);
            }
            if (r.labelled) s->addObjectForKey("labels", label);
            if (r.itemNote) {
                auto item = ctx.insertNewObject("Item");
                item->setValueForKey("note", r.itemNote);
                item->setObjectForKey("song", s);
            }
        }
    }

    // The limit is passed through unchanged. The cases that pass none expect every match, so 0
    // reads as no limit. Without sorts, the names come back ordered by name.
    std::vector<std::string> fetchNames(ManagedObjectContext& ctx, const Predicate& p,
                                        std::vector<SortDescriptor> sorts = {}, std::size_t limit = 0) {
        FetchRequest r("Song");
        r.predicate = p;
        r.sortDescriptors = sorts.empty() ? std::vector{SortDescriptor::by("name")} : sorts;
        r.fetchLimit = limit;
        auto result = ctx.executeFetchRequest(r);
        EXPECT_TRUE(result) << (result ? "" : result.error().localizedDescription);
        // A failed fetch returns an empty list after EXPECT_TRUE has already recorded the failure,
        // so a case that expects no names still reports the error.
        return result ? names(*result) : std::vector<std::string>{};
    }
};

using P = Predicate;

// Each predicate runs twice: in SQL over saved rows, and in memory over the same
// objects while they are still unsaved. Both must give the expected names.
TEST_F(FetchTest, PredicatesMatchTheSameInSqlAndInMemory) {
    // 3.0 is the byte length of both Abc and abc, so an IN over this date matches both of them.
    const Date abcCreated(3.0);
    struct Case {
        const char* label;
        Predicate predicate;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"LIKE is case-sensitive", P::like("name", "Ab*"), {"Abc"}},
        {"LIKE[c]", P::like("name", "ab*", P::CaseInsensitive), {"Abc", "abc"}},
        {"LIKE ?", P::like("name", "A?c"), {"Abc", "Aéc"}},
        {"% and _ are literal", P::like("name", "a%") || P::like("name", "a_c"), {}},
        {"tricky text is exact", P::equals("name", kTricky), {kTricky}},
        {"tricky LIKE", P::like("name", kTricky), {kTricky}},
        {"==[c] folds non-ASCII", P::equals("name", "étude", P::CaseInsensitive), {"ÉTUDE"}},
        {"==[cd]", P::equals("name", "aec", P::CaseInsensitive | P::DiacriticInsensitive), {"Aéc"}},
        {"BEGINSWITH", P::beginsWith("name", "Song"), {"Song 10", "Song 2"}},
        {"CONTAINS[c]", P::contains("name", "TUD", P::CaseInsensitive), {"ÉTUDE"}},
        {"ENDSWITH", P::endsWith("name", "bc"), {"Abc", "abc"}},
        {"AND, NOT", P::greater("tempo", 95) && !P::equals("name", "abc"), {kTricky, "Abc"}},
        {"NOT over nil", !P::greaterOrEqual("tempo", 90), {"ÉTUDE", "Song 10", "Song 2"}},
        {"nil test", P::isNil("tempo"), {"ÉTUDE"}},
        {"!= keeps nil",
         (P::notEquals("tempo", 60) && P::lessOrEqual("tempo", 100)) || P::isNil("tempo"),
         {"Abc", "Aéc", "ÉTUDE"}},
        {"IN strings", P::in("name", {"abc", "Song 2", "nothing"}), {"Song 2", "abc"}},
        {"IN[c]", P::in("name", {"ABC"}, P::CaseInsensitive), {"Abc", "abc"}},
        {"IN numbers", P::in("tempo", {90, 140}), {"Aéc", "abc"}},
        {"IN dates", P::in("created", {abcCreated}), {"Abc", "abc"}},
        {"date equality", P::equals("created", Date(6.0)), {"ÉTUDE", "Song 2"}},
        {"ANY many-to-many", P::equals("labels.title", "Live"), {kTricky, "Abc"}},
        {"ANY one-to-many", P::any(P::greater("events.seconds", 100)), {kTricky, "abc"}},
        {"@count", P::equals("lines.@count", 2), {kTricky, "Abc"}},
        {"@count zero", P::equals("lines.@count", 0) && P::beginsWith("name", "A"), {"Aéc"}},
        {"one-to-one key path", P::equals("item.note", "n2"), {kTricky}},
        {"nil to-one", P::isNotNil("item"), {kTricky, "Abc"}},
        {"nil step reads as nil",
         P::isNil("item.note") && P::lessOrEqual("tempo", 60),
         {"Song 10", "Song 2"}},
        {"OR", P::equals("tempo", 140) || P::equals("tempo", 90), {"Aéc", "abc"}},
        {"false", P::falsePredicate(), {}},
        // Characters, not bytes: "Aéc" is three characters in four bytes.
        {"text length", P::greater("name.length", 3), {kTricky, "ÉTUDE", "Song 10", "Song 2"}},
        {"length of nil text", P::isNil("item.note") && P::lessOrEqual("item.note.length", 5), {}},
        // Read without an index: the same rows, whatever the comparison.
        {"no index: number range", P::withoutIndex(P::greater("tempo", 95) && P::lessOrEqual("tempo", 140)),
         {kTricky, "Abc", "abc"}},
        {"no index: NOT over nil", P::withoutIndex(!P::greaterOrEqual("tempo", 90)), {"ÉTUDE", "Song 10", "Song 2"}},
        {"no index: dates, and text as it was",
         P::withoutIndex(P::equals("created", Date(6.0)) || P::equals("name", "abc", P::CaseInsensitive)),
         {"Abc", "abc", "ÉTUDE", "Song 2"}},
        {"no index: through a to-many", P::withoutIndex(P::any(P::greater("events.seconds", 100))), {kTricky, "abc"}},
    };
    // Both sides go through std::sort before they are compared, so the check ignores the store's
    // name collation and the order in which the expected lists were written.
    auto sorted = [](std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    };

    // The objects exist only in this background context until the save, so the first loop runs
    // every predicate in memory. After the save, view() holds no pending objects and reads the
    // rows with SQL.
    auto pending = container->newBackgroundContext();
    pending->performAndWait([&] {
        build(*pending);
        for (const auto& c : cases)
            EXPECT_EQ(sorted(fetchNames(*pending, c.predicate)), sorted(c.expected))
                << "pending: " << c.label;
        ASSERT_TRUE(pending->save());
    });
    for (const auto& c : cases)
        EXPECT_EQ(sorted(fetchNames(view(), c.predicate)), sorted(c.expected)) << "saved: " << c.label;
}

TEST_F(FetchTest, SortsAgreeBetweenStoreAndMemory) {
    struct Case {
        const char* label;
        std::vector<SortDescriptor> sorts;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"localized standard is numeric", {SortDescriptor::localizedStandard("name")}, {"Song 2", "Song 10"}},
        {"plain is by code point", {SortDescriptor::by("name")}, {"Song 10", "Song 2"}},
        {"descending tempo then name",
         {SortDescriptor::by("tempo", false), SortDescriptor::by("name")},
         {"Song 10", "Song 2"}},
    };
    // Only Song 10 and Song 2 match, and both have tempo 60, so the descending-tempo case ties and
    // falls back to the plain name sort.
    const Predicate songs = P::beginsWith("name", "Song");
    auto pending = container->newBackgroundContext();
    pending->performAndWait([&] {
        build(*pending);
        for (const auto& c : cases)
            EXPECT_EQ(fetchNames(*pending, songs, c.sorts), c.expected) << "pending: " << c.label;
        // Nulls first, case-insensitive ties broken by key.
        EXPECT_EQ(fetchNames(*pending, P(),
                             {SortDescriptor::by("tempo"), SortDescriptor::caseInsensitive("name")}, 3),
                  (std::vector<std::string>{"ÉTUDE", "Song 10", "Song 2"}));
        ASSERT_TRUE(pending->save());
    });
    for (const auto& c : cases)
        EXPECT_EQ(fetchNames(view(), songs, c.sorts), c.expected) << "saved: " << c.label;
    // Same check against saved rows: ÉTUDE's nil tempo sorts first, then come the two tempo-60
    // songs, and the limit of 3 stops before Aéc at 90.
    EXPECT_EQ(
        fetchNames(view(), P(), {SortDescriptor::by("tempo"), SortDescriptor::caseInsensitive("name")}, 3),
        (std::vector<std::string>{"ÉTUDE", "Song 10", "Song 2"}));

    // Lines are sorted by a to-one key path. The five lines belong to Abc (2), abc (1) and kTricky
    // (2). Descending by code point puts lowercase 'a' ahead of 'A' and of the leading quote, so a
    // line of abc comes first.
    FetchRequest lines("Line");
    lines.sortDescriptors = {SortDescriptor::by("song.name", false)};
    auto result = view().executeFetchRequest(lines);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->size(), 5u);
    EXPECT_EQ(result->front()->objectForKey("song")->stringForKey("name"), "abc");
}

TEST_F(FetchTest, FetchesSeeUnsavedInsertsChangesAndDeletions) {
    build(view());
    ASSERT_TRUE(view().save());

    // Abd is a pending insert with tempo 10. Song 2 then gets a pending tempo of 5 and abc a
    // pending deletion, all in view() without saving.
    auto fresh = song(view(), "Abd", 10);
    // An immediately invoked lambda builds the request, and front() relies on build having made a
    // song with this name.
    auto song2 = view()
                     .executeFetchRequest([] {
                         FetchRequest r("Song");
                         r.predicate = P::equals("name", "Song 2");
                         return r;
                     }())
                     ->front();
    song2->setValueForKey("tempo", 5);
    auto abc = view()
                   .executeFetchRequest([] {
                       FetchRequest r("Song");
                       r.predicate = P::equals("name", "abc");
                       return r;
                   }())
                   ->front();
    view().deleteObject(abc);

    // The two lowest tempos: one pending insert and one pending change, ahead of saved rows.
    EXPECT_EQ(fetchNames(view(), P(), {SortDescriptor::by("tempo")}, 3),
              (std::vector<std::string>{"ÉTUDE", "Song 2", "Abd"}));
    // Abd joins through the pending insert, and abc drops out through its pending deletion, which
    // leaves Abc and Abd.
    EXPECT_EQ(fetchNames(view(), P::like("name", "ab*", P::CaseInsensitive)),
              (std::vector<std::string>{"Abc", "Abd"}));
    FetchRequest count("Song");
    count.predicate = P::like("name", "ab*", P::CaseInsensitive);
    EXPECT_EQ(*view().countForFetchRequest(count), 2u);
    // With pending changes excluded, the count reads only saved rows, where Abc and abc match. The
    // two counts are equal, but they come from different songs.
    count.includesPendingChanges = false;
    EXPECT_EQ(*view().countForFetchRequest(count), 2u);  // Abc and abc as saved
    // Song 2 matches through its unsaved tempo of 5 and Abd through its insert; no saved row has a
    // tempo under 50.
    EXPECT_EQ(fetchNames(view(), P::less("tempo", 50)), (std::vector<std::string>{"Abd", "Song 2"}));
}

// Fetching only IDs gives what a full fetch gives, in its order and limit,
// whether the rows are read from the file or unsaved changes are in play.
TEST_F(FetchTest, IDFetchesMatchObjectFetchesSavedAndWithUnsavedChanges) {
    build(view());
    ASSERT_TRUE(view().save());
    // Runs the same request with no limit and with a limit of 3, and requires the ID list to equal
    // the objects' IDs in order. tempo > 55 leaves out only ÉTUDE, whose tempo is nil.
    auto sameAsObjects = [&](const char* when) {
        for (std::size_t limit : {std::size_t(0), std::size_t(3)}) {
            FetchRequest r("Song");
            r.predicate = P::greater("tempo", 55);
            r.sortDescriptors = {SortDescriptor::by("tempo", false), SortDescriptor::by("name")};
            r.fetchLimit = limit;
            auto objects = view().executeFetchRequest(r);
            auto ids = view().fetchObjectIDs(r);
            ASSERT_TRUE(objects && ids) << when;
            std::vector<ObjectID> expected;
            for (const auto& o : *objects) expected.push_back(o->objectID());
            EXPECT_EQ(*ids, expected) << when << ", limit " << limit;
        }
    };
    sameAsObjects("saved");
    // Fresh at 150 sorts above every remaining song in the descending tempo order, since abc at
    // 140 is being deleted, so the limit of 3 sees it.
    song(view(), "Fresh", 150);
    FetchRequest abc("Song");
    abc.predicate = P::equals("name", "abc");
    view().deleteObject(view().executeFetchRequest(abc)->front());
    sameAsObjects("unsaved insert and deletion");
    // An unknown entity makes the ID fetch fail rather than return an empty list.
    EXPECT_FALSE(view().fetchObjectIDs(FetchRequest("Nothing")));
}

// The light projection a long list is built from: each ID with the values of
// its key paths, in the order and limit a full fetch gives, in one query even
// while unsaved edits move rows about; through a relationship, an unsaved
// related value counts as it does for the objects.
TEST_F(FetchTest, IDsWithValuesAgreeWithAFetchInOneQuery) {
    build(view());
    ASSERT_TRUE(view().save());
    // Besides two attributes, the projection carries item, a to-one relationship.
    const std::vector<std::string> keyPaths = {"name", "tempo", "item"};
    auto byName = [&](const std::string& name) {
        FetchRequest r("Song");
        r.predicate = P::equals("name", name);
        return view().executeFetchRequest(r)->front();
    };
    // queries is the exact number of statements the projection must run, measured with
    // statementCount; 0 skips that check.
    auto sameAsObjects = [&](const char* when, const std::vector<std::string>& keys, std::uint64_t queries) {
        const std::vector<std::vector<SortDescriptor>> sorts = {
            {SortDescriptor::localizedStandard("name")},
            {SortDescriptor::by("tempo", false), SortDescriptor::caseInsensitive("name")},
        };
        for (const auto& sort : sorts)
            for (std::size_t limit : {std::size_t(0), std::size_t(4)}) {
                FetchRequest r("Song");
                // Song 10 is left out so that the predicate also filters, and the limit of 4 then
                // cuts the sorted list part-way.
                r.predicate = P::notEquals("name", "Song 10");
                r.sortDescriptors = sort;
                r.fetchLimit = limit;
                const std::uint64_t before = container->store().statementCount();
                auto fetched = view().fetchObjectIDsWithValues(r, keys);
                if (queries) {
                    EXPECT_EQ(container->store().statementCount() - before, queries) << when;
                }
                auto objects = view().executeFetchRequest(r);
                ASSERT_TRUE(fetched && objects) << when;
                ASSERT_EQ(fetched->ids.size(), objects->size()) << when << ", limit " << limit;
                // Row by row, the ID and every key's value must match the fully fetched object at
                // the same position.
                for (std::size_t i = 0; i < objects->size(); ++i) {
                    EXPECT_EQ(fetched->ids[i], (*objects)[i]->objectID()) << when << ", row " << i;
                    for (std::size_t k = 0; k < keys.size(); ++k)
                        EXPECT_EQ(fetched->value(i, k), valueForKeyPath(*(*objects)[i], keys[k]))
                            << when << ", row " << i << ", " << keys[k];
                }
            }
    };
    sameAsObjects("saved", keyPaths, 1);
    song(view(), "Song 3", 95);                   // an insert between saved rows
    byName("Song 2")->setValueForKey("tempo", 150);  // a change that moves a row to the top
    byName("Abc")->setValueForKey("name", "Zed");    // and one to the end of the names
    view().deleteObject(byName("abc"));
    // After these edits the projection must still take one statement while the insert, the tempo
    // change, the rename and the deletion shift rows in both sort orders.
    sameAsObjects("unsaved edits", keyPaths, 1);
    // The edit is on the related Item, not on the song, so only a value read through item.note
    // shows it; this pass does not check the statement count.
    byName("Zed")->objectForKey("item")->setValueForKey("note", "edited");
    sameAsObjects("unsaved related value", {"name", "item.note"}, 0);
    // An unknown entity and an unknown key path each make the projection fail.
    EXPECT_FALSE(view().fetchObjectIDsWithValues(FetchRequest("Nothing"), {}));
    FetchRequest unknown("Song");
    EXPECT_FALSE(view().fetchObjectIDsWithValues(unknown, {"nothing"}));
}

// Look-ups by an indexed date among unsaved objects read one bucket; whatever
// happened to the objects since the bucket was made, they find what a scan finds.
TEST_F(FetchTest, LookUpsByDateSeeUnsavedObjectsWhateverHappenedToThem) {
    // d2 is the saved song's date; d1 and d3 belong only to unsaved objects until the later edits.
    const Date d1(1000), d2(2000), d3(3000);
    auto stored = song(view(), "Stored");
    stored->setValueForKey("created", d2);
    ASSERT_TRUE(view().save());
    auto withDate = [&](const std::string& name, Date date) {
        auto s = song(view(), name);
        s->setValueForKey("created", date);
        return s;
    };
    auto a = withDate("A", d1);
    auto b = withDate("B", d1);
    // Each look-up also requires that a count with the same predicate agrees with the fetch over
    // the unsaved objects.
    auto lookUp = [&](Date date, std::optional<P> also = std::nullopt) {
        const P created = P::equals("created", Value(date));
        auto found = fetchNames(view(), also ? created && *also : created, {SortDescriptor::by("name")});
        FetchRequest count("Song");
        count.predicate = also ? created && *also : created;
        EXPECT_EQ(*view().countForFetchRequest(count), found.size());
        return found;
    };
    EXPECT_EQ(lookUp(d1), (std::vector<std::string>{"A", "B"}));  // the bucket is made here
    withDate("C", d1);                                             // and kept up to date after
    EXPECT_EQ(lookUp(d1, P::notEquals("name", "B")), (std::vector<std::string>{"A", "C"}));
    // B moves from d1 to d3 and A is deleted, so d1 must drop both of them even though both
    // matched when it was first looked up.
    b->setValueForKey("created", d3);
    view().deleteObject(a);
    EXPECT_EQ(lookUp(d1), (std::vector<std::string>{"C"}));
    EXPECT_EQ(lookUp(d3), (std::vector<std::string>{"B"}));
    stored->setValueForKey("created", d3);  // a saved object's pending change
    // Stored's saved row still holds d2, but its pending change to d3 must hide it from d2 and
    // show it under d3.
    EXPECT_EQ(lookUp(d2), (std::vector<std::string>{}));
    EXPECT_EQ(lookUp(d3), (std::vector<std::string>{"B", "Stored"}));
    // Once saved, the pending date becomes the stored one, and the result must stay the same.
    ASSERT_TRUE(view().save());
    EXPECT_EQ(lookUp(d3), (std::vector<std::string>{"B", "Stored"}));
    withDate("D", d3);
    EXPECT_EQ(lookUp(d3), (std::vector<std::string>{"B", "D", "Stored"}));
}

TEST_F(FetchTest, GetOrCreateTwiceInOneUnsavedContextGivesOneObject) {
    // Looks a song up by name with a limit of 1 and inserts one only when nothing is found. The
    // second call must find the first call's unsaved insert, so view() fetches have to see pending
    // inserts.
    auto getOrCreate = [&](const std::string& name) {
        FetchRequest r("Song");
        r.predicate = P::equals("name", name);
        r.fetchLimit = 1;
        auto found = view().executeFetchRequest(r);
        if (found && !found->empty()) return found->front();
        return song(view(), name);
    };
    auto first = getOrCreate("Daily Log");
    auto second = getOrCreate("Daily Log");
    EXPECT_EQ(first, second);
    EXPECT_EQ(view().insertedObjects().size(), 1u);
}

TEST_F(FetchTest, InOverThousandsOfIdsIsOneBoundArray) {
    // 5000 songs are saved from a background context, with tempos cycling through 0 to 299.
    std::vector<ObjectID> ids;
    auto ctx = container->newBackgroundContext();
    ctx->performAndWait([&] {
        for (int i = 0; i < 5000; ++i)
            ids.push_back(song(*ctx, "S" + std::to_string(i), i % 300)->objectID());
        ASSERT_TRUE(ctx->save());
    });
    std::vector<ObjectID> even;
    // Every second ID, 2500 in all, goes into one IN over self.
    for (std::size_t i = 0; i < ids.size(); i += 2) even.push_back(ids[i]);
    FetchRequest r("Song");
    r.predicate = P::in("self", even);
    EXPECT_EQ(*view().countForFetchRequest(r), 2500u);
    // Of the 40000 names, only S0 to S4999 exist, so all 5000 songs match and the other 35000
    // names match nothing.
    Array names;
    for (int i = 0; i < 40000; ++i)
        names.push_back("S" + std::to_string(i));  // more than SQLite's parameter limit
    r.predicate = P::in("name", names);
    EXPECT_EQ(*view().countForFetchRequest(r), 5000u);
}

TEST_F(FetchTest, AggregatesReturnDictionariesWithoutObjects) {
    build(view());
    auto abc = view()
                   .executeFetchRequest([] {
                       FetchRequest r("Song");
                       r.predicate = P::equals("name", "Abc");
                       return r;
                   }())
                   ->front();
    // Abc already has a 50-second event from build, with no stamp; these two add 10 and 20
    // seconds, each with a stamp.
    for (int s : {10, 20}) {
        auto e = view().insertNewObject("Event");
        e->setValueForKey("seconds", s);
        e->setValueForKey("stamp", Date(s));
        e->setObjectForKey("song", abc);
    }
    ASSERT_TRUE(view().save());

    // Groups events by their song's name. Only Abc, abc and kTricky have events, so there are
    // three rows, and code-point order puts kTricky's leading quote first and Abc before abc.
    FetchRequest r("Event");
    r.propertiesToFetch = {PropertyToFetch::property("song.name"),
                           PropertyToFetch::expression("total", PropertyToFetch::Function::Sum, "seconds"),
                           PropertyToFetch::expression("first", PropertyToFetch::Function::Min, "stamp"),
                           PropertyToFetch::expression("n", PropertyToFetch::Function::Count, "seconds")};
    r.propertiesToGroupBy = {"song.name"};
    r.sortDescriptors = {SortDescriptor::by("song.name")};
    auto rows = view().executeDictionaryFetch(r);
    ASSERT_TRUE(rows) << rows.error().localizedDescription;
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].at("song.name"), Value(kTricky));
    EXPECT_EQ((*rows)[1].at("song.name"), Value("Abc"));
    // Abc's seconds sum 50 + 10 + 20 = 80 over three events, and Min over stamp gives Date(10)
    // although build's event has no stamp.
    EXPECT_EQ((*rows)[1].at("total"), Value(80));
    EXPECT_EQ((*rows)[1].at("n"), Value(3));
    EXPECT_EQ((*rows)[1].at("first"), Value(Date(10)));
    // Visited rows are the same values, in the order of the properties.
    std::vector<std::pair<Value, Value>> visited;
    ASSERT_TRUE(view().visitDictionaryFetchRows(r, [&](std::vector<Value>& row) {
        visited.emplace_back(row[0], row[1]);
    }));
    ASSERT_EQ(visited.size(), 3u);
    EXPECT_EQ(visited[1], (std::pair<Value, Value>{Value("Abc"), Value(80)}));

    // A filtered function sums only its own rows; none of them is null.
    FetchRequest filtered("Event");
    filtered.predicate = P::equals("song.name", "Abc");
    // Abc's seconds are 50, 10 and 20. Only 10 is under 15 and none is over 1000, so "long" comes
    // back null rather than 0, while the unfiltered sum is 80.
    filtered.propertiesToFetch = {
        PropertyToFetch::expression("short", PropertyToFetch::Function::Sum, "seconds", P::less("seconds", Value(15))),
        PropertyToFetch::expression("long", PropertyToFetch::Function::Sum, "seconds",
                                    P::greater("seconds", Value(1000))),
        PropertyToFetch::expression("all", PropertyToFetch::Function::Sum, "seconds")};
    auto sums = view().executeDictionaryFetch(filtered);
    ASSERT_TRUE(sums) << sums.error().localizedDescription;
    EXPECT_EQ(sums->front().at("short"), Value(10));
    EXPECT_TRUE(sums->front().at("long").isNull());
    EXPECT_EQ(sums->front().at("all"), Value(80));

    FetchRequest distinct("Song");
    distinct.propertiesToFetch = {PropertyToFetch::property("tempo")};
    // Distinct tempos count nil as one value, and the ascending sort puts it first.
    distinct.returnsDistinctResults = true;
    distinct.sortDescriptors = {SortDescriptor::by("tempo")};
    auto tempos = view().executeDictionaryFetch(distinct);
    ASSERT_TRUE(tempos);
    EXPECT_EQ(tempos->size(), 6u);  // nil, 60, 90, 100, 120, 140
    EXPECT_TRUE(tempos->front().at("tempo").isNull());
}

// Counted sub-queries, as the label filters use them: "carries every chosen
// label", "carries no label but system ones", nested counts and negation; in
// SQL over saved rows and in memory over the same unsaved objects.
TEST_F(FetchTest, CountedSubqueriesMatchTheSameInSqlAndInMemory) {
    // Maps titles to IDs: filled from the unsaved labels, then replaced by the saved ones after
    // the save, because the cases read them.
    std::map<std::string, ObjectID> ids;
    auto buildLabels = [&](ManagedObjectContext& ctx) {
        std::map<std::string, std::shared_ptr<ManagedObject>> labels;
        // ".s" is the title the "no label but" cases exclude, and "50%" puts a percent sign into a
        // title.
        for (const char* title : {"x", "y", "z", ".s", "50%"}) {
            labels[title] = ctx.insertNewObject("Label");
            labels[title]->setValueForKey("title", title);
        }
        const std::vector<std::pair<const char*, std::vector<const char*>>> songs = {
            {"A", {"x", "y"}}, {"B", {"x"}}, {"C", {}}, {"D", {"y", "z"}}, {"E", {"x", "y", "z"}},
            {"F", {".s"}},     {"G", {".s", "x"}}, {"H", {"50%"}}};
        for (const auto& [name, carried] : songs) {
            auto s = ctx.insertNewObject("Song");
            s->setValueForKey("name", name);
            for (const char* t : carried) s->addObjectForKey("labels", labels[t]);
        }
        for (const auto& [title, label] : labels) ids[title] = label->objectID();
    };
    // This is a lambda rather than a table built once, so xy is read at each call: the unsaved IDs
    // before the save and the saved ones after it.
    auto cases = [&] {
        const std::vector<ObjectID> xy = {ids["x"], ids["y"]};
        // A and E are the only songs carrying both x and y. The IN keeps songs with either label,
        // and the sub-query requires two of their labels to be among x and y.
        const std::vector<std::pair<Predicate, std::vector<std::string>>> table = {
            {P::in("labels", xy) && P::subqueryCount("labels", P::in("self", xy), P::Operator::Equal, 2),
             {"A", "E"}},
            {P::subqueryCount("labels", P::notEquals("title", ".s"), P::Operator::Equal, 0), {"C", "F"}},
            {!P::subqueryCount("labels", P::notEquals("title", ".s"), P::Operator::Equal, 0),
             {"A", "B", "D", "E", "G", "H"}},
            {P::count("labels", P::Operator::GreaterEqual, 2), {"A", "D", "E", "G"}},
            // Labels carried by more than two songs: x (A, B, E, G) and y (A, D, E).
            {P::subqueryCount("labels", P::count("songs", P::Operator::Greater, 2), P::Operator::Equal, 2),
             {"A", "E"}},
            // Texts inside are bound: "%" is a character, not a wildcard.
            {P::subqueryCount("labels", P::contains("title", "50%"), P::Operator::Greater, 0), {"H"}},
            {P::subqueryCount("labels", P::contains("title", "5%"), P::Operator::Greater, 0), {}},
        };
        return table;
    };

    auto pending = container->newBackgroundContext();
    pending->performAndWait([&] {
        buildLabels(*pending);
        // No sorted() here: fetchNames orders by name, and each expected list is written in that
        // order.
        for (const auto& [predicate, expected] : cases())
            EXPECT_EQ(fetchNames(*pending, predicate), expected) << "pending: " << predicate.description();
        ASSERT_TRUE(pending->save());
    });
    // The saved labels have new IDs after the save: look them up again.
    for (auto& [title, id] : ids) {
        FetchRequest r("Label");
        r.predicate = P::equals("title", title);
        auto found = view().executeFetchRequest(r);
        ASSERT_TRUE(found && found->size() == 1);
        id = found->front()->objectID();
    }
    for (const auto& [predicate, expected] : cases())
        EXPECT_EQ(fetchNames(view(), predicate), expected) << "saved: " << predicate.description();
}

TEST_F(FetchTest, UnknownKeyPathIsAnErrorNotACrash) {
    FetchRequest r("Song");
    // An unknown key path, an unknown entity, and a sub-query over name, which is an attribute
    // rather than a relationship, must each come back as an error result.
    r.predicate = P::equals("nosuch.key", 1);
    EXPECT_FALSE(view().executeFetchRequest(r).ok());
    EXPECT_FALSE(view().executeFetchRequest(FetchRequest("Nope")).ok());
    r.predicate = P::subqueryCount("name", P::truePredicate(), P::Operator::Equal, 0);
    EXPECT_FALSE(view().executeFetchRequest(r).ok());
}

}  // namespace
}  // namespace tickora::testing
