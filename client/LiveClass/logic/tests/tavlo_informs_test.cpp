// What the live-class page passes on to the main window, against the fake live-class service and
// a handle in place of the window.
#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include "Bodies/ServerMessage.h"
#include "Common/MsgPayloads.h"
#include "LiveClassLogic/TavloInforms.h"
#include "Records/LiveClassRecords.h"
#include "Records/MessageStruct.h"
#include "testing/EventLoop.h"
#include "testing/FakeServices.h"

namespace {

class MainWndStandIn {
public:
    MainWndStandIn() {
        hwnd = RegisterWindowHandle(&m_context, [this](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
            std::string text = std::to_string(msg);
            if (msg == MSG_SHOW_MESSAGE) {
                auto notice = TakeMessagePayload<MSG_SHOW_MESSAGE>(w);
                text = notice && notice->message ? "message " + notice->message->content : "none";
            } else if (msg == MSG_TAVLO_SCHOOLS_SYNCED) {
                text = "schools";
                if (auto list = TakeMessagePayload<MSG_TAVLO_SCHOOLS_SYNCED>(w))
                    for (const auto& school : *list)
                        text += " " + school->id;
            }
            seen.push_back(text);
            return 0;
        });
    }
    ~MainWndStandIn() { Close(); }
    void Close() {
        if (hwnd)
            DestroyWindowHandle(hwnd);
    }
    HWND hwnd = nullptr;
    std::vector<std::string> seen;

private:
    QObject m_context;
};

std::shared_ptr<CServerMessage> Notice(const std::string& content) {
    auto* record = new CMessageStruct;
    record->content = content;
    return std::make_shared<CServerMessage>(record);
}

}  // namespace

TEST(TavloInforms, EachInformSyncsItsListAndPostsTheStoredOne) {
    MainWndStandIn wnd;
    FakeLiveClassService liveClasses;
    auto school = std::make_shared<stSchool>();
    school->id = "S1";
    liveClasses.schools = {school};
    CTavloInforms informs(wnd.hwnd, liveClasses);
    informs.OnSchoolListUpdate();
    informs.OnClassListUpdate("S1");
    informs.OnClassMemberUpdate("C1");
    EXPECT_EQ(liveClasses.schoolSyncs, 1);
    EXPECT_EQ(liveClasses.requests,
              (std::vector<std::string>{"classes S1", "school S1", "members C1", "class C1"}));
    // the fake stores no classes or members: only the schools come back
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !wnd.seen.empty(); }));
    EXPECT_EQ(wnd.seen, std::vector<std::string>{"schools S1"});
}

TEST(TavloInforms, NoticesWithAMessageGoToTheWindowWhileItLives) {
    MainWndStandIn wnd;
    FakeLiveClassService liveClasses;
    ShowTavloNoticesIn(liveClasses, wnd.hwnd);
    ASSERT_TRUE(liveClasses.noticeHandler);
    auto notice = Notice("明天停课");
    liveClasses.noticeHandler(notice);
    liveClasses.noticeHandler(std::make_shared<CServerMessage>(nullptr));  // no message: nothing
    liveClasses.noticeHandler(nullptr);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !wnd.seen.empty(); }));
    EXPECT_EQ(wnd.seen, std::vector<std::string>{"message 明天停课"});
    // the window got a record of its own
    EXPECT_EQ(notice->message->content, "明天停课");
    // once the window is gone the copy is freed with the refused post
    wnd.Close();
    liveClasses.noticeHandler(Notice("late"));
    EXPECT_EQ(wnd.seen.size(), 1u);
}
