// The skin pictures the client's windows name: each loads through the main window's paint manager
// at the size its users crop or stretch, and the session list draws its badges and the avatars of
// rooms, the assistant, service accounts and the notice centre from them.
#include <QColor>
#include <QImage>

#include "ChatUITestUtil.h"
#include "Logic/OrgCache.h"
#include "SessionList/SessionList.h"
#include "SessionRows.h"

namespace {

using namespace chattest;
using DuiLib::CControlUI;

TEST_F(ChatPageTest, EveryNamedSkinPictureLoadsAtItsSize) {
    const struct {
        const char* name;
        int width, height;
    } pictures[] = {
        {"unreadmsgcount.png", 15, 15},
        {"unreadmsgcount_1.png", 25, 15},
        {"icon_sec.png", 40, 40},
        {"icon_service.png", 40, 40},
        {"noticecenter.png", 40, 40},
        {"tavloicon.png", 26, 26},
        {"tavloicon_22x22.png", 22, 22},
        {"MUCRoomAvatar.png", 180, 90},
        {"defaultAvatar.png", 720, 120},
        {"childAvatar.png", 720, 120},
        {"SelfGroup_Owner.png", 14, 14},
        {"SelfGroup_Admin.png", 14, 14},
        {"LoginDefaultAvatar.png", 80, 80},
        {"pop_upHook.png", 12, 12},
        {"expand_arrow.png", 28, 11},
        {"select.png", 36, 18},
        {"watch.png", 12, 12},
        {"unActive.png", 45, 17},
        {"status_Andriod.png", 12, 12},
        {"status_IOS.png", 12, 12},
        {"status_leave.png", 12, 12},
        {"status_dnd.png", 12, 12},
        {"Dial\\call_up.png", 280, 415},
        {"Dial\\call_donw.png", 280, 415},
        {"MainWnd/defaultAvatar.png", 40, 40},
        {"MainWnd/status_online.png", 12, 12},
        {"MainWnd/status_offline.png", 12, 12},
        {"MainWnd/tray.png", 32, 32},
        {"MainWnd/tray_offline.png", 32, 32},
    };
    DuiLib::CPaintManagerUI* pm = wnd->GetPaintManager();
    for (const auto& p : pictures) {
        const DuiLib::TImageInfo* image = pm->GetImageEx(p.name);
        ASSERT_NE(image, nullptr) << p.name;
        EXPECT_EQ(image->nX, p.width) << p.name;
        EXPECT_EQ(image->nY, p.height) << p.name;
    }
}

// The colour of the window's pixel at (x, y) of a control's box.
QColor PixelOf(const QImage& window, CControlUI* control, int x, int y) {
    const RECT& pos = control->GetPos();
    return window.pixelColor(pos.left + x, pos.top + y);
}

bool Near(const QColor& c, int r, int g, int b) {
    return std::abs(c.red() - r) <= 16 && std::abs(c.green() - g) <= 16 && std::abs(c.blue() - b) <= 16;
}

TEST_F(ChatPageTest, SessionListDrawsBadgesAndAvatarsFromTheSkin) {
    CSessionList* sessions = wnd->ChatPages()->GetSessionList();
    ASSERT_NE(sessions, nullptr);
    sessions->RemoveAll();
    auto room = std::make_shared<stMUCRoomInfo>();
    room->jid = kRoom;
    room->subject = "项目讨论组";
    room->type = 2;
    core->OrgCache().AddRoom(room);
    ShowSessionRows(sessions,
                    {{kPeer, 1, 3, "你好"},
                     {kRoom, 4, 42, "你好"},
                     {"sec.z", 1, 0, "你好"},
                     {"shop@service.z", 1, 0, "你好"},
                     {"relnotice.all@z", 1, 0, "你好"}},
                    m_time, &TextBody);
    ASSERT_EQ(sessions->GetCount(), 5);
    auto sub = [&](const char* jid, const char* name) {
        auto* e =
            static_cast<DuiLib::CContainerUI*>(sessions->FindSessionItem(jid)->GetInterface("Container"));
        return e->FindSubControl(name);
    };
    DuiLib::CTestDriver driver(hwnd);
    DuiLib::CTestDriver::Pump(50ms);
    const QImage window = driver.Grab();
    ASSERT_FALSE(window.isNull());

    // The badges are round: red inside, the row's own background in the corners.
    for (const char* jid : {kPeer, kRoom}) {
        CControlUI* badge = sub(jid, "unreadMsgNum");
        ASSERT_TRUE(badge->IsVisible()) << jid;
        const int width = badge->GetPos().right - badge->GetPos().left;
        EXPECT_EQ(width, jid == kPeer ? 15 : 25) << jid;
        EXPECT_TRUE(Near(PixelOf(window, badge, 2, 7), 240, 72, 72)) << jid;
        const QColor corner = PixelOf(window, badge, 0, 0);
        EXPECT_FALSE(Near(corner, 240, 72, 72)) << jid << " " << corner.name().toStdString();
    }
    // Avatars without a picture of their own: the self-built room's cell, the assistant, a service
    // account and the notice centre, each in its own colour, and round: the row's background in the
    // corners.
    const struct {
        const char* jid;
        int r, g, b;
    } avatars[] = {{kRoom, 74, 144, 226},
                   {"sec.z", 38, 166, 154},
                   {"shop@service.z", 124, 107, 214},
                   {"relnotice.all@z", 245, 146, 35}};
    for (const auto& a : avatars) {
        const QColor c = PixelOf(window, sub(a.jid, "userAvatar"), 4, 20);
        EXPECT_TRUE(Near(c, a.r, a.g, a.b)) << a.jid << " " << c.name().toStdString();
        const QColor corner = PixelOf(window, sub(a.jid, "userAvatar"), 1, 1);
        EXPECT_FALSE(Near(corner, a.r, a.g, a.b)) << a.jid << " " << corner.name().toStdString();
    }
}

}  // namespace
