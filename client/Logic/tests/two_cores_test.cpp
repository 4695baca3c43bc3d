// Two accounts signed in at once in one process, each with a core of its own: each core keeps its
// own organisation cache and account values and posts through its own notifier, so neither names
// the other's members, tells the other's account module its values, nor reaches the other's windows.
#include "Logic/AccountValues.h"
#include "Logic/CoreServices.h"
#include "Logic/HostFacades.h"
#include "Services/OrgService.h"
#include "testing/CoreFixture.h"

using namespace coretest;

namespace {

constexpr char kOtherUser[] = "13800000002";
constexpr char kOtherPassword[] = "other";
constexpr char kOther[] = "u1002@z";

class TwoCoresTest : public CoreTest {
protected:
    // What the window saw of the own account's other devices.
    static std::vector<std::string> DeviceTexts(RecordingWnd& wnd) {
        std::vector<std::string> seen;
        for (const auto& m : wnd.Of(MSG_OTHER_DEVICE_PRESENCE))
            seen.push_back(m.text);
        return seen;
    }
    void PushOwnDevice(const std::string& ownBare, const std::string& resource) {
        const std::string own = ownBare + "/pc_win";
        svc.Push(own, "<presence from='" + ownBare + "/" + resource + "' to='" + own + "'/>");
    }
};

TEST_F(TwoCoresTest, EachCoreHasItsOwnOrganisationCacheAndNotifier) {
    Online();

    // the second account: its own store, notifier and main window
    RecordingWnd otherMain;
    auto otherNotify = std::make_shared<CNotifyUI>();
    otherNotify->SetMainWnd(otherMain.hwnd);
    otherNotify->AddWnd(otherMain.hwnd);
    CDataMgr otherStore;
    stClientDeps deps = Deps();
    deps.notify = otherNotify;
    deps.store = &otherStore;
    auto other = std::make_unique<CNimbrelPCClient>(std::move(deps));
    other->Init();
    std::string host;
    uint16_t port = 0;
    ASSERT_TRUE(vt::test::PumpUntil([&] { return other->GetLoadServer()->GetLoginServer(host, port); }));
    other->LoginWithAccount(kOtherUser, kOtherPassword, 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return other->IsOnline(); }));
    EXPECT_EQ(gloox::JID(other->GetClientJid()).bare(), kOther);
    EXPECT_EQ(gloox::JID(core->GetClientJid()).bare(), kOwn);

    // the windows are handed each core's own notifier and organisation service
    CCoreServices first(*core);
    CCoreServices second(*other);
    EXPECT_EQ(first.Bundle().notify, notify.get());
    EXPECT_EQ(second.Bundle().notify, otherNotify.get());
    ASSERT_NE(&core->OrgCache(), &other->OrgCache());

    auto member = std::make_shared<stMemberSummary>();
    member->profileid = 6001;
    member->jid = "6001@z";
    member->name = "钱老师";
    first.Bundle().org->AddMember(member);
    auto room = std::make_shared<stMUCRoomInfo>();
    room->jid = "r1@conference.z";
    room->name = "二班";
    other->OrgCache().AddRoom(room);
    EXPECT_EQ(first.Bundle().org->MemberName("6001"), "钱老师");
    EXPECT_EQ(second.Bundle().org->MemberName("6001"), IOrgService::kDefaultDisplayName);
    EXPECT_EQ(other->OrgCache().FindMember("6001"), nullptr);
    EXPECT_EQ(second.Bundle().org->FindRoom("r1@conference.z"), room);
    EXPECT_EQ(first.Bundle().org->FindRoom("r1@conference.z"), nullptr);

    // the account module of each is told its own account's values
    CAccountClient firstAccount(core.get());
    CAccountClient secondAccount(other.get());
    const stPhoneAccount paying{"org", "31"};
    firstAccount.SetPhoneAccount(&paying);
    EXPECT_EQ(firstAccount.GetPhoneAccount().id, "31");
    EXPECT_TRUE(secondAccount.GetPhoneAccount().id.empty());
    other->AccountValues().SetAdminOrg("41");
    EXPECT_EQ(secondAccount.GetAdminOrg(), "41");
    EXPECT_TRUE(firstAccount.GetAdminOrg().empty());

    // what the service tells one account reaches that account's window only
    PushOwnDevice(kOwn, "android");
    PushOwnDevice(kOther, "iOS");
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        return main.Count(MSG_OTHER_DEVICE_PRESENCE) >= 1 && otherMain.Count(MSG_OTHER_DEVICE_PRESENCE) >= 1;
    }));
    EXPECT_EQ(DeviceTexts(main), std::vector<std::string>{"android|0"});
    EXPECT_EQ(DeviceTexts(otherMain), std::vector<std::string>{"iOS|0"});

    // emptying one account's cache leaves the other's as it was
    first.Bundle().org->ClearCache();
    EXPECT_EQ(core->OrgCache().FindMember("6001"), nullptr);
    EXPECT_EQ(other->OrgCache().FindRoom("r1@conference.z"), room);

    other->Logout();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !other->IsOnline(); }));
    EXPECT_TRUE(core->IsOnline());
    other.reset();
}

}  // namespace
