// The window factories of the room tests: the common windows with the room settings windows and
// the member cards recorded; a factory recording the selector and the menus.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AuxWindows/CommonWindows.h"
#include "Rooms/MUCMemAtWnd.h"
#include "Rooms/MUCSettingWnd.h"
#include "testing/FakeWindows.h"

namespace roomstest {

class RoomWindows : public CFakeWindowsBesideCommon, public CCommonWindows {
public:
    using CCommonWindows::CCommonWindows;
    void ShowMUCSettingWnd(std::unique_ptr<stMUCAttr> attr) override {
        if (Services() && settings)
            settings->Show(std::move(attr), *Services());
    }
    HWND FindMUCSettingWnd(const std::string& roomJid) override {
        return settings ? settings->Find(roomJid) : nullptr;
    }
    void ShowMemberCard(const std::string& id, bool) override { cards.push_back(id); }
    void FillMentionChooser(HWND owner, int x, int y, const std::string& roomJid,
                            const std::string& text) override {
        if (Services() && chooser)
            chooser->Fill(owner, x, y, roomJid, text, *Services());
    }
    void HideMentionChooser() override {
        if (chooser)
            chooser->Hide();
    }
    // The selector chooses 9300@z and confirms; the rename dialog answers newName ("": cancelled).
    void ShowSelectUserWnd(HWND, std::shared_ptr<stSelectUserParam> param,
                           std::function<void(int result)> done) override {
        selectors.push_back(param);
        if (param->selection)
            param->selection->emplace(SelectKind::Person, "9300@z");
        if (done)
            done(6);
    }
    bool AskRoomName(HWND, const std::string&, std::string& name) override {
        if (newName.empty())
            return false;
        name = newName;
        return true;
    }
    std::vector<std::shared_ptr<stSelectUserParam>> selectors;
    std::string newName;
    std::unique_ptr<CMUCSettingWindows> settings = std::make_unique<CMUCSettingWindows>();
    std::unique_ptr<CMUCMemAtWndKeeper> chooser = std::make_unique<CMUCMemAtWndKeeper>();
    std::vector<std::string> cards;
};

// The factory's selector (it chooses what choose puts in and answers result) and message menus,
// recorded.
class RecordingWindows : public CFakeClientWindows {
public:
    void ShowSelectUserWnd(HWND, std::shared_ptr<stSelectUserParam> param,
                           std::function<void(int result)> done) override {
        selectors.push_back(param);
        if (param->selection && choose)
            choose(*param->selection);
        if (done)
            done(result);
    }
    void OpenMessageMenu(HWND, int, int, const stMessageMenuRequest& request) override {
        menus.push_back(request);
    }
    std::function<void(stSelection&)> choose = [](stSelection& s) {
        s.emplace(SelectKind::Person, "9300@z");
    };
    int result = 6;
    std::vector<std::shared_ptr<stSelectUserParam>> selectors;
    std::vector<stMessageMenuRequest> menus;
};

}  // namespace roomstest
