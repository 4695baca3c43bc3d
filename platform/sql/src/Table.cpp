/*
 * Reads and writes the rows of one table over the Connection registered for its handle. Statements
 * built here go mostly through run or runWith: an OpScope is opened, step prepares, binds and
 * executes, and scope.end settles the result. Rows are kept in records_, gathered as ids or shown
 * to a callback one at a time. Scopes nest, which lets a method such as updateoraddRecord join
 * several statements into one operation. Writes of single records reuse SQL texts stored in the
 * table object and bind values directly from the record.
 */
#include "sql/Table.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "Connection.h"

namespace sql {

using detail::Connection;
using detail::Stmt;

namespace {

// Guesses from the first word, ignoring case, leading blanks and opening parentheses. The guess
// may be wrong, as for "with ... delete"; step corrects it once the statement is prepared. Text
// that opens with an SQL comment counts as no read.
bool isRead(const std::string& sql) {
    size_t i = sql.find_first_not_of(" \t\r\n(");
    if (i == std::string::npos)
        return false;
    auto starts = [&](const char* word) {
        size_t n = std::char_traits<char>::length(word);
        if (sql.size() - i < n)
            return false;
        for (size_t k = 0; k < n; ++k) {
            if (std::tolower(static_cast<unsigned char>(sql[i + k])) != word[k])
                return false;
        }
        return true;
    };
    return starts("select") || starts("with") || starts("pragma") || starts("explain");
}

// A real equal to an integer compares equal to it in SQL.
bool integralReal(const Value& v, integer& id) {
    if (v.kind() != Value::Kind::Real)
        return false;
    const double d = v.asDouble();
    // Converting a double outside the 64-bit range is undefined, so the range is tested first.
    // Written as a negation, the test also turns away NaN, which fails both comparisons.
    if (!(d >= -9.2233720368547758e18 && d < 9.2233720368547758e18))
        return false;
    id = static_cast<integer>(d);
    // 3.0 becomes 3 and compares equal; 3.5 is cut to 3 and is refused.
    return static_cast<double>(id) == d;
}

}  // namespace

// fields_ is filled from ownFields_, so the class has to declare ownFields_ before it.
Table::Table(sqlite3* db, const std::string& tableName, const Field* definition)
    : conn_(detail::connectionOf(db)),
      handle_(db),
      name_(tableName),
      ownFields_(std::make_unique<FieldSet>(definition)),
      fields_(ownFields_.get()) {}

// The field set is borrowed and has to outlive the table. A null one is replaced by an empty set,
// so fields_ is never null.
Table::Table(sqlite3* db, const std::string& tableName, const FieldSet* fields)
    : conn_(detail::connectionOf(db)), handle_(db), name_(tableName), fields_(fields) {
    if (!fields_) {
        ownFields_ = std::make_unique<FieldSet>(static_cast<const Field*>(nullptr));
        fields_ = ownFields_.get();
    }
}

Table::~Table() = default;

// Returns false so that callers can set the message and leave in one statement.
bool Table::fail(const std::string& message) {
    err_ = message;
    return false;
}

const Field* Table::columnOf(int column) {
    const Field* f = fields_->getByIndex(column);
    if (!f)
        fail("no column " + std::to_string(column) + " in table " + name_);
    return f;
}

bool Table::run(const std::string& sql, const Params& params, bool isWrite, bool keepRows,
                integer* insertedId, std::set<integer>* ids, const RowHandler* each) {
    return runWith(
        sql, [&](detail::Binding& binding) { return binding.bindAll(params); }, isWrite, keepRows, insertedId,
        ids, each);
}

// isWrite is a local copy that step may raise to true, so scope.end sees what the statement turned
// out to be.
bool Table::runWith(const std::string& sql, const Binder& bind, bool isWrite, bool keepRows,
                    integer* insertedId, std::set<integer>* ids, const RowHandler* each) {
    detail::OpScope scope(*conn_);
    bool ok = step(sql, bind, isWrite, keepRows, insertedId, ids, each);
    std::string why;
    // If settling fails, rows already read are dropped too. The message is then the settling error
    // alone, or both errors joined by "; " when the statement had failed as well.
    if (!scope.end(isWrite, ok, why)) {
        records_.clear();
        return fail(ok ? why : err_ + "; " + why);
    }
    return ok;
}

bool Table::step(const std::string& sql, const Binder& bind, bool& isWrite, bool keepRows,
                 integer* insertedId, std::set<integer>* ids, const RowHandler* each) {
    // A plain write leaves the rows of the last read in place, so a caller can go through them and
    // write as it goes. A statement that fails drops them.
    if (keepRows || ids || each)
        records_.clear();
    sqlite3* db = conn_->db;
    if (!db)
        return fail("the database is not open");
    // Has to run before any other call on the handle, which could replace the error it reads.
    auto failed = [&](int rc) {
        const char* msg = sqlite3_errmsg(db);
        if (rc == SQLITE_MISUSE && sqlite3_errcode(db) == SQLITE_OK)
            msg = "not one statement";
        else if (rc == SQLITE_RANGE && sqlite3_errcode(db) == SQLITE_OK)
            msg = "the values do not match the placeholders";
        records_.clear();
        return fail(msg ? msg : "sqlite error");
    };
    // Owns the statement if the connection's store does not supply one, so it must live until the
    // stepping is over.
    Stmt own;
    int rc = SQLITE_OK;
    detail::BoundValues* held = nullptr;
    sqlite3_stmt* stmt = prepared(sql, own, &rc, &held);
    if (rc == SQLITE_OK) {
        detail::Binding binding(stmt, held);
        rc = bind(binding);
    }
    if (rc != SQLITE_OK)
        return failed(rc);
    // Only ever raised: a statement announced as a write stays one even if SQLite calls it
    // read-only.
    if (!isWrite && !sqlite3_stmt_readonly(stmt))
        isWrite = true;
    // The running total also counts rows changed by triggers, which sqlite3_changes leaves out.
    const integer changesBefore = sqlite3_total_changes64(db);
    std::shared_ptr<std::vector<std::string>> names;
    for (;;) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            // The message is taken before the reset.
            failed(rc);
            sqlite3_reset(stmt);
            return false;
        }
        // Ids come from the first column. Nulls are skipped and other types are converted, and a
        // duplicate has no effect on the set.
        if (ids && sqlite3_column_count(stmt) > 0) {
            const int type = sqlite3_column_type(stmt, 0);
            if (type == SQLITE_INTEGER)
                ids->insert(ids->end(), sqlite3_column_int64(stmt, 0));  // ids mostly come in order
            else if (type != SQLITE_NULL)
                ids->insert(detail::columnValue(stmt, 0).asInteger());
        }
        // The view reads the statement's current row, so the callback must not keep it after
        // returning.
        if (each)
            (*each)(RowView(stmt));
        if (!keepRows)
            continue;
        int n = sqlite3_column_count(stmt);
        // The names are read once, at the first row, and shared by all records of the result.
        if (!names) {
            names = std::make_shared<std::vector<std::string>>();
            for (int i = 0; i < n; ++i) {
                const char* nm = sqlite3_column_name(stmt, i);
                names->push_back(nm ? nm : "");
            }
        }
        // as wide as the result: a narrow read of a wide table makes no values it did not read
        auto rec = std::unique_ptr<Record>(new Record(fields_, static_cast<size_t>(n)));
        for (int i = 0; i < n; ++i)
            rec->values_[static_cast<size_t>(i)] = detail::columnValue(stmt, i);
        rec->names_ = names;
        records_.push_back(std::move(rec));
    }
    // Read while the scope is still held, so an insert by another thread through this layer cannot
    // come between. If the statement inserted nothing, this is the id of an earlier insert on the
    // connection.
    if (insertedId)
        *insertedId = sqlite3_last_insert_rowid(db);
    changedRows_ += sqlite3_total_changes64(db) - changesBefore;
    sqlite3_reset(stmt);  // a kept statement holds no read lock between uses
    err_.clear();
    return true;
}

// A null statement with SQLITE_OK means the store has none to lend; the text is then prepared into
// own, which the caller must keep alive while using the result.
sqlite3_stmt* Table::prepared(const std::string& sql, detail::Stmt& own, int* rc,
                              detail::BoundValues** held) {
    sqlite3_stmt* stmt = conn_->stmts.get(conn_->db, sql, rc, held);
    if (!stmt && *rc == SQLITE_OK) {
        *rc = own.prepare(conn_->db, sql);
        stmt = own.get();
    }
    return stmt;
}

bool Table::exists() {
    detail::OpScope scope(*conn_);
    if (!conn_->db)
        return fail("the database is not open");
    Stmt own;
    int rc = SQLITE_OK;
    detail::BoundValues* held = nullptr;
    sqlite3_stmt* stmt =
        prepared("select 1 from sqlite_master where type='table' and name=?", own, &rc, &held);
    // A named local, so the values outlast the stepping below.
    const Params params{name_};
    if (rc == SQLITE_OK)
        rc = detail::Binding(stmt, held).bindAll(params);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    if (stmt)
        sqlite3_reset(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return fail(sqlite3_errmsg(conn_->db));
    err_.clear();
    // A row means the table is there; SQLITE_DONE without a row means it is not, which is no
    // error.
    return rc == SQLITE_ROW;
}

// A table that already exists is left as it is, even if its columns differ from the definition,
// and the call still succeeds.
bool Table::create() {
    if (fields_->count() == 0)
        return fail("table " + name_ + " has no columns");
    return run("create table if not exists " + quoteName(name_) + " (" + fields_->getDefinition() + ")", {},
               true, false, nullptr);
}

bool Table::remove() {
    detail::OpScope scope(*conn_);
    // The table's indexes go with it; a table made again gets them made again.
    std::string prefix = "vtsql_key_" + name_ + "_";
    auto& made = conn_->keyIndexes;
    // The names are sorted, so those with the prefix stand together from lower_bound on. Table "t"
    // also matches entries of a table "t_x"; losing those costs only another "create index if not
    // exists".
    for (auto it = made.lower_bound(prefix); it != made.end() && it->compare(0, prefix.size(), prefix) == 0;)
        it = made.erase(it);
    return run("drop table if exists " + quoteName(name_), {}, true, false, nullptr);
}

bool Table::open() { return open(Condition()); }

// Both texts enter the SQL as they stand; values belong in a Condition, which carries them as
// parameters.
bool Table::open(const std::string& fixedWhere, const std::string& sortBy) {
    return open(Condition(fixedWhere), sortBy);
}

bool Table::open(const Condition& where, const std::string& sortBy) {
    std::string sql = "select * from " + quoteName(name_);
    if (!where.empty())
        sql += " where " + where.text();
    if (!sortBy.empty())
        sql += " order by " + sortBy;
    return run(sql, where.params(), false, true, nullptr);
}

// Makes sure the column has had its index attempt, then reads the matching rows, all in one scope.
bool Table::openBy(int column, const Value& value) {
    const Field* f = columnOf(column);
    if (!f) {
        records_.clear();
        return false;
    }
    detail::OpScope scope(*conn_);
    const bool made = indexKeyColumn(column);
    bool ok = open(Condition::equals(f->getName(), value));
    // A new index is a write: settled like one, so it never waits on another thread's batch.
    std::string why;
    // The second argument is true because a failed index is no error. If settling fails after a
    // good read, the rows are dropped; if the read itself failed, its own message stays.
    if (!scope.end(made, true, why) && ok) {
        records_.clear();
        ok = fail(why);
    }
    return ok;
}

// Rows are kept for writes as well, so the output of a "returning" clause ends up in the records.
bool Table::query(const std::string& sql, const Params& params) {
    return run(sql, params, !isRead(sql), true, nullptr);
}

bool Table::queryIds(const std::string& sql, const Params& params, std::set<integer>& ids) {
    // a statement that fails part way adds nothing
    if (ids.empty()) {
        // An empty set can be filled directly, since clearing it after a failure restores what the
        // caller had.
        if (run(sql, params, !isRead(sql), false, nullptr, &ids))
            return true;
        ids.clear();
        return false;
    }
    std::set<integer> read;
    if (!run(sql, params, !isRead(sql), false, nullptr, &read))
        return false;
    ids.merge(read);
    return true;
}

// The callback runs during the stepping, so it may have seen some rows before the call returns
// false.
bool Table::queryEach(const std::string& sql, const Params& params, const RowHandler& each) {
    return run(sql, params, !isRead(sql), false, nullptr, nullptr, &each);
}

// Adds to ids the members of among that occur in the column. It either looks up each id through an
// index or scans the column once. On failure ids is unchanged, because results are first gathered
// in found.
bool Table::idsAmong(int column, std::vector<integer> among, std::set<integer>& ids) {
    const Field* f = columnOf(column);
    if (!f)
        return false;
    records_.clear();
    if (among.empty()) {
        err_.clear();
        return true;
    }
    if (!std::is_sorted(among.begin(), among.end()))
        std::sort(among.begin(), among.end());
    // unique removes only neighbouring duplicates, hence the sort; the walk and the binary search
    // below need the order too.
    among.erase(std::unique(among.begin(), among.end()), among.end());
    const std::string col = quoteName(f->getName()), table = quoteName(name_);
    // Probes cost a few thousand instructions each, a row of the scan a few hundred: they pay off
    // for a few ids of a large table, and only through an index.
    constexpr size_t kRowsPerProbe = 8;
    std::set<integer> indexed, rows;
    // Counts the indexes that can serve a lookup: the column has to come first in them (seqno 0),
    // and a partial index does not cover every row. The rows are counted only if there is such an
    // index.
    if (!queryIds("select count(*) from pragma_index_list(?) l, pragma_index_info(l.name) c "
                  "where l.partial=0 and c.seqno=0 and c.name=? collate nocase",
                  {name_, f->getName()}, indexed) ||
        (*indexed.begin() > 0 && !queryIds("select count(*) from " + table, {}, rows)))
        return false;
    std::set<integer> found;
    // The index test must come first, as rows is empty without an index. With 80000 rows the limit
    // is 10000: 9999 ids are looked up singly, 10000 lead to a scan. count(*) returns exactly one
    // row, so begin() is valid.
    if (*indexed.begin() > 0 && static_cast<size_t>(*rows.begin()) / kRowsPerProbe > among.size()) {
        const std::string probe = "select " + col + " from " + table + " where " + col + "=? limit 1";
        for (integer id : among) {
            bool held = false;
            if (!queryEach(probe, {id}, [&](const RowView&) { held = true; }))
                return false;
            if (held)
                found.insert(found.end(), id);
        }
    } else {
        // the column's ids mostly come in order: among is walked along with them
        auto next = among.begin();
        integer last = std::numeric_limits<integer>::min();
        const bool ok = queryEach("select " + col + " from " + table, {}, [&](const RowView& row) {
            integer id = 0;
            // Whole reals count as ids, as they would in the "=" of a lookup; other values are
            // passed over.
            if (!row.isInteger(0, &id) && !integralReal(row.value(0), id))
                return;
            if (id < last) {
                next = std::lower_bound(among.begin(), among.end(), id);
            } else {
                while (next != among.end() && *next < id)
                    ++next;
            }
            last = id;
            // The end is only a hint: an id that comes out of order still lands in its right
            // place.
            if (next != among.end() && *next == id)
                found.insert(found.end(), id);
        });
        if (!ok)
            return false;
    }
    if (ids.empty())
        ids.swap(found);
    else
        ids.merge(found);
    return true;
}

int Table::RowView::columnCount() const { return sqlite3_column_count(stmt_); }

// Tests how this value is stored, not the column's declared type. value is left alone when the
// answer is false.
bool Table::RowView::isInteger(int column, integer* value) const {
    if (sqlite3_column_type(stmt_, column) != SQLITE_INTEGER)
        return false;
    if (value)
        *value = sqlite3_column_int64(stmt_, column);
    return true;
}

bool Table::RowView::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

// Null reads as 0, so a caller that has to tell them apart asks isNull.
integer Table::RowView::asInteger(int column) const {
    const int type = sqlite3_column_type(stmt_, column);
    if (type == SQLITE_INTEGER)
        return sqlite3_column_int64(stmt_, column);
    return type == SQLITE_NULL ? 0 : value(column).asInteger();
}

std::string Table::RowView::asString(int column) const {
    if (sqlite3_column_type(stmt_, column) != SQLITE_TEXT)
        return value(column).asString();
    // the text's bytes as the file holds them (the layer's files are UTF-8), without the copy that
    // sqlite3_column_text makes to end a bound or stored text with a NUL
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    // The length is given explicitly, so zero bytes inside the text survive. A null pointer
    // becomes an empty string, since std::string cannot be built from null.
    return std::string(p ? p : "", p ? static_cast<size_t>(sqlite3_column_bytes(stmt_, column)) : 0);
}

Value Table::RowView::value(int column) const { return detail::columnValue(stmt_, column); }

// data_version moves when another connection commits to the file, and the change total when this
// one writes, so both are needed to notice every change. data_version values can be compared only
// within the same connection.
ChangeMark Table::changeMark() {
    detail::OpScope scope(*conn_);
    ChangeMark mark;
    Stmt version;
    if (!conn_->db || version.prepare(conn_->db, "pragma data_version") != SQLITE_OK ||
        sqlite3_step(version.get()) != SQLITE_ROW)
        return mark;
    mark.dataVersion = sqlite3_column_int64(version.get(), 0);
    mark.changes = sqlite3_total_changes64(conn_->db);
    mark.known = true;
    return mark;
}

// The table keeps ownership; the pointer is good until the records are next cleared, as the next
// read does.
Record* Table::getRecord(int index) {
    if (index < 0 || index >= recordCount())
        return nullptr;
    return records_[static_cast<size_t>(index)].get();
}

bool Table::addRecord(Record* record) {
    if (!record)
        return fail("no record");
    integer id = 0;
    if (!write(insertOf(*record), *record, &id))
        return false;
    // The new id is written back only to a record that uses this table's own field set, compared
    // by address.
    if (fields_->keyField() && record->fields() == fields_)
        record->setKeyIdValue(id);
    return true;
}

bool Table::write(const RecordWrite& w, const Record& record, integer* insertedId) {
    if (!w.columns)
        return run(w.own.text, w.own.params, true, false, insertedId);
    // the record's values bound straight from it, without a list of them; a column it does not
    // hold is null
    auto bind = [&](detail::Binding& binding) {
        // step turns this code into the message that values and placeholders do not match.
        if (static_cast<int>(w.columns->size()) != binding.parameterCount())
            return SQLITE_RANGE;
        static const Value kNull;
        const Value* values = record.values_.data();
        const size_t held = record.values_.size();
        // SQLite numbers placeholders from 1.
        int i = 1;
        for (int column : *w.columns) {
            const Value& v = static_cast<size_t>(column) < held ? values[column] : kNull;
            if (const int rc = binding.bind(i++, v); rc != SQLITE_OK)
                return rc;
        }
        return SQLITE_OK;
    };
    return runWith(w.sql(), bind, true, false, insertedId);
}

// Keeps two texts, one without the key and one with it, as toSqlInsert leaves out a null key. With
// the key first of three fields, their columns are {1, 2} and {0, 1, 2}. A record with another
// field set gets a statement of its own.
Table::RecordWrite Table::insertOf(const Record& record) {
    const Field* key = fields_->keyField();
    RecordWrite w;
    if (record.fields() != fields_ || !key) {
        w.own = record.toSqlInsert(name_);
        return w;
    }
    const Value* keyValue = record.valueOf(key->getIndex());
    const size_t withKey = keyValue && !keyValue->isNull() ? 1 : 0;
    std::string& text = insertText_[withKey];
    std::vector<int>& columns = insertColumns_[withKey];
    if (text.empty()) {
        text = record.toSqlInsert(name_).text;
        for (int i = 0; i < fields_->count(); ++i) {
            if (i != key->getIndex() || withKey)
                columns.push_back(i);
        }
    }
    // The result points into this table's members, so it must not outlive the table.
    w.text = &text;
    w.columns = &columns;
    return w;
}

// Keeps one text for each search column. With the key at 0, two more fields and column 1, the
// bound columns are {1, 2, 1}: the values to set, then the one to search for.
Table::RecordWrite Table::updateOf(const Record& record, int column) {
    const Field* key = fields_->keyField();
    RecordWrite w;
    if (record.fields() != fields_ || !key || column < 0 || column >= fields_->count()) {
        w.own = record.toSqlUpdate(name_, column);
        return w;
    }
    // Sized once and not again, so pointers given out earlier to other entries stay valid.
    if (updateText_.empty()) {
        updateText_.resize(static_cast<size_t>(fields_->count()));
        updateColumns_.resize(static_cast<size_t>(fields_->count()));
    }
    std::string& text = updateText_[static_cast<size_t>(column)];
    std::vector<int>& columns = updateColumns_[static_cast<size_t>(column)];
    if (text.empty()) {
        text = record.toSqlUpdate(name_, column).text;
        if (text.empty())
            return w;  // nothing to update
        for (int i = 0; i < fields_->count(); ++i) {
            if (i != key->getIndex())
                columns.push_back(i);
        }
        columns.push_back(column);
    }
    w.text = &text;
    w.columns = &columns;
    return w;
}

// Success means that the statement ran; a key that matches no row also gives true.
bool Table::updateRecord(const Record* record) {
    if (!record)
        return fail("no record");
    const Value* key = record->getKeyIdValue();
    if (!fields_->keyField() || !key || key->isNull())
        return fail("the record has no key");
    const RecordWrite update = updateOf(*record, fields_->keyField()->getIndex());
    if (update.sql().empty())
        return fail("nothing to update");
    return write(update, *record, nullptr);
}

// Returns 1 if rows were updated, 2 if the record was inserted and 0 on failure. Every row whose
// column matches the record's value is updated.
int Table::updateoraddRecord(const Record* record, int column) {
    if (!record) {
        fail("no record");
        return 0;
    }
    if (!columnOf(column))
        return 0;
    const RecordWrite update = updateOf(*record, column);
    if (update.sql().empty()) {
        fail("nothing to update");
        return 0;
    }
    // The update and the insert are one operation under one hold of the connection lock, so no
    // other thread of the layer adds the same row in between.
    detail::OpScope scope(*conn_);
    indexKeyColumn(column);
    int result = 0;
    if (write(update, *record, nullptr)) {
        // Counts the rows of the latest statement, so it has to be read before anything else is
        // written.
        if (conn_->db && sqlite3_changes(conn_->db) > 0)
            result = 1;
        else if (write(insertOf(*record), *record, nullptr))
            result = 2;
    }
    std::string why;
    if (!scope.end(true, result != 0, why)) {
        fail(why);
        return 0;
    }
    return result;
}

// The caller has checked column. Returns true if an attempt was made, whatever came of it, so that
// the caller settles it as a write. The key id needs no index, being looked up by rowid.
bool Table::indexKeyColumn(int column) {
    const Field* f = fields_->getByIndex(column);
    if (!conn_->db || f->isKeyIdField())
        return false;
    // One try per connection: a file that cannot take the index (read-only) still gets its rows
    // updated, only by a full scan.
    std::string index = "vtsql_key_" + name_ + "_" + f->getName();
    if (!conn_->keyIndexes.insert(index).second)
        return false;
    std::string sql = "create index if not exists " + quoteName(index) + " on " + quoteName(name_) + "(" +
                      quoteName(f->getName()) + ")";
    sqlite3_exec(conn_->db, sql.c_str(), nullptr, nullptr, nullptr);
    return true;
}

bool Table::deleteRecords() { return deleteRecords(Condition()); }

bool Table::deleteRecords(const std::string& fixedWhere) { return deleteRecords(Condition(fixedWhere)); }

// An empty condition deletes all rows, which is what truncate relies on.
bool Table::deleteRecords(const Condition& where) {
    std::string sql = "delete from " + quoteName(name_);
    if (!where.empty())
        sql += " where " + where.text();
    return run(sql, where.params(), true, false, nullptr);
}

bool Table::deleteRecords(int column, const Value& value) {
    const Field* f = columnOf(column);
    if (!f)
        return false;
    return deleteRecords(Condition::equals(f->getName(), value));
}

bool Table::deleteRecords(int column1, const Value& value1, int column2, const Value& value2) {
    const Field* f1 = columnOf(column1);
    // The second column is looked up only if the first exists, so the message names the first bad
    // one.
    const Field* f2 = f1 ? columnOf(column2) : nullptr;
    if (!f2)
        return false;
    return deleteRecords(Condition::equals(f1->getName(), value1).andEquals(f2->getName(), value2));
}

bool Table::truncate() { return deleteRecords(Condition()); }

}  // namespace sql
