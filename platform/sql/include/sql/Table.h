// A table object on a shared connection. It keeps the rows of its last open or query, so one table
// object is used by one thread at a time (the caller's lock); different table objects on the same
// connection may be used by different threads at once. All statements bind their values. No method
// throws: failures return false (or 0) and leave their text in errMsg().
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sql/Condition.h"
#include "sql/FieldSet.h"
#include "sql/Record.h"
#include "vtsql_export.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sql {

namespace detail {
struct Connection;
class Stmt;
class Binding;
class BoundValues;
}  // namespace detail

// Where the changes of a file stood: two marks taken through one connection are equal only when no
// row of the file changed in between, through that connection or another. A mark that could not be
// read equals none.
struct ChangeMark {
    bool known = false;
    integer changes = 0;      // rows changed through the connection
    integer dataVersion = 0;  // moves with the commits of other connections
    bool operator==(const ChangeMark& o) const {
        return known && o.known && changes == o.changes && dataVersion == o.dataVersion;
    }
};

class VTSQL_API Table {
public:
    // db is a handle from Database::getHandle; a table on a handle that is closed (or was never the
    // layer's) fails every operation. The definition array must outlive the table.
    Table(sqlite3* db, const std::string& tableName, const Field* definition);
    Table(sqlite3* db, const std::string& tableName, const FieldSet* fields);
    virtual ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const std::string& name() const { return name_; }
    const FieldSet* fields() const { return fields_; }
    sqlite3* getHandle() const { return handle_; }
    const std::string& errMsg() const { return err_; }

    bool exists();
    // Creates the table from the definition when it is missing; an existing table stays as it is.
    bool create();
    bool remove();

    // Loads the rows of a condition (empty: all rows), optionally ordered ("order by" + sortBy).
    // The text form is for fixed conditions only; a condition with values uses Condition.
    bool open();
    bool open(const std::string& fixedWhere, const std::string& sortBy = "");
    bool open(const Condition& where, const std::string& sortBy = "");
    // Loads the rows whose value in the column equals value, found through the index update-or-add
    // keeps on that column (made on first use).
    bool openBy(int column, const Value& value);

    // Runs one statement; the rows of a select become the current rows.
    bool query(const std::string& sql, const Params& params = {});
    bool query(const Statement& statement) { return query(statement.text, statement.params); }
    // Runs a select and adds the integers of its first column (nulls left out) to ids, without
    // making records of its rows; the current rows are none afterwards. A failure adds nothing.
    bool queryIds(const std::string& sql, const Params& params, std::set<integer>& ids);
    // Runs a select and hands each row to each where it stands, without making a record of it; the
    // current rows are none afterwards. Rows handed before a failure stay handed.
    class RowView;
    using RowHandler = std::function<void(const RowView&)>;
    bool queryEach(const std::string& sql, const Params& params, const RowHandler& each);

    // Adds to ids those of among that the column holds (an integer, or a real of that value); the
    // current rows are none afterwards. A few ids of a large table are looked up through an index
    // whose first column it is; else the column is read once, so the time is linear in the rows of
    // the table, as a query of the column "in" a list without an index is. A failure adds nothing.
    // among in any order, repeats allowed.
    bool idsAmong(int column, std::vector<integer> among, std::set<integer>& ids);

    // The mark of the file's changes so far, as seen through this table's connection.
    ChangeMark changeMark();
    // The rows this table object's statements changed so far, with what their triggers changed: a
    // mark taken before them, moved by these, equals one taken after them when nothing else changed.
    integer changedRows() const { return changedRows_; }
    // Rows of the last open or query; none after a failure.
    int recordCount() const { return static_cast<int>(records_.size()); }
    Record* getRecord(int index);
    Record* getTopRecord() { return getRecord(0); }

    // Inserts the record; on success its key is set to the new row's.
    bool addRecord(Record* record);
    // Writes the record to the row of its key.
    bool updateRecord(const Record* record);
    // Updates the rows whose value in the column equals the record's, or adds the record when there
    // is none: 1 updated, 2 added, 0 failed. The rows are found through an index on the column
    // (made on first use), so a load of n records takes time linear in n.
    int updateoraddRecord(const Record* record, int column);

    bool deleteRecords();                               // all rows
    bool deleteRecords(const std::string& fixedWhere);  // empty: all rows
    bool deleteRecords(const Condition& where);
    bool deleteRecords(int column, const Value& value);
    bool deleteRecords(int column1, const Value& value1, int column2, const Value& value2);
    bool truncate();

private:
    // Binds a prepared statement's values: an SQLite result code.
    using Binder = std::function<int(detail::Binding&)>;
    bool run(const std::string& sql, const Params& params, bool isWrite, bool keepRows, integer* insertedId,
             std::set<integer>* ids = nullptr, const RowHandler* each = nullptr);
    bool runWith(const std::string& sql, const Binder& bind, bool isWrite, bool keepRows, integer* insertedId,
                 std::set<integer>* ids = nullptr, const RowHandler* each = nullptr);
    bool step(const std::string& sql, const Binder& bind, bool& isWrite, bool keepRows, integer* insertedId,
              std::set<integer>* ids, const RowHandler* each);
    // The statement of the text: the connection's kept one, or else own, prepared; held is the
    // kept one's bound values (null for own).
    sqlite3_stmt* prepared(const std::string& sql, detail::Stmt& own, int* rc, detail::BoundValues** held);
    // The insert, or the update by the column, of a record: for a record of this table's definition
    // a text made once with the columns whose values it binds, else a statement of the record's own.
    struct RecordWrite {
        const std::string* text = nullptr;
        const std::vector<int>* columns = nullptr;
        Statement own;
        const std::string& sql() const { return text ? *text : own.text; }
    };
    RecordWrite insertOf(const Record& record);
    RecordWrite updateOf(const Record& record, int column);
    bool write(const RecordWrite& w, const Record& record, integer* insertedId);
    bool fail(const std::string& message);
    const Field* columnOf(int column);
    // Makes the index of the column once per connection; true when it tried just now.
    bool indexKeyColumn(int column);

    std::shared_ptr<detail::Connection> conn_;
    sqlite3* handle_;
    std::string name_;
    std::unique_ptr<FieldSet> ownFields_;
    const FieldSet* fields_;
    std::vector<std::unique_ptr<Record>> records_;
    integer changedRows_ = 0;
    std::string err_;
    std::string insertText_[2];  // without and with the key
    std::vector<int> insertColumns_[2];
    std::vector<std::string> updateText_;  // by the column the rows are found by
    std::vector<std::vector<int>> updateColumns_;
};

// A row of a result as the statement holds it, valid while it is handed over; each value reads as
// the record's value of it would.
class VTSQL_API Table::RowView {
public:
    explicit RowView(sqlite3_stmt* stmt) : stmt_(stmt) {}
    int columnCount() const;
    bool isNull(int column) const;
    // Whether the value is an integer as the file holds it (then set in value).
    bool isInteger(int column, integer* value = nullptr) const;
    integer asInteger(int column) const;
    std::string asString(int column) const;
    Value value(int column) const;

private:
    sqlite3_stmt* stmt_;
};

}  // namespace sql
