/*
 * Ties table definitions to database handles and offers lookups by many ids. A CStoreTable keeps
 * its table object from Open or Attach until Release, and its users take the same lock before they
 * ask for it. CallTable instead hands the caller a table object of its own.
 */
#include "Data/StoreTable.h"

#include "Data/PinyinLookup.h"
#include "LogFile/LogLine.h"
#include "LogFile/MethodTrace.h"

CStoreTable::CStoreTable(LockRank rank, const char* name, const sql::Field* definition, bool createAlways)
    : m_lock(rank, name), m_name(name), m_definition(definition), m_createAlways(createAlways) {}

void CStoreTable::Open(sql::Database& db) {
    CAutoLock lock(m_lock);
    m_table = std::make_shared<sql::Table>(db.getHandle(), m_name, m_definition);
    if (m_createAlways || !m_table->exists())
        m_table->create();
}

// Unlike Open, this never creates the table in the database.
void CStoreTable::Attach(sql::Database& db) {
    CAutoLock lock(m_lock);
    m_table = std::make_shared<sql::Table>(db.getHandle(), m_name, m_definition);
}

void CStoreTable::Release() {
    CAutoLock lock(m_lock);
    m_table.reset();
}

std::unique_ptr<sql::Table> CallTable(sql::Database& db, const char* name, const sql::Field* definition,
                                      bool create) {
    sqlite3* handle = db.getHandle();
    if (!handle)
        return nullptr;
    auto table = std::make_unique<sql::Table>(handle, name, definition);
    // A missing table gives null unless the caller allows creating it and that succeeds.
    if (!table->exists() && (!create || !table->create()))
        return nullptr;
    return table;
}

namespace {

std::string IdsJson(const std::vector<int64_t>& ids) {
    std::string json = "[";
    for (size_t i = 0; i < ids.size(); ++i)
        json += (i ? "," : "") + std::to_string(ids[i]);
    json += "]";
    return json;
}

}  // namespace

// The ids travel as one JSON text, 3 and 7 as "[3,7]", so their number does not change the count
// of bound values. No ids give "[]", which matches nothing.
sql::Condition InIds(const std::string& column, const std::vector<int64_t>& ids) {
    return sql::Condition(sql::quoteName(column) + " in (select value from json_each(?))", {IdsJson(ids)});
}

bool StoredIds(sql::Table& t, const char* column, const std::vector<int64_t>& ids,
               std::set<int64_t>& stored) {
    // A column outside the definition has no index and goes through SQL instead.
    if (const sql::Field* f = t.fields()->getByName(column))
        return t.idsAmong(f->getIndex(), ids, stored);
    return StoredIds(t, column, sql::Condition("select value from json_each(?)", {IdsJson(ids)}), stored);
}

bool StoredIds(sql::Table& t, const char* column, const sql::Condition& select, std::set<int64_t>& stored) {
    const std::string name = sql::quoteName(column);
    return t.queryIds("select " + name + " from " + sql::quoteName(t.name()) + " where " + name + " in (" +
                          select.text() + ")",
                      select.params(), stored);
}

void Phoneticize(CPinyinLookup& pinyin, const std::string& text, std::string& result) {
    // The map has to be set up before the lookup.
    pinyin.InitPhoneticizeMap();
    VT_METHOD_TRACE();
    VT_LOG_DEBUG(text);
    pinyin.getChsPhoneticize(text, result);
}
