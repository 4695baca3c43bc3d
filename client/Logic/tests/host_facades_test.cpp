// The facades the modules call: recording stand-ins of the document and account modules call
// through them, and what they reach (the core, the store, the notifier, the organisation cache)
// answers.
#include <tuple>

#include <gloox/jid.h>

#include <QObject>

#include "Logic/AccountValues.h"
#include "Common/MsgPayloads.h"
#include "testing/CoreFixture.h"
#include "LogFile/LogFile.h"
#include "LogFile/LogLevel.h"
#include "Logic/HostFacades.h"
#include "Logic/OrgCache.h"
#include "Services/AccountModulePayloads.h"
#include "Logic/xmpp/GxClient.h"
#include "testing/Wait.h"

using namespace coretest;

namespace {

// The document module as the client sees it: it keeps the facade it is handed at each connection.
struct FakeDocumentModule {
    void Initialize(INmClient* host) {
        this->host = host;
        ++initializations;
    }
    INmClient* host = nullptr;
    int initializations = 0;
};

class HostFacadesTest : public CoreTest {
protected:
    // The hook has to be in the dependencies before the core is made, and the module gets its
    // facade while connecting, so the check that it has one comes after Online().
    void OnlineWithModule() {
        stClientDeps deps = Deps();
        deps.initDocumentModule = [this](INmClient* host) { module.Initialize(host); };
        MakeCoreWith(deps);
        Online();
        ASSERT_TRUE(module.host);
    }
    FakeDocumentModule module;
};

// First in the program, so that the run log is opened in this test's folder.
// The meeting core's log calls: 0 debug, 1 info, 2 warn, 3 and 4 error, anything else debug.
TEST_F(HostFacadesTest, TheMeetingCoresLogLevelsMapOntoTheRunLog) {
    // Debug lines have to pass the filter, or the lines of levels 0 and 7 would not be found in
    // the file; the end of the test sets the level to info.
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_DEBUG);
    CGxClient client(gloox::JID("z"), std::string());
    IClient& meeting = client;
    // 3 and 4 share a word, and 7 stands for a level outside the known ones.
    const struct {
        int level;
        const char* word;
    } cases[] = {{0, "[debug]"}, {1, "[info]"},  {2, "[warn]"},
                 {3, "[error]"}, {4, "[error]"}, {7, "[debug]"}};
    for (const auto& c : cases)
        meeting.log(c.level, "meeting line " + std::to_string(c.level) + " end");
    const std::string log = vt::test::ReadFile(CLogFile::GetInstance()->GetPath());
    for (const auto& c : cases) {
        const std::string text = "meeting line " + std::to_string(c.level) + " end";
        size_t at = log.find(text);
        ASSERT_NE(at, std::string::npos) << text;
        size_t lineStart = log.rfind('\n', at);
        // Looks between the line's start and the text, so another line's level word cannot match.
        // With a newline at 99 and the text at 130 it takes 30 characters from 100. On the file's
        // first line rfind gives npos, and npos + 1 wraps to 0.
        EXPECT_NE(log.substr(lineStart + 1, at - lineStart - 1).find(c.word), std::string::npos) << text;
    }
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_INFO);
}

// The meeting core as the client sees it: the stanzas it is handed and the logouts it is told of.
class RecordingMeetingCore : public IMeetingCore {
public:
    // Recorded under the lock because Got may be polling from the test at the same moment.
    void HandleXml(const std::string& xml) override {
        std::lock_guard lock(m_mutex);
        m_xml.push_back(xml);
    }
    void Logout() override { ++logouts; }
    bool Got(const std::string& text) {
        std::lock_guard lock(m_mutex);
        for (const std::string& xml : m_xml)
            if (xml.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::atomic<int> logouts{0};

private:
    std::mutex m_mutex;
    std::vector<std::string> m_xml;
};

// Follows each direction in turn: a stanza out to the service, the network state out to the
// meeting window, phone numbers out of the cache, then a stanza and the logout in to the meeting
// core.
TEST_F(HostFacadesTest, TheMeetingCoreReachesTheStreamTheMeetingWindowAndTheCache) {
    RecordingMeetingCore meetingCore;
    RecordingWnd meetingWnd;
    notify->SetMeetingWnd(meetingWnd.hwnd);
    stClientDeps deps = Deps();
    deps.meeting = &meetingCore;
    MakeCoreWith(deps);
    Online();
    IClient& client = *core->GetJabberClient();

    EXPECT_EQ(client.sendXml("<iq type='get' id='meeting1' to='z'><ping xmlns='urn:xmpp:ping'/></iq>"), 0);
    EXPECT_TRUE(svc.WaitForReceived(
        [](const vt::svc::Received& r) {
            return r.name == "iq" && r.tag && r.tag->findAttribute("id") == "meeting1";
        },
        5000ms));

    client.netState(3);
    client.systemDropped();
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        return meetingWnd.Count(MSG_MEETING_NETWORK_STATE) == 1 &&
               meetingWnd.Count(MSG_MEETING_CONNECTION_DROPPED) == 1;
    }));
    EXPECT_EQ(meetingWnd.Of(MSG_MEETING_NETWORK_STATE)[0].w, 3u);
    // Checked once the meeting window has its message: the state must go there and not to the main
    // window as well.
    EXPECT_EQ(main.Count(MSG_MEETING_NETWORK_STATE), 0u);

    CacheMember(1009, "Member", "13900000009");
    // The lookup goes by the user part, so the resource does not matter; a user the cache lacks
    // gives an empty text.
    EXPECT_EQ(client.getMobileByJid("1009@z/pc_win"), "13900000009");
    EXPECT_EQ(client.getMobileByJid("1010@z"), "");
    core->OrgCache().Clear();

    // a meeting stanza from the service goes to the meeting core
    svc.Push(core->GetClientJid(),
             "<message id='meeting2' from='meeting.z' to='u1001@z/pc_win'><body>m</body></message>");
    ASSERT_TRUE(vt::test::WaitUntil([&] { return meetingCore.Got("meeting2"); }, 5000ms));

    // The count is read without a wait, so the meeting core has to be told before Logout returns,
    // and just once.
    core->Logout();
    EXPECT_EQ(meetingCore.logouts, 1);
}

TEST_F(HostFacadesTest, TheDocumentModuleReachesTheAccountTheFileServerAndTheStore) {
    // A facade of its own, not the one the core hands out: with no file server known, the host
    // part stays empty and the port is 0.
    CINmClientImpl early;
    EXPECT_EQ(early.GetFileServerUrl(), "http://:0") << "before any lookup";
    // Set before the login, because the server lookup made on the way online brings the address
    // that GetFileServerUrl answers with.
    svc.SetFileServer(vt::svc::ServerAddr{"127.0.0.1", 8123});
    OnlineWithModule();
    INmClient& host = *module.host;
    EXPECT_EQ(host.GetUserId(), "u1001");
    EXPECT_EQ(host.GetLoginName(), "u1001");
    EXPECT_EQ(host.GetAuthString(), kPassword);
    EXPECT_EQ(host.GetUserNameOfJid("u1009@z/pc_win"), "u1009");
    EXPECT_EQ(host.GetFileServerUrl(), "http://127.0.0.1:8123");
    EXPECT_EQ(host.GetFileRecvDir(), env.path("appdata/Veltis/u1001/FileRecv").string());
    EXPECT_EQ(host.GetDatabase(), CDataMgr::GetInstance()->GetDatabase());
    // The equality above would also hold for two null handles.
    ASSERT_TRUE(host.GetDatabase());

    host.SetETag("docs", "v7");
    std::string tag;
    host.GetETag("docs", tag);
    EXPECT_EQ(tag, "v7");
    host.TransactionBegin();
    host.SetETag("docs", "v8");
    host.TransactionCommit();
    host.GetETag("docs", tag);
    EXPECT_EQ(tag, "v8");

    // the organisations of the user: by type, then by pinyin without regard to case
    struct Org {
        int64_t id;
        const char* name;
        const char* pinyin;
        int type;
    };
    // Stored in neither the expected order nor plain pinyin order: type 1 puts 32 first although
    // its bb lies between the other two, then AA comes before Cc within type 2.
    for (Org o : {Org{31, "C", "Cc", 2}, Org{32, "B", "bb", 1}, Org{33, "A", "AA", 2}}) {
        stOrganization org;
        org.orgid = o.id;
        org.name = o.name;
        org.pyname = o.pinyin;
        org.typeId = o.type;
        ASSERT_TRUE(CDataMgr::GetInstance()->Organization().AddOrUpdateOrganization(org));
        // Each organisation gets a root department under a different name, so the list below shows
        // that the names come from the organisations.
        stDepartment root;
        root.deptid = o.id * 10;
        root.orgid = o.id;
        root.parentid = 0;
        root.roottype = 1;
        root.deptname = std::string("root of ") + o.name;
        ASSERT_TRUE(CDataMgr::GetInstance()->Organization().AddOrUpdateDepartment(root));
    }
    IdNameList orgs;
    host.GetOrgList(orgs);
    EXPECT_EQ(orgs, (IdNameList{{"32", "B"}, {"33", "A"}, {"31", "C"}}));

    // the departments a document window received: taken while it handles the message
    IdNameList rights;
    QObject context;
    // GetOrgRights needs the w and l of a message being handled; called with zeros further down,
    // it leaves the list as it was.
    HWND documents = RegisterWindowHandle(&context, [&](HWND, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == MSG_DEPT_TREE)
            host.GetOrgRights(rights, w, l);
        return 0;
    });
    auto departments = std::make_unique<DepartmentList>(DepartmentList{std::make_shared<stDepartment>()});
    departments->front()->orgid = 31;
    departments->front()->deptname = "Teachers";
    ASSERT_TRUE(PostPayloadMessage<MSG_DEPT_TREE>(documents, std::move(departments)));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !rights.empty(); }));
    // The id is the department's orgid; its deptid is not set here.
    EXPECT_EQ(rights, (IdNameList{{"31", "Teachers"}}));
    host.GetOrgRights(rights, 0, 0);
    EXPECT_EQ(rights.size(), 1u);
    // The handler holds rights and host by reference, so the window is destroyed before they go
    // out of scope.
    DestroyWindowHandle(documents);

    // a room by its bare JID, a member by the user part alone
    auto room = std::make_shared<stMUCRoomInfo>();
    room->jid = "r1@conference.z";
    room->name = "Room one";
    core->OrgCache().AddRoom(room);
    CacheMember(1009, "Member");
    EXPECT_EQ(host.GetDisplayName("r1@conference.z/me"), "Room one");
    EXPECT_EQ(host.GetDisplayName("1009@z/pc_win"), "Member");
    EXPECT_EQ(host.GetDisplayName("1010@z"), COrgCache::kDefaultDisplayName);
    core->OrgCache().Clear();

    // A null list is refused with false, while an empty one is posted like any other.
    EXPECT_FALSE(host.PostListToMainWnd2(nullptr));
    EXPECT_FALSE(host.PostListToMainWnd(nullptr, nullptr));
    EXPECT_TRUE(host.PostListToMainWnd2(std::make_shared<FileList>()));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(MSG_MODULE_SHARED_FILES) == 1; }));

    // the facade is the same object at every connection
    INmClient* first = module.host;
    // The service cuts the connection, and the test waits for the disconnect before it logs in
    // anew. The online count is taken before that login, so the first connection's message cannot
    // end the wait.
    svc.Drop(LastConnection());
    RecordingWnd::Seen last;
    ASSERT_TRUE(WaitForDisconnect(1, &last));
    core->SetLoginUser(kUser);
    const size_t before = OnlineCount();
    core->Login();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return OnlineCount() > before; }));
    // Two connections hand the facade over twice, and since the pointer stays the same a module
    // may keep it across them.
    EXPECT_EQ(module.initializations, 2);
    EXPECT_EQ(module.host, first);
}

TEST_F(HostFacadesTest, TheAccountModuleQueuesTasksKeepsItsValuesAndPostsThroughTheNotifier) {
    MakeCore();
    CAccountClient client(core.get());
    CAccountDatabase database(core.get());
    std::atomic<int> ran{0};
    // Tried before Online() on purpose: posting needs the send queue, so the answer changes from
    // -1 to 0 once the core has connected.
    EXPECT_EQ(client.PostTask([&](void*) { ++ran; }, nullptr), -1)
        << "no send queue before the first connect";
    Online();
    EXPECT_EQ(client.GetJabberClient(), core->GetJabberClient());
    EXPECT_EQ(client.PostTask([&](void*) { ++ran; }, nullptr), 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ran == 1; }));
    EXPECT_EQ(database.GetDatabase(), CDataMgr::GetInstance()->GetDatabase());

    client.AddIqRequestor("iq1", main.hwnd);
    EXPECT_EQ(client.TakeIqRequestor("iq1"), main.hwnd);
    // Taking removes the entry, so the second take finds nothing.
    EXPECT_EQ(client.TakeIqRequestor("iq1"), nullptr);

    stPhoneAccount account{"org", "31"};
    client.SetPhoneAccount(&account);
    // Null leaves the account set before it in place.
    client.SetPhoneAccount(nullptr);
    EXPECT_EQ(client.GetPhoneAccount().kind, "org");
    EXPECT_EQ(client.GetPhoneAccount().id, "31");
    core->AccountValues().SetAdminOrg("31,32");
    EXPECT_EQ(client.GetAdminOrg(), "31,32");
    core->AccountValues().SetServerTime64(1700000000);
    EXPECT_EQ(client.GetServerTime64(), 1700000000);

    // Jobs run on the core's workers, which free them (and their argument) after the run.
    struct Argument : Tallyra::CommonData {
        explicit Argument(std::atomic<int>* r) : ran(r) {}
        // Counts the deletion on top of the run. The base destructor is virtual, so freeing the
        // argument through a CommonData pointer gets here too.
        ~Argument() override { ++*ran; }
        std::atomic<int>* ran;
    };
    // Has to outlive the job: the wait for 2 ends only after the argument's destructor has
    // counted, and nothing touches the counter later.
    std::atomic<int> jobs{0};
    auto* job = new AccountJob(
        [](Tallyra::CommonData* a) {
            ++*static_cast<Argument*>(a)->ran;
            return 1;
        },
        new Argument(&jobs));
    client.AddJob(job);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return jobs == 2; }));  // ran, then freed

    // What the module tells the client reaches the windows typed by the client's rows.
    auto records = std::make_unique<VoiceRecordList>();
    records->push_back(std::make_shared<stVoiceRecord>());
    records->back()->phone = "13800138000";
    client.PostToMainWnd(std::move(records));
    client.BroadcastA118(true, std::make_unique<std::string>("设置成功"));
    client.PostToMainWndA122(
        std::make_unique<stAccountBalanceItem>(stAccountBalanceItem{"org", "31", "5", "60"}));
    auto ofNumber = std::make_unique<VoiceRecordList>();
    ofNumber->push_back(std::make_shared<stVoiceRecord>());
    client.BroadcastVoiceRecords(std::move(ofNumber));
    // The casts give the constants one type, as a braced list in a range-for needs. The four calls
    // above must bring each of these messages once.
    for (UINT msg : {UINT(MSG_CALL_LOG_PAGE), UINT(MSG_SPENDING_ACCOUNT_SET),
                     UINT(MSG_SPENDING_ACCOUNT_BALANCES), UINT(MSG_CALL_RECORDS)})
        ASSERT_TRUE(vt::test::PumpUntil([&] { return main.Count(msg) == 1; })) << msg;
    // The true given to BroadcastA118 arrives as lParam 1.
    EXPECT_EQ(main.Of(MSG_SPENDING_ACCOUNT_SET)[0].l, 1);
}

// The module's call records of a number become the call-record popup's page: the paging tag is the
// record's id, "state" an incoming call; an empty entry is skipped.
TEST(CallRecordPageTest, TheModulesRecordsBecomeThePopupsPage) {
    VoiceRecordList records;
    for (const auto& [tag, time, duration, state] :
         {std::tuple{"C1", "20260301100000", 75, true}, std::tuple{"C2", "20260301090000", 0, false}}) {
        auto r = std::make_shared<stVoiceRecord>();
        r->tag = tag;
        r->time = time;
        r->duration = duration;
        r->state = state;
        r->phone = "13800138000";
        records.push_back(r);
    }
    records.push_back(nullptr);
    const std::vector<stCallRecord> page = CallRecordPageOf(records);
    // Three entries went in, the null one last. The check is fatal because the lines below index
    // the page.
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].id, "C1");
    EXPECT_EQ(page[0].startTime, "20260301100000");
    EXPECT_EQ(page[0].duration, 75);
    // A true state becomes direction 1, a false one 0.
    EXPECT_EQ(page[0].direction, 1);
    EXPECT_EQ(page[1].id, "C2");
    EXPECT_EQ(page[1].direction, 0);
}

}  // namespace
