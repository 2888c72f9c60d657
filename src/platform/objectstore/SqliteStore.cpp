/*
 * Stores the objects of a managed object model in one SQLite file, with one table per entity. Each
 * table holds a pk column, the attribute columns, one key column per to-one relationship and an
 * order column where the inverse is ordered; many-to-many relationships use join tables. open
 * creates or extends the schema and seeds per-entity key counters from MAX(pk). Every query goes
 * through prepare, which caches statements by their exact SQL text, and through Statement, which
 * resets a borrowed statement when it leaves scope. Public operations take mutex_, and save runs
 * its whole batch inside one BEGIN IMMEDIATE transaction that either commits or rolls back.
 */
#include "platform/objectstore/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <set>

#include "platform/Locale.h"
#include "platform/objectstore/SqlBuilder.h"
#include "platform/objectstore/TextMatch.h"
#include "platform/objectstore/ValueCodec.h"

namespace tickora {

namespace {

// Every Error built in this file carries this domain, and isInUseError accepts an error only when
// the domain matches.
constexpr const char* kErrorDomain = "NSSQLiteErrorDomain";
// How long a statement waits for another connection's lock before it fails.
constexpr int kBusyMilliseconds = 5000;
// Used only while open builds the schema; open then restores kBusyMilliseconds.
constexpr int kOpenBusyMilliseconds = 100;
// When the cache holds more than this many statements, trimStatementCache finalizes them all.
constexpr std::size_t kStatementCacheLimit = 256;

// A function-local static, so all stores share one hook. write calls it with the running row count
// after each row it writes.
std::function<void(std::size_t)>& progressHook() {
    static std::function<void(std::size_t)> hook;
    return hook;
}

// Shared by all stores like progressHook. Returning true makes save fail with SQLITE_IOERR. It is
// called with 0 before any row is written and with the row count after each row.
std::function<bool(std::size_t)>& failureHook() {
    static std::function<bool(std::size_t)> hook;
    return hook;
}

// Maps an attribute type to a SQLite column type. Dates are REAL because bindValue stores them as
// seconds since the reference date. The empty string covers values outside the enum.
const char* columnType(AttributeType t) {
    switch (t) {
        case AttributeType::Integer16:
        case AttributeType::Integer32:
        case AttributeType::Integer64:
        case AttributeType::Boolean:
            return "INTEGER";
        case AttributeType::Float:
        case AttributeType::Double:
        case AttributeType::Date:
            return "REAL";
        case AttributeType::String:
            return "TEXT";
        case AttributeType::Binary:
        case AttributeType::Transformable:
            return "BLOB";
    }
    return "";
}

// Copies by byte count, so embedded NULs survive. A NULL or non-text value whose text is null
// gives an empty string.
std::string text(sqlite3_value* v) {
    const auto* p = sqlite3_value_text(v);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_value_bytes(v)))
             : std::string();
}

// SQL function tk_fold(text, flags): NULL stays NULL, and any other value is folded with
// TextMatch::fold. SQLITE_TRANSIENT makes SQLite copy the result before out is destroyed.
void foldFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const std::string out = TextMatch::fold(text(argv[0]), static_cast<unsigned>(sqlite3_value_int(argv[1])));
    sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// SQL function tk_match(operator, text, pattern, flags). argv[0] carries a Predicate::Operator
// value. A NULL text or pattern, or an operator not handled below, yields 0 (no match).
void matchFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqlite3_value_type(argv[2]) == SQLITE_NULL)
        return sqlite3_result_int(ctx, 0);
    const unsigned f = static_cast<unsigned>(sqlite3_value_int(argv[3]));
    const std::string t = TextMatch::fold(text(argv[1]), f);
    // The pattern is the same for every row of a query: folded once and kept
    // with the statement while its parameter stays bound.
    auto* folded = static_cast<std::string*>(sqlite3_get_auxdata(ctx, 2));
    // When sqlite3_set_auxdata cannot keep the pointer, SQLite runs the destructor at once, so the
    // pointer is read back. A null read-back means the string is already deleted and is reported
    // as out of memory.
    if (!folded) {
        folded = new std::string(TextMatch::fold(text(argv[2]), f));
        sqlite3_set_auxdata(ctx, 2, folded, [](void* p) { delete static_cast<std::string*>(p); });
        folded = static_cast<std::string*>(sqlite3_get_auxdata(ctx, 2));
        if (!folded) return sqlite3_result_error_nomem(ctx);
    }
    const std::string& p = *folded;
    bool r = false;
    switch (static_cast<Predicate::Operator>(sqlite3_value_int(argv[0]))) {
        case Predicate::Operator::Like:
            r = TextMatch::like(t, p);
            break;
        case Predicate::Operator::BeginsWith:
            r = TextMatch::beginsWith(t, p);
            break;
        case Predicate::Operator::EndsWith:
            r = TextMatch::endsWith(t, p);
            break;
        case Predicate::Operator::Contains:
            r = TextMatch::contains(t, p);
            break;
        default:
            break;
    }
    sqlite3_result_int(ctx, r);
}

// Adapts a string comparison to SQLite's collation callback. The byte ranges are not
// NUL-terminated, so they are copied by length, and the sign of the result gives the order.
template <int (*Compare)(const std::string&, const std::string&)>
int collation(void*, int la, const void* a, int lb, const void* b) {
    return Compare(std::string(static_cast<const char*>(a), la),
                   std::string(static_cast<const char*>(b), lb));
}
int caseInsensitive(const std::string& a, const std::string& b) {
    return Locale::compareIgnoringCase(a, b);
}
int localizedStandard(const std::string& a, const std::string& b) {
    return Locale::localizedStandardCompare(a, b);
}

// Binds one parameter at a 1-based index i. Null values bind NULL. Arrays, dictionaries, and any
// value with transformable set are encoded as a ValueCodec blob. Bools bind as 0/1 integers, dates
// as seconds doubles, and any other type binds NULL.
void bindValue(sqlite3_stmt* s, int i, const Value& v, bool transformable = false) {
    if (v.isNull()) {
        sqlite3_bind_null(s, i);
        return;
    }
    if (transformable || v.isArray() || v.isDictionary()) {
        const Data blob = ValueCodec::encode(v);
        sqlite3_bind_blob(s, i, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        return;
    }
    switch (v.type()) {
        case Value::Type::Bool:
        case Value::Type::Integer:
            sqlite3_bind_int64(s, i, v.toInt());
            break;
        case Value::Type::Real:
            sqlite3_bind_double(s, i, v.toDouble());
            break;
        case Value::Type::Date:
            sqlite3_bind_double(s, i, v.toDate()->timeIntervalSinceReferenceDate);
            break;
        case Value::Type::String:
            sqlite3_bind_text(s, i, v.asString()->data(), static_cast<int>(v.asString()->size()),
                              SQLITE_TRANSIENT);
            break;
        case Value::Type::Data:
            sqlite3_bind_blob(s, i, v.asData()->data(), static_cast<int>(v.asData()->size()),
                              SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(s, i);
    }
}

// Reads one column as a Value. Without an attribute, the type is taken from the storage class:
// integer becomes Integer64, float becomes Double, text becomes String, and anything else becomes
// Binary. So a Date column read with a null attribute comes back as a plain double.
Value readColumn(sqlite3_stmt* s, int c, const AttributeDescription* a) {
    const int t = sqlite3_column_type(s, c);
    if (t == SQLITE_NULL) return {};
    const AttributeType type = a ? a->type
                                 : (t == SQLITE_INTEGER ? AttributeType::Integer64
                                    : t == SQLITE_FLOAT ? AttributeType::Double
                                    : t == SQLITE_TEXT  ? AttributeType::String
                                                        : AttributeType::Binary);
    switch (type) {
        case AttributeType::Integer16:
        case AttributeType::Integer32:
        case AttributeType::Integer64:
            return static_cast<std::int64_t>(sqlite3_column_int64(s, c));
        case AttributeType::Boolean:
            return sqlite3_column_int64(s, c) != 0;
        case AttributeType::Float:
        case AttributeType::Double:
            return sqlite3_column_double(s, c);
        case AttributeType::Date:
            // Mirrors bindValue: the stored double is seconds since the reference date.
            return Date(sqlite3_column_double(s, c));
        case AttributeType::String: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
            return std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, c)));
        }
        case AttributeType::Binary:
        case AttributeType::Transformable: {
            const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(s, c));
            const auto n = static_cast<std::size_t>(sqlite3_column_bytes(s, c));
            // Only Transformable blobs are decoded; Binary blobs are returned as raw bytes.
            if (type == AttributeType::Transformable) return ValueCodec::decode(p, n);
            return Data(p, p + n);
        }
    }
    return {};
}

}  // namespace

// A cached prepared statement, reset and unbound when it goes out of scope.
class SqliteStore::Statement {
  public:
    explicit Statement(sqlite3_stmt* s) : s_(s) {}
    // The cache owns the statement, so the destructor only resets it and clears its bindings,
    // never finalizing it. The next prepare of the same SQL therefore starts from a clean
    // statement.
    ~Statement() {
        if (s_) {
            sqlite3_reset(s_);
            sqlite3_clear_bindings(s_);
        }
    }
    Statement(const Statement&) = delete;
    // The moved-from object holds null, so only one destructor resets the statement.
    Statement(Statement&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
    sqlite3_stmt* get() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }
    // Binds values as ?1..?n in order. Transformable is not passed, so only arrays and
    // dictionaries become blobs here.
    void bindAll(const std::vector<Value>& binds) {
        for (std::size_t i = 0; i < binds.size(); ++i) bindValue(s_, static_cast<int>(i) + 1, binds[i]);
    }

  private:
    sqlite3_stmt* s_;
};

// Replaces the hook shared by every store; an empty function turns it off.
void SqliteStore::setSaveProgressHookForTesting(std::function<void(std::size_t)> hook) {
    progressHook() = std::move(hook);
}

// Replaces the shared failure hook; an empty function turns it off.
void SqliteStore::setSaveFailureHookForTesting(std::function<bool(std::size_t)> hook) {
    failureHook() = std::move(hook);
}

// Creates the parent directories first, ignoring any error, since sqlite3_open_v2 reports a
// failure to create the file. NOMUTEX turns off SQLite's own locking, so the store's mutex_ must
// serialize use of the connection. sqlite3_open_v2 can return a handle even on failure, so it is
// closed before the error is returned.
Result<std::unique_ptr<SqliteStore>> SqliteStore::open(const std::filesystem::path& file,
                                                       const ManagedObjectModel& model) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        Error e(kErrorDomain, rc, std::string("Could not open the store: ") + sqlite3_errstr(rc),
                {{"NSFilePath", file.string()}});
        sqlite3_close(db);
        return e;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, model));
    // Another process holding the file must not freeze the caller (the main
    // thread at launch) for the whole busy wait; the caller tries again later.
    sqlite3_busy_timeout(db, kOpenBusyMilliseconds);
    // On failure the unique_ptr destroys the store, which closes the connection.
    if (Status s = store->createSchema(); !s) return s.error();
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    return store;
}

// Extended result codes keep the primary code in the low 8 bits. For example, SQLITE_BUSY_SNAPSHOT
// (517) & 0xFF gives 5, which is SQLITE_BUSY.
bool SqliteStore::isInUseError(const Error& error) {
    const auto primary = error.code & 0xFF;
    return error.domain == kErrorDomain && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
}

// Registers the folding and matching functions and two collations on this connection.
// SQLITE_DETERMINISTIC lets SQLite treat the functions as pure. Then builds each entity's layout:
// attribute columns first, then to-one key columns (ending at valueColumns), then order columns.
// For example, with attributes a and b and a to-one owner whose inverse is ordered, the columns
// are [a, b, owner, order], relationColumn = 2, positionColumn = 3 and valueColumns = 3.
SqliteStore::SqliteStore(sqlite3* db, const ManagedObjectModel& model) : db_(db), model_(model) {
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    sqlite3_create_function_v2(db_, "tk_fold", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, foldFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db_, "tk_match", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, matchFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(db_, "tk_nocase", SQLITE_UTF8, nullptr, collation<caseInsensitive>, nullptr);
    sqlite3_create_collation_v2(db_, "tk_localized", SQLITE_UTF8, nullptr, collation<localizedStandard>,
                                nullptr);

    for (const auto& e : model_.entities()) {
        TableLayout& l = layouts_[e.get()];
        for (const auto& a : e->attributes()) l.columns.push_back(a.name);
        l.relationColumn.assign(e->relationships().size(), -1);
        l.positionColumn.assign(e->relationships().size(), -1);
        for (const auto& r : e->relationships()) {
            if (r.toMany) continue;
            l.relationColumn[r.index] = static_cast<int>(l.columns.size());
            l.columns.push_back(r.name);
        }
        l.valueColumns = l.columns.size();
        for (const auto& r : e->relationships()) {
            if (r.toMany || !r.inverse->ordered) continue;
            l.positionColumn[r.index] = static_cast<int>(l.columns.size());
            l.columns.push_back(r.inverse->orderColumn());
        }
        // Starts at 1; createSchema raises it to MAX(pk)+1 for tables that already exist.
        nextKey_[e.get()] = std::make_unique<std::atomic<std::int64_t>>(1);

        const auto q = SqlBuilder::quote;
        std::string columns = "pk", params = "?1";
        for (std::size_t c = 0; c < l.columns.size(); ++c) {
            columns += ", " + q(l.columns[c]);
            // pk binds as ?1 and layout column c binds as ?(c+2); write relies on this numbering.
            params += ", ?" + std::to_string(c + 2);
        }
        l.insertSql = "INSERT INTO " + q(e->name()) + " (" + columns + ") VALUES (" + params + ")";
        // Selects pk plus the value columns only; order columns are never read back.
        l.selectSql = "SELECT " + selectColumns(*e, "t0") + " FROM " + q(e->name()) + " t0 WHERE t0.pk = ?1";
    }
}

SqliteStore::~SqliteStore() {
    // Cached statements must be finalized first, because sqlite3_close refuses to close a
    // connection that still has unfinalized statements.
    for (auto& [sql, s] : statements_) sqlite3_finalize(s);
    sqlite3_close(db_);
}

const TableLayout& SqliteStore::layout(const EntityDescription& entity) const {
    // Throws std::out_of_range for an entity that is not in the model.
    return layouts_.at(&entity);
}

std::int64_t SqliteStore::newPrimaryKey(const EntityDescription& entity) {
    // Post-increment on an atomic returns the current key and advances it, so concurrent callers
    // get distinct keys without taking mutex_.
    return (*nextKey_.at(&entity))++;
}

Error SqliteStore::lastError(const std::string& context) const {
    // Uses the extended code, which isInUseError masks down to its primary code.
    return Error(kErrorDomain, sqlite3_extended_errcode(db_), context + ": " + sqlite3_errmsg(db_));
}

// Called at the top of an operation, when no cached statement is in use.
void SqliteStore::trimStatementCache() {
    // Clears the whole cache instead of evicting single entries. Fetches whose SQL varies
    // (predicates, limits) each add a statement, so the cache only grows until this point.
    if (statements_.size() <= kStatementCacheLimit) return;
    for (auto& [sql, s] : statements_) sqlite3_finalize(s);
    statements_.clear();
}

// Sets the WAL auto-checkpoint threshold. When the threshold is at or below the default, it also
// checkpoints and truncates the WAL at once, so the file shrinks back.
void SqliteStore::setCheckpointPages(int pages) {
    std::lock_guard lock(mutex_);
    sqlite3_wal_autocheckpoint(db_, pages);
    if (pages <= kDefaultCheckpointPages)
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

// Counts every call in statementCount_; relaxed ordering suffices for a plain counter. Equal SQL
// text returns the same cached sqlite3_stmt, so a caller must not hold two Statements of one text
// at once. On a prepare failure it returns an empty Statement, and lastError then reads the
// connection's message from that failure.
SqliteStore::Statement SqliteStore::prepare(const std::string& sql) {
    statementCount_.fetch_add(1, std::memory_order_relaxed);
    auto it = statements_.find(sql);
    if (it != statements_.end()) return Statement(it->second);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return Statement(nullptr);
    }
    statements_.emplace(sql, s);
    return Statement(s);
}

Status SqliteStore::createSchema() {
    auto exec = [&](const std::string& sql) -> Status {
        char* msg = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
            Error e = lastError(sql);
            sqlite3_free(msg);
            return e;
        }
        return {};
    };
    const auto q = SqlBuilder::quote;
    // A 16 MB page cache (SQLite's default is 2 MB) holds the indexes a large
    // import or a long log's statistics walk, instead of reading their pages
    // back from the file at every save and query.
    if (Status s = exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA temp_store=MEMORY;"
                        " PRAGMA cache_size=-16384;");
        !s)
        return s;
    if (Status s = exec("BEGIN"); !s) return s;
    for (const auto& e : model_.entities()) {
        const TableLayout& l = layouts_[e.get()];
        const std::string table = q(e->name());
        auto columnDecl = [&](std::size_t c) {
            // Columns after the attributes hold keys or positions, so they are INTEGER.
            const char* type = c < e->attributes().size() ? columnType(e->attributes()[c].type) : "INTEGER";
            return q(l.columns[c]) + " " + type;
        };
        std::string sql = "CREATE TABLE IF NOT EXISTS " + table + " (pk INTEGER PRIMARY KEY";
        for (std::size_t c = 0; c < l.columns.size(); ++c) sql += ", " + columnDecl(c);
        if (Status s = exec(sql + ")"); !s) return s;

        // Columns that a later model added to an existing table.
        std::set<std::string> existing;
        {
            // The braces end this Statement, resetting it, before any ALTER TABLE runs. Column 1
            // of table_info is the column name.
            Statement info = prepare("PRAGMA table_info(" + table + ")");
            while (info && sqlite3_step(info.get()) == SQLITE_ROW)
                existing.insert(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
        }
        // ADD COLUMN gives existing rows NULL in the new column.
        for (std::size_t c = 0; c < l.columns.size(); ++c)
            if (!existing.count(l.columns[c]))
                if (Status s = exec("ALTER TABLE " + table + " ADD COLUMN " + columnDecl(c)); !s) return s;

        // Collects the model's composite indexes, one index for each indexed attribute, and one
        // index for each to-one key column unless a model index already starts with it. When the
        // inverse is ordered, the order column is appended, matching the ORDER BY that relatedIDs
        // uses on this table.
        std::vector<std::vector<std::string>> indexes = e->indexes();
        for (const auto& a : e->attributes())
            if (a.indexed) indexes.push_back({a.name});
        for (const auto& r : e->relationships()) {
            if (r.toMany) continue;
            bool covered = false;
            // Only the first column of each model index is compared.
            for (const auto& ix : e->indexes()) covered = covered || ix.front() == r.name;
            if (covered) continue;
            if (l.positionColumn[r.index] >= 0)
                indexes.push_back({r.name, r.inverse->orderColumn()});
            else
                indexes.push_back({r.name});
        }
        for (const auto& ix : indexes) {
            // The index name joins the entity and column names, e.g. Task with columns owner and
            // position gives Task_owner_position.
            std::string name = e->name(), cols;
            for (const auto& c : ix) {
                name += "_" + c;
                cols += (cols.empty() ? "" : ", ") + q(c);
            }
            if (Status s = exec("CREATE INDEX IF NOT EXISTS " + q(name) + " ON " + table + " (" + cols + ")");
                !s)
                return s;
        }
        // Only the joinOwner side creates the join table, so each table is declared once. The
        // (src, dst) primary key keeps each pair unique, and the (dst, src) index serves lookups
        // from the other side.
        for (const auto& r : e->relationships()) {
            if (!r.isManyToMany() || !r.joinOwner) continue;
            const std::string j = q(r.joinTable);
            if (Status s = exec(
                    "CREATE TABLE IF NOT EXISTS " + j +
                    " (src INTEGER NOT NULL, dst INTEGER NOT NULL, PRIMARY KEY (src, dst)) WITHOUT ROWID;"
                    "CREATE INDEX IF NOT EXISTS " +
                    q(r.joinTable + "_dst") + " ON " + j + " (dst, src)");
                !s)
                return s;
        }
        // On an empty table MAX is NULL, which sqlite3_column_int64 reads as 0, so the counter
        // stays at 1.
        Statement maxKey = prepare("SELECT MAX(pk) FROM " + table);
        if (maxKey && sqlite3_step(maxKey.get()) == SQLITE_ROW)
            *nextKey_[e.get()] = sqlite3_column_int64(maxKey.get(), 0) + 1;
    }
    return exec("COMMIT");
}

// Produces alias.pk followed by the value columns, e.g. "t0.pk, t0.a, t0.b". decodeRow reads
// columns in this order.
std::string SqliteStore::selectColumns(const EntityDescription& entity, const std::string& alias) const {
    const TableLayout& l = layouts_.at(&entity);
    std::string out = alias + ".pk";
    for (std::size_t c = 0; c < l.valueColumns; ++c)
        out += ", " + alias + "." + SqlBuilder::quote(l.columns[c]);
    return out;
}

// first is the index of the pk column. Attribute a is at first+1+a.index and a to-one key at
// first+1+relationColumn. A NULL key leaves an empty ObjectID, and to-many slots are always left
// empty.
void SqliteStore::decodeRow(sqlite3_stmt* s, int first, const EntityDescription& entity,
                            StoredRow& row) const {
    const TableLayout& l = layouts_.at(&entity);
    row.id = ObjectID(&entity, sqlite3_column_int64(s, first));
    row.attributes.resize(entity.attributes().size());
    for (const auto& a : entity.attributes())
        row.attributes[a.index] = readColumn(s, first + 1 + a.index, &a);
    row.toOne.assign(entity.relationships().size(), ObjectID());
    for (const auto& r : entity.relationships()) {
        if (r.toMany) continue;
        const int c = first + 1 + l.relationColumn[r.index];
        if (sqlite3_column_type(s, c) != SQLITE_NULL)
            row.toOne[r.index] = ObjectID(r.destination, sqlite3_column_int64(s, c));
    }
}

// loadRowLocked assumes mutex_ is already held; save's RowReader uses it from inside its own lock.
Result<bool> SqliteStore::loadRow(const ObjectID& id, StoredRow& row) {
    std::lock_guard lock(mutex_);
    return loadRowLocked(id, row);
}

Result<bool> SqliteStore::loadRowLocked(const ObjectID& id, StoredRow& row) {
    const EntityDescription& e = *id.entity();
    Statement s = prepare(layouts_.at(&e).selectSql);
    if (!s) return lastError("load " + e.name());
    sqlite3_bind_int64(s.get(), 1, id.primaryKey());
    const int rc = sqlite3_step(s.get());
    // false means no row has that key; it is not an error.
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) return lastError("load " + e.name());
    decodeRow(s.get(), 0, e, row);
    return true;
}

// Many-to-many reads the join table from this side: the joinOwner side's key is in src. Other
// to-many relationships read destination rows whose inverse key column equals the owner, in
// order-column then pk order when ordered, otherwise by pk.
Result<std::vector<ObjectID>> SqliteStore::relatedIDs(const ObjectID& owner,
                                                      const RelationshipDescription& r) {
    std::lock_guard lock(mutex_);
    const auto q = SqlBuilder::quote;
    std::string sql;
    if (r.isManyToMany()) {
        const char* mine = r.joinOwner ? "src" : "dst";
        const char* theirs = r.joinOwner ? "dst" : "src";
        sql = std::string("SELECT ") + theirs + " FROM " + q(r.joinTable) + " WHERE " + mine +
              " = ?1 ORDER BY " + theirs;
    } else {
        sql = "SELECT pk FROM " + q(r.destination->name()) + " WHERE " + q(r.inverseName) +
              " = ?1 ORDER BY " + (r.ordered ? q(r.orderColumn()) + ", pk" : "pk");
    }
    Statement s = prepare(sql);
    if (!s) return lastError("related " + r.name);
    sqlite3_bind_int64(s.get(), 1, owner.primaryKey());
    std::vector<ObjectID> ids;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        ids.emplace_back(r.destination, sqlite3_column_int64(s.get(), 0));
    if (rc != SQLITE_DONE) return lastError("related " + r.name);
    return ids;
}

namespace {

// Keys per statement of a batched read. Every chunk binds the same number of
// parameters (a short one leaves the rest NULL, which matches no key), so one
// prepared statement serves every chunk.
constexpr std::size_t kKeysPerStatement = 100;

// Builds "?1, ?2, ..., ?100".
std::string keyParameters() {
    std::string out;
    for (std::size_t i = 1; i <= kKeysPerStatement; ++i) out += (i > 1 ? ", ?" : "?") + std::to_string(i);
    return out;
}

// Resets and clears bindings before each chunk, so the parameters left over from a longer chunk
// are NULL. For 250 keys: chunks of 100, 100 and 50, and the last leaves ?51..?100 unbound. Empty
// keys run no step and return true. On an error it stops and returns false after earlier chunks
// have already called step.
template <class Step>
bool forEachChunk(const std::vector<std::int64_t>& keys, sqlite3_stmt* s, Step step) {
    for (std::size_t first = 0; first < keys.size(); first += kKeysPerStatement) {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        const std::size_t n = std::min(kKeysPerStatement, keys.size() - first);
        for (std::size_t i = 0; i < n; ++i) sqlite3_bind_int64(s, static_cast<int>(i) + 1, keys[first + i]);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) step();
        if (rc != SQLITE_DONE) return false;
    }
    return true;
}

}  // namespace

// Rows come back in SQLite's order within each chunk, not necessarily in key order. Keys with no
// row are simply absent, and a key repeated inside one chunk matches only one row.
Result<std::vector<StoredRow>> SqliteStore::loadRows(const EntityDescription& entity,
                                                     const std::vector<std::int64_t>& keys) {
    std::lock_guard lock(mutex_);
    trimStatementCache();
    Statement s = prepare("SELECT " + selectColumns(entity, "t0") + " FROM " + SqlBuilder::quote(entity.name()) +
                          " t0 WHERE t0.pk IN (" + keyParameters() + ")");
    if (!s) return lastError("load " + entity.name());
    std::vector<StoredRow> rows;
    rows.reserve(keys.size());
    const bool ok = forEachChunk(keys, s.get(), [&] {
        rows.emplace_back();
        decodeRow(s.get(), 0, entity, rows.back());
    });
    if (!ok) return lastError("load " + entity.name());
    return rows;
}

// Returns (owner key, member ID) pairs for many owners at once, sorted by owner and then by the
// same member order relatedIDs uses. One cached statement serves every chunk.
Result<std::vector<std::pair<std::int64_t, ObjectID>>> SqliteStore::relatedIDsOfOwners(
    const std::vector<std::int64_t>& owners, const RelationshipDescription& r) {
    std::lock_guard lock(mutex_);
    trimStatementCache();
    const auto q = SqlBuilder::quote;
    std::string sql;
    if (r.isManyToMany()) {
        const std::string mine = r.joinOwner ? "src" : "dst";
        const std::string theirs = r.joinOwner ? "dst" : "src";
        sql = "SELECT " + mine + ", " + theirs + " FROM " + q(r.joinTable) + " WHERE " + mine + " IN (" +
              keyParameters() + ") ORDER BY " + mine + ", " + theirs;
    } else {
        sql = "SELECT " + q(r.inverseName) + ", pk FROM " + q(r.destination->name()) + " WHERE " + q(r.inverseName) +
              " IN (" + keyParameters() + ") ORDER BY " + q(r.inverseName) + ", " +
              (r.ordered ? q(r.orderColumn()) + ", pk" : "pk");
    }
    Statement s = prepare(sql);
    if (!s) return lastError("related " + r.name);
    std::vector<std::pair<std::int64_t, ObjectID>> members;
    const bool ok = forEachChunk(owners, s.get(), [&] {
        members.emplace_back(sqlite3_column_int64(s.get(), 0), ObjectID(r.destination, sqlite3_column_int64(s.get(), 1)));
    });
    if (!ok) return lastError("related " + r.name);
    return members;
}

// SqlBuilder turns the predicate and sort into SQL and collects the parameters in text order.
// Builder errors are reported as SQLITE_ERROR. A limit of 0 means no LIMIT clause.
Result<std::vector<StoredRow>> SqliteStore::fetchRows(const FetchRequest& request,
                                                      const EntityDescription& entity, std::size_t limit) {
    std::lock_guard lock(mutex_);
    trimStatementCache();
    SqlBuilder b(*this, entity);
    const std::string where = b.where(request.predicate);
    const std::string order = b.orderBy(request.sortDescriptors);
    if (!b.ok()) return Error(kErrorDomain, SQLITE_ERROR, b.error());
    std::string sql =
        "SELECT " + selectColumns(entity, "t0") + " FROM " + b.from() + " WHERE " + where + order;
    if (limit) sql += " LIMIT " + std::to_string(limit);
    Statement s = prepare(sql);
    if (!s) return lastError("fetch " + entity.name());
    s.bindAll(b.binds);
    std::vector<StoredRow> rows;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        rows.emplace_back();
        decodeRow(s.get(), 0, entity, rows.back());
    }
    if (rc != SQLITE_DONE) return lastError("fetch " + entity.name());
    return rows;
}

Result<std::vector<ObjectID>> SqliteStore::fetchIDs(const FetchRequest& request,
                                                    const EntityDescription& entity) {
    // No key paths and limit 0, so only the keys are selected, with no row limit.
    auto fetched = fetchIDsWithValues(request, entity, {}, 0);
    if (!fetched) return fetched.error();
    return std::move(fetched->ids);
}

// Values are flattened row by row with width per row: the value for row i and key path k is
// values[i*width + k]. With width 2, row 3 occupies values[6] and values[7]. A key path that
// resolves to no attribute leaves a null pointer, so readColumn infers its type from the storage
// class.
Result<ObjectIDsWithValues> SqliteStore::fetchIDsWithValues(const FetchRequest& request,
                                                            const EntityDescription& entity,
                                                            const std::vector<std::string>& keyPaths,
                                                            std::size_t limit) {
    std::lock_guard lock(mutex_);
    trimStatementCache();
    SqlBuilder b(*this, entity);
    const std::string where = b.where(request.predicate);
    const std::string order = b.orderBy(request.sortDescriptors);
    std::string select = "t0.pk";
    std::vector<const AttributeDescription*> attributes;
    for (const std::string& keyPath : keyPaths) {
        const AttributeDescription* a = nullptr;
        select += ", " + b.valueExpression(keyPath, &a);
        attributes.push_back(a);
    }
    if (!b.ok()) return Error(kErrorDomain, SQLITE_ERROR, b.error());
    std::string sql = "SELECT " + select + " FROM " + b.from() + " WHERE " + where + order;
    if (limit) sql += " LIMIT " + std::to_string(limit);
    Statement s = prepare(sql);
    if (!s) return lastError("fetch " + entity.name());
    s.bindAll(b.binds);
    ObjectIDsWithValues out;
    out.width = keyPaths.size();
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        out.ids.emplace_back(&entity, sqlite3_column_int64(s.get(), 0));
        for (std::size_t k = 0; k < attributes.size(); ++k)
            out.values.push_back(readColumn(s.get(), static_cast<int>(k) + 1, attributes[k]));
    }
    if (rc != SQLITE_DONE) return lastError("fetch " + entity.name());
    return out;
}

// Builds only the WHERE clause, so sort descriptors do not affect the count.
Result<std::size_t> SqliteStore::count(const FetchRequest& request, const EntityDescription& entity) {
    std::lock_guard lock(mutex_);
    SqlBuilder b(*this, entity);
    const std::string where = b.where(request.predicate);
    if (!b.ok()) return Error(kErrorDomain, SQLITE_ERROR, b.error());
    Statement s = prepare("SELECT COUNT(*) FROM " + b.from() + " WHERE " + where);
    if (!s) return lastError("count " + entity.name());
    s.bindAll(b.binds);
    if (sqlite3_step(s.get()) != SQLITE_ROW) return lastError("count " + entity.name());
    return static_cast<std::size_t>(sqlite3_column_int64(s.get(), 0));
}

// Each dictionary maps propertiesToFetch names to that row's decoded values, in select order.
Result<std::vector<Dictionary>> SqliteStore::fetchDictionaries(const FetchRequest& request,
                                                               const EntityDescription& entity) {
    std::vector<Dictionary> out;
    Status visited = visitAggregateRows(request, entity, [&](std::vector<Value>& row) {
        Dictionary d;
        for (std::size_t c = 0; c < row.size(); ++c) d.emplace(request.propertiesToFetch[c].name, std::move(row[c]));
        out.push_back(std::move(d));
    });
    if (!visited) return visited.error();
    return out;
}

// One row vector is reused for every result row and each slot is overwritten, so visit may move
// values out of it. SqlBuilder records parameters in call order. The calls therefore follow the
// SQL text: select expressions (with their FILTER predicates), WHERE, GROUP BY, then ORDER BY.
Status SqliteStore::visitAggregateRows(const FetchRequest& request, const EntityDescription& entity,
                                       const std::function<void(std::vector<Value>& row)>& visit) {
    std::lock_guard lock(mutex_);
    SqlBuilder b(*this, entity);
    using F = PropertyToFetch::Function;
    struct Column {
        std::string name;
        const AttributeDescription* attribute;
        const RelationshipDescription* relation;
        F function;
    };
    std::vector<Column> columns;
    std::string select;
    for (const auto& p : request.propertiesToFetch) {
        const AttributeDescription* a = nullptr;
        std::string expr = b.valueExpression(p.keyPath, &a);
        const RelationshipDescription* rel = nullptr;
        if (!a) {
            // A to-one key path ending in a relationship: its destination answers by URI.
            const EntityDescription* e = &entity;
            for (const auto& part : splitKeyPath(p.keyPath))
                if (e && (rel = e->relationshipNamed(part))) e = rel->destination;
        }
        // Indexed by the numeric value of PropertyToFetch::Function, so the order of this array
        // must follow that enum.
        static const char* names[] = {"", "SUM", "MIN", "MAX", "COUNT", "AVG"};
        if (p.function != F::None) expr = std::string(names[static_cast<int>(p.function)]) + "(" + expr + ")";
        // A FILTER clause is added only to aggregate columns; plain columns ignore p.filter.
        if (p.function != F::None && p.filter) expr += " FILTER (WHERE " + b.where(*p.filter) + ")";
        select += (select.empty() ? "" : ", ") + expr;
        columns.push_back({p.name, a, rel, p.function});
    }
    const std::string where = b.where(request.predicate);
    std::string group;
    for (const auto& g : request.propertiesToGroupBy) {
        const AttributeDescription* a = nullptr;
        group += (group.empty() ? " GROUP BY " : ", ") + b.valueExpression(g, &a);
    }
    std::string order;
    if (!request.sortDescriptors.empty()) {
        order = b.orderBy(request.sortDescriptors);
        // Grouped rows have no single key; sort by the asked keys only.
        if (!group.empty() || request.returnsDistinctResults)
            order.resize(order.size() - std::string(", t0.pk").size());
    }
    if (!b.ok()) return Error(kErrorDomain, SQLITE_ERROR, b.error());
    std::string sql = std::string("SELECT ") + (request.returnsDistinctResults ? "DISTINCT " : "") + select +
                      " FROM " + b.from() + " WHERE " + where + group + order;
    if (request.fetchLimit) sql += " LIMIT " + std::to_string(request.fetchLimit);
    Statement s = prepare(sql);
    if (!s) return lastError("aggregate " + entity.name());
    s.bindAll(b.binds);
    std::vector<Value> row(columns.size());
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Column& col = columns[c];
            const int i = static_cast<int>(c);
            Value v;
            // Count is always an integer and Average always a double. Sum is a double when SQLite
            // returned a float; otherwise its type comes from the storage class, because a sum
            // need not share the attribute's type. A to-one relationship key becomes its
            // destination URI. MIN and MAX keep the attribute's type, so a Date stays a Date.
            if (col.function == F::Count)
                v = static_cast<std::int64_t>(sqlite3_column_int64(s.get(), i));
            else if (col.function == F::Average ||
                     (col.function == F::Sum && sqlite3_column_type(s.get(), i) == SQLITE_FLOAT))
                v = sqlite3_column_type(s.get(), i) == SQLITE_NULL ? Value()
                                                                   : Value(sqlite3_column_double(s.get(), i));
            else if (col.relation && sqlite3_column_type(s.get(), i) != SQLITE_NULL)
                v = ObjectID(col.relation->destination, sqlite3_column_int64(s.get(), i)).uriRepresentation();
            else if (col.function == F::Sum)
                v = readColumn(s.get(), i, nullptr);
            else
                v = readColumn(s.get(), i, col.attribute);
            row[c] = std::move(v);
        }
        visit(row);
    }
    if (rc != SQLITE_DONE) return lastError("aggregate " + entity.name());
    return {};
}

// Insert uses the layout's cached INSERT and binds every column. Attribute c comes from
// *w.attributes and later columns come from w.values[c - attributeCount]. With columns [a, b,
// owner, order], owner binds w.values[0]. Update SETs only the listed columns, so each distinct
// column set caches its own statement. rows counts the rows written across the whole save and
// drives the test hooks.
Status SqliteStore::write(const SaveBatch::Write& w, bool insert, std::size_t& rows) {
    const EntityDescription& e = *w.id.entity();
    const TableLayout& l = layouts_.at(&e);
    const std::size_t attributeCount = e.attributes().size();
    Statement s = insert ? prepare(l.insertSql) : [&] {
        std::string sql = "UPDATE " + SqlBuilder::quote(e.name()) + " SET ";
        for (std::size_t k = 0; k < w.columns.size(); ++k)
            sql +=
                (k ? ", " : "") + SqlBuilder::quote(l.columns[w.columns[k]]) + " = ?" + std::to_string(k + 2);
        return prepare(sql + " WHERE pk = ?1");
    }();
    if (!s) return lastError("save " + e.name());
    sqlite3_bind_int64(s.get(), 1, w.id.primaryKey());
    auto bindColumn = [&](std::size_t parameter, std::size_t column, const Value& v) {
        // Only attribute columns can be Transformable; key and order columns never are.
        const bool transformable =
            column < attributeCount && e.attributes()[column].type == AttributeType::Transformable;
        bindValue(s.get(), static_cast<int>(parameter) + 2, v, transformable);
    };
    if (insert) {
        for (std::size_t c = 0; c < l.columns.size(); ++c)
            bindColumn(c, c, c < attributeCount ? (*w.attributes)[c] : w.values[c - attributeCount]);
    } else {
        for (std::size_t k = 0; k < w.values.size(); ++k)
            bindColumn(k, static_cast<std::size_t>(w.columns[k]), w.values[k]);
    }
    if (sqlite3_step(s.get()) != SQLITE_DONE) return lastError("save " + e.name());
    ++rows;
    if (progressHook()) progressHook()(rows);
    if (failureHook() && failureHook()(rows))
        return Error(kErrorDomain, SQLITE_IOERR, "save " + e.name() + ": failed for a test");
    return {};
}

Status SqliteStore::save(const SaveBatch& batch) {
    // Wraps a ready batch in a builder that ignores the reader.
    return save([&](const RowReader&) -> Result<const SaveBatch*> { return &batch; });
}

// BEGIN IMMEDIATE takes the write lock before makeBatch runs, so the batch is built from rows that
// no other writer can change until commit. The reader uses loadRowLocked because mutex_ is already
// held. Steps run in this order: deletes (with their join rows), inserts, updates, join changes.
// Any failure, including a failed COMMIT, rolls back.
Status SqliteStore::save(const std::function<Result<const SaveBatch*>(const RowReader& read)>& makeBatch) {
    std::lock_guard lock(mutex_);
    trimStatementCache();
    auto exec = [&](const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    if (!exec("BEGIN IMMEDIATE")) return lastError("begin");
    const auto q = SqlBuilder::quote;
    std::size_t rows = 0;
    const RowReader read = [this](const ObjectID& id, StoredRow& row) { return loadRowLocked(id, row); };
    auto body = [&]() -> Status {
        auto made = makeBatch(read);
        if (!made) return made.error();
        const SaveBatch& batch = **made;
        if (failureHook() && failureHook()(0)) return Error(kErrorDomain, SQLITE_IOERR, "save: failed for a test");
        for (const ObjectID& id : batch.deletes) {
            Statement s = prepare("DELETE FROM " + q(id.entity()->name()) + " WHERE pk = ?1");
            if (!s) return lastError("delete");
            sqlite3_bind_int64(s.get(), 1, id.primaryKey());
            if (sqlite3_step(s.get()) != SQLITE_DONE) return lastError("delete");
            // A deleted object's join rows are removed from its own side of each many-to-many
            // table: src when this side owns the join, otherwise dst.
            for (const auto& r : id.entity()->relationships()) {
                if (!r.isManyToMany()) continue;
                Statement j = prepare("DELETE FROM " + q(r.joinTable) +
                                      (r.joinOwner ? " WHERE src = ?1" : " WHERE dst = ?1"));
                if (!j) return lastError("delete");
                sqlite3_bind_int64(j.get(), 1, id.primaryKey());
                if (sqlite3_step(j.get()) != SQLITE_DONE) return lastError("delete");
            }
        }
        for (const auto& w : batch.inserts)
            if (Status st = write(w, true, rows); !st) return st;
        for (const auto& w : batch.updates)
            if (Status st = write(w, false, rows); !st) return st;
        for (const auto& j : batch.joins) {
            const std::string table = q(j.owner->joinTable);
            // INSERT OR IGNORE makes adding an existing pair a no-op under the (src, dst) key, and
            // deleting a missing pair changes nothing.
            Statement s = prepare(j.add ? "INSERT OR IGNORE INTO " + table + " (src, dst) VALUES (?1, ?2)"
                                        : "DELETE FROM " + table + " WHERE src = ?1 AND dst = ?2");
            if (!s) return lastError("join");
            sqlite3_bind_int64(s.get(), 1, j.src);
            sqlite3_bind_int64(s.get(), 2, j.dst);
            if (sqlite3_step(s.get()) != SQLITE_DONE) return lastError("join");
        }
        return {};
    };
    Status result = body();
    if (result && !exec("COMMIT")) result = lastError("commit");
    if (!result) exec("ROLLBACK");
    return result;
}

}  // namespace tickora
