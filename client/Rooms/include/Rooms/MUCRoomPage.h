// The room page of the main window: the account's rooms in the group list ("orgmucroom" on the
// organisation tab), a room's page on the right ("groupAreaPage": name, avatar, reminder, who may
// invite, QR code, members and the controls the own role allows) and the room changes the page
// shows. It fills the main window's room slot: the room list (0x9008), member lists (0x9009, also
// handed to the room's open settings window), configurations (0xA047 answers, 0xA052 changes), room
// avatars (0xA046), rooms gone (0x9011), chosen mentions (0xA078) and room pages asked for (0xA024,
// from ClientWindows::ShowMUCRoomInfo); member summaries (0x9002) and the profiles of members it did
// not know (asked for, 0x9035) name its member rows and go on to the open settings windows as 0xA075. A row's
// double click and the page's "发消息" open the room's conversation; the at sign in a room chat page's input
// opens the mention chooser. Its decisions are in RoomsLogic/. UI thread.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Records/RoomRecords.h"
#include "RoomsLogic/RoomPage.h"
#include "Services/ClientServices.h"
#include "WindowParts/PageHost.h"

class COrgMucRoomUI;
struct stAvatarRequest;
struct stMemberSummary;

class CMUCRoomPage : public IWndEventMsgHandler {
public:
    CMUCRoomPage(CPageHost& host, const ClientServices& services);
    ~CMUCRoomPage() override;

    // The program's maker of the page: none without the room and organisation services.
    static MainWndPageMaker Maker(const ClientServices& services);

    void InitPage() override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    bool Notify(DuiLib::TNotifyUI& msg) override;
    bool OnClick(DuiLib::TNotifyUI& msg) override;

    // Rebuilds the room table and the group list.
    void HandleMUCRoomsGot(const std::vector<std::shared_ptr<stMUCRoomInfo>>& rooms);
    // Opens the page of a group-list row (null: nothing).
    void ShowMUCRoomInfo(DuiLib::CControlUI* row);
    // Opens the page of the listed room (ClientWindows::ShowMUCRoomInfo, 0xA024); nothing for a
    // room the group list lacks.
    void ShowRoomPage(const std::string& roomJid);
    // Fills the page from a member list of the room shown.
    void ShowMUCRoomDetails(const stMUCRoomMembers& members);
    void UpdateMUCRoomInfo(const stMUCRoomConfig& config);
    // A configuration the page asked for.
    void OnRoomConfig(const stMUCRoomConfig& config);
    void HandleMUCAvatarUpdated(const stAvatarRequest& avatar);
    // The room's row goes from the group list, and its page when it showed.
    void RemoveRoom(const std::string& roomJid);
    // Opens the settings window of the room shown.
    void OpenSettings();
    // The main window's chat slot opens the room's conversation (0xA009): a group-list row's double
    // click, the page's "发消息".
    void OpenRoomChat(const std::string& roomJid);
    // A room chat page's input changed: with an at sign before the caret the mention chooser shows
    // the members matching what follows it, else it hides.
    void OnChatInputChanged(DuiLib::CControlUI* input);
    // A member (profile id or JID, or "all") chosen for a mention in the room: the typed at sign and
    // what follows it up to the caret give way to the mention token and a space, when the room's
    // chat page is the one shown.
    void HandleAtMemberChosen(const std::string& roomJid, const std::string& member);

    const std::string& CurrentRoom() const { return m_current; }
    COrgMucRoomUI* GroupList() const { return m_groupList; }
    const CRoomTable& Rooms() const { return m_rooms; }

private:
    DuiLib::CControlUI* Find(const char* name) const;
    HWND SettingsWnd(const std::string& roomJid) const;
    DuiLib::CControlUI* GroupRow(const std::string& roomJid) const;
    // The chat page "personChat" shows, or null.
    DuiLib::CControlUI* ShownChatPage() const;
    void SelectOption(const char* name);
    void SelectPair(const char* container, const char* option);
    void OnPairChanged(DuiLib::CControlUI* option);
    // "MUCSetting_ModiNameBtn": the rename dialog; a new name is shown and sent.
    void Rename();
    void SetRoomAvatar(const std::string& roomJid, const std::string& attr);
    // A member's summary or profile: its row of the page and of the open settings windows.
    void ShowMember(const stMemberSummary& member);
    void ShowInvite(const std::string& roomJid, int invite);

    CPageHost& m_host;
    ClientServices m_services;
    CRoomTable m_rooms;
    std::string m_current;
    int m_ownRole = 0;
    std::set<std::string> m_askedProfiles;  // members asked for once, by user part
    COrgMucRoomUI* m_groupList = nullptr;
};
