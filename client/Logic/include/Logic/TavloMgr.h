// The live-class client: keeps the user's live-class schools, their classes and the classes'
// members in step with the live-class web service (entity tags per list, update marks per item),
// stores them in the account's tables, fetches school logos, takes the live-class notices that
// arrive as chat messages from "schnotice.z" and carries out the membership actions (leaving a
// class, answering join requests).
//
// Threads: the operations may be called from any thread; the sync, refresh and action entries
// queue a job and return at once. Service jobs run one after another on the REST pool's one
// thread in the order they were queued, logo downloads on the logo pool's thread. Results reach
// windows as 0xA160-0xA166 (payloads in Common/MsgPayloads.h); a post that fails frees its payload.
// HandleMessage runs on "Veltis_IM". The destructor lets queued jobs finish before members go:
// the service jobs first, then the logo downloads they queued.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "Common/ThreadPoolAtl.h"
#include "Logic/MessageMgr.h"
#include "Records/LiveClassRecords.h"
#include "win/WinDef.h"

namespace gloox {
class Message;
}

class CAccountValues;
class CDataMgr;
class IAvatarFiles;
class IOwnAccount;
class CKeyValueParams;
class CNotifyUI;
class CServerMessage;

class CTavloMgr : public CMessageMgr::MessageHandler {
public:
    using SchoolList = std::vector<std::shared_ptr<stSchool>>;
    using ClassList = std::vector<std::shared_ptr<stClass>>;
    using MemberList = std::vector<std::shared_ptr<stTavloMember>>;

    // Who hears of live-class notices (the main window). Called on "Veltis_IM".
    class MessageHandler {
    public:
        virtual ~MessageHandler() = default;
        virtual void OnTavloNotice(std::shared_ptr<CServerMessage> notice) = 0;
    };

    struct stDeps {
        std::string serviceAddress;         // the service's base address, ending with "/"
        std::string homepage;               // the built-in live-class home page
        CDataMgr* store = nullptr;          // required, not owned
        std::shared_ptr<CNotifyUI> notify;  // null: nothing is posted
        // Who is signed in (the sign-in token, the profile id, the auditor of join requests) and
        // the local files of pictures; null: no account, no local file.
        IOwnAccount* account = nullptr;
        IAvatarFiles* pictures = nullptr;
        CAccountValues* values = nullptr;  // the own profile id; null: none
        std::string logoDir;               // empty: GetTavloLogoDir()
        // Records a downloaded logo file for its address (the core: its avatar paths, kept in the
        // database too); null: not recorded.
        std::function<void(const std::string& url, const std::string& path)> recordLogo;
    };

    explicit CTavloMgr(stDeps deps);
    ~CTavloMgr();
    CTavloMgr(const CTavloMgr&) = delete;
    CTavloMgr& operator=(const CTavloMgr&) = delete;

    // --- list synchronisation (the stored lists are the caller's, to post as 0xA160-0xA162)
    void SyncHasCreatedSchool();
    // Whether the service says the user's live classes are opened (false until it answered).
    bool HasCreatedSchool() const { return m_liveClassesOpened.load(); }
    std::unique_ptr<SchoolList> SyncSchools(HWND hwnd);
    std::unique_ptr<ClassList> SyncClasses(const std::string& schoolId, HWND hwnd, bool returnStored);
    std::unique_ptr<MemberList> SyncMembers(const std::string& classId, HWND hwnd, bool returnStored);
    void RefreshSchoolInfo(const std::string& schoolId, HWND hwnd);
    void RefreshClassInfo(const std::string& classId, HWND hwnd);
    void DownloadSchoolLogo(const std::string& schoolId, const std::string& logoUrl, HWND hwnd);

    // --- lookups in the stored copy
    std::shared_ptr<stSchool> GetSchoolById(const std::string& schoolId);
    std::unique_ptr<ClassList> GetAllClasses();
    // The local logo file of a stored school, "" when none is recorded.
    std::string GetSchoolLogoPath(const std::string& schoolId);
    std::unique_ptr<MemberList> SearchMembers(const std::string& keyword, int page, int pageSize);
    // config.ini [Tavlo] Homepage, the current home page when unset; SaveHomepage writes it.
    std::string LoadHomepage();
    void SaveHomepage(const std::string& page);
    std::string Homepage();
    const std::string& ServiceAddress() const { return m_deps.serviceAddress; }

    static std::string MembersETagKey(const std::string& classId);
    // The log form of a request address: the access text's sign and code hidden.
    static std::string LoggedAddress(const std::string& address);
    static void ReadSchool(const rapidjson::Value& object, stSchool& school);
    static void ReadClass(const rapidjson::Value& object, stClass& cls);
    static void ReadMember(const rapidjson::Value& object, stTavloMember& member);

    // --- notices and membership actions
    // Takes ownership; a previous handler is released. Any thread.
    void SetMessageHandler(MessageHandler* handler);
    // True when the message came from the notice service and was stored (and handed on).
    bool HandleMessage(const gloox::Message& msg);
    bool OnMessage(const gloox::Message& msg, gloox::MessageSession*) override { return HandleMessage(msg); }
    void QuitClass(const std::string& classId);
    void ReplyToApplyJoinClass(const std::string& requestId, bool agree);
    void ReplyToApplyJoinSchool(const std::string& requestId, bool agree);

private:
    enum class ListKind { Schools, Classes, Members };

    CDataMgr* Store();
    std::shared_ptr<CNotifyUI> Notify();
    bool AddTask(std::function<void()> job);
    bool QueueTaskOnPool(CThreadPoolAtl& pool, std::function<void()> job);
    // The request address: service address, path, "?", the access text (fetched anew).
    std::string Address(const std::string& path);
    int PostJson(const std::string& path, const std::string& body, std::string& response);
    // POSTs {key: value} and reads the reply; false, after the log line, when it has no status.
    bool Request(const char* path, const char* key, const std::string& value, rapidjson::Document& doc,
                 long long* status, std::string* response);

    void SyncHasCreatedSchoolImpl();
    void SyncSchoolsImpl(HWND hwnd);
    void SyncClassesImpl(HWND hwnd, const std::string& schoolId);
    void SyncMembersImpl(HWND hwnd, const std::string& classId);
    void SyncListImpl(ListKind kind, HWND hwnd, const std::string& id);
    // Stores the rows, then calls finish with whether all were written, then posts the list.
    template <class Record>
    void ApplyList(HWND hwnd, const rapidjson::Value& items, const std::function<void(bool)>& finish);
    bool StoreItem(HWND hwnd, stSchool& school);
    bool StoreItem(HWND hwnd, stClass& cls);
    bool StoreItem(HWND hwnd, stTavloMember& member);
    void RefreshSchoolInfoImpl(HWND hwnd, const std::string& schoolId);
    void RefreshClassInfoImpl(HWND hwnd, const std::string& classId);
    void DownloadSchoolLogoImpl(HWND hwnd, const std::string& schoolId, const std::string& logoUrl);
    std::string LocalFileOf(const std::string& url);
    void QuitClassImpl(const std::string& classId);
    void ReplyToApplyJoinImpl(const char* path, const char* idKey, const std::string& requestId, bool agree);

    stDeps m_deps;
    std::atomic<bool> m_liveClassesOpened{false};
    std::mutex m_homepageMutex;
    std::string m_homepage;
    std::mutex m_handlerMutex;
    std::shared_ptr<MessageHandler> m_handler;
    CThreadPoolAtl m_restPool;
    CThreadPoolAtl m_logoPool;
};
