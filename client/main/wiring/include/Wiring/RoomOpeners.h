// The room windows of the program's window factory (client/Rooms): the settings windows (one per
// room), the group cards, the create-group window, the mention chooser, and the rename dialog
// (client/AuxWindows). UI thread.
#pragma once

#include <memory>
#include <string>

#include "Rooms/MUCMemAtWnd.h"
#include "Rooms/MUCSettingWnd.h"
#include "Rooms/SelfGroupDetailWnd.h"
#include "Services/RoomService.h"

struct ClientServices;

class CRoomOpeners : public virtual IRoomOpeners {
public:
    // services: what the windows are made with (null: none opens but the rename dialog).
    explicit CRoomOpeners(const ClientServices* services) : m_services(services) {}

    void ShowSelfGroupDetailWnd(const std::string& roomJid) override;
    void ShowMUCSettingWnd(std::unique_ptr<stMUCAttr> attr) override;
    HWND FindMUCSettingWnd(const std::string& roomJid) override;
    void ShowCreateGroupWnd(HWND parent) override;
    bool AskRoomName(HWND owner, const std::string& caption, std::string& name) override;
    void FillMentionChooser(HWND owner, int x, int y, const std::string& roomJid,
                            const std::string& text) override;
    void HideMentionChooser() override { m_mentionChooser.Hide(); }

private:
    const ClientServices* m_services;
    CMUCSettingWindows m_roomSettings;
    CGroupCards m_groupCards;
    CMUCMemAtWndKeeper m_mentionChooser;
};
