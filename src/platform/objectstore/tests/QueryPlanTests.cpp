// How the database reads the rows of a predicate: through an index on its
// columns, or, for a condition asked to go without one, in the table's order.
#include <sqlite3.h>

#include "TestModel.h"
#include "platform/objectstore/SqlBuilder.h"

namespace tickora::testing {
namespace {

class QueryPlanTest : public StoreTest {
  protected:
    // The plan's lines for the songs matching `predicate`, from a connection of its own.
    std::string planOf(const Predicate& predicate) {
        SqlBuilder sql(container->store(), *container->managedObjectModel().entity("Song"));
        const std::string where = sql.where(predicate);
        EXPECT_TRUE(sql.ok()) << sql.error();
        const std::string text = "EXPLAIN QUERY PLAN SELECT t0.pk FROM " + sql.from() + " WHERE " + where;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(container->storeURL().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, text.c_str(), -1, &statement, nullptr), SQLITE_OK) << text;
        for (std::size_t i = 0; i < sql.binds.size(); ++i) {
            const Value& v = sql.binds[i];
            const int slot = static_cast<int>(i) + 1;
            if (v.isString())
                sqlite3_bind_text(statement, slot, v.asString()->c_str(), -1, SQLITE_TRANSIENT);
            else if (v.isDate())
                sqlite3_bind_double(statement, slot, v.toDate()->timeIntervalSinceReferenceDate);
            else
                sqlite3_bind_int64(statement, slot, v.toInt());
        }
        std::string plan;
        while (sqlite3_step(statement) == SQLITE_ROW)
            plan += std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3))) + "\n";
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return plan;
    }
};

TEST_F(QueryPlanTest, AComparisonWithoutAnIndexIsReadInTheTablesOrder) {
    using P = Predicate;
    const P range = P::greaterOrEqual("created", Date(1.0)) && P::lessOrEqual("created", Date(9.0));
    EXPECT_NE(planOf(range).find("INDEX Song_created"), std::string::npos) << planOf(range);

    const std::string scanned = planOf(P::withoutIndex(range) && P::greater("tempo", 10));
    EXPECT_EQ(scanned.find("INDEX"), std::string::npos) << scanned;
    EXPECT_NE(scanned.find("SCAN t0"), std::string::npos) << scanned;

    // Text keeps its index: a plus would change how its comparisons convert.
    const std::string named = planOf(P::withoutIndex(P::equals("name", "Abc")));
    EXPECT_NE(named.find("INDEX Song_name"), std::string::npos) << named;
}

}  // namespace
}  // namespace tickora::testing
