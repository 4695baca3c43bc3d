#include "Wiring/MeetingOpeners.h"

#include <QSoundEffect>
#include <QUrl>

#include "ContactsLogic/SelectUserOptions.h"
#include "Meeting/MeetingInvitationWnd.h"
#include "Meeting/MeetingWnd.h"
#include "Meeting/ScreenShareBar.h"
#include "Services/AccountService.h"
#include "Services/ClientServices.h"
#include "utilix_ui/MessageBox.h"
#include "win/Folders.h"

CMeetingOpeners::CMeetingOpeners(const ClientServices* services, IContactOpeners& selector)
    : m_services(services),
      m_selector(selector),
      m_invitations(std::make_unique<CMeetingInvitations>()),
      m_shareBar(std::make_unique<CScreenShareBar>()) {
    // the invitation popup's ring, looping until the popup lets it go
    m_invitations->SetRing([]() -> std::shared_ptr<void> {
        auto ring = std::make_shared<QSoundEffect>();
        ring->setSource(QUrl::fromLocalFile(QString::fromStdString(GetProgramFolder() + "/Sound/msg.wav")));
        ring->setLoopCount(QSoundEffect::Infinite);
        ring->play();
        return ring;
    });
}

CMeetingOpeners::~CMeetingOpeners() = default;

void CMeetingOpeners::StartMeeting(HWND owner) {
    const ClientServices* services = m_services;
    if (!services)
        return;
    // the members from the selector in its meeting mode, the account itself left out
    auto param = std::make_shared<stSelectUserParam>(StartMeetingPreset());
    const std::string own = services->account ? services->account->OwnJid() : std::string();
    param->filterNames.push_back(own.substr(0, own.find('/')));
    m_selector.ShowSelectUserWnd(owner, param, [this, services, param](int result) {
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

void CMeetingOpeners::StartVideoCall(HWND, const std::string& memberJid) {
    if (!memberJid.empty())
        StartMeetingWith({{CVT::Account{memberJid, 0}, 0}}, std::string());
}

void CMeetingOpeners::StartMeetingWith(const std::map<CVT::Account, int>& members,
                                       const std::string& subject) {
    if (m_services)
        CMeetingWnd::StartMeeting(m_meeting, *m_services, members, subject, nullptr, m_meetingRecords);
}

void CMeetingOpeners::EnterMeeting(const std::string& meetingId, int role) {
    if (m_services)
        CMeetingWnd::EnterMeeting(m_meeting, *m_services, meetingId, role, nullptr, m_meetingRecords);
}

bool CMeetingOpeners::IsMeetingWndOpen() { return m_meeting.Get() != nullptr; }

std::string CMeetingOpeners::OpenMeetingId() {
    CMeetingWnd* open = m_meeting.Get();
    return open ? open->MeetingId() : std::string();
}

void CMeetingOpeners::ShowMeetingInvitationWnd(const std::string& meetingId, const std::string& text,
                                               const std::string& inviterJid, int value) {
    if (m_services)
        CMeetingInvitationWnd::Show(*m_invitations, *m_services, meetingId, text, inviterJid, value);
}

void CMeetingOpeners::CloseMeetingInvitationWnd(const std::string& meetingId) {
    m_invitations->CloseFor(meetingId);
}

void CMeetingOpeners::CloseMeetingInvitations() { m_invitations->CloseAll(); }

void CMeetingOpeners::ShowScreenShareCtrlWnd() {
    if (!m_services || !m_services->meetings)
        return;
    m_shareBar->Show(m_services->meetings->ScreenShareManager(), [](HWND owner, const std::string& text) {
        return NimbrelMessageBox(text, owner, "提示", 1);
    });
}

void CMeetingOpeners::CloseScreenShareCtrlWnd() { m_shareBar->Close(); }
