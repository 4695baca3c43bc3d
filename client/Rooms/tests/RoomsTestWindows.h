// The window factory of the room tests: the common windows with the room settings windows, the
// member cards recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AuxWindows/CommonWindows.h"
#include "Rooms/MUCSettingWnd.h"

namespace roomstest {

class RoomWindows : public CCommonWindows {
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
    std::unique_ptr<CMUCSettingWindows> settings = std::make_unique<CMUCSettingWindows>();
    std::vector<std::string> cards;
};

}  // namespace roomstest
