/*
 * Exchanges the signalling of video calls as transparent messages with codes 201 to 210. Sending
 * methods build the addresses and parameters and pass them to TransparentManager, or queue a task
 * for work of several steps. Incoming messages reach onTransparentMessage, which checks their
 * parameters and calls the host's listener; without a listener they are dropped. Code 207 is
 * handled here instead: the request is refused or the member is dialled through
 * MemberInviteManager, and the outcome goes back to the member as code 210.
 */
#include "VideoCallManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <gloox/jid.h>

#include "kernova_data/DataManager.h"
#include "kernova_data/TableMeetingInfo.h"
#include "HandlerTransparentIQ.h"
#include "kernova_data/KernovaLog.h"
#include "MeetingManager.h"
#include "MemberInviteManager.h"
#include "MemberManager.h"
#include "Tasks/TaskResults.h"
#include "Tasks/TaskSwitchToTelephone.h"
#include "Tasks/TaskVideoCall.h"
#include "Tasks/ZTaskManager.h"
#include "TransparentManager.h"
#include "UniversalPlatform.h"
#include "XmppEngine.h"

namespace {

// Used for sending and for receiving, so changing a key changes the message format in both
// directions.
const char kMeetingId[] = "meeting_id";
const char kMeetingSubject[] = "meeting_subject";
const char kReason[] = "reason";

// The parameters a message must carry; a message without one of them is dropped with a log line.
bool hasParams(const std::map<std::string, std::string>& params, std::initializer_list<const char*> keys,
               int code) {
    // Only presence counts: a parameter with an empty value passes. The first missing key is
    // logged and ends the check.
    for (const char* key : keys) {
        if (params.find(key) == params.end()) {
            KLOG(2, "code = " << code << ",missing parameter " << key);
            return false;
        }
    }
    return true;
}

bool fromSelf(const std::string& operatorJid) {
    // Bare addresses leave out the resource, so "ann@host/pc" and "ann@host/phone" count as the
    // same user.
    return gloox::JID(operatorJid).bare() == XmppEngine::instance().jid().bare();
}

// Tells the asking member the host's answer to a request to be dialled.
class CallTelephoneResult final : public IMemberInviteManager::OnCallTelephoneResult {
public:
    // Both texts are copied, because the answer may come after handleSwitchToTelephone has
    // returned.
    CallTelephoneResult(const std::string& idMeeting, const std::string& jid)
        : m_idMeeting(idMeeting), m_jid(jid) {}
    // Success is reported to the member as well, as code 0.
    void onSuccess() override { answer(0, textOf(0)); }
    void onFailure(int code, const std::string& text, const std::vector<std::string>&) override {
        answer(code, text);
    }

private:
    void answer(int code, const std::string& text) {
        VideoCallManager::instance().sendSwitchToTelephoneResult(m_idMeeting, m_jid, code, text, nullptr);
        // The object owns itself: it must be created with new and receive exactly one callback,
        // and nothing may touch a member after this line.
        delete this;
    }
    std::string m_idMeeting;
    std::string m_jid;
};

}  // namespace

VideoCallManager& VideoCallManager::instance() {
    static VideoCallManager manager;
    return manager;
}

// Registers for incoming messages on first use, so instance() must have been called before any can
// arrive here.
VideoCallManager::VideoCallManager() { HandlerTransparentIQ::instance().addListener(this); }

// Text that does not start with a number gives 0, and "12ab" gives 12.
int VideoCallManager::readInt(const std::string& text) {
    // a number beyond the range stays at its end of it, never wraps into a small one
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // 4294967297 becomes 2147483647 here; a plain cast would turn it into 1.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

void VideoCallManager::splitCallMembers(const std::map<CVT::Account, int>& members, AddressMap& recipients,
                                        AddressMap& telephones) {
    for (const auto& entry : members) {
        // A member is telephoned when its map value is 1 or its kind is 3; the rest get messages.
        // The kind is kept as the value, so a member of kind 0 with value 1 lands in telephones as
        // 0, which cancelVideoCall relies on to find the number.
        if (entry.second == 1 || entry.first.kind == 3)
            telephones[entry.first.account] = entry.first.kind;
        else
            recipients[entry.first.account] = entry.first.kind;
    }
}

void VideoCallManager::sendMemberNotice(const std::string& idMeeting, const std::string& jidMember,
                                        CVT::OnResult* result) {
    // On arrival, code 208 needs only the meeting id; the listener gets operatorJid, and oper-id
    // is not read.
    TransparentManager::instance().sendMessage({{jidMember, 0}}, {{kMeetingId, idMeeting}, {"oper-id", ""}},
                                               208, 1, result);
}

void VideoCallManager::sendMemberListNotice(const std::string& jidMember, const std::string& idMeeting,
                                            const AddressMap& members, CVT::OnResult* result) {
    // The members travel as the member list, not as parameters, and the mute addresses stay empty.
    TransparentManager::instance().sendMessage({{jidMember, 0}}, {}, members,
                                               {{kMeetingId, idMeeting}, {"oper-id", ""}}, 209, 1, result);
}

void VideoCallManager::requestSwitchToTelephone(const std::string& jidHost, const std::string& idMeeting,
                                                const std::string& jidMember, CVT::OnResult* result) {
    // Sends the same 207 message as sendSwitchToTelephoneRequest; only the strategy differs, 1
    // here and 0 there.
    TransparentManager::instance().sendMessage({{jidHost, 0}}, {{kMeetingId, idMeeting}, {"jid", jidMember}},
                                               207, 1, result);
}

void VideoCallManager::sendSwitchToTelephoneRequest(const std::string& jidHost, const std::string& idMeeting,
                                                    const std::string& jidMember, CVT::OnResult* result) {
    TransparentManager::instance().sendMessage({{jidHost, 0}}, {{kMeetingId, idMeeting}, {"jid", jidMember}},
                                               207, 0, result);
}

void VideoCallManager::sendSwitchToTelephoneResult(const std::string& idMeeting, const std::string& jidMember,
                                                   int errorCode, const std::string& errorText,
                                                   CVT::OnResult* result) {
    // The receiver drops a 210 that lacks errorcode or errormsg, so both are sent even on success.
    // The code travels as decimal text, which readInt turns back into a number.
    TransparentManager::instance().sendMessage(
        {{jidMember, 0}},
        {{kMeetingId, idMeeting}, {"errorcode", std::to_string(errorCode)}, {"errormsg", errorText}}, 210, 1,
        result);
}

void VideoCallManager::switchToTelephone(const std::string& ownJid, CVT::OnResult* result) {
    ZTaskManager::instance().addTask(new TaskSwitchToTelephone(ownJid, result), 0);
}

void VideoCallManager::startMeeting(const std::map<CVT::Account, int>& members, const std::string& subject,
                                    const std::map<std::string, std::string>& additionInfo,
                                    IMeetingManager::OnStartResult* result, int context, bool bEnterDirectly,
                                    const std::string& serverAddition) {
    MeetingManager::instance().startMeeting(members, subject, additionInfo, result, context, bEnterDirectly,
                                            serverAddition);
}

void VideoCallManager::videoCall(const std::string& idMeeting, const std::map<CVT::Account, int>& members,
                                 CVT::OnResult* result, int context) {
    KLOG(1, "idMeeting = " << idMeeting);
    CVT::MeetingInfo info;
    info.idMeeting = idMeeting;
    // A meeting received by code 201 was stored in this table, so its subject, address and
    // passwords can be filled in from the id alone. When nothing is stored, the task gets just the
    // id.
    if (auto stored = DataManager::instance().makeTableMeetingInfo()->getMeetingInfo(idMeeting)) {
        info.subject = stored->subject;
        info.meetingURL = stored->meetingURL;
        info.password = stored->password;
        info.hostPassword = stored->hostPassword;
    }
    startVideoCallTask(info, members, result, context);
}

void VideoCallManager::startVideoCallTask(const CVT::MeetingInfo& info,
                                          const std::map<CVT::Account, int>& members, CVT::OnResult* result,
                                          int context) {
    ZTaskManager::instance().addTask(new TaskVideoCall(info, members, context, result), 0);
}

void VideoCallManager::cancelVideoCall(const std::string& idMeeting,
                                       const std::map<CVT::Account, int>& members, CVT::OnResult* result) {
    KLOG(1, "idMeeting = " << idMeeting);
    AddressMap recipients, telephones;
    splitCallMembers(members, recipients, telephones);
    // result belongs to this message alone; the telephone cancellations below pass null and report
    // nothing to the caller.
    TransparentManager::instance().sendMessage(recipients, {{kMeetingId, idMeeting}}, 205, 1, result);
    IClient* client = UniversalPlatform::instance().client();
    for (const auto& entry : telephones) {
        std::string number;
        // Kind 0 is an account whose mobile number the host looks up, while for kind 3 the account
        // text is the number itself. Other kinds are skipped.
        if (entry.second == 0)
            number = client ? client->getMobileByJid(entry.first) : std::string();
        else if (entry.second == 3)
            number = entry.first;
        else
            continue;
        MemberInviteManager::instance().cancelCallTelephone(number, nullptr);
    }
}

void VideoCallManager::sendAccountNotice(const std::string& idMeeting, CVT::OnResult* result) {
    TransparentManager::instance().sendMessage({{UniversalPlatform::instance().account(), 0}},
                                               {{kMeetingId, idMeeting}}, 206, 1, result);
}

void VideoCallManager::acceptVideoCall(const std::string& idMeeting, const std::string& jidCaller,
                                       CVT::OnResult* result) {
    KLOG(1, "idMeeting = " << idMeeting);
    TransparentManager::instance().sendMessage({{jidCaller, 0}}, {{kMeetingId, idMeeting}}, 202, 1, result);
}

void VideoCallManager::rejectVideoCall(const std::string& idMeeting, const std::string& jidCaller, int reason,
                                       CVT::OnResult* result) {
    KLOG(1, "idMeeting = " << idMeeting);
    // The reason is sent as decimal text and is required on arrival: a 203 without it is dropped.
    TransparentManager::instance().sendMessage(
        {{jidCaller, 0}}, {{kMeetingId, idMeeting}, {kReason, std::to_string(reason)}}, 203, 1, result);
}

void VideoCallManager::sendEnableEnter(const std::string& idMeeting, const AddressMap& recipients,
                                       CVT::OnResult* result) {
    TransparentManager::instance().sendMessage(recipients, {{kMeetingId, idMeeting}}, 204, 0, result);
}

void VideoCallManager::setVideoCallListener(IVideoCallListener* listener) {
    KLOG(1, "listener = " << static_cast<const void*>(listener));
    // Takes effect with the next message; null stops the handling of incoming messages, including
    // 207.
    m_listener = listener;
}

void VideoCallManager::onTransparentMessage(std::string& operatorJid, int code,
                                            std::map<std::string, std::string>& params,
                                            std::map<std::string, int>& memberList) {
    // Read once, so a listener change during this call cannot turn the pointer null between the
    // check and its use.
    IVideoCallListener* listener = m_listener.load();
    if (!listener || code < 201 || code > 210)
        return;
    // operator[] adds an empty entry for a missing key, so hasParams must run before param is
    // used.
    auto param = [&](const char* key) { return params[key]; };
    switch (code) {
    case 201: {
        // An invitation sent by the user's own account, from whichever resource, must not ring
        // here.
        if (fromSelf(operatorJid))
            return;
        CVT::MeetingInfo info;
        // No parameter is required for 201: a missing one leaves its field at the default.
        auto take = [&](const char* key, std::string& field) {
            auto it = params.find(key);
            if (it != params.end())
                field = it->second;
        };
        take(kMeetingId, info.idMeeting);
        take(kMeetingSubject, info.subject);
        take("meeting_url", info.meetingURL);
        take("password", info.password);
        take("host_password", info.hostPassword);
        auto context = params.find("context");
        // Stored before the listener is told, so a host that answers at once with videoCall finds
        // the meeting's details.
        DataManager::instance().makeTableMeetingInfo()->addMeetingInfo(info);
        listener->onVideoCall(info.idMeeting, info.subject, operatorJid,
                              context == params.end() ? 0 : readInt(context->second));
        return;
    }
    case 202:
        if (hasParams(params, {kMeetingId}, code))
            listener->onAcceptVideoCall(param(kMeetingId), operatorJid);
        return;
    case 203:
        if (hasParams(params, {kMeetingId, kReason}, code))
            listener->onRejectVideoCall(param(kMeetingId), operatorJid, readInt(param(kReason)));
        return;
    case 204:
        // As with 201, the user's own message is ignored, here before its parameters are checked.
        if (!fromSelf(operatorJid) && hasParams(params, {kMeetingId}, code))
            listener->onEnableEnter(param(kMeetingId), operatorJid);
        return;
    case 205:
        if (hasParams(params, {kMeetingId}, code))
            listener->onCancelVideoCall(param(kMeetingId), operatorJid);
        return;
    case 206:
        // A result text other than "1" is reported as 2.
        if (hasParams(params, {kMeetingId, "result"}, code))
            listener->onAccountNotice(param(kMeetingId), param("result") == "1" ? 1 : 2);
        return;
    case 207:
        // Not passed to the listener: the request is decided in handleSwitchToTelephone.
        if (hasParams(params, {kMeetingId, "jid"}, code))
            handleSwitchToTelephone(param(kMeetingId), param("jid"));
        return;
    case 208:
        if (hasParams(params, {kMeetingId}, code))
            listener->onMemberNotice(param(kMeetingId), operatorJid);
        return;
    case 209:
        if (hasParams(params, {kMeetingId}, code))
            listener->onMemberListNotice(param(kMeetingId), operatorJid, memberList);
        return;
    case 210:
        if (hasParams(params, {kMeetingId, "errorcode", "errormsg"}, code))
            listener->onSwitchToTelephoneResult(param(kMeetingId), readInt(param("errorcode")),
                                                param("errormsg"));
        return;
    default: return;
    }
}

void VideoCallManager::handleSwitchToTelephone(const std::string& idMeeting, const std::string& jidMember) {
    // The request must name the meeting this client is in now; one for another meeting is answered
    // with code 1 and nobody is dialled.
    if (idMeeting != MeetingManager::instance().getMeetingID()) {
        sendSwitchToTelephoneResult(idMeeting, jidMember, 1, textOf(1), nullptr);
        return;
    }
    const std::string host = MemberManager::instance().getHost();
    // Compared without resources, so the host is recognised on whichever device the request names;
    // the answer is code 33.
    if (gloox::JID(host).bare() == gloox::JID(jidMember).bare()) {
        KLOG(2, "forbid to call host(" << host << ")");
        sendSwitchToTelephoneResult(idMeeting, jidMember, 33, textOf(33), nullptr);
        return;
    }
    IClient* client = UniversalPlatform::instance().client();
    const std::string number = client ? client->getMobileByJid(jidMember) : std::string();
    // The map pairs the number to dial with the member's address. The result object sends the 210
    // answer when the call succeeds or fails, then deletes itself, so no pointer to it is kept
    // here.
    MemberInviteManager::instance().callTelephone({{number, jidMember}},
                                                  new CallTelephoneResult(idMeeting, jidMember));
}
