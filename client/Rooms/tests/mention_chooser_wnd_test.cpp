// The mention chooser under Xvfb over the fakes of the services: first-letter matches first, its
// height at 10 entries, the all-members entry after 10 @all mentions, and a choice posted to its
// owner.
#include <gtest/gtest.h>

#include "Common/MsgPayloads.h"
#include "Records/MenuRecords.h"
#include "Rooms/MUCMemAtWnd.h"
#include "dui/TestDriver.h"
#include "testing/FakeServices.h"

using namespace DuiLib;

namespace {

constexpr char kAtRoom[] = "sb100@conference.z";

// The chooser's owner: records the choices it is posted.
class OwnerWnd : public WindowImplBase {
public:
    OwnerWnd() : WindowImplBase("VeltisTESTATOWNER", "skin\\atMUCMemWnd.xml", false) {}
    std::vector<std::string> chosen;

protected:
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, BOOL& handled) override {
        handled = FALSE;
        if (msg == MSG_MENTION_CHOSEN)
            if (auto c = TakeMessagePayload<MSG_MENTION_CHOSEN>(wParam)) {
                chosen.push_back(c->roomJid + " " + c->memberId);
                handled = TRUE;
            }
        return 0;
    }
};

class MentionChooserWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");  // client/
        // Set before any fill, as the tests expect the all-members entry for this room.
        fakes.org.atAllRooms[kAtRoom] = true;
        ASSERT_NE(owner.Create(nullptr, "owner", WS_POPUP, 0), nullptr);
        chooser = std::make_unique<CMUCMemAtWnd>(owner.GetHWND(), fakes.Bundle());
        // The window and its list must exist before a test can fill them.
        ASSERT_TRUE(chooser->CreateHidden());
    }
    // The chooser goes first because it was given the owner's handle. Its object still belongs to
    // the unique_ptr, so destroying the window here does not delete it.
    void TearDown() override {
        ::DestroyWindow(chooser->GetHWND());
        ::DestroyWindow(owner.GetHWND());
        CTestDriver::Pump(std::chrono::milliseconds(10));
    }
    // The entry texts from top to bottom; empty if the list control is not found.
    std::vector<std::string> Entries() {
        std::vector<std::string> out;
        auto* list = static_cast<CListUI*>(chooser->GetPaintManager()->FindControl("MemList"));
        for (int i = 0; list && i < list->GetCount(); ++i)
            out.push_back(list->GetItemAt(i)->GetText());
        return out;
    }

    FakeServices fakes;
    OwnerWnd owner;
    std::unique_ptr<CMUCMemAtWnd> chooser;
};

TEST_F(MentionChooserWndTest, FirstLetterMatchesComeFirstAndTenEntriesMakeItSixHigh) {
    // For "l", "liming" matches at its first letter, while "ali" and "xiaolin" only contain it.
    fakes.rooms.roomMembers[kAtRoom] = {
        {"1", "阿丽", "ali"}, {"2", "李明", "liming"}, {"3", "小林", "xiaolin"}};
    // Seven more first-letter matches make eight. With the two that only contain the letter and
    // the all-members entry, the list has 11 entries.
    for (int i = 0; i < 7; ++i)
        fakes.rooms.roomMembers[kAtRoom].push_back({std::to_string(10 + i), "l" + std::to_string(i), "l"});
    chooser->FillMembers(100, 100, kAtRoom, "l");
    const std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 11u);
    // Counted from the end: the all-members entry is last, and the two weaker matches stand just
    // before it in their original order, although "阿丽" was first in the member list.
    EXPECT_EQ(entries[entries.size() - 2], "小林");
    EXPECT_EQ(entries[entries.size() - 3], "阿丽");
    EXPECT_EQ(entries.back(), "全体成员(剩余10次)");
    RECT rc{};
    ::GetWindowRect(chooser->GetHWND(), &rc);
    EXPECT_EQ(rc.bottom - rc.top, 146);
    EXPECT_EQ(rc.right - rc.left, 140);
    // The window is placed 5 to the right of and 25 below the given point: 100 + 5 and 100 + 25.
    EXPECT_EQ(rc.left, 105);
    EXPECT_EQ(rc.top, 125);
    // The count is queried by the user part of the room's JID, without "@conference.z".
    EXPECT_EQ(fakes.rooms.atCountQueries, std::vector<std::string>{"sb100"});
    CTestDriver driver(chooser->GetHWND());
    EXPECT_TRUE(driver.SaveDocGrab("room-mention-chooser"));
}

TEST_F(MentionChooserWndTest, TenUsedMentionsDisableTheAllEntryAndAChoiceGoesToTheOwner) {
    fakes.rooms.roomMembers[kAtRoom] = {{"1001", "李明", "liming"}};
    // Empty text filters nobody out, so the list holds the one member and the all-members entry.
    chooser->FillMembers(100, 100, kAtRoom, "");
    CTestDriver driver(chooser->GetHWND());
    // Reports 10 mentions as used, which takes the remaining count from 10 to 0. The room is again
    // named by its user part.
    ASSERT_TRUE(PostPayloadMessage<MSG_ROOM_MENTION_ALL_COUNT>(chooser->GetHWND(),
                                                               std::make_unique<std::string>("sb100"), 10));
    ASSERT_TRUE(driver.WaitForMessage(MSG_ROOM_MENTION_ALL_COUNT));
    auto* list = static_cast<CListUI*>(chooser->GetPaintManager()->FindControl("MemList"));
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetItemAt(1)->GetText(), "全体成员(剩余0次)");
    EXPECT_FALSE(list->GetItemAt(1)->IsEnabled());
    EXPECT_EQ(chooser->Remaining(), 0);
    // The click is handed to Notify directly, with the member's row as its sender, so no mouse
    // position is involved.
    TNotifyUI click;
    click.sType = "itemclick";
    click.pSender = list->GetItemAt(0);
    chooser->Notify(click);
    // The choice reaches the owner as a posted message, so it is there only after messages have
    // been pumped.
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !owner.chosen.empty(); }));
    EXPECT_EQ(owner.chosen, std::vector<std::string>{std::string(kAtRoom) + " 1001"});
    // A choice hides the chooser and does not destroy it; TearDown still uses its handle.
    EXPECT_FALSE(::IsWindowVisible(chooser->GetHWND()));
}

}  // namespace
