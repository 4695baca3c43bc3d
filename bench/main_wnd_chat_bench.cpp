// The main window's chat page and session list, signed in to the scripted service over a real
// account store, each against plain work in the same process ("ratio"):
// - opening a conversation of 10^5 stored messages from the session list to the first paint of the
//   window, against a plain SQLite query of its newest 15 rows on a connection of its own;
// - loading 2,000 stored sessions into the session list (the store's read, the list's own fill, the
//   paint), against a plain query of the same rows shown as 2,000 plain rows of a plain list;
// - 1,000 messages arriving in the open conversation as 0x9004 (stored first, as the core does on
//   its thread), against 1,000 posted messages each appending a plain row to a plain list kept at
//   its bottom in a window of its own.
// The time column is the client's part alone. Given two or more cores (`taskset -c 2,3`), the
// scripted service runs on the last of them and the client on the first, as the service is a peer
// on another machine; on one core they share it.
#include <sched.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <string>

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include "ChatUITestUtil.h"
#include "Common/MsgPayloads.h"
#include "FaceLogic/FaceList.h"
#include "Logic/SaveMessage.h"
#include "SessionList/SessionList.h"
#include "testing/EventLoop.h"
#include "testing/GuiExit.h"

using namespace DuiLib;
using Clock = std::chrono::steady_clock;

namespace {

constexpr char kConversation[] = "4004@z";  // the conversation of 10^5 messages
constexpr char kOther[] = "3003@z";         // a small one, open before each opening
constexpr int kStored = 100000;
constexpr int kSessions = 2000;
constexpr int kArrivals = 1000;
constexpr int kFirstPage = 15;
constexpr int32_t kStart = 1600000000;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The chat page tests' fixture, used outside a test: a client core signed in to the scripted service
// as "1001" over a real store in a temporary folder, and its main window open.
class CSignedIn : public chattest::ChatPageTest {
public:
    CSignedIn() {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 1) {
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
                if (CPU_ISSET(cpu, &allowed)) {
                    m_serviceCpu = cpu;
                    if (m_clientCpu < 0)
                        m_clientCpu = cpu;
                }
            }
            PinThisThread(m_serviceCpu);  // the service's thread starts from here
        }
        SetUp();
        if (HasFatalFailure() || !(sessions = wnd->ChatPages()->GetSessionList())) {
            error = "not signed in";
            return;
        }
        CDataMgr& store = *CDataMgr::GetInstance();
        FillStore(store);
        storePath = sqlite3_db_filename(store.GetDatabase()->getHandle(), "main");
        const QString bin = QCoreApplication::applicationDirPath() + "/../bin/";
        g_faceList.LoadFaceList("Face/FaceConfig.xml", bin.toStdString());
        vt::test::PumpFor(std::chrono::milliseconds(200));
    }
    ~CSignedIn() override { TearDown(); }
    void TestBody() override {}
    // Called once the service runs, before the client's threads start.
    void AddDeps(stClientDeps&) override { PinThisThread(m_clientCpu); }
    using ChatPageTest::core;
    using ChatPageTest::wnd;

    bool Ready(benchmark::State& state) {
        if (error.empty())
            return true;
        state.SkipWithError(error.c_str());
        return false;
    }
    static CMessageStruct Message(const std::string& conversation, int64_t sequence, bool own) {
        CMessageStruct m;
        m.conversation = CJid(conversation);
        m.sender = CJid(own ? std::string(chattest::kSelf) + "/pc_win" : conversation + "/pc_win");
        m.recipient = CJid(own ? conversation : std::string(chattest::kSelf));
        m.stanzaId = conversation + "-" + std::to_string(sequence);
        m.sequence = sequence;
        m.datetime = kStart + static_cast<int32_t>(sequence);
        m.state = MessageState::Read;
        m.msgType = ConversationKind::Chat;
        m.contentType = ContentType::Text;
        m.content = TextBody(
            "第 " + std::to_string(sequence) + " 条消息 [微笑] with some words to wrap in the bubble" +
            (sequence % 3 == 0 ? " and a second line that is a little longer than the first" : ""));
        return m;
    }
    // Shows the conversation's stored session in the list (after its element was removed).
    void ShowSession(const std::string& id) {
        if (std::shared_ptr<CSessionStruct> s = CDataMgr::GetInstance()->GetSession(id))
            wnd->ChatPages()->ShowSessions({s});
    }
    // Empties the session list element by element, as the list keeps its pinned block counted.
    void Clear() {
        while (int n = sessions->GetCount())
            sessions->RemoveSessionElement(sessions->GetItemAt(n - 1));
    }
    // The window painted at once, as the first paint after a change.
    void Paint() { wnd->GetWidget()->repaint(); }
    COutputLayout* Output(const std::string& id) {
        auto* page = static_cast<CContainerUI*>(wnd->ChatPages()->FindChatPage(id));
        return page ? dynamic_cast<COutputLayout*>(page->FindSubControl("richeditOutputMsg")) : nullptr;
    }

    CSessionList* sessions = nullptr;
    std::string storePath;
    std::string error;
    int64_t nextSequence = kStored + 1;

private:
    static void PinThisThread(int cpu) {
        if (cpu < 0)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
    }

    int m_clientCpu = -1;
    int m_serviceCpu = -1;

    // The account's rows: a conversation of 10^5 messages, a small one and 2,000 sessions, written
    // by the store's own writer in transactions.
    static void FillStore(CDataMgr& store) {
        CDataMgr::CTransaction tx(store);
        for (int64_t i = 1; i <= kStored; ++i) {
            CServerMessage m(new CMessageStruct(Message(kConversation, i, i % 4 == 0)));
            SaveMessageAndSession(store, &m, chattest::kSelf);
        }
        for (int64_t i = 1; i <= 20; ++i) {
            CServerMessage m(new CMessageStruct(Message(kOther, i, false)));
            SaveMessageAndSession(store, &m, chattest::kSelf);
        }
        for (int i = 0; i < kSessions - 2; ++i) {
            CSessionStruct s;
            s.conversation = CJid("p" + std::to_string(i) + "@z");
            s.msgType = ConversationKind::Chat;
            s.time = kStart - i;
            s.unreadCount = i % 7 == 0 ? i % 120 : 0;
            s.stanzaId = "s" + std::to_string(i);
            s.lastSequence = 10 + i;
            s.contentType = ContentType::Text;
            s.content = TextBody("hello " + std::to_string(i));
            s.sender = s.conversation;
            s.weight = i % 100 == 0 ? 1 : 0;
            store.Sessions().AddOrUpdateSession(&s);
        }
        tx.Commit();
    }
};

// Made by the first case that needs it, ended before the application object.
std::unique_ptr<CSignedIn> g_env;

CSignedIn& Env() {
    if (!g_env)
        g_env = std::make_unique<CSignedIn>();
    return *g_env;
}

// A window of its own holding a plain list: the reference rows and arrivals.
constexpr char kPlainSkin[] =
    R"(<Window size="300,700"><VerticalLayout><List name="rows" vscrollbar="true"/></VerticalLayout></Window>)";
constexpr char kPlainRow[] =
    "<ListContainerElement height=\"64\"><HorizontalLayout childpadding=\"8\">"
    "<Button name=\"avatar\" width=\"40\" height=\"40\"/><VerticalLayout><Label name=\"name\"/>"
    "<Label name=\"text\" "
    "textcolor=\"#FF888888\"/></VerticalLayout></HorizontalLayout></ListContainerElement>";
constexpr UINT kPlainArrival = WM_USER + 0x700;

}  // namespace

VT_MESSAGE_PAYLOAD(kPlainArrival, CMessageStruct);

namespace {

class CPlainWnd : public WindowImplBase {
public:
    CPlainWnd() : WindowImplBase("ChatBenchPlainWnd", kPlainSkin, true) {}
    void InitWindow() override { m_rows = static_cast<CListUI*>(m_PaintManager.FindControl("rows")); }
    void AddRow(const std::string& name, const std::string& text) {
        CDialogBuilder builder;
        CControlUI* row = builder.Create(kPlainRow, nullptr, nullptr, &m_PaintManager);
        auto* box = static_cast<CContainerUI*>(row->GetInterface("Container"));
        box->FindSubControl("name")->SetText(name);
        box->FindSubControl("text")->SetText(text);
        m_rows->Add(row);
    }
    LRESULT HandleCustomMessage(UINT m, WPARAM w, LPARAM, BOOL& handled) override {
        if (m != kPlainArrival) {
            handled = FALSE;
            return 0;
        }
        handled = TRUE;
        std::unique_ptr<CMessageStruct> msg = TakeMessagePayload<kPlainArrival>(w);
        AddRow(msg->sender.bare(), msg->content);
        m_rows->SetPos(m_rows->GetPos());
        m_rows->SetScrollPos(SIZE{0, m_rows->GetScrollRange().cy});
        ++m_arrived;
        return 0;
    }
    CListUI* m_rows = nullptr;
    int m_arrived = 0;
};

void BM_OpenConversationOf100000(benchmark::State& state) {
    CSignedIn& env = Env();
    if (!env.Ready(state))
        return;
    sqlite3* db = nullptr;
    sqlite3_open_v2(env.storePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    double client = 0, plain = 0;
    int shown = 0;
    for (auto _ : state) {
        // another conversation is open, this one has no page yet
        env.ShowSession(kOther);
        env.sessions->SelectSession(kOther);
        env.wnd->ChatPages()->RemoveSessionItemHelper(kConversation);
        env.ShowSession(kConversation);
        vt::test::PumpFor(std::chrono::milliseconds(20));
        const auto start = Clock::now();
        env.sessions->SelectSession(kConversation);
        env.Paint();
        const double spent = Since(start);
        state.SetIterationTime(spent);
        client += spent;
        COutputLayout* list = env.Output(kConversation);
        shown = list ? list->GetCount() : 0;
        const auto plainStart = Clock::now();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(
            db,
            "select * from message where conversationid=? order by datetime desc, sequence desc "
            "limit 15",
            -1, &st, nullptr);
        sqlite3_bind_text(st, 1, kConversation, -1, SQLITE_STATIC);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            rows += sqlite3_column_bytes(st, 0) >= 0;
        sqlite3_finalize(st);
        plain += Since(plainStart);
        benchmark::DoNotOptimize(rows);
    }
    sqlite3_close(db);
    if (shown < kFirstPage) {
        state.SkipWithError(("the page shows " + std::to_string(shown) + " elements").c_str());
        return;
    }
    state.counters["ratio"] = plain > 0 ? client / plain : 0;
}
BENCHMARK(BM_OpenConversationOf100000)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// The plain rows of the stored sessions in a plain list, painted.
double PlainSessions(const std::string& path) {
    auto* plainWnd = new CPlainWnd;
    plainWnd->Create(nullptr, "plain", UI_WNDSTYLE_FRAME, 0);
    plainWnd->ShowWindow(true);
    vt::test::PumpFor(std::chrono::milliseconds(20));
    const auto start = Clock::now();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select jid, content from session order by weight desc, time desc limit ?", -1,
                       &st, nullptr);
    sqlite3_bind_int(st, 1, kSessions);
    while (sqlite3_step(st) == SQLITE_ROW)
        plainWnd->AddRow(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                         reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    plainWnd->GetWidget()->repaint();
    const double spent = Since(start);
    const int rows = plainWnd->m_rows->GetCount();
    DestroyWindow(plainWnd->GetHWND());
    vt::test::PumpFor(std::chrono::milliseconds(10));
    delete plainWnd;
    return rows >= kSessions ? spent : 0;
}

void BM_LoadSessionsOf2000(benchmark::State& state) {
    CSignedIn& env = Env();
    if (!env.Ready(state))
        return;
    double client = 0, plain = 0;
    double first = -1, steady = 0;  // the first fill of the run (the heap grows); the slowest after it
    int shown = 0;
    for (auto _ : state) {
        env.Clear();
        env.Paint();
        vt::test::PumpFor(std::chrono::milliseconds(20));
        const auto start = Clock::now();
        if (std::unique_ptr<SessionList> stored = env.core->Store().Sessions().GetSessions(0, kSessions))
            env.wnd->ChatPages()->ShowSessions(*stored);
        env.Paint();
        const double spent = Since(start);
        if (first < 0)
            first = spent;
        else
            steady = std::max(steady, spent);
        state.SetIterationTime(spent);
        client += spent;
        shown = env.sessions->GetCount();
        plain += PlainSessions(env.storePath);
    }
    if (shown < kSessions - 1 || plain <= 0) {
        state.SkipWithError(("the list shows " + std::to_string(shown) + " sessions").c_str());
        return;
    }
    state.counters["ratio"] = client / plain;
    state.counters["first_ms"] = first * 1e3;
    state.counters["steady_ms"] = steady * 1e3;
}
BENCHMARK(BM_LoadSessionsOf2000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// 1,000 posted messages appended as plain rows to a plain list in a window of its own.
double PlainArrivals(int64_t firstSequence) {
    auto* plainWnd = new CPlainWnd;
    plainWnd->Create(nullptr, "plain", UI_WNDSTYLE_FRAME, 0);
    plainWnd->ShowWindow(true);
    vt::test::PumpFor(std::chrono::milliseconds(20));
    const auto start = Clock::now();
    for (int i = 0; i < kArrivals; ++i)
        PostPayloadMessage<kPlainArrival>(
            plainWnd->GetHWND(),
            std::make_unique<CMessageStruct>(CSignedIn::Message(kConversation, firstSequence + i, false)));
    vt::test::PumpUntil([&] { return plainWnd->m_arrived == kArrivals; }, std::chrono::minutes(5));
    plainWnd->GetWidget()->repaint();
    const double spent = Since(start);
    const bool all = plainWnd->m_arrived == kArrivals;
    DestroyWindow(plainWnd->GetHWND());
    vt::test::PumpFor(std::chrono::milliseconds(10));
    delete plainWnd;
    return all ? spent : 0;
}

void BM_ArrivalsOf1000(benchmark::State& state) {
    CSignedIn& env = Env();
    if (!env.Ready(state))
        return;
    double client = 0, plain = 0;
    bool all = true;
    for (auto _ : state) {
        // the conversation freshly open with its newest stored page
        env.ShowSession(kOther);
        env.sessions->SelectSession(kOther);
        env.wnd->ChatPages()->RemoveSessionItemHelper(kConversation);
        env.ShowSession(kConversation);
        env.sessions->SelectSession(kConversation);
        env.Paint();
        vt::test::PumpFor(std::chrono::milliseconds(20));
        COutputLayout* list = env.Output(kConversation);
        const int64_t first = env.nextSequence;
        std::vector<std::unique_ptr<CServerMessage>> arriving;
        for (int i = 0; i < kArrivals; ++i) {
            auto m = std::make_unique<CServerMessage>(
                new CMessageStruct(CSignedIn::Message(kConversation, first + i, i % 5 == 0)));
            SaveMessageAndSession(*CDataMgr::GetInstance(), m.get(), chattest::kSelf);
            arriving.push_back(std::move(m));
        }
        env.nextSequence += kArrivals;
        const std::string last = arriving.back()->message->stanzaId;
        const auto start = Clock::now();
        for (auto& m : arriving)
            PostPayloadMessage<MSG_SHOW_MESSAGE>(env.wnd->GetHWND(), std::move(m));
        vt::test::PumpUntil([&] { return list && list->FindSubControl(last); }, std::chrono::minutes(30));
        env.Paint();
        const double spent = Since(start);
        state.SetIterationTime(spent);
        client += spent;
        all = all && list && list->FindSubControl(last) &&
              env.wnd->ChatPages()->Conversations().ShownSequence(kConversation) == first + kArrivals - 1;
        plain += PlainArrivals(first);
    }
    if (!all || plain <= 0) {
        state.SkipWithError("not every message was shown");
        return;
    }
    state.counters["ratio"] = client / plain;
    state.SetItemsProcessed(state.iterations() * kArrivals);
}
BENCHMARK(BM_ArrivalsOf1000)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    signal(SIGPIPE, SIG_IGN);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int rc = 0;
    {
        QApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
            rc = 1;
        } else {
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
        g_env.reset();
    }
    vt::test::ExitWithoutHandlers(rc);
}
