// Common set-up of the window tests of this folder: the skins from the source tree, a recording
// owner window, and screenshots into client/doc when VT_SCREENSHOT_DIR is set.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/FakeServices.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"
#include "testing/TempEnv.h"

namespace auxtest {

// The client's folder, so that "skin\X.xml" names the source skins.
inline void UseSourceSkins() {
    DuiLib::CPaintManagerUI::SetResourcePath(std::string(VT_TEST_SOURCE_DIR) + "/../");
}

// A plain window that records the messages posted to it.
class OwnerWnd : public DuiLib::WindowImplBase {
public:
    OwnerWnd()
        : WindowImplBase("AuxTestOwner",
                         R"(<Window size="300,200"><VerticalLayout bkcolor="#FFF0F0F0"/></Window>)", true) {}
    struct Got {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Got> got;
    std::function<void(UINT, WPARAM, LPARAM)> take;  // takes payloads while the message is handled
    LRESULT HandleCustomMessage(UINT m, WPARAM w, LPARAM l, BOOL& handled) override {
        if (m >= 0x9000 || m == WM_CLOSE || m == WM_HOTKEY) {
            got.push_back({m, w, l});
            if (take)
                take(m, w, l);
            handled = TRUE;
            return 0;
        }
        handled = FALSE;
        return 0;
    }
    HWND Make() {
        Create(nullptr, "owner", WS_VISIBLE, 0, 100, 100, 300, 200);
        return GetHWND();
    }
};

// The services the menus are handed: the own account "me@z", the member "u42" a contact, the room
// "room@group.z" a school room (kind 2) with one administrator, a school created; they record what
// the menus ask.
struct MenuServices : FakeServices {
    MenuServices() {
        account.ownJid = "me@z";
        org.contacts.insert("u42");
        auto room = std::make_shared<stMUCRoomInfo>();
        room->jid = "room@group.z";
        room->type = 2;
        org.rooms[room->jid] = room;
        rooms.adminCounts[room->jid] = 1;
        liveClasses.createdSchool = true;
        bundle = Bundle();
    }
    ClientServices bundle;
};

// The menu tests' set-up: source skins, recording services and a recording owner window.
class MenuTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        UseSourceSkins();
        owner.Make();
    }
    void TearDown() override { owner.DestroyWindow(); }
    vt::test::TempEnv env;
    MenuServices services;
    OwnerWnd owner;
};

// Saves a grab of the window under VT_SCREENSHOT_DIR (the doc pictures), when that is set.
inline void Screenshot(HWND hwnd, const std::string& name) {
    const char* dir = getenv("VT_SCREENSHOT_DIR");
    if (!dir || !*dir)
        return;
    DuiLib::CTestDriver driver(hwnd);
    DuiLib::CTestDriver::Pump(std::chrono::milliseconds(50));
    driver.SaveGrab(std::string(dir) + "/" + name + ".png");
}

}  // namespace auxtest
