// The wrapper through its entry points, with the real SDK against the box emulator on 127.0.0.1.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include <QThread>

#include "boxemu/BoxEmulator.h"
#include "carvokit/CarvoSDK.h"
#include "carvolink/Carvolink.h"
#include "testing/EventLoop.h"

using vt::test::BoxEmulator;
using vt::test::PumpUntil;

namespace {

std::string Std(const ZString& s) { return std::string(s.GetBuffer(), static_cast<size_t>(s.GetLength())); }

// What every callback heard, in one list shared by all of them, so the order across callbacks shows.
struct Heard {
    int who;
    int code;  // -1 for a found box
    std::string key;
    std::string value;  // first pair of the event's map, or the box's DispName
    QThread* thread;
};

// Callbacks add entries in another thread while the test reads, so List returns a copy made under
// the lock.
class Journal {
public:
    void Add(Heard h) {
        std::lock_guard lock(m_mutex);
        m_list.push_back(std::move(h));
    }
    std::vector<Heard> List() {
        std::lock_guard lock(m_mutex);
        return m_list;
    }
    // Must not take the lock itself: List does, and std::mutex cannot be locked twice by one
    // thread.
    size_t Count(int code) {
        size_t n = 0;
        for (const Heard& h : List())
            n += h.code == code;
        return n;
    }

private:
    std::mutex m_mutex;
    std::vector<Heard> m_list;
};

class Listener : public CARVOLINK::IBoxSearchCallBack, public CARVOLINK::ITransCtrlCallBack {
public:
    Listener(int who, Journal& journal) : m_who(who), m_journal(journal) {}
    void OnBoxJoin(const CARVOLINK::BOX_MEETING_INFO& box) override {
        boxes.push_back(box);  // the search engine calls back on one thread
        m_journal.Add({m_who, -1, Std(box.BoxID), Std(box.DispName), QThread::currentThread()});
    }
    void handleNetRespense(int netCode, const CARVOLINK::ZStringMap& params) override {
        ZString key, value;
        // Keeps just the pair at position 0, which is enough to see that an event's values arrive.
        params.extract(0, key, value);
        m_journal.Add({m_who, netCode, Std(key), Std(value), QThread::currentThread()});
    }
    std::vector<CARVOLINK::BOX_MEETING_INFO> boxes;

private:
    int m_who;
    Journal& m_journal;
};

// The interface does not show that its object is also a QThread; the cast finds that base at run
// time and gives null if there is none.
QThread* WrapperThread() { return dynamic_cast<QThread*>(CARVOLINK::GetCarvolinkInstance()); }

class WrapperTest : public ::testing::Test {
protected:
    // The order matters: the emulator must be started before its ports are read, and the settings
    // are in place before Init builds the engines.
    void SetUp() override {
        ASSERT_TRUE(emu.Start());
        CARVOSDK::NetSettings net;
        net.discoveryPort = emu.udpPort();
        net.localDiscoveryPort = 0;
        net.transferPort = emu.tcpPort();
        net.broadcastAddress = "127.0.0.1";
        net.bindAddress = "127.0.0.1";
        CARVOSDK::SetNetSettings(net);
        CARVOLINK::GetCarvolinkInstance()->Init();
    }

    // BoxID stays empty, as for a box entered by address.
    CARVOLINK::BOX_MEETING_INFO Box() {
        CARVOLINK::BOX_MEETING_INFO box;
        box.address = ZString("127.0.0.1");
        box.port = emu.tcpPort();
        box.DispName = ZString("Room 101");
        return box;
    }

    BoxEmulator emu;
    // Declared before the listeners because they hold a reference to it; members are destroyed in
    // reverse order, so it also outlives them.
    Journal journal;
    Listener a{1, journal};
    Listener b{2, journal};
};

}  // namespace

TEST_F(WrapperTest, InitReturnsWithBothEnginesLivingInTheWrapperThread) {
    QThread* wrapper = WrapperThread();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(wrapper->isRunning());
    EXPECT_NE(wrapper, QThread::currentThread());
    // The engines are QObjects behind their interfaces, and QObject::thread tells which thread
    // each one lives in.
    auto* search = dynamic_cast<QObject*>(CARVOLINK::GetBoxSearchEngine());
    auto* trans = dynamic_cast<QObject*>(CARVOLINK::GetTransCtrlEngine());
    ASSERT_NE(search, nullptr);
    ASSERT_NE(trans, nullptr);
    EXPECT_EQ(search->thread(), wrapper);
    EXPECT_EQ(trans->thread(), wrapper);
    // Asking again must return the same object, not build a second engine.
    EXPECT_EQ(dynamic_cast<QObject*>(CARVOLINK::GetBoxSearchEngine()), search);
}

TEST_F(WrapperTest, FoundBoxesFanOutInRegistrationOrder) {
    CARVOLINK::IBoxSearch* search = CARVOLINK::GetBoxSearchEngine();
    search->AddCallBack(&a);
    search->AddCallBack(&b);
    search->AddCallBack(&a);  // twice: hears every answer twice
    search->Search();
    // One answer gives three entries, since listener a is registered twice and b once.
    ASSERT_TRUE(PumpUntil([&] { return journal.Count(-1) == 3; }));
    const std::vector<Heard> heard = journal.List();
    EXPECT_EQ(heard[0].who, 1);
    EXPECT_EQ(heard[1].who, 2);
    EXPECT_EQ(heard[2].who, 1);
    for (const Heard& h : heard) {
        EXPECT_EQ(h.key, "BX-0001");
        EXPECT_EQ(h.value, "Room 101");
        // The engine was built in the wrapper thread, and the answers are handed out there too.
        EXPECT_EQ(h.thread, WrapperThread());
    }
    // OnBoxJoin stores the box before it adds the journal entry, so once three entries are counted
    // both of a's boxes are in place.
    ASSERT_EQ(a.boxes.size(), 2u);
    EXPECT_EQ(Std(a.boxes[0].address), "127.0.0.1");
    EXPECT_EQ(a.boxes[0].port, emu.tcpPort());
    // Three registrations still mean a single request to the box.
    EXPECT_EQ(emu.searches.size(), 1);
}

TEST_F(WrapperTest, EventsFanOutWithTheirValuesInRegistrationOrder) {
    CARVOLINK::ITransCtrl* trans = CARVOLINK::GetTransCtrlEngine();
    trans->AddCallBack(&a);
    trans->AddCallBack(&b);
    // The emulator's answers are prepared before Connect, so they are ready when the requests
    // arrive.
    emu.connectAnswer = QVariantMap{{"RspCode", 0}, {"SessionID", 5}};
    emu.codeAnswers.insert("4711", QVariantMap{{"RspCode", 0}});
    trans->Connect(Box());
    // Each listener is registered once, so a count of 2 means both have heard the event.
    ASSERT_TRUE(PumpUntil([&] { return journal.Count(8) == 2; }));
    trans->CheckConnect("4711");
    ASSERT_TRUE(PumpUntil([&] { return journal.Count(16) == 2; }));
    // The code must reach the box exactly as it was passed to CheckConnect.
    EXPECT_EQ(emu.Last(4)->json.value("ConnCode").toString(), "4711");

    std::vector<std::pair<int, int>> order;
    for (const Heard& h : journal.List())
        order.emplace_back(h.who, h.code);
    // Both listeners hear one event before either hears the next, and listener 1 comes first each
    // time because it was registered first.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{1, 8}, {2, 8}, {1, 9}, {2, 9}, {1, 16}, {2, 16}}));
    // The last entry is listener 2's record of code 16, as the order check above has shown.
    const Heard restrict = journal.List().back();
    EXPECT_EQ(restrict.key, "Restrict");
    EXPECT_EQ(restrict.value, "0");
    EXPECT_NE(restrict.thread, QThread::currentThread());

    // GetState asks the SDK directly and is not tied to the events already heard, so the test
    // waits for the value instead of reading it once.
    EXPECT_TRUE(PumpUntil([&] { return trans->GetState() == 4; }));
    const CARVOLINK::BOX_MEETING_INFO cur = trans->GetCurBox();
    EXPECT_EQ(Std(cur.address), "127.0.0.1");
    EXPECT_EQ(cur.port, emu.tcpPort());
    trans->Disconnect();
    EXPECT_TRUE(PumpUntil([&] { return trans->GetState() == 0; }));
}

TEST_F(WrapperTest, UninitEndsTheThreadOnceAndInitStartsItAgain) {
    QThread* wrapper = WrapperThread();
    // Uninit waits for the thread, so isFinished can be checked right away without polling.
    CARVOLINK::GetCarvolinkInstance()->Uninit();
    EXPECT_TRUE(wrapper->isFinished());
    CARVOLINK::GetCarvolinkInstance()->Uninit();  // nothing left to do
    EXPECT_TRUE(wrapper->isFinished());

    CARVOLINK::GetCarvolinkInstance()->Init();
    // Init returns only after slot_InitSDK has run in the restarted thread, so it must be running
    // by now.
    EXPECT_TRUE(wrapper->isRunning());
    // Uninit did not delete the engine; the same object gets its events served again by the new
    // event loop, and a search has to work from end to end.
    CARVOLINK::IBoxSearch* search = CARVOLINK::GetBoxSearchEngine();
    search->AddCallBack(&a);
    search->Search();
    EXPECT_TRUE(PumpUntil([&] { return journal.Count(-1) == 1; }));
}
