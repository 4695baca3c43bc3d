// A recording host for the document module's tests: a real account database in a temporary
// folder, etags in memory, and counters of what the module asked. Any thread.
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <sql/Sql.h>

#include "folvane/INmClient.h"

// Tests set the answers and read the recordings while the module's threads call the overrides.
// m_mutex guards the settings, etags and recorded lists; the public counters are atomic, so tests
// read them without it.
class FakeNmClient : public INmClient {
public:
    explicit FakeNmClient(const std::filesystem::path& folder) : m_folder(folder) {
        // Comes before the open because SQLite creates a missing database file but not a missing
        // folder.
        std::filesystem::create_directories(folder);
        m_db.open((folder / "account.db").string());
        m_recvDir = (folder / "FileRecv").string();
    }

    // Goes through GetUserId, so a login name request also raises userIdCalls.
    std::string GetLoginName() override { return GetUserId(); }
    std::string GetAuthString() override {
        ++authCalls;
        std::lock_guard lock(m_mutex);
        return m_auth;
    }
    // "u@z" gives "u"; without an "@" find returns npos and the whole text comes back.
    std::string GetUserNameOfJid(const std::string& jid) override { return jid.substr(0, jid.find('@')); }
    std::string GetUserId() override {
        ++userIdCalls;
        std::lock_guard lock(m_mutex);
        return m_userId;
    }
    std::string GetDisplayName(const std::string& jid) override { return "name of " + jid; }
    std::string GetFileServerUrl() override {
        std::lock_guard lock(m_mutex);
        return m_server;
    }
    std::string GetFileRecvDir() override {
        // Made on each request, so the folder exists for the caller even if a test removed it. The
        // path is fixed in the constructor and needs no lock.
        std::filesystem::create_directories(m_recvDir);
        return m_recvDir;
    }
    void RequestDeptRoot(HWND) override {}
    void GetOrgList(IdNameList& out) override {
        std::lock_guard lock(m_mutex);
        // Appends, so what the caller's list already holds stays in front.
        out.insert(out.end(), m_orgs.begin(), m_orgs.end());
    }
    void GetOrgRights(IdNameList&, WPARAM, LPARAM) override {}
    sql::Database* GetDatabase() override { return &m_db; }
    void TransactionBegin() override {
        ++transactions;
        m_db.transactionBegin();
    }
    void TransactionCommit() override { m_db.transactionCommit(); }
    void SetETag(const std::string& key, const std::string& value) override {
        std::lock_guard lock(m_mutex);
        m_etags[key] = value;
        // Tells whether a transaction was open at the latest etag write; each call overwrites the
        // answer of the one before.
        etagSetInTransaction = m_db.inTransaction();
    }
    void GetETag(const std::string& key, std::string& value) override {
        std::lock_guard lock(m_mutex);
        auto it = m_etags.find(key);
        // An unknown key clears the caller's string, so an old value cannot pass for a stored
        // etag.
        value = it == m_etags.end() ? std::string() : it->second;
    }
    // The forward targets a user picks: none cancels the picker (2).
    int SelectForwardTargets(HWND, std::shared_ptr<ForwardTargets> targets) override {
        std::lock_guard lock(m_mutex);
        // A null holder also counts as cancelled, since the choice could not be handed back. The
        // caller's targets stay untouched when 2 is returned.
        if (forwardChoice.empty() || !targets)
            return 2;
        *targets = forwardChoice;
        return 6;
    }
    void ChooseForwardTargets(const ForwardTargets& targets) {
        std::lock_guard lock(m_mutex);
        forwardChoice = targets;
    }
    // What was handed to the main window as forwarded: the files with their targets.
    struct Forwarded {
        FileList files;
        ForwardTargets targets;
    };
    bool PostListToMainWnd(std::shared_ptr<FileList> files,
                           std::shared_ptr<ForwardTargets> targets) override {
        std::lock_guard lock(m_mutex);
        // The lists are copied, so later changes to the caller's list do not show here, though the
        // records in them are still shared. A null pointer is recorded as an empty list, so the
        // call itself is still counted.
        forwarded.push_back({files ? *files : FileList(), targets ? *targets : ForwardTargets()});
        return true;
    }
    // Returns a copy, which a test can walk through while other threads go on posting.
    std::vector<Forwarded> Forwards() {
        std::lock_guard lock(m_mutex);
        return forwarded;
    }
    // What was handed to the main window as shared.
    bool PostListToMainWnd2(std::shared_ptr<FileList> files) override {
        std::lock_guard lock(m_mutex);
        shared.push_back(files ? *files : FileList());
        return true;
    }
    std::vector<FileList> Shares() {
        std::lock_guard lock(m_mutex);
        return shared;
    }

    void SetServer(const std::string& url) {
        std::lock_guard lock(m_mutex);
        m_server = url;
    }
    void SetAuth(const std::string& auth) {
        std::lock_guard lock(m_mutex);
        m_auth = auth;
    }
    void SetUserId(const std::string& id) {
        std::lock_guard lock(m_mutex);
        m_userId = id;
    }
    void SetOrgs(const IdNameList& orgs) {
        std::lock_guard lock(m_mutex);
        m_orgs = orgs;
    }
    std::string ETag(const std::string& key) {
        std::string value;
        // GetETag takes m_mutex itself; locking here as well would deadlock, as std::mutex is not
        // recursive.
        GetETag(key, value);
        return value;
    }
    const std::string& recvDir() const { return m_recvDir; }

    std::atomic<int> authCalls{0};
    std::atomic<int> userIdCalls{0};
    std::atomic<int> transactions{0};
    std::atomic<bool> etagSetInTransaction{false};

private:
    std::vector<Forwarded> forwarded;
    std::vector<FileList> shared;
    ForwardTargets forwardChoice;
    std::filesystem::path m_folder;
    sql::Database m_db;
    std::mutex m_mutex;
    // The authentication text and user id have values from the start, while the server address and
    // the organisations stay empty until a test sets them.
    std::string m_auth = "auth-text";
    std::string m_userId = "u1001";
    std::string m_server;
    std::string m_recvDir;
    IdNameList m_orgs;
    std::map<std::string, std::string> m_etags;
};
