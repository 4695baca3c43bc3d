#include "Logic/CoreServices.h"

#include "Logic/NimbrelPCClient.h"

CCoreServices::CCoreServices(CNimbrelPCClient& core, const std::string& webServiceBase)
    : m_account(core, [this] { m_sessions.ForgetSignIn(); }),
      m_org(core.OrgCache(), &core),
      m_presence([&core] { return core.Managers().GetPresenceMgr(); }),
      m_rooms(core),
      m_sessions(core),
      m_chat(core),
      m_files(core),
      m_serviceAccounts(core),
      m_liveClasses([&core] { return core.Managers().GetTavloMgr(); }),
      m_moments([&core] { return core.Managers().GetMoments(); }),
      m_phoneBinding(webServiceBase, [&core] { return core.Notify(); }),
      m_contacts(core),
      m_search(core),
      m_meetings(core),
      m_notices([&core] { return core.Managers().GetReliableNoticeMgr(); }) {
    m_bundle.account = &m_account;
    m_bundle.org = &m_org;
    m_bundle.presence = &m_presence;
    m_bundle.rooms = &m_rooms;
    m_bundle.sessions = &m_sessions;
    m_bundle.chat = &m_chat;
    m_bundle.files = &m_files;
    m_bundle.serviceAccounts = &m_serviceAccounts;
    m_bundle.liveClasses = &m_liveClasses;
    m_bundle.bodies = &m_bodies;
    m_bundle.moments = &m_moments;
    m_bundle.phoneBinding = &m_phoneBinding;
    m_bundle.contacts = &m_contacts;
    m_bundle.search = &m_search;
    m_bundle.meetings = &m_meetings;
    m_bundle.notices = &m_notices;
    m_bundle.notify = core.Notify().get();
    m_account.SetMeetings(&m_meetings);
}
