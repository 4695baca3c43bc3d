// The document module's table "file" in the account database: one row per file record the module
// knows. One process-wide store with one lock; the facade, the engines' workers, the windows and
// the connection thread (Open) use it at once. Every value reaches SQLite bound.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "folvane/FileDetail.h"
#include "folvane/INmClient.h"

namespace sql {
class Table;
class Condition;
}  // namespace sql

namespace Data {

class CDataStore {
public:
    static CDataStore& Instance();

    // Binds the store to the host's database (creating the table when missing); a null host or a
    // host without a database leaves the store as it was.
    void Open(INmClient* host);
    // Drops the binding (the database is closing); every table operation returns false after it.
    void Close();
    INmClient* GetHost() const { return m_host.load(); }

    // False when unbound, when a row of the same identity exists, or when the insert fails. On
    // success the record's DataId is the new row's.
    bool AddFile(const CFileDetail& record);
    bool AddFile(CFileDetail& record);
    // Fills out from the first row of the key's identity.
    bool GetFile(const CFileDetail& key, CFileDetail& out);
    // Rewrites the row whose _ID is the record's DataId.
    bool UpdateFile(const CFileDetail& record);
    bool DeleteFile(const CFileDetail& record);
    // Appends the rows of the category (and for organisation categories of the organisation),
    // oldest first.
    bool LoadFiles(FileCategoryID category, const std::string& orgId, FileList& out);
    std::string GetDisplayName(const std::string& jid);

    CDataStore(const CDataStore&) = delete;
    CDataStore& operator=(const CDataStore&) = delete;

private:
    CDataStore();
    ~CDataStore();
    bool Insert(const CFileDetail& record, int64_t* newId);

    std::recursive_mutex m_lock;
    std::shared_ptr<sql::Table> m_table;
    std::atomic<INmClient*> m_host{nullptr};
};

}  // namespace Data
