// Common set-up of the window tests of this folder: the skins from the source tree, a recording
// owner window, and screenshots into client/doc when VT_SCREENSHOT_DIR is set.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AuxWindows/MenuServices.h"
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

// Menu services that record what the menus ask and give fixed answers.
class RecordingServices : public IMenuServices {
public:
    std::vector<std::string> calls;
    HWND timeRequester = nullptr;
    int roomKind = 2;
    int admins = 1;
    std::map<int, int> dayCounts;
    void QueryServerTime(HWND requester) override {
        calls.push_back("time");
        timeRequester = requester;
    }
    void SetRoomNoticeFlag(const std::string& room, int mode) override {
        calls.push_back("notice " + room + " " + std::to_string(mode));
    }
    bool IsContactId(const std::string&) override { return true; }
    int GetRoomKind(const std::string&) override { return roomKind; }
    int GetRoomAdminCount(const std::string&) override { return admins; }
    void IsInSameOrgAsync(const std::string&, HWND) override { calls.push_back("sameorg"); }
    bool HasCreatedSchool() override { return true; }
    std::string GetOwnBareJid() override { return "me@z"; }
    std::map<int, int> GetMessageCountsByDay(const std::string& conversation, const std::string& from,
                                             const std::string& to, int filter,
                                             const std::string& search) override {
        calls.push_back("days " + conversation + " " + from + " " + to + " " + std::to_string(filter) + " " +
                        search);
        return dayCounts;
    }
};

// The menu tests' set-up: source skins, recording services and a recording owner window.
class MenuTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        UseSourceSkins();
        SetMenuServices(&services);
        owner.Make();
    }
    void TearDown() override {
        SetMenuServices(nullptr);
        owner.DestroyWindow();
    }
    vt::test::TempEnv env;
    RecordingServices services;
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
