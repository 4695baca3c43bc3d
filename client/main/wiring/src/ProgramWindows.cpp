#include "Wiring/ProgramWindows.h"

#include <QSoundEffect>
#include <QUrl>

#include "Account/BindPhoneNumberWnd.h"
#include "Account/PhoneStateNotifyWnd.h"
#include "Account/RegisterWnd.h"
#include "Account/VertifyWnd.h"
#include "AutoUpdate/UpgradeWnd.h"
#include "AuxWindows/ModiMUCNameWnd.h"
#include "Calls/CallingUpWnd.h"
#include "Contacts/SelectUserWnd.h"
#include "ContactsLogic/SelectUserOptions.h"
#include "Common/ConfigMgr.h"
#include "LogFile/LogLine.h"
#include "Meeting/MeetingInvitationWnd.h"
#include "Meeting/MeetingWnd.h"
#include "Meeting/ScreenShareWnds.h"
#include "utilix_ui/MessageBox.h"
#include "Notices/SendNoticeWnd.h"
#include "win/Folders.h"
#include "Records/Jid.h"
#include "Org/OrgMgrWnd.h"
#include "Rooms/CreateGroupWnd.h"
#include "Services/AccountService.h"
#include "Services/OrgService.h"
#include "WindowParts/WebAddress.h"
#include "Wiring/DocumentModule.h"
#include "tallyra/Tallyra.h"

CProgramWindows::CProgramWindows(stCommonWindowsParts parts, std::function<std::string()> liveClassHome,
                                 IPersonalInfoServices* profiles)
    : CCommonWindows(std::move(parts)),
      m_liveClassHome(std::move(liveClassHome)),
      m_profiles(Services(), profiles),
      m_moments(Services()),
      m_invitations(std::make_unique<CMeetingInvitations>()) {
    SetPageOpener(nullptr);
    // the invitation popup's ring, looping until the popup lets it go
    m_invitations->SetRing([]() -> std::shared_ptr<void> {
        auto ring = std::make_shared<QSoundEffect>();
        ring->setSource(QUrl::fromLocalFile(QString::fromStdString(GetProgramFolder() + "/Sound/msg.wav")));
        ring->setLoopCount(QSoundEffect::Infinite);
        ring->play();
        return ring;
    });
}

CProgramWindows::~CProgramWindows() = default;

void CProgramWindows::ShowMemberCard(const std::string& id, bool byProfileId) {
    m_profiles.ShowMemberCard(id, byProfileId);
}

void CProgramWindows::ShowCompleteProfileWnd(HWND parent) { m_profiles.ShowCompleteProfileWnd(parent); }

void CProgramWindows::ShowSelDeftAvaWnd(int kind, const std::string& target, HWND parent) {
    m_profiles.ShowSelDeftAvaWnd(kind, target, parent);
}

void CProgramWindows::ShowOrgMgrWnd(HWND parent) {
    if (const ClientServices* services = Services())
        COrgMgrWnd::Show(parent, *services);
}

void CProgramWindows::ShowAddWnd(HWND, const std::string& url, int page) {
    if (const ClientServices* services = Services())
        CAddWnd::Show(m_add, *services, url, page, m_webBase, GetLoginInfoSource());
}

void CProgramWindows::ShowSendNoticeWnd(HWND owner, const std::string& roomJid) {
    if (const ClientServices* services = Services())
        CSendNoticeWnd::Show(owner, *services, roomJid);
}

void CProgramWindows::SetPageOpener(PageOpener opener) {
    m_openPage = opener ? std::move(opener) : PageOpener([this](const std::string& url) {
        if (const ClientServices* services = Services())
            m_browser.Open(url, *services);
    });
}

void CProgramWindows::OpenDocuments(HWND owner) {
    if (IDocumentModule* documents = m_documents ? m_documents->Get() : nullptr)
        documents->ShowWindow(owner, false);
}

void CProgramWindows::OpenMoments(HWND) { m_moments.Show(std::string()); }

void CProgramWindows::ShareToMoments(HWND, const stShareInfo& share) {
    m_moments.ShowForShare(
        {share.title, share.abstract, share.iconUrl, share.url, share.fromUrl, share.from, share.extra});
}

void CProgramWindows::ShowMoments(const std::string& key) { m_moments.Show(key); }

void CProgramWindows::ShowMomentsAt(const std::vector<std::shared_ptr<CFileDetail>>& files,
                                    const std::string& receiver) {
    m_moments.ShowAt(files, receiver);
}

void CProgramWindows::RefreshMomentsWindows() { m_moments.RefreshAll(); }

void CProgramWindows::StartMeeting(HWND owner) {
    const ClientServices* services = Services();
    if (!services)
        return;
    // the members from the selector in its meeting mode, the account itself left out
    auto param = std::make_shared<stSelectUserParam>(StartMeetingPreset());
    const std::string own = services->account ? services->account->OwnJid() : std::string();
    param->filterNames.push_back(own.substr(0, own.find('/')));
    ShowSelectUserWnd(owner, param, [this, services, param](int result) {
        if (result != 6 || !param->selection)
            return;
        std::vector<meeting_wnd::stChosen> chosen;
        for (const auto& [kind, id] : *param->selection)
            chosen.push_back({kind, id});
        IAccountService* account = services->account;
        const std::string ownNumber = account ? account->LoginUserName() : std::string();
        CMeetingWnd::StartMeeting(m_meeting, *services, meeting_wnd::InviteesOf(chosen, ownNumber, nullptr),
                                  param->meetingTitle, nullptr, m_meetingRecords);
    });
}

void CProgramWindows::StartVideoCall(HWND, const std::string& memberJid) {
    if (!memberJid.empty())
        StartMeetingWith({{CVT::Account{memberJid, 0}, 0}}, std::string());
}

void CProgramWindows::StartMeetingWith(const std::map<CVT::Account, int>& members,
                                       const std::string& subject) {
    if (const ClientServices* services = Services())
        CMeetingWnd::StartMeeting(m_meeting, *services, members, subject, nullptr, m_meetingRecords);
}

void CProgramWindows::EnterMeeting(const std::string& meetingId, int role) {
    if (const ClientServices* services = Services())
        CMeetingWnd::EnterMeeting(m_meeting, *services, meetingId, role, nullptr, m_meetingRecords);
}

bool CProgramWindows::IsMeetingWndOpen() { return m_meeting.Get() != nullptr; }

std::string CProgramWindows::OpenMeetingId() {
    CMeetingWnd* open = m_meeting.Get();
    return open ? open->MeetingId() : std::string();
}

void CProgramWindows::ShowMeetingInvitationWnd(const std::string& meetingId, const std::string& text,
                                               const std::string& inviterJid, int value) {
    if (const ClientServices* services = Services())
        CMeetingInvitationWnd::Show(*m_invitations, *services, meetingId, text, inviterJid, value);
}

void CProgramWindows::CloseMeetingInvitationWnd(const std::string& meetingId) {
    m_invitations->CloseFor(meetingId);
}

void CProgramWindows::CloseMeetingInvitations() { m_invitations->CloseAll(); }

void CProgramWindows::ShowScreenShareCtrlWnd() {
    const ClientServices* services = Services();
    if (!services || !services->meetings)
        return;
    CScreenShareCtrlWnd::Show(
        services->meetings->ScreenShareManager(),
        [](HWND owner, const std::string& text) { return NimbrelMessageBox(text, owner, "提示", 1); });
}

void CProgramWindows::ShowMomentDetails(const std::string& momentId, bool forward) {
    m_moments.ShowDetails(momentId, forward ? 1 : 0);
}

void CProgramWindows::RefreshMomentDetails(const std::string& momentId) {
    m_moments.RefreshDetails(momentId);
}

void CProgramWindows::OpenSchoolCreation(HWND) {
    // the service may set the page: only a web address is opened
    const std::string page = m_liveClassHome ? m_liveClassHome() : std::string();
    if (!IsOpenableWebAddress(page)) {
        VT_LOG_WARN("the live-class home page is no web address: " << page);
        return;
    }
    m_openPage(page);
}

void CProgramWindows::OpenProjection(HWND owner) { m_projection.ShowSearchWindow(owner); }

void CProgramWindows::OpenPage(const std::string& url) { m_openPage(url); }

void CProgramWindows::ShowUpgrade(const stUpgradeInfo& offer, HWND parent) {
    CUpgradeWnd::Show(std::make_shared<stUpgradeInfo>(offer), parent);
}

bool CProgramWindows::DocumentTasksRunning() {
    IDocumentModule* documents = m_documents ? m_documents->Loaded() : nullptr;
    return documents && documents->IsRunning();
}

void CProgramWindows::OpenAccount(HWND) {
    if (m_account)
        m_account->ShowAccountWnd(false);
}

void CProgramWindows::CloseModuleWindows(HWND owner) {
    if (IDocumentModule* documents = m_documents ? m_documents->Loaded() : nullptr) {
        if (documents->IsRunning())
            documents->TerminateTask();
        documents->ShowWindow(owner, true);
    }
    if (m_account)
        m_account->ShowAccountWnd(true);
    m_projection.CloseWindow();
}

void CProgramWindows::ShowRegister(HWND parent) {
    if (const ClientServices* services = Services())
        CRegisterWnd::ShowModalOver(parent, *services);
}

void CProgramWindows::ShowPasswordReset(HWND parent) {
    if (const ClientServices* services = Services())
        CVertifyWnd::ShowModalOver(parent, *services);
}

UINT CProgramWindows::ShowBindPhoneNumberWnd(HWND parent) {
    const ClientServices* services = Services();
    return services ? CBindPhoneNumberWnd::ShowModalOver(parent, *services) : kBindCancelled;
}

void CProgramWindows::ShowOwnDevicePresence(HWND owner, const std::string& resource, int kind) {
    const ClientServices* services = Services();
    IConfigMgr* config = GetConfigMgr();
    if (!services || !services->account || !config)
        return;
    const std::optional<std::string> text =
        PhoneStateText(resource, kind, config->GetPhoneLoginTip(), config->GetPhoneLogoutTip());
    if (!text)
        return;
    const std::string jid = services->account->OwnJid();
    CPhoneStateNotifyWnd::ShowOrUpdate(owner, jid.substr(0, jid.find('@')), *text, *services);
}

void CProgramWindows::ShowSelectUserWnd(HWND parent, std::shared_ptr<stSelectUserParam> param,
                                        std::function<void(int result)> done) {
    stSelectUserWndParts parts;
    if (Services())
        parts.services = *Services();
    parts.askGroupName = [this](HWND owner, std::string& name) {
        return AskRoomName(owner, "修改讨论组名称", name);
    };
    const int result = CSelectUserWnd::Show(parent, std::move(param), std::move(parts));
    if (done)
        done(result);
}

void CProgramWindows::CallMember(HWND owner, const stCallingViewInfo& call) {
    const ClientServices* services = Services();
    auto window = std::make_shared<CCallingUpWnd>(
        std::make_shared<stCallingViewInfo>(call), services ? services->calls : nullptr,
        CCallingUpWnd::kPeriodMs, services ? services->org : nullptr);
    if (!window->Create(owner, "拨打电话", UI_WNDSTYLE_DIALOG, WS_EX_APPWINDOW))
        return;
    window->CenterWindow();
    window->ShowModal();
}

bool CProgramWindows::AskRoomName(HWND owner, const std::string& caption, std::string& name) {
    auto dialog = std::make_shared<CModiMUCNameWnd>(name);
    if (!dialog->Create(owner, caption, UI_WNDSTYLE_DIALOG, WS_EX_APPWINDOW))
        return false;
    dialog->CenterWindow();
    if (dialog->ShowModal() != CModiMUCNameWnd::kConfirmed)
        return false;
    name = dialog->GetName();
    return true;
}

void CProgramWindows::ShowMUCSettingWnd(std::unique_ptr<stMUCAttr> attr) {
    if (const ClientServices* services = Services())
        m_roomSettings.Show(std::move(attr), *services);
}

HWND CProgramWindows::FindMUCSettingWnd(const std::string& roomJid) { return m_roomSettings.Find(roomJid); }

void CProgramWindows::ShowCreateGroupWnd(HWND parent) {
    if (const ClientServices* services = Services())
        CCreateGroupWnd::ShowModalOver(parent, *services);
}

void CProgramWindows::ShowGroupCard(const std::string& roomJid) {
    if (const ClientServices* services = Services())
        m_groupCards.Show(roomJid, *services);
}

void CProgramWindows::FillMentionChooser(HWND owner, int x, int y, const std::string& roomJid,
                                         const std::string& text) {
    if (const ClientServices* services = Services())
        m_mentionChooser.Fill(owner, x, y, roomJid, text, *services);
}

void CProgramWindows::ShowSelectUserToForward(HWND parent, std::shared_ptr<stSelection> chosen,
                                              std::function<void(int result)> done) {
    IAccountService* account = Services() ? Services()->account : nullptr;
    auto param = std::make_shared<stSelectUserParam>(
        ForwardPreset(account ? CJid(account->OwnJid()).bare() : std::string(), std::move(chosen)));
    ShowSelectUserWnd(parent, std::move(param), std::move(done));
}

void CProgramWindows::ShowSelectReceiversForMoment(HWND parent, std::shared_ptr<stSelection> chosen,
                                                   std::shared_ptr<stChosenMap> trees,
                                                   std::function<void(int result)> done) {
    IOrgService* org = Services() ? Services()->org : nullptr;
    auto param = std::make_shared<stSelectUserParam>(MomentReceiversPreset(
        std::move(chosen), std::move(trees), [org](const std::string& id) -> std::optional<int> {
            int count = 0;
            if (org && org->GetDeptMemberCount(id, &count))
                return count;
            return std::nullopt;
        }));
    ShowSelectUserWnd(parent, std::move(param), std::move(done));
}
