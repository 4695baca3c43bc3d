#include "Logic/MeetingHost.h"

#include <gloox/jid.h>

#include "Common/NotifyUI.h"
#include "Logic/OrgCache.h"

void CMeetingHost::PassToMeetingCore(const std::string& xml) {
    if (m_meeting)
        m_meeting->HandleXml(xml);
}

void CMeetingHost::OnMeetingNetState(int state) {
    if (auto notify = m_notify())
        notify->PostToMeetingWnd(MSG_MEETING_NETWORK_STATE, static_cast<WPARAM>(state), 0);
}

void CMeetingHost::OnMeetingSystemDropped() {
    if (auto notify = m_notify())
        notify->PostToMeetingWnd(MSG_MEETING_CONNECTION_DROPPED, 0, 0);
}

std::string CMeetingHost::GetMobileByJid(const std::string& jid) {
    std::shared_ptr<stMemberSummary> member =
        m_names ? m_names->FindMember(gloox::JID(jid).username()) : nullptr;
    return member ? member->mobile : std::string();
}
