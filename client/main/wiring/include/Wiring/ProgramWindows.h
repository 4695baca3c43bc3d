// The program's window factory: the common windows, the browser window (one at most, kept here), the
// upgrade window, and the windows of the modules that the main window's menus open. The documents row opens
// the document module's manager, the projection row the box search, the school row the live-class home page
// (the settings' address, http or https only) in the browser window, the moments row the whole feed's
// moments window; the meeting row starts a meeting with the members the contact selector chose in the meeting
// window (one at most, kept here). The account button opens the account module's window while an account is
// signed in. At exit the document module's work stops and its windows, the account window and the projection
// windows close. UI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "AuxWindows/CommonWindows.h"
#include "Contacts/AddWnd.h"
#include "Moments/MomentsWindows.h"
#include "Profile/ProfileWindows.h"
#include "Rooms/MUCMemAtWnd.h"
#include "Rooms/MUCSettingWnd.h"
#include "Rooms/SelfGroupDetailWnd.h"
#include "MainWnd/BrowserWnd.h"
#include "Wiring/ProjectionModule.h"

class CDocumentModule;
class CMeetingInvitations;
class CMeetingWnd;
class CTallyra;
namespace meeting_records {
class CRecordBook;
}

class CProgramWindows : public CCommonWindows {
public:
    // parts: the common windows'; liveClassHome: the live-class home page as the settings hold it
    // now; profiles: what the profile windows ask of the client (none: they do not open).
    CProgramWindows(stCommonWindowsParts parts, std::function<std::string()> liveClassHome,
                    IPersonalInfoServices* profiles = nullptr);
    ~CProgramWindows() override;

    void OpenDocuments(HWND owner) override;
    void OpenMoments(HWND owner) override;
    void ShareToMoments(HWND parent, const stShareInfo& share) override;
    void ShowMoments(const std::string& key) override;
    void ShowMomentsAt(const std::vector<std::shared_ptr<CFileDetail>>& files,
                       const std::string& receiver) override;
    void RefreshMomentsWindows() override;
    void ShowMomentDetails(const std::string& momentId, bool forward) override;
    void RefreshMomentDetails(const std::string& momentId) override;
    void CallMember(HWND owner, const stCallingViewInfo& call) override;
    void StartMeeting(HWND owner) override;
    void StartMeetingWith(const std::map<CVT::Account, int>& members, const std::string& subject) override;
    void EnterMeeting(const std::string& meetingId, int role) override;
    void StartVideoCall(HWND owner, const std::string& memberJid) override;
    bool IsMeetingWndOpen() override;
    std::string OpenMeetingId() override;
    // The open meeting window (tests), or null.
    CMeetingWnd* MeetingWindow() const { return m_meeting.Get(); }
    // The meeting records of the main window's records page, read by the meeting windows made from now on.
    void SetMeetingRecords(std::weak_ptr<const meeting_records::CRecordBook> records) {
        m_meetingRecords = std::move(records);
    }
    void ShowMeetingInvitationWnd(const std::string& meetingId, const std::string& text,
                                  const std::string& inviterJid, int value) override;
    void CloseMeetingInvitationWnd(const std::string& meetingId) override;
    void CloseMeetingInvitations() override;
    void ShowScreenShareCtrlWnd() override;
    void OpenSchoolCreation(HWND owner) override;
    void OpenProjection(HWND owner) override;
    void OpenAccount(HWND owner) override;
    // The account module of the signed-in account (not owned), or null.
    void SetAccountModule(CTallyra* module) { m_account = module; }
    // The document module (not owned), loaded by the documents row; null: the row does nothing.
    void SetDocumentModule(CDocumentModule* module) { m_documents = module; }
    // The projection module, loaded by the projection row.
    CProjectionModule& Projection() { return m_projection; }
    bool DocumentTasksRunning() override;
    void CloseModuleWindows(HWND owner) override;
    void OpenPage(const std::string& url) override;
    void ShowRegister(HWND parent) override;
    void ShowPasswordReset(HWND parent) override;
    UINT ShowBindPhoneNumberWnd(HWND parent) override;
    void ShowOwnDevicePresence(HWND owner, const std::string& resource, int kind) override;
    void ShowMemberCard(const std::string& id, bool byProfileId) override;
    void ShowCompleteProfileWnd(HWND parent) override;
    void ShowSelDeftAvaWnd(int kind, const std::string& target, HWND parent) override;
    void ShowOrgMgrWnd(HWND parent) override;
    // The add window (one at most, kept here); its default page lies under the web base.
    void ShowAddWnd(HWND owner, const std::string& url, int page) override;
    // The send-notice window (client/Notices), modal.
    void ShowSendNoticeWnd(HWND owner, const std::string& roomJid) override;
    void SetWebBase(std::string webBase) { m_webBase = std::move(webBase); }
    // The open add window (tests), or null.
    CAddWnd* AddWindow() const { return m_add.Get(); }
    CProfileWindows& Profiles() { return m_profiles; }
    CMomentsWindows& Moments() { return m_moments; }
    void ShowUpgrade(const stUpgradeInfo& offer, HWND parent) override;
    // The contact selector (client/Contacts); its group-name question is the rename dialog.
    void ShowSelectUserWnd(HWND parent, std::shared_ptr<stSelectUserParam> param,
                           std::function<void(int result)> done) override;
    void ShowSelectUserToForward(HWND parent, std::shared_ptr<stSelection> chosen,
                                 std::function<void(int result)> done) override;
    void ShowSelectReceiversForMoment(HWND parent, std::shared_ptr<stSelection> chosen,
                                      std::shared_ptr<stChosenMap> trees,
                                      std::function<void(int result)> done) override;

    // The room windows (client/Rooms): a room's settings window, one per room.
    void ShowMUCSettingWnd(std::unique_ptr<stMUCAttr> attr) override;
    HWND FindMUCSettingWnd(const std::string& roomJid) override;
    void ShowCreateGroupWnd(HWND parent) override;
    void ShowGroupCard(const std::string& roomJid) override;
    void FillMentionChooser(HWND owner, int x, int y, const std::string& roomJid,
                            const std::string& text) override;
    void HideMentionChooser() override { m_mentionChooser.Hide(); }
    // The rename dialog (client/AuxWindows).
    bool AskRoomName(HWND owner, const std::string& caption, std::string& name) override;

    // Where a web page opens; the browser window by default, an empty one puts it back.
    using PageOpener = std::function<void(const std::string& url)>;
    void SetPageOpener(PageOpener opener);
    // The open browser window (tests), or null.
    CBrowserWnd* BrowserWindow() const { return m_browser.Window(); }

private:
    std::function<std::string()> m_liveClassHome;
    PageOpener m_openPage;
    CProfileWindows m_profiles;
    CMomentsWindows m_moments;
    CBrowserWndKeeper m_browser;
    std::string m_webBase;
    DuiLib::CKeptWindow<CAddWnd> m_add;
    DuiLib::CKeptWindow<CMeetingWnd> m_meeting;
    std::weak_ptr<const meeting_records::CRecordBook> m_meetingRecords;
    std::unique_ptr<CMeetingInvitations> m_invitations;  // the invitation popups
    CMUCSettingWindows m_roomSettings;
    CGroupCards m_groupCards;
    CMUCMemAtWndKeeper m_mentionChooser;
    CTallyra* m_account = nullptr;
    CProjectionModule m_projection;
    CDocumentModule* m_documents = nullptr;
};
