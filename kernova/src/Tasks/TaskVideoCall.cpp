/*
 * Rings the members of a call in a chain of asynchronous steps: run sends the message,
 * SendCallResult starts a member sync if telephones are left, and GetMeetingMemberResult leads to
 * callTelephone. Each step starts from the success of the one before, and a failure ends the task
 * with that error. The maps and result objects are members because later steps use them long after
 * run has returned.
 */
#include "Tasks/TaskVideoCall.h"

#include <gloox/jid.h>

#include "kernova_data/DataManager.h"
#include "kernova_data/TableMeetingMember.h"
#include "MeetingManager.h"
#include "MeetingRecordManager.h"
#include "MemberInviteManager.h"
#include "MemberManager.h"
#include "Tasks/TaskResults.h"
#include "TransparentManager.h"
#include "UniversalPlatform.h"
#include "VideoCallManager.h"

TaskVideoCall::TaskVideoCall(const CVT::MeetingInfo& info, const std::map<CVT::Account, int>& members,
                             int context, CVT::OnResult* result)
    : m_info(info), m_members(members), m_context(context), m_result(result) {}

void TaskVideoCall::run() {
    const std::map<std::string, std::string> params{
        {"meeting_id", m_info.idMeeting},       {"meeting_subject", m_info.subject},
        {"meeting_url", m_info.meetingURL},     {"password", m_info.password},
        {"host_password", m_info.hostPassword}, {"context", std::to_string(m_context)}};
    // Both maps must be filled before the message goes out, since SendCallResult decides by
    // m_telephones whether a second step follows.
    VideoCallManager::splitCallMembers(m_members, m_recipients, m_telephones);
    TransparentManager::instance().sendMessage(m_recipients, m_telephones, {}, params, 201, 1, &m_sendResult);
}

void TaskVideoCall::abort(int code) { finishWithFailure(*this, m_result, code, textOf(code)); }

void TaskVideoCall::SendCallResult::onSuccess() {
    // Only telephone entries need the member list, so a call without them is finished once the
    // message is accepted.
    if (m_task->m_telephones.empty()) {
        finishWithSuccess(*m_task, m_task->m_result);
        return;
    }
    MeetingRecordManager::instance().syncMeetingMember(m_task->m_info.idMeeting, &m_task->m_memberResult);
}

void TaskVideoCall::SendCallResult::onFailure(int code, const std::string& text) {
    finishWithFailure(*m_task, m_task->m_result, code, text);
}

void TaskVideoCall::GetMeetingMemberResult::onSuccess(const std::string& idMeeting,
                                                      const std::vector<CVT::MeetingMember>& members) {
    if (!members.empty())
        if (IMeetingListener* l = MeetingManager::instance().listener())
            l->onMeetingMemberUpdate(idMeeting, members);
    // The lookup by number uses the stored rows instead of the reply, because a sync from a stored
    // anchor may bring only part of the members.
    DataManager::instance().makeTableMeetingMember()->getRecord(m_task->m_info.idMeeting, 0, -1,
                                                                m_task->m_meetingMembers);
    m_task->callTelephone();
}

void TaskVideoCall::GetMeetingMemberResult::onFailure(int code, const std::string& text) {
    finishWithFailure(*m_task, m_task->m_result, code, text);
}

void TaskVideoCall::callTelephone() {
    const std::string host = MemberManager::instance().getHost();
    const std::string hostBare = gloox::JID(host).bare();
    IClient* client = UniversalPlatform::instance().client();
    std::map<std::string, std::string> numbers;
    for (const auto& entry : m_telephones) {
        std::string number, jid;
        // The value tells what the key is. With 0 it is a JID whose mobile number the client looks
        // up; with 3 it is the number itself, and the JID is sought among the meeting's members.
        if (entry.second == 0) {
            number = client ? client->getMobileByJid(entry.first) : std::string();
            jid = entry.first;
        } else if (entry.second == 3) {
            number = entry.first;
            for (const auto& member : m_meetingMembers) {
                if (!entry.first.empty() && member.phone == entry.first) {
                    // The first member with this phone wins. A JID "a@b" with resource "c" becomes
                    // "a@b/c"; without a resource it stays bare.
                    jid = member.resource.empty() ? member.jid : member.jid + "/" + member.resource;
                    break;
                }
            }
        }
        // Bare JIDs are compared, so the host is left out whatever its resource. A number that
        // matches no member keeps an empty JID and is still called while a host is known.
        if (gloox::JID(jid).bare() != hostBare) {
            // The number is the key, so two entries with the same number give one call, with the
            // JID of the later entry.
            numbers[number] = jid;
        } else {
            KLOG(2, "ignore call host(" << host << "," << number << ")");
        }
    }
    // No result is passed: the task reports success without waiting for the telephone invitations,
    // and their failure does not reach the caller.
    MemberInviteManager::instance().callTelephone(numbers, nullptr);
    finishWithSuccess(*this, m_result);
}
