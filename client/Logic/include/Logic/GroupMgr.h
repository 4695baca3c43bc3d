// The client of the organisation service "group.z" (namespace "jabber:iq:group"): organisations,
// departments, members and profiles. Every request is an IQ carrying one CGroup payload
// (GroupPayload.h) sent with its request kind as context; replies are checked on the receive thread
// and parsed on the client's worker pool, which writes the store and posts the result to the window
// that asked (or to every enabled window).
//
// Threads: the Async entries run on the calling (UI) thread and queue their task on "sendThread";
// BindMobile, AddFeedback, RemoveMemberApply and GetUserName send on the calling thread;
// handleIq/handleIqID run on "Veltis_IM"; the parsers on pool workers. The state they share (the
// own profile id, the department reset flag and full-fetch set, the asked summaries, the leave
// map, the extended-operation registry) is guarded.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <vector>

#include <gloox/iq.h>
#include <gloox/iqhandler.h>

#include "Common/MsgPayloads.h"
#include "Common/UploadTask.h"
#include "Records/MemberRecords.h"
#include "Records/OrgServiceRecords.h"
#include "win/WinDef.h"

namespace gloox {
class Client;
}

class CDataMgr;
class ICoreContext;
class CNotifyUI;
struct stItem;

constexpr int kExtGroup = gloox::ExtUser + 1;
static_assert(kExtGroup == 50, "the organisation payload is extension 50");
inline constexpr char kXmlnsGroupService[] = "jabber:iq:group";

class CGroupMgr : public gloox::IqHandler {
public:
    class CGroup;
    class CGroupEx;

    // Whether the manager still lives, for its jobs on the worker pool: a job that starts after the
    // manager went does nothing, and the manager goes only once its running jobs ended.
    struct Life {
        std::shared_mutex mutex;
        bool alive = true;
    };

    // The job of one reply on the worker pool: owns its clone of the payload.
    struct GroupIQ : CommonData {
        GroupIQ(int subtype, int kind, CGroup* payload, std::string id, CGroupMgr* mgr);
        ~GroupIQ() override;
        int subtype;
        int kind;
        CGroup* payload;
        std::string iqId;
        CGroupMgr* mgr;
        std::shared_ptr<Life> life;  // the manager's, for a job it queued itself
    };
    using ResultParser = void (CGroupMgr::*)(GroupIQ& iq);

    // Registers the payload and itself (type 50) with the client; a null client only fills the
    // parser table. core: its store, notifier and queues.
    CGroupMgr(gloox::Client* client, ICoreContext* core);
    ~CGroupMgr() override;
    // Running department member syncs stop at their next step and leave their tags unwritten; no
    // new one starts. For the core's destruction, before it waits for its threads.
    void StopSyncs() { m_deptSyncs.Stop(); }
    CGroupMgr(const CGroupMgr&) = delete;
    CGroupMgr& operator=(const CGroupMgr&) = delete;

    // What the push handler asks of managers that live beside this one (rooms, live classes);
    // unset hooks are skipped.
    void SetRoomListRefresher(std::function<void(HWND)> refresh) { m_refreshRooms = std::move(refresh); }
    void SetSchoolSync(std::function<void()> sync) { m_syncSchools = std::move(sync); }

    // --- member summaries and profiles
    void GetMemberSummaryByJidAsync(const char* tag, const char* userName);
    void GetMemberProfileAsync(HWND hwnd, const std::string& keyKind, const std::string& value);
    // The stored profile of a member by id or JID; when none is stored, the profile is asked for and
    // goes to hwnd (a live window) when the service answers, and null is returned.
    std::unique_ptr<stDetailMembers> GetMemberByProfileId(const std::string& idOrJid, HWND hwnd);
    void GetMemberSummaryAsync(const std::string& profileId);
    // The sign-out: the next sign-in, of the same account too, asks every summary again.
    void ForgetAskedSummaries();
    // Asks "group.z" for a person's profile unless the person is already known to use Veltis
    // (the stored flag, read once per id); the answer (0x9035) goes to hwnd.
    void GetProfile(const std::string& profileId, HWND hwnd);
    void SearchProfileAsync(HWND hwnd, const std::string& name, int page);
    // Asks which members use the mobile numbers (columns: those asked of each); the answer goes to
    // hwnd as 0xA12A. Nothing for no number.
    void GetProfileMobile(HWND hwnd, const std::vector<std::string>& mobiles, const std::string& columns);
    void IsInSameOrgAsync(HWND hwnd, const std::string& first, const std::string& second);
    void GetOrgAdminByProfile();
    // Binds the member (profile id in decimal) as the account's "big" profile; no answer is read.
    void BindBig(const std::string& bigProfileId);

    // --- profile changes and the user-name lookup
    void ModifyMemberAsync(const stModifyInfo* info, const std::string& tag);
    void ImproveProfileAsync(const stPersImproveInfo* info);
    // Before login: opens a connection of its own on "Veltis_IM" for the lookup.
    void GetUserNameAsync(const char* mobile, const char* purpose);
    // While logged in ("bind-mobile"): sends at once on the open connection.
    void GetUserName(const std::string& mobile, const std::string& purpose, HWND hwnd);

    // --- organisation record, search, creation, joining and leaving
    void GetOrgAsync(HWND hwnd, const std::string& orgId);
    void SearchOrgSummaryAsync(const std::string& text, int page);
    void AddOrgJoinAsync(const stOrgCreatInfo* info);
    void AddMemberAsync(stOrgApplyInfo* info);  // takes the record
    void RemoveMemberApply(const std::string& applyId, const std::string& ser);
    // The answer to an organisation membership application (0 agree, 1 reject).
    void AnswerMemberApply(const std::string& applyId, int answer);
    void RemoveMemberAsync(const std::string& memberId);
    void GetOrgSummaryAsync(HWND hwnd, const std::string& orgId, const std::string& ser);

    // --- department tree and member sync
    void GetDeptRootAsync(HWND hwnd);
    void GetDeptMembersAsync(HWND hwnd, const std::string& deptId, const std::string& rootType);

    // --- login status, join applications, mobile binding, feedback
    void BindMobile(const std::string& mobile);
    void AddFeedback(const std::string& text);
    void GetLoginStatusAsync(HWND hwnd);
    void GetMemberApplyInfoAsync();

    // --- framework
    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;
    static bool IsIQLegal(const gloox::IQ& iq);
    static bool IsIQLegal(const GroupIQ& iq);
    static bool IsResultOk(const std::string& status);
    // The first item of a legal reply when it has rows and a complete or partial status; else null.
    static const stItem* FirstRows(const GroupIQ& iq);
    // The digest the service gives an id set: MD5 of the ascending ids written together.
    static std::string DigestOfIds(const std::set<int64_t>& ids);
    // Splits the data attribute of a department reply into root type and department id.
    static void SplitDeptData(const std::string& data, std::string& rootType, std::string& deptId);
    static ResultParser ParserOf(int kind);
    // The pool's job function: runs the parser of the job's kind.
    static void RunParser(CommonData* job);
    // The kinds whose replies are parsed, and their parsers; filled once.
    static const std::map<int, ResultParser>& InitResultHandlers();

private:
    struct Task;

    CDataMgr& Store();
    std::shared_ptr<CNotifyUI> Notify();
    HWND MainWnd();
    bool Queue(void (CGroupMgr::*body)(Task&), std::unique_ptr<Task> task);
    // Sets each item's entity tag by the kind, registers hwnd (when it is a window) and sends;
    // returns the IQ id ("" when there is no connection).
    std::string Send(CGroup* payload, gloox::IQ::IqType type, HWND hwnd,
                     const std::function<void(const std::string&)>& beforeSend = {});
    std::string ItemEtag(const CGroup& payload, size_t item);
    bool ReplyRaw(const std::string& iqId, UINT msg, WPARAM w, LPARAM l, HWND* asked = nullptr);
    template <UINT Msg>
    bool Reply(const std::string& iqId, std::unique_ptr<MessagePayloadType<Msg>> payload, LPARAM l,
               HWND* asked = nullptr);
    // A flag-and-text result (stServiceResult) to every enabled window.
    template <UINT Msg>
    void PostAll(const std::string& text, bool ok = false);

    // request bodies, on "sendThread"
    void GetMemberSummaryByJidTask(Task& t);
    void GetMemberProfileTask(Task& t);
    void GetMemberSummaryTask(Task& t);
    void GetProfileTask(Task& t);
    void SearchProfileTask(Task& t);
    void IsInSameOrgTask(Task& t);
    void ModifyMemberTask(Task& t);
    void ImproveProfileTask(Task& t);
    void GetOrgTask(Task& t);
    void SearchOrgSummaryTask(Task& t);
    void AddOrgJoinTask(Task& t);
    void AddMemberTask(Task& t);
    void RemoveMemberTask(Task& t);
    void GetOrgSummaryTask(Task& t);
    void GetDeptRootTask(Task& t);
    void GetDeptMembersTask(Task& t);
    void GetLoginStatusTask(Task& t);
    void GetMemberApplyInfoTask(Task& t);
    // on "Veltis_IM"
    void GetUserNameTask();
    CGroup* MakeUserNameRequest(const std::string& mobile, const std::string& purpose);

    // result parsers, on pool workers
    void ParseMemberSummaryByJid(GroupIQ& iq);
    void ParseMemberProfile(GroupIQ& iq);
    void ParseModifyProfile(GroupIQ& iq);
    void ParseOrg(GroupIQ& iq);
    void ParseImproveProfile(GroupIQ& iq);
    void HandleGetUsername(GroupIQ& iq);
    void ParseSearchOrgSummary(GroupIQ& iq);
    void ParseAddOrgJoin(GroupIQ& iq);
    void ParseAddMember(GroupIQ& iq);
    void ParseAddMemberApply(GroupIQ& iq);
    void ParseLeaveOrganization(GroupIQ& iq);
    void ParseOrgSummary(GroupIQ& iq);
    void ParseBindMobile(GroupIQ& iq);
    void ParseLoginStatus(GroupIQ& iq);
    void ParseMemberApplyInfo(GroupIQ& iq);
    void ParseProfileSummary(GroupIQ& iq);
    void ParseGetProfile(GroupIQ& iq);
    void ParseDeptRoot(GroupIQ& iq);
    void ParseSearchProfile(GroupIQ& iq);
    void ParseIsInSameOrg(GroupIQ& iq);
    void ParseOrgAdminByProfile(GroupIQ& iq);
    void ParseProfileMobile(GroupIQ& iq);
    void ParseNothing(GroupIQ&) {}
    void SyncDeptMembers(GroupIQ& iq);
    void RunDeptMemberSync(GroupIQ& iq);
    void ParseJoin(GroupIQ& iq, UINT msg);
    void DownloadLogo(const std::string& owner, const std::string& url, UINT msg);

    gloox::Client* m_pClient;
    ICoreContext* m_core;
    const std::shared_ptr<Life> m_life = std::make_shared<Life>();
    std::function<void(HWND)> m_refreshRooms;
    std::function<void()> m_syncSchools;

    std::mutex m_lookupMutex;  // the pending user-name lookup
    std::string m_lookupMobile;
    std::string m_lookupPurpose;
    std::atomic<bool> m_lookupAnswered{false};

    std::atomic<bool> m_bDeptRootReset{false};
    std::mutex m_fullFetchMutex;
    std::set<std::string> m_setFullFetchDepts;
    // The windows served with the stored tree; the task thread only.
    std::set<HWND> m_servedRootWnds;
    std::set<std::pair<HWND, std::string>> m_servedDepts;

    std::mutex m_summaryMutex;  // summaries asked in this login
    std::set<std::string> m_askedSummaries;
    std::string m_askedFor;

    std::mutex m_veltiserMutex;  // profile id -> uses Veltis, read from the store once
    std::map<std::string, bool> m_veltisers;
    bool m_veltisersRead = false;  // the stored flags are in m_veltisers

    std::mutex m_leaveMutex;  // IQ id -> member id of a leave request
    std::map<std::string, int64_t> m_leaving;

    // The running department member syncs. The pool lets a worker go when its job outlasts the
    // pool's wait, so the manager's destruction stops the syncs and waits for them itself.
    class SyncGate {
    public:
        ~SyncGate();
        bool Enter();  // false once stopping
        void Leave();
        void Stop() { m_stopping = true; }
        bool Stopping() const { return m_stopping.load(); }

    private:
        std::mutex m_mutex;
        std::condition_variable m_idle;
        int m_running = 0;
        std::atomic<bool> m_stopping{false};
    };
    SyncGate m_deptSyncs;  // the last member: the first destroyed
};
