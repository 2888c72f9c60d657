// The SQLite file under the contexts: one table per entity (a `pk` column, one
// column per attribute and per to-one relationship, position columns for ordered
// to-many), join tables for many-to-many, WAL mode and full sync so that a
// committed save survives a crash and an interrupted one leaves no trace.
//
// One connection serves every context, guarded by a mutex; statements are
// prepared once and reused. Every value reaches SQL as a bound parameter.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Error.h"
#include "platform/objectstore/FetchRequest.h"
#include "platform/objectstore/Model.h"
#include "platform/objectstore/ObjectIDsWithValues.h"
#include "platform/objectstore/SavedChanges.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tickora {

// Column positions of one entity's table.
struct TableLayout {
    std::vector<std::string> columns;  // attributes first (same index), then to-one keys, then positions
    std::vector<int> relationColumn;   // by relationship index; -1 for to-many
    std::vector<int> positionColumn;   // by relationship index; -1 unless the inverse is ordered
    std::size_t valueColumns = 0;      // attributes and to-one keys: what a row read returns
    std::string insertSql, selectSql;  // prepared once: every insert writes every column
};

// The writes of one save, built by the context.
struct SaveBatch {
    struct Write {
        ObjectID id;
        std::vector<int> columns;  // layout positions (updates only)
        std::vector<Value> values;
        // Inserts: the object's attribute values, read in place; `values` then holds
        // only the columns after them (to-one keys and positions).
        const std::vector<Value>* attributes = nullptr;
    };
    struct JoinWrite {
        const RelationshipDescription* owner;  // the side that owns the join table
        std::int64_t src, dst;
        bool add;
    };
    std::vector<Write> inserts, updates;
    std::vector<ObjectID> deletes;
    std::vector<JoinWrite> joins;
};

class SqliteStore {
  public:
    // Opening waits only briefly for a lock another connection holds; whether
    // that is why it failed, `isInUseError` tells.
    static Result<std::unique_ptr<SqliteStore>> open(const std::filesystem::path& file,
                                                     const ManagedObjectModel& model);
    static bool isInUseError(const Error& error);
    ~SqliteStore();

    const ManagedObjectModel& model() const { return model_; }
    const TableLayout& layout(const EntityDescription& entity) const;
    // Keys are handed out at insertion and never reused, so IDs are permanent at once.
    std::int64_t newPrimaryKey(const EntityDescription& entity);

    // False when the row does not exist.
    Result<bool> loadRow(const ObjectID& id, StoredRow& row);
    // Members of a to-many relationship as saved, in order when it is ordered.
    Result<std::vector<ObjectID>> relatedIDs(const ObjectID& owner, const RelationshipDescription& r);
    // The rows of many objects of one entity, read a chunk of keys per statement;
    // keys without a row are left out.
    Result<std::vector<StoredRow>> loadRows(const EntityDescription& entity, const std::vector<std::int64_t>& keys);
    // `relatedIDs` of many owners at once, a chunk of owners per statement:
    // (owner key, member) pairs, grouped by owner, each group in member order.
    Result<std::vector<std::pair<std::int64_t, ObjectID>>> relatedIDsOfOwners(const std::vector<std::int64_t>& owners,
                                                                              const RelationshipDescription& r);
    // Matching rows, sorted as asked, at most `limit` (0: all).
    Result<std::vector<StoredRow>> fetchRows(const FetchRequest& request, const EntityDescription& entity,
                                             std::size_t limit);
    // Every matching row's ID, sorted as asked (the limit is the caller's).
    Result<std::vector<ObjectID>> fetchIDs(const FetchRequest& request, const EntityDescription& entity);
    // The matching rows' IDs, sorted as asked, at most `limit` (0: all), each
    // with the values of `keyPaths` (to-one key paths ending in an attribute or
    // a relationship, which reads as the related row's key), in one query.
    Result<ObjectIDsWithValues> fetchIDsWithValues(const FetchRequest& request, const EntityDescription& entity,
                                                   const std::vector<std::string>& keyPaths, std::size_t limit);
    Result<std::size_t> count(const FetchRequest& request, const EntityDescription& entity);
    Result<std::vector<Dictionary>> fetchDictionaries(const FetchRequest& request,
                                                      const EntityDescription& entity);
    // The same rows as values in the order of `propertiesToFetch`, one at a time,
    // with no dictionary built: for folding many grouped rows into a few totals.
    // The visitor runs under the store's lock and must not use the store.
    Status visitAggregateRows(const FetchRequest& request, const EntityDescription& entity,
                              const std::function<void(std::vector<Value>& row)>& visit);

    // Reads a row inside a save's transaction (the lock is already held).
    using RowReader = std::function<Result<bool>(const ObjectID&, StoredRow&)>;
    // One transaction; on failure it is rolled back and nothing is written. The
    // batch is made inside the transaction, so the rows `makeBatch` reads to
    // decide what to write cannot change before the writes land.
    Status save(const std::function<Result<const SaveBatch*>(const RowReader& read)>& makeBatch);
    Status save(const SaveBatch& batch);

    // Pages of the write-ahead log before it is copied into the file. A long run
    // of saves (a large import) raises it: each save rewrites much the same
    // index pages, which are then copied once per span instead of once per save
    // or two. Set back to the default, the log is copied in and cut back, so the
    // file beside the store does not stay large. Nothing of durability changes:
    // each save is in the log, synced, when it returns.
    static constexpr int kDefaultCheckpointPages = 1000;
    void setCheckpointPages(int pages);

    // How many statements have run on the file since it was opened: what a query
    // plan costs, for the benchmarks and the tests that hold it to a budget.
    std::uint64_t statementCount() const { return statementCount_.load(std::memory_order_relaxed); }

    // Called with the number of rows written so far inside a save's transaction;
    // lets a crash test stop the process half-way through a save.
    static void setSaveProgressHookForTesting(std::function<void(std::size_t rowsWritten)> hook);
    // Called before the first row (with 0) and after each row; answering true
    // fails the save there, as a full disk would, so tests can see it roll back.
    static void setSaveFailureHookForTesting(std::function<bool(std::size_t rowsWritten)> hook);

  private:
    class Statement;
    SqliteStore(sqlite3* db, const ManagedObjectModel& model);
    Status createSchema();
    Statement prepare(const std::string& sql);
    void trimStatementCache();
    Error lastError(const std::string& context) const;
    void decodeRow(sqlite3_stmt* stmt, int firstColumn, const EntityDescription& entity,
                   StoredRow& row) const;
    std::string selectColumns(const EntityDescription& entity, const std::string& alias) const;
    Status write(const SaveBatch::Write& w, bool insert, std::size_t& rows);
    Result<bool> loadRowLocked(const ObjectID& id, StoredRow& row);

    sqlite3* db_;
    const ManagedObjectModel& model_;
    std::mutex mutex_;
    std::unordered_map<const EntityDescription*, TableLayout> layouts_;
    std::unordered_map<const EntityDescription*, std::unique_ptr<std::atomic<std::int64_t>>> nextKey_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    std::atomic<std::uint64_t> statementCount_{0};
};

}  // namespace tickora
