// The organisation page of the main window: the organisation trees in "treeOrganization" (one per
// organisation, their departments filled as their members arrive), the member card on the right
// when a member row is chosen, a chat on a double click, and the account's start-up road (its own
// summary, the login status, the complete-profile window, the start-up requests). It fills the
// main window's organisation slot, fills the call part of the settings record for the host, and
// reads the account's own summary (0x9028) and the presence changes (0x90A1). Its decisions are in
// OrgLogic/. UI thread.
#pragma once

#include <memory>
#include <string>

#include "OrgLogic/StartupRequests.h"
#include "Services/ClientServices.h"
#include "Trees/CreatTreeHelper.h"
#include "WindowParts/PageHost.h"

class COrgPageLogic;
struct stDetailMembers;
struct stMemberDetailInfo;
struct stMemberOrg;
struct stMemberDept;
struct stOrganization;

class CGroupBSHandler : public IWndEventMsgHandler, public ICallSettingsSource {
public:
    CGroupBSHandler(CPageHost& host, const ClientServices& services);
    ~CGroupBSHandler() override;

    // The program's maker of the page: none without an organisation service.
    static MainWndPageMaker Maker(const ClientServices& services);

    void InitPage() override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    bool Notify(DuiLib::TNotifyUI& msg) override;
    void FillSelectedDeptInfo(stCallSettings& record) override;

    // Fills the member card from a profile (null: nothing).
    void ShowMemberCard(const stDetailMembers* detail);
    CreatTreeHelper& Trees() { return m_trees; }
    COrgPageLogic& Logic() { return *m_logic; }

private:
    class View;

    void OnMemberProfile(std::unique_ptr<stDetailMembers> detail, bool atLogin);
    // The members the store kept from the last run (0x9005), into the cache; the message goes on to
    // the other pages, which hear of the names once the cache holds them (MSG_MEMBER_NAMES_CHANGED).
    void HandleStoredMembersLoaded(WPARAM wParam, BOOL* handled);
    void OnAvatarDownloaded(const std::string& id, const std::string& path);
    void OnPresenceChanged(const std::string& userId);
    // The assistant account's record (0xA087): cached, and on the card when the card shows it.
    void OnAssistant(const std::shared_ptr<stMemberDetailInfo>& assistant);
    // The card of the member (profile id in decimal) on the right, its profile asked.
    void ShowMemberOf(const std::string& id);
    // The session row of the notice centre the organisation names: its name and logo.
    void UpdateNoticeCenterSession(const stOrganization& org);
    DuiLib::CControlUI* FindSessionRow(const std::string& sessionId) const;
    void FillPerson(const stDetailMembers& detail);
    void FillOrgItems(const stDetailMembers& detail);
    DuiLib::CContainerUI* AddWorkInfoItem(const stOrganization& org, const stMemberOrg& membership,
                                          const std::vector<std::shared_ptr<stMemberDept>>& links);
    DuiLib::CControlUI* Find(const char* name) const;

    CPageHost& m_host;
    ClientServices m_services;
    CreatTreeHelper m_trees;
    CStartupRequests m_startup;
    std::unique_ptr<View> m_view;
    std::unique_ptr<COrgPageLogic> m_logic;
    std::string m_addFriendText;  // the skin's
};
