/*
 * Turns file records into rows of one SQLite table and back. An insert looks the record up by its
 * identity, converts it and adds it; a lookup or listing builds a condition, opens the table with
 * it and converts the rows found. The table object holds the rows of its latest query, so the
 * store's lock is kept from the query until the rows are read out. Open has to bind a table first,
 * and after Close the table operations return false until the next Open. The host pointer is
 * atomic and read without that lock.
 */
#include "folvane/data/DataStore.h"

#include <sql/Sql.h>

#include "LogFile/LogLine.h"

namespace Data {
namespace {

// Column positions for Write, which sets values by index. They must follow the order of
// kDefinition, or values land in the wrong columns; Read goes by column name instead.
enum Column {
    kId = 0,
    kCategory,
    kName,
    kSize,
    kDateTime,
    kSourceType,
    kSource,
    kRelationId,
    kFileId,
    kOrgId,
    kRemotePath,
    kLocalPath,
};

const char kTableName[] = "file";

// DEFINITION_END closes the list, so a new column goes before it and into Column at the same
// place. Open creates the table just when it is missing, so a column added here does not reach a
// table that already exists.
const sql::Field kDefinition[] = {
    sql::Field(sql::FIELD_KEY),
    sql::Field("category", sql::type_int, sql::flag_not_null),
    sql::Field("name", sql::type_text, sql::flag_not_null),
    sql::Field("size", sql::type_text, sql::flag_not_null),
    sql::Field("datetime", sql::type_time, sql::flag_not_null),
    sql::Field("sourcetype", sql::type_int),
    sql::Field("source", sql::type_text),
    sql::Field("relationid", sql::type_text),
    sql::Field("fileid", sql::type_text),
    sql::Field("orgid", sql::type_text),
    sql::Field("remotepath", sql::type_text),
    sql::Field("localpath", sql::type_text),
    sql::Field(sql::DEFINITION_END),
};

bool IsChatFile(FileCategoryID c) { return c == CategoryReceived || c == CategorySent; }
// A range test: it relies on the organisation categories standing next to each other in the enum,
// from CategoryOrgDoc to CategoryOrgOther.
bool IsOrgCategory(FileCategoryID c) { return c >= CategoryOrgDoc && c <= CategoryOrgOther; }

// One column serves both directions: the sender of a received file, the recipient otherwise.
const std::string& Source(const CFileDetail& r) {
    return r.GetCategory() == CategoryReceived ? r.GetFrom() : r.GetTo();
}

// The identity of a record: the row GetFile finds and AddFile refuses to add twice.
sql::Condition Identity(const CFileDetail& r) {
    sql::Condition where = sql::Condition::equals("category", static_cast<int>(r.GetCategory()));
    where.andEquals("fileid", r.GetFileId());
    // The date is not part of the identity, so the same chat file at another time is still the
    // same row. The recipient is: s.doc sent to a@z and to b@z makes two rows.
    if (IsChatFile(r.GetCategory())) {
        where.andEquals("name", r.GetName()).andEquals("relationid", r.GetRelationId());
        if (r.GetCategory() == CategoryReceived)
            where.andEquals("remotepath", r.GetRemotePath());
        else
            where.andEquals("localpath", r.GetLocalPath());
        where.andEquals("source", Source(r));
    } else if (IsOrgCategory(r.GetCategory())) {
        where.andEquals("orgid", r.GetOrgId());
    }
    return where;
}

void Write(const CFileDetail& r, sql::Record& row) {
    // A record without a row has id 0 and sets no key; UpdateFile depends on the key being set
    // here to reach its row.
    if (r.GetDataId() > 0)
        row.setKeyIdValue(r.GetDataId());
    row.setInteger(kCategory, r.GetCategory());
    row.setString(kName, r.GetName());
    // The size is kept as decimal text, which Read parses back with strtoull, so sizes over 32
    // bits survive.
    row.setString(kSize, std::to_string(r.GetSize()));
    row.setInteger(kDateTime, r.GetDateTime().GetTime());
    row.setInteger(kSourceType, r.GetSourceType());
    if (IsChatFile(r.GetCategory()))
        row.setString(kSource, Source(r));
    row.setString(kRelationId, r.GetRelationId());
    row.setString(kFileId, r.GetFileId());
    row.setString(kOrgId, r.GetOrgId());
    row.setString(kRemotePath, r.GetRemotePath());
    row.setString(kLocalPath, r.GetLocalPath());
}

void Read(const sql::Record& row, CFileDetail& r) {
    // A column without a value leaves the record's field as it was.
    auto text = [&](const char* name, auto setter) {
        if (const sql::Value* v = row.getValue(std::string(name)))
            (r.*setter)(v->asString());
    };
    if (const sql::Value* v = row.getValue(std::string("_ID")))
        r.SetDataId(v->asInteger());
    if (const sql::Value* v = row.getValue(std::string("category")))
        r.SetCategory(static_cast<FileCategoryID>(v->asInteger()));
    text("name", &CFileDetail::SetName);
    if (const sql::Value* v = row.getValue(std::string("size")))
        r.SetSize(std::strtoull(v->asString().c_str(), nullptr, 10));
    if (const sql::Value* v = row.getValue(std::string("datetime")))
        r.SetDateTime(CDateTime(v->asInteger()));
    if (const sql::Value* v = row.getValue(std::string("sourcetype")))
        r.SetSourceType(static_cast<FileSourceType>(v->asInteger()));
    // Needs the category read above: it decides whether the text is the sender or the recipient.
    // The other of the two is left unchanged.
    if (const sql::Value* v = row.getValue(std::string("source"))) {
        if (r.GetCategory() == CategoryReceived)
            r.SetFrom(v->asString());
        else if (r.GetCategory() == CategorySent)
            r.SetTo(v->asString());
    }
    text("relationid", &CFileDetail::SetRelationId);
    text("fileid", &CFileDetail::SetFileId);
    text("orgid", &CFileDetail::SetOrgId);
    text("remotepath", &CFileDetail::SetRemotePath);
    text("localpath", &CFileDetail::SetLocalPath);
}

}  // namespace

CDataStore& CDataStore::Instance() {
    static CDataStore* store = new CDataStore();  // outlives late workers at exit
    return *store;
}

CDataStore::CDataStore() = default;
CDataStore::~CDataStore() = default;

void CDataStore::Open(INmClient* host) {
    if (!host)
        return;
    m_host = host;
    sql::Database* db = host->GetDatabase();
    if (!db || !db->getHandle()) {
        VT_LOG_ERROR("the host has no open database");
        return;
    }
    auto table = std::make_shared<sql::Table>(db->getHandle(), kTableName, kDefinition);
    // Swapping under the lock lets an operation in progress finish on the old table before the new
    // one takes over.
    std::lock_guard lock(m_lock);
    if (!table->exists() && !table->create())
        VT_LOG_ERROR("cannot create the table: " << table->errMsg());
    m_table = std::move(table);
}

void CDataStore::Close() {
    // Waits for an operation in progress, so once Close returns none of them still uses the table.
    std::lock_guard lock(m_lock);
    m_table.reset();
}

bool CDataStore::Insert(const CFileDetail& record, int64_t* newId) {
    // Held over both the lookup and the insert, so two threads cannot both miss a row and add it
    // twice. GetFile locks again on the same thread, which is why the mutex is recursive.
    std::lock_guard lock(m_lock);
    if (!m_table)
        return false;
    CFileDetail existing;
    if (GetFile(record, existing))
        return false;
    sql::Record row(m_table->fields());
    Write(record, row);
    if (!m_table->addRecord(&row)) {
        VT_LOG_ERROR("insert failed: " << m_table->errMsg());
        return false;
    }
    if (newId)
        *newId = row.getKeyIdValue()->asInteger();
    return true;
}

// Chosen for const records and temporaries, which cannot take the new id; a plain variable picks
// the overload below.
bool CDataStore::AddFile(const CFileDetail& record) { return Insert(record, nullptr); }

bool CDataStore::AddFile(CFileDetail& record) {
    int64_t id = 0;
    if (!Insert(record, &id))
        return false;
    record.SetDataId(id);
    return true;
}

bool CDataStore::GetFile(const CFileDetail& key, CFileDetail& out) {
    std::lock_guard lock(m_lock);
    if (!m_table)
        return false;
    sql::Condition where = Identity(key);
    VT_LOG_DEBUG("strSql = select * from " << kTableName << " where " << where.text());
    // A failed query and an empty result look the same to the caller.
    if (!m_table->open(where) || m_table->recordCount() == 0)
        return false;
    Read(*m_table->getTopRecord(), out);
    return true;
}

bool CDataStore::UpdateFile(const CFileDetail& record) {
    std::lock_guard lock(m_lock);
    // Without a row id there is nothing to address. Write copies empty fields too, so pass a
    // record filled by GetFile or LoadFiles and then changed.
    if (!m_table || record.GetDataId() <= 0)
        return false;
    sql::Record row(m_table->fields());
    Write(record, row);
    return m_table->updateRecord(&row);
}

bool CDataStore::DeleteFile(const CFileDetail& r) {
    std::lock_guard lock(m_lock);
    if (!m_table)
        return false;
    // A row id settles it alone; the record's category and other fields are not looked at.
    if (r.GetDataId() > 0)
        return m_table->deleteRecords(sql::Condition::equals("_ID", r.GetDataId()));
    // Not the same condition as Identity: chat files match by time but not by relation id or path,
    // so one call can delete several rows.
    sql::Condition where = sql::Condition::equals("category", static_cast<int>(r.GetCategory()));
    where.andEquals("fileid", r.GetFileId());
    if (IsOrgCategory(r.GetCategory())) {
        where.andEquals("orgid", r.GetOrgId());
    } else if (IsChatFile(r.GetCategory())) {
        where.andEquals("name", r.GetName())
            .andEquals("datetime", r.GetDateTime().GetTime())
            .andEquals("source", Source(r));
    }
    return m_table->deleteRecords(where);
}

bool CDataStore::LoadFiles(FileCategoryID category, const std::string& orgId, FileList& out) {
    std::lock_guard lock(m_lock);
    if (!m_table)
        return false;
    sql::Condition where = sql::Condition::equals("category", static_cast<int>(category));
    if (IsOrgCategory(category))
        where.andEquals("orgid", orgId);
    VT_LOG_DEBUG("strSql = select * from " << kTableName << " where " << where.text()
                                           << " order by datetime");
    if (!m_table->open(where, "datetime"))
        return false;
    for (int i = 0; i < m_table->recordCount(); ++i) {
        // A new record for each row, so nothing carries over from the row before. No rows at all
        // is still a success.
        auto record = std::make_shared<CFileDetail>();
        Read(*m_table->getRecord(i), *record);
        out.push_back(std::move(record));
    }
    return true;
}

std::string CDataStore::GetDisplayName(const std::string& jid) {
    // Loaded once, so the pointer tested is the pointer called even if Open changes it meanwhile.
    INmClient* host = m_host.load();
    return host ? host->GetDisplayName(jid) : std::string();
}

}  // namespace Data
