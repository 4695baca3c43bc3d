/*
 * A small store of texts by key. setValue and getValue each hold the DataManager lock for the
 * whole call, so the row found cannot change before it is used.
 */
#include "kernova_data/TableTag.h"

#include "kernova_data/DataManager.h"
#include "kernova_data/KernovaLog.h"
#include "sql/Field.h"

namespace {
const sql::Field kFields[] = {sql::Field(sql::FIELD_KEY), sql::Field("key", sql::type_text),
                              sql::Field("value", sql::type_text), sql::Field(sql::DEFINITION_END)};
}

TableTag::TableTag(sqlite3* handle) : sql::Table(handle, "tag", kFields) {
    DataManager::createTable(this, 0);
}

bool TableTag::setValue(const std::string& key, const std::string& value) {
    auto guard = DataManager::instance().lock();
    sql::Record record(fields());
    record.setString(1, key);
    record.setString(2, value);
    // The 1 names the key column: a row with the same key is updated, otherwise one is added.
    return updateoraddRecord(&record, 1) > 0;
}

// An unknown key gives an empty text, the same as a key stored with an empty value.
std::string TableTag::getValue(const std::string& key) {
    auto guard = DataManager::instance().lock();
    open(sql::Condition::equals("key", key));
    sql::Record* row = getTopRecord();
    const sql::Value* value = row ? row->getValue(std::string("value")) : nullptr;
    return value ? value->asString() : std::string();
}
