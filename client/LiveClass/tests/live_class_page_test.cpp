// The live-class page registered with the main window as the program does, over a real client
// core signed in to the scripted service and the live-class service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bodies/ServerMessage.h"
#include "Common/MsgPayloads.h"
#include "Data/DataMgr.h"
#include "LiveClass/LiveClassPage.h"
#include "Logic/NimbrelPCClient.h"
#include "MainWnd/MainWnd.h"
#include "Records/LiveClassRecords.h"
#include "WindowParts/PageHost.h"
#include "service/Pushes.h"
#include "service/ScriptedService.h"
#include "signedin/SignedInMainWnd.h"
#include "tavloservice/TavloService.h"
#include "testing/EventLoop.h"

namespace {

class LiveClassPageTest : public mainwndtest::SignedInMainWndTest {
protected:
    LiveClassPageTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../", "u1001") {}
    void AddDeps(stClientDeps& deps) override { deps.tavloService = tavlo.base(); }
    vt::test::TavloService tavlo;
};

// Records what the main window hands a slot, in place of the slot's page.
class RecordingSlot : public IWndEventMsgHandler {
public:
    LRESULT HandleCustomMessage(UINT msg, WPARAM w, LPARAM, BOOL* handled) override {
        *handled = TRUE;
        std::string seen = std::to_string(msg);
        if (msg == MSG_SHOW_MESSAGE) {
            auto p = TakeMessagePayload<MSG_SHOW_MESSAGE>(w);
            seen = p && p->message ? p->message->content : "";
        } else if (msg == MSG_TAVLO_CLASSES_SYNCED) {
            seen = "classes";
            if (auto list = TakeMessagePayload<MSG_TAVLO_CLASSES_SYNCED>(w))
                for (const auto& c : *list)
                    seen += " " + c->id;
        }
        messages.push_back(seen);
        return 0;
    }
    bool Notify(DuiLib::TNotifyUI&) override { return false; }
    std::vector<std::string> messages;
};

}  // namespace

TEST_F(LiveClassPageTest, LiveClassInformsAndNoticesReachTheLiveClassClientAndTheChat) {
    RecordingSlot live, chat;
    wnd->SetSlotHandler(MainWndSlot::LiveClass, &live);
    wnd->SetSlotHandler(MainWndSlot::Chat, &chat);
    stClass stored;
    stored.id = "C1";
    stored.schoolid = "S1";
    ASSERT_TRUE(CDataMgr::GetInstance()->LiveClasses().SaveTavloClasses(stored));
    vt::test::TavloService::Reply classes;
    classes.data = R"([{"classId":"C2","schoolId":"S1","update":0}])";
    tavlo.SetReply("getClassesOfProfile", classes);

    const std::string me = core->GetClientJid();
    ASSERT_TRUE(svc.Push("u1001@z", vt::svc::InformPush(me, {{"classlistupdate", {{"schoolid", "S1"}}},
                                                             {"classmemberupdate", {{"classid", "C1"}}}})));
    // the stored classes first, then the service's
    ASSERT_TRUE(vt::test::PumpUntil([&] { return live.messages.size() >= 2; }));
    EXPECT_EQ(live.messages, (std::vector<std::string>{"classes C1", "classes C2"}));
    ASSERT_TRUE(tavlo.WaitForRequests("getClassMembers", 1));
    EXPECT_NE(tavlo.RequestsTo("getClassesOfProfile")[0].body.find(R"("schoolId":"S1")"), std::string::npos);
    EXPECT_EQ(tavlo.RequestsTo("getSchool")[0].body, R"({"schoolId":"S1"})");
    EXPECT_EQ(tavlo.RequestsTo("getClassMembers")[0].body, R"({"classId":"C1","etag":""})");

    // a notice is stored and goes to the chat page from the main window's thread
    ASSERT_TRUE(svc.Push("u1001@z", vt::svc::ServiceChatPush("n1@schnotice.z", me, "明天停课")));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !chat.messages.empty(); }));
    EXPECT_EQ(chat.messages, (std::vector<std::string>{"明天停课"}));
    EXPECT_NE(CDataMgr::GetInstance()->GetSession("n1@schnotice.z"), nullptr);
    wnd->SetSlotHandler(MainWndSlot::LiveClass, nullptr);
    wnd->SetSlotHandler(MainWndSlot::Chat, nullptr);
}

TEST_F(LiveClassPageTest, TheProgramRegistersThePageInItsSlot) {
    ASSERT_NE(wnd->Pages(), nullptr);
    EXPECT_NE(dynamic_cast<CLiveClassPage*>(wnd->Pages()->Slot(MainWndSlot::LiveClass)), nullptr);
}
