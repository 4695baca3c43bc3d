#include "OrgLogic/StartupRequests.h"

#include "Common/MsgPayloads.h"
#include "Services/ContactService.h"
#include "Services/LiveClassService.h"
#include "Services/OrgService.h"
#include "Services/RoomService.h"
#include "Services/ServiceAccountService.h"
#include "Services/SessionService.h"

void CStartupRequests::Run(StartupStep step) {
    const ClientServices& s = m_services;
    switch (step) {
    case StartupStep::DeptRoots:
        if (s.org)
            s.org->GetDeptRootAsync(m_window);
        break;
    case StartupStep::Rooms:
        if (s.rooms)
            if (auto stored = s.rooms->QueryRooms(m_window); stored && !stored->empty())
                PostPayloadMessage<MSG_ROOM_MEMBER_RESULT>(m_window, std::move(stored));
        break;
    case StartupStep::Contacts:
        if (s.contacts) {
            s.contacts->QueryFriends();
            s.contacts->QueryPhoneContacts(true);
        }
        break;
    case StartupStep::StoredSessions:
        if (s.sessions)
            if (auto stored = s.sessions->GetSessions(0, 100))
                PostPayloadMessage<MSG_SESSION_SYNCED>(m_window, std::move(stored));
        break;
    case StartupStep::ServiceSessions:
        if (s.sessions)
            s.sessions->QuerySessions();
        break;
    case StartupStep::AdminRights:
        if (s.org)
            s.org->GetOrgAdminByProfile();
        break;
    case StartupStep::OwnProfile:
        if (s.org)
            s.org->GetOwnProfileAsync(m_window);
        break;
    case StartupStep::Assistant:
        if (s.org)
            s.org->GetAssistantAsync(m_window);
        break;
    case StartupStep::ServiceAccounts:
        if (s.serviceAccounts)
            s.serviceAccounts->ResetServiceData();
        break;
    case StartupStep::LiveClasses:
        if (s.liveClasses) {
            s.liveClasses->SyncHasCreatedSchool();
            if (auto stored = s.liveClasses->SyncSchools(m_window))
                PostPayloadMessage<MSG_TAVLO_SCHOOLS_SYNCED>(m_window, std::move(stored));
        }
        break;
    case StartupStep::MeetingRecords:
        if (m_window)
            PostMessage(m_window, MSG_MEETING_RECORDS_DUE, 0, 0);
        break;
    case StartupStep::StoredMembers:
        if (s.org)
            s.org->LoadStoredMembersAsync();
        break;
    }
}
