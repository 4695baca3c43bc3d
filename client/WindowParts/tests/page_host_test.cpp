// The page host without a window: a handle whose procedure is the host's dispatch, pages that
// record what they read or take, posts through the real message queue.
#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include "Common/MsgPayloads.h"
#include "WindowParts/PageHost.h"
#include "testing/EventLoop.h"

namespace {

// Records each message as "<number>:<text>", the text the payload's when there is one; a taker
// takes the payloads of the two text messages, a reader only looks.
class RecordingPage : public IWndEventMsgHandler {
public:
    explicit RecordingPage(bool takes = false, std::vector<std::string>* log = nullptr, std::string name = "")
        : m_takes(takes), m_log(log), m_name(std::move(name)) {}
    ~RecordingPage() override {
        if (m_log)
            m_log->push_back("gone " + m_name);
    }
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, BOOL* handled) override {
        *handled = TRUE;
        std::string text;
        if (msg == MSG_PRESENCE_CHANGED) {
            if (m_takes) {
                if (auto user = TakeMessagePayload<MSG_PRESENCE_CHANGED>(wParam))
                    text = *user;
            } else if (const std::string* user = PeekMessagePayload<MSG_PRESENCE_CHANGED>(wParam)) {
                text = *user;
            }
        } else if (msg == MSG_ROOM_CHANGE) {
            if (const std::string* room = PeekMessagePayload<MSG_ROOM_CHANGE>(wParam))
                text = *room;
        }
        seen.push_back(std::to_string(msg) + ":" + text);
        return 7;
    }
    bool Notify(DuiLib::TNotifyUI& msg) override {
        if (m_log)
            m_log->push_back("notify " + m_name);
        return msg.sType == m_name;
    }
    bool OnClick(DuiLib::TNotifyUI& msg) override { return msg.sType == m_name; }
    void InitPage() override {
        if (m_log)
            m_log->push_back("init " + m_name);
    }
    std::vector<std::string> seen;

private:
    bool m_takes;
    std::vector<std::string>* m_log;
    std::string m_name;
};

class PageHostTest : public ::testing::Test {
protected:
    PageHostTest() {
        hwnd = RegisterWindowHandle(&context, [this](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            LRESULT result = 0;
            if (!host->Dispatch(msg, w, l, &result))
                unhandled.push_back(msg);
            return result;
        });
        host = std::make_unique<CPageHost>(hwnd, nullptr,
                                           [this](const std::string& tab) { tabs.push_back(tab); });
    }
    ~PageHostTest() override {
        DestroyWindowHandle(hwnd);
        host.reset();
    }
    static std::string Seen(UINT msg, const std::string& text) { return std::to_string(msg) + ":" + text; }
    void PostPresence(const std::string& user) {
        ASSERT_TRUE(PostPayloadMessage<MSG_PRESENCE_CHANGED>(hwnd, std::make_unique<std::string>(user)));
    }
    // Posts a message without a payload that no page takes and waits until the queue reached it.
    void Drain() {
        unhandled.clear();
        ASSERT_TRUE(PostMessage(hwnd, MSG_LOGIN_COMPLETED, 0, 0));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !unhandled.empty(); }));
    }

    QObject context;
    HWND hwnd = nullptr;
    std::unique_ptr<CPageHost> host;
    std::vector<UINT> unhandled;
    std::vector<std::string> tabs;
};

}  // namespace

TEST_F(PageHostTest, TwoPagesSubscribedToPresenceBothGetIt) {
    RecordingPage contacts, org, chat(true);
    host->SetSlot(MainWndSlot::Chat, &chat);  // the presence's route
    host->Subscribe(MSG_PRESENCE_CHANGED, &contacts);
    host->Subscribe(MSG_PRESENCE_CHANGED, &org);
    host->Subscribe(MSG_PRESENCE_CHANGED, &org);   // once only
    host->Subscribe(MSG_PRESENCE_CHANGED, &chat);  // the slot's page gets it once, last
    PostPresence("u1002");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !chat.seen.empty(); }));
    const std::string read = Seen(MSG_PRESENCE_CHANGED, "u1002");
    EXPECT_EQ(contacts.seen, std::vector<std::string>{read});
    EXPECT_EQ(org.seen, std::vector<std::string>{read});
    EXPECT_EQ(chat.seen, std::vector<std::string>{read});

    // a page that left reads no more; without a slot's page the readers still get it
    host->Remove(&org);
    host->SetSlot(MainWndSlot::Chat, nullptr);
    PostPresence("u1003");
    ASSERT_TRUE(vt::test::PumpUntil([&] { return contacts.seen.size() == 2; }));
    Drain();
    EXPECT_EQ(contacts.seen.back(), Seen(MSG_PRESENCE_CHANGED, "u1003"));
    EXPECT_EQ(org.seen.size(), 1u);
    // chat still reads as a subscriber
    EXPECT_EQ(chat.seen.back(), Seen(MSG_PRESENCE_CHANGED, "u1003"));
}

TEST_F(PageHostTest, APagePostsWhatAnotherSubscribed) {
    RecordingPage sender, rooms;
    host->Subscribe(MSG_ROOM_CHANGE, &rooms);
    // MSG_ROOM_CHANGE's route is the room pages' slot, empty here: the reader still gets it
    ASSERT_TRUE(PostPayloadMessage<MSG_ROOM_CHANGE>(host->Window(),
                                                    std::make_unique<std::string>("r1@conference.z")));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !rooms.seen.empty(); }));
    EXPECT_EQ(rooms.seen, std::vector<std::string>{Seen(MSG_ROOM_CHANGE, "r1@conference.z")});
    EXPECT_TRUE(sender.seen.empty());
    host->ShowTab("group");
    EXPECT_EQ(tabs, std::vector<std::string>{"group"});
}

TEST_F(PageHostTest, WhatTheHostLeavesToTheWindow) {
    RecordingPage reader, upgrade;
    host->SetSlot(MainWndSlot::Upgrade, &upgrade);
    host->Subscribe(MSG_CONNECT_STATE, &reader);
    host->Subscribe(MSG_SYSTEM_CONFIG_CHANGED, &reader);
    const struct {
        UINT msg;
        bool toWindow;       // the window handles it (Dispatch false)
        bool readerReads;    // the subscriber read it
        bool upgradeGetsIt;  // the slot's page got it
    } cases[] = {
        {MSG_CONNECT_STATE, true, true, false},           // the window's own, read first
        {MSG_NETWORK_CHANGED, true, false, false},        // the window's own
        {MSG_SYSTEM_CONFIG_CHANGED, false, true, false},  // no route, a subscriber
        {MSG_LOGIN_COMPLETED, true, false, false},        // no route, no subscriber
        {MSG_UPGRADE_RESULT, false, false, true},         // a slot's page
        {MSG_MEETING_EVENT, false, false, false},         // a slot without its page: freed by the queue
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msg);
        reader.seen.clear();
        upgrade.seen.clear();
        unhandled.clear();
        LRESULT result = -1;
        EXPECT_EQ(host->Dispatch(c.msg, 0, 0, &result), !c.toWindow);
        EXPECT_EQ(reader.seen.size(), c.readerReads ? 1u : 0u);
        EXPECT_EQ(upgrade.seen.size(), c.upgradeGetsIt ? 1u : 0u);
        if (c.upgradeGetsIt) {
            EXPECT_EQ(result, 7);
        }
    }
}

TEST_F(PageHostTest, MadePagesStartInOrderTakeNotificationsFirstAndGoLastFirst) {
    std::vector<std::string> log;
    host->MakePages({
        [&](CPageHost& h) {
            EXPECT_EQ(&h, host.get());
            return std::make_unique<RecordingPage>(false, &log, "a");
        },
        [](CPageHost&) { return std::unique_ptr<IWndEventMsgHandler>(); },  // nothing to show
        nullptr,
        [&](CPageHost&) { return std::make_unique<RecordingPage>(false, &log, "b"); },
    });
    EXPECT_EQ(log, (std::vector<std::string>{"init a", "init b"}));
    log.clear();
    DuiLib::TNotifyUI notify;
    notify.sType = "a";
    EXPECT_TRUE(host->Notify(notify));
    EXPECT_TRUE(host->OnClick(notify));
    notify.sType = "other";
    EXPECT_FALSE(host->Notify(notify));
    EXPECT_FALSE(host->OnClick(notify));
    EXPECT_EQ(log, (std::vector<std::string>{"notify a", "notify a", "notify b"}));
    log.clear();
    host.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"gone b", "gone a"}));
}
