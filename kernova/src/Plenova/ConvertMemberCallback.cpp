/*
 * Translates SDK member events into changes of the member cache and calls to the member, video and
 * audio listeners. An arrival first claims its place in m_members, and later leave, role and
 * status events are dropped unless their terminal still holds that place. Arrivals and departures
 * then split by telephone and application, because a user can switch between the two and must be
 * reported as replaced, not as a second member. A member with relevance 0 is in the meeting, one
 * with relevance 1 has left but stays cached. Handlers that touch this state go through hop()
 * first.
 */
#include "Plenova/ConvertMemberCallback.h"

#include <gloox/jid.h>

#include "DocumentDemo/DocDemoManager.h"
#include "kernova_data/KernovaLog.h"
#include "MediaManager.h"
#include "MeetingManager.h"
#include "MemberInviteManager.h"
#include "MemberManager.h"
#include "Plenova/ConvertAudioCallback.h"
#include "Plenova/SdkValues.h"
#include "Tasks/TaskLoginMeeting.h"
#include "UniversalPlatform.h"
#include "VideoManager.h"
#include "XmppEngine.h"
#include "bridgeon/Bridgeon.h"

Q_DECLARE_METATYPE(std::string)

namespace {
// Drops the resource, so the logins of one user compare equal: "u@h/pc" and "u@h/pad" both give
// "u@h".
std::string bareOf(const std::string& id) { return gloox::JID(id).bare(); }

// A cached member is now in the meeting from an application terminal.
std::function<void(CVT::MeetingMember&)> enteredFromApp(const CVT::MeetingMember& record) {
    // Only the resource is captured, and by copy, so the returned edit does not depend on the
    // record's lifetime.
    return [resource = record.resource](CVT::MeetingMember& m) {
        m.relevance = 0;
        m.resource = resource;
        m.is_phone_entered = 0;
    };
}
}  // namespace

ConvertMemberCallback& ConvertMemberCallback::instance() {
    static ConvertMemberCallback converter;
    return converter;
}

ConvertMemberCallback::ConvertMemberCallback() { moveToThread(&UniversalPlatform::instance()); }

// A caller must return at once when this gives true, since fn repeats the whole handler on the
// platform thread. There the second pass gets false and does the work. The handlers capture by
// value, so strings and member data passed by reference are copied into the task.
bool ConvertMemberCallback::hop(std::function<void()> fn) {
    UniversalPlatform& platform = UniversalPlatform::instance();
    if (platform.onPlatformThread())
        return false;
    platform.postTask(fn);
    return true;
}

// Returns true when the terminal is now the one held for its user, false when an entry already
// held is kept. With force the newcomer replaces the held entry without any comparison. A
// telephone member (type 2) is stored under its name and overwrites an earlier entry of the same
// name, whatever force says.
bool ConvertMemberCallback::updateMemberFilter(const Bridgeon::Member& member, bool force) {
    if (member.memberType == 2) {
        const std::string id = member.name.c_str();
        KLOG(1, "phone = " << id << ",idTerminal = " << member.termID);
        m_members[id] = Entry{member.termID, std::string()};
        return true;
    }
    const std::string id = memberProperty(member, "_jid");
    const std::string loginTime = memberProperty(member, "_login_time");
    KLOG(1, "jidMember = " << id << ",loginUID(" << member.termID << "," << loginTime << ")");
    const std::string bare = bareOf(id);
    for (auto it = m_members.begin(); it != m_members.end(); ++it) {
        if (bareOf(it->first) != bare)
            continue;
        if (!force) {
            const Entry& held = it->second;
            // Login times are compared as text when both are known, otherwise the higher terminal
            // id wins. Held terminal 5 without a time loses to terminal 7; equal times keep the
            // held entry.
            const bool wins = held.loginTime.empty() || loginTime.empty() ? held.idTerminal < member.termID
                                                                          : held.loginTime < loginTime;
            if (!wins)
                return false;
        }
        // The old key may carry another resource, so storing the new id would not overwrite it and
        // one user would hold two entries. The loop must end here because erase invalidates the
        // iterator.
        m_members.erase(it);
        break;
    }
    m_members[id] = Entry{member.termID, loginTime};
    return true;
}

// True only for the terminal that currently holds the member's entry. A terminal displaced by
// another login fails, either because its key is gone or because the entry now names a different
// terminal.
bool ConvertMemberCallback::isAccepted(const Bridgeon::Member& member) {
    auto it = m_members.find(memberIdOf(member));
    return it != m_members.end() && it->second.idTerminal == member.termID;
}

void ConvertMemberCallback::clearMembers() { m_members.clear(); }

// Finds the terminal held for a member id, or 0 when the id is empty or unknown. An id without '@'
// is taken as a telephone number and compared only with entries that have no '@' either.
short ConvertMemberCallback::getTerminalID(const std::string& idMember) {
    if (idMember.empty()) {
        KLOG(2, "idMember is invalid");
        return 0;
    }
    if (idMember.find('@') == std::string::npos) {
        // A telephone member: the same number, however it is written.
        const std::string number = MemberInviteManager::phoneKey(idMember);
        for (const auto& entry : m_members)
            if (entry.first.find('@') == std::string::npos &&
                MemberInviteManager::phoneKey(entry.first) == number)
                return entry.second.idTerminal;
    } else {
        // Resources have to agree only when both sides have one. With "u@h/pc" held, a search for
        // "u@h" finds it and a search for "u@h/pad" does not.
        const gloox::JID wanted(idMember);
        for (const auto& entry : m_members) {
            const gloox::JID key(entry.first);
            if (key.bare() == wanted.bare() &&
                (key.resource().empty() || wanted.resource().empty() || key.resource() == wanted.resource()))
                return entry.second.idTerminal;
        }
    }
    KLOG(2, "not find terminal id of member(" << idMember << ")");
    return 0;
}

void ConvertMemberCallback::onEnter(short idTerminal, bool reentered) {
    if (hop([=, this] { onEnter(idTerminal, reentered); }))
        return;
    KLOG(0, "member(" << idTerminal << ") enter,reenter = " << (reentered ? 1 : 0));
    Bridgeon::MemberLocalData data;
    if (!getMemberInterface().getMemberInfo(idTerminal, data)) {
        KLOG(2, "idTerminal = " << idTerminal << ",can not get member info");
        return;
    }
    // Forced, because an arrival reported by the SDK takes the user's place whatever the login
    // times say. It has to happen before later events of this terminal come in, as they are
    // checked against the map with isAccepted().
    updateMemberFilter(data.member, true);
    CVT::MeetingMember record;
    MemberManager::toMeetingMember(data.member, record);
    record.relevance = 0;
    if (record.is_phone_entered)
        handlerPhoneEnter(record);
    else
        handlerAPPEnter(idTerminal, record);
    // The newcomer's terminal gets the host's wall.
    if (MemberManager::instance().isHost())
        VideoManager::instance().resendVideoWallForNewMember();
}

// Handles three cases: the local account dialled in by telephone, another cached member switched
// to telephone, or the member is new to the cache. An empty jid skips the lookup, so such a caller
// is added as new.
void ConvertMemberCallback::handlerPhoneEnter(const CVT::MeetingMember& record) {
    MemberManager& members = MemberManager::instance();
    MeetingManager& meeting = MeetingManager::instance();
    if (members.isHost())
        meeting.changePhoneStatus(meeting.getMeetingID(), record.jid + "/" + record.resource, record.phone,
                                  true, nullptr);
    CVT::MeetingMember cached;
    if (!record.jid.empty() && members.getMember(record.jid, cached)) {
        // The local user's own move to the telephone goes to the meeting manager alone: the cache
        // stays as it is and the member listener hears nothing.
        if (members.isLocalMember(cached)) {
            meeting.onBeenPhoneReplace(record.phone);
            return;
        }
        KLOG(1, "member(" << record.jid << ") is replaced by phone(" << record.phone << ")");
        CVT::MeetingMember before, after;
        // The cached record is edited in place and keeps its jid and resource. The states before
        // and after the edit go to the listener as one replacement instead of a leave and an
        // enter.
        members.updateCacheMember(
            record.jid, false,
            [&](CVT::MeetingMember& m) {
                m.relevance = 0;
                m.is_phone_entered = record.is_phone_entered;
                m.phone = record.phone;
            },
            &before, &after);
        if (IMemberListener* l = members.listener())
            l->onMemberReplaced(before, after);
        return;
    }
    CVT::MeetingMember stored;
    members.addCacheMember(record, true, &stored);
    KLOG(1, "member(" << stored.jid << ") enter from phone(" << record.phone << ")");
    if (IMemberListener* l = members.listener())
        l->onMemberEnter(stored);
}

// Decides what an application login means by comparing it with the cached record. Unknown members
// are added, members who had left or come in again from the same resource are refreshed and
// reported as entering, and a different resource or an earlier telephone entry counts as a
// replacement.
void ConvertMemberCallback::handlerAPPEnter(short idTerminal, const CVT::MeetingMember& record) {
    MemberManager& members = MemberManager::instance();
    CVT::MeetingMember cached;
    if (!members.getMember(record.jid, cached)) {
        CVT::MeetingMember stored;
        members.addCacheMember(record, true, &stored);
        KLOG(1, "member(" << stored.jid << ") enter from app(" << stored.resource << ")");
        if (IMemberListener* l = members.listener())
            l->onMemberEnter(stored);
        return;
    }
    // For the local account the comparison is with this client's own XMPP resource, not the cached
    // one. If this client runs as "pc" and the event says "pad", another device has logged in and
    // this one is being replaced.
    const bool local = members.isLocalMember(record);
    const bool sameResource = local ? record.resource == XmppEngine::instance().jid().resource()
                                    : record.resource == cached.resource;
    // Tested before the resource, because a member who had left cannot be replaced. A cached "pc"
    // with relevance 1 that returns as "pad" reaches the update at the end and is reported as an
    // entry.
    if (cached.relevance != 0) {
        KLOG(1, "member(" << record.jid << ") enter from app(" << record.resource << ")");
    } else if (sameResource && !cached.is_phone_entered) {
        KLOG(1, "member(" << record.jid << ") enter from app(" << record.resource << ") again");
    } else if (local) {
        IMember& sdk = getMemberInterface();
        // This terminal gives up its document and media parts and, if it is host, passes the role
        // to the new terminal before the meeting manager hears of the replacement. The cached
        // record is not changed on this path.
        DocDemoManager::instance().onMemberLeft(sdk.getMyTermId());
        MediaManager::instance().onMemberLeft(sdk.getMyTermId());
        if (sdk.isHost()) {
            KLOG(1, "transfer host to other terminal(" << idTerminal << ")");
            sdk.setHostActorSync(idTerminal, ZString(""));
        }
        MeetingManager::instance().onBeenReplace(record.resource);
        return;
    } else {
        KLOG(1, "member(" << record.jid << ") is replaced by app(" << record.resource << ","
                          << cached.resource << ")");
        CVT::MeetingMember before, after;
        members.updateCacheMember(record.jid, false, enteredFromApp(record), &before, &after);
        if (IMemberListener* l = members.listener())
            l->onMemberReplaced(before, after);
        return;
    }
    CVT::MeetingMember after;
    // Reached by returning members and by a repeated entry from the same resource. The edit clears
    // relevance and the telephone mark, so the record counts as present from the application
    // again.
    members.updateCacheMember(record.jid, false, enteredFromApp(record), nullptr, &after);
    if (IMemberListener* l = members.listener())
        l->onMemberEnter(after);
}

void ConvertMemberCallback::onLeft(short idOperator, const Bridgeon::Member& member, const ZString& reason) {
    if (hop([=, this] { onLeft(idOperator, member, reason); }))
        return;
    const std::string why = reason.c_str();
    KLOG(0, "member(" << member.termID << ") left"
                      << ",reason = " << why << ",idOperater = " << idOperator);
    // Ignores the late departure of a displaced terminal. If a user moved from terminal 5 to
    // terminal 9, the leave event of 5 arrives while the map names 9; handling it would mark a
    // present member as gone.
    if (!isAccepted(member)) {
        KLOG(2, "member(" << member.termID << ") is invalid");
        return;
    }
    CVT::MeetingMember record;
    MemberManager::toMeetingMember(member, record);
    record.relevance = 1;
    if (!record.is_phone_entered && getMemberInterface().isHost()) {
        DocDemoManager::instance().onMemberLeft(member.termID);
        MediaManager::instance().onMemberLeft(member.termID);
    }
    // The reason is tested before the kind of entry, because a kicked member is removed from the
    // cache altogether, while one who leaves is stored again with relevance 1.
    if (why == "kick")
        handlerKickout(record, idOperator);
    else if (record.is_phone_entered)
        handlerPhoneLeft(record, idOperator);
    else
        handlerAPPLeft(record, idOperator);
}

void ConvertMemberCallback::handlerPhoneLeft(const CVT::MeetingMember& record, short idOperator) {
    MemberManager& members = MemberManager::instance();
    if (getMemberInterface().isHost())
        MeetingManager::instance().changePhoneStatus(MeetingManager::instance().getMeetingID(), std::string(),
                                                     record.phone, false, nullptr);
    const std::string idOperatorMember = toMemberID(idOperator);
    CVT::MeetingMember cached;
    if (members.getMember(record.phone, cached) && !cached.is_phone_entered && cached.relevance == 1) {
        KLOG(1, "member(" << record.jid << "," << record.phone << ") is replaced by app(" << record.resource
                          << ") already");
        return;
    }
    CVT::MeetingMember stored;
    members.addCacheMember(record, true, &stored);
    KLOG(1, "member(" << stored.jid << "," << stored.resource << ") left from phone(" << stored.phone << ")");
    if (IMemberListener* l = members.listener())
        l->onMemberLeft(idOperatorMember, stored);
}

// A departure counts only if the cache still shows the member on the terminal that left. A member
// now on the telephone, or cached with resource "pad" while "pc" leaves, has moved on and stays
// present. An empty cached resource does not block the departure.
void ConvertMemberCallback::handlerAPPLeft(const CVT::MeetingMember& record, short idOperator) {
    MemberManager& members = MemberManager::instance();
    CVT::MeetingMember cached;
    if (members.getMember(record.jid, cached)) {
        if (cached.is_phone_entered) {
            KLOG(1, "member(" << cached.jid << "," << cached.resource << ") is replaced by phone("
                              << cached.phone << ") already");
            return;
        }
        if (!cached.resource.empty() && cached.resource != record.resource) {
            KLOG(1, "member(" << cached.jid << ") is replaced by app(" << cached.resource << ","
                              << record.resource << ") already");
            return;
        }
    }
    const std::string idOperatorMember = toMemberID(idOperator);
    CVT::MeetingMember stored;
    members.addCacheMember(record, true, &stored);
    KLOG(1, "member(" << stored.jid << ") left from app(" << stored.resource << ")");
    if (IMemberListener* l = members.listener())
        l->onMemberLeft(idOperatorMember, stored);
}

void ConvertMemberCallback::handlerKickout(const CVT::MeetingMember& record, short idOperator) {
    MemberManager& members = MemberManager::instance();
    IMember& sdk = getMemberInterface();
    const bool host = sdk.isHost();
    // Telephone members are looked up by number, application members by jid; the same key serves
    // the cache and the invitation call.
    const std::string key = record.is_phone_entered ? record.phone : record.jid;
    CVT::MeetingMember removed;
    members.removeCacheMember(key, &removed);
    // Only the host that ordered the kick cancels the invitation, so other clients seeing the same
    // event do not send the request as well.
    if (host && idOperator == sdk.getMyTermId()) {
        MeetingManager& meeting = MeetingManager::instance();
        meeting.cancelTelephoneInvites(meeting.getMeetingID(), {{key, record.is_phone_entered ? 3 : 0}},
                                       nullptr);
    }
    if (IMemberListener* l = members.listener())
        l->onMemberRemoved(toMemberID(idOperator), removed);
}

// Bit 2 of the actor value marks the host: a change from 1 to 3 gains the role, from 3 to 1 loses
// it, and from 0 to 1 leaves it alone. A change of this terminal's own role is handled before the
// member lookup, so it takes effect even if the lookup then fails.
void ConvertMemberCallback::onActorChange(short idTerminal, char oldActor, char newActor) {
    if (hop([=, this] { onActorChange(idTerminal, oldActor, newActor); }))
        return;
    KLOG(0,
         "idTerminal = " << idTerminal << ",oldActor = " << int(oldActor) << ",newActor = " << int(newActor));
    const bool wasHost = (oldActor & 2) != 0;
    const bool isHost = (newActor & 2) != 0;
    IMember& sdk = getMemberInterface();
    MemberManager& members = MemberManager::instance();
    if (idTerminal == sdk.getMyTermId()) {
        emit s_onActorChange(oldActor, newActor);
        if (wasHost != isHost) {
            if (members.isHost())
                members.setRole(members.getHost(), true, nullptr);
            members.setHost(isHost);
            if (isHost) {
                const short me = sdk.getMyTermId();
                // A new host takes the demonstrator role only while nothing is being demonstrated,
                // so a running presentation keeps its presenter. The call is skipped when the role
                // is already here.
                if (!MeetingManager::instance().isDemonstrating() && sdk.getMemberIDByActor(1) != me)
                    sdk.setDemoActorSync(me);
                checkMainVideo(me);
            }
        }
    }
    Bridgeon::MemberLocalData data;
    if (!sdk.getMemberInfo(idTerminal, data)) {
        KLOG(2, "idTerminal = " << idTerminal << ",can not get member info");
        return;
    }
    if (!isAccepted(data.member)) {
        KLOG(2, "member(" << idTerminal << ") is invalid");
        return;
    }
    CVT::MeetingMember stored;
    // The cache is refreshed for any accepted role change, but the listener below is told only
    // when the host bit differs.
    members.addCacheMember(data.member, 0, &stored);
    if (wasHost != isHost) {
        KLOG(1, "member(" << stored.jid << ") become host");
        if (IMemberListener* l = members.listener())
            l->onHostChanged(stored.jid, wasHost, isHost);
    }
}

void ConvertMemberCallback::checkMainVideo(short idMyTerminal) {
    IVideo& video = getVideoInterface();
    Bridgeon::UsrCamID camera;
    video.getMainVideoCam(camera);
    KLOG(0, "mainCamera = {" << camera.termID << "," << camera.camID << "}");
    bool usable = camera.termID != 0 && camera.camID != 0;
    // A camera on this terminal needs no lookup. One on another terminal must belong to a member
    // the SDK knows and the map accepts: with camera 7/1 and own terminal 3, a displaced terminal
    // 7 makes 3 the main picture.
    if (usable && camera.termID != idMyTerminal) {
        Bridgeon::MemberLocalData data;
        usable = getMemberInterface().getMemberInfo(camera.termID, data) && isAccepted(data.member);
    }
    if (!usable)
        video.setMainVideo(0, idMyTerminal);
    else if (video.getMainVideoMode() == 2)
        video.setMainVideo(0, camera.termID);
}

bool ConvertMemberCallback::statusMember(const char* function, short idOperator, short idTerminal,
                                         int oldStatus, int newStatus, CVT::MeetingMember& record) {
    std::ostringstream text;
    text << "idTerminal = " << idTerminal << ",oldStatus = " << oldStatus << ",newStatus = " << newStatus
         << ",idOperater = " << idOperator;
    kernova::writeLog(0, kernova::makeLogLine(__FILE__, __LINE__, function, text.str()));
    // The caller's record is filled only after both checks pass, so it must not be used when this
    // returns false.
    Bridgeon::MemberLocalData data;
    if (!getMemberInterface().getMemberInfo(idTerminal, data)) {
        KLOG(2, "idTerminal = " << idTerminal << ",can not get member info");
        return false;
    }
    if (!isAccepted(data.member)) {
        KLOG(2, "member(" << idTerminal << ") is invalid");
        return false;
    }
    MemberManager::toMeetingMember(data.member, record);
    return true;
}

void ConvertMemberCallback::onVideoStatus(short idOperator, short idTerminal, Bridgeon::VSTATUS oldStatus,
                                          Bridgeon::VSTATUS newStatus) {
    if (hop([=, this] { onVideoStatus(idOperator, idTerminal, oldStatus, newStatus); }))
        return;
    CVT::MeetingMember record;
    if (!statusMember(__PRETTY_FUNCTION__, idOperator, idTerminal, int(oldStatus), int(newStatus), record))
        return;
    const std::string jid = record.jid;
    CVT::MeetingMember cached;
    if (!MemberManager::instance().getMember(jid, cached))
        KLOG(2, "jidMember = " << jid << ",not find");
    KLOG(0, "jid = " << jid << ",resource = " << record.resource << "(" << cached.resource << ")");
    // Drops a status from a resource other than the cached one, such as "pc" when the cache says
    // "pad". A failed lookup above is only logged: while the cached resource is empty the event
    // still reaches the listener.
    if (!cached.resource.empty() && cached.resource != record.resource) {
        KLOG(2, "jidMember = " << jid << ",resource is invalid");
        return;
    }
    if (IVideoListener* l = VideoManager::instance().listener())
        l->onVideoStatus(jid, int(oldStatus), int(newStatus), toMemberID(idOperator));
}

void ConvertMemberCallback::onAudioStatus(short idOperator, short idTerminal, Bridgeon::ASTATUS oldStatus,
                                          Bridgeon::ASTATUS newStatus, bool flag) {
    if (hop([=, this] { onAudioStatus(idOperator, idTerminal, oldStatus, newStatus, flag); }))
        return;
    CVT::MeetingMember record;
    if (!statusMember(__PRETTY_FUNCTION__, idOperator, idTerminal, int(oldStatus), int(newStatus), record))
        return;
    // Unlike the video status, this also serves telephone members, who are looked up by number.
    // The listener receives the cached record itself, so a member missing from the cache ends the
    // event here.
    const std::string key = record.is_phone_entered ? record.phone : record.jid;
    CVT::MeetingMember cached;
    if (!MemberManager::instance().getMember(key, cached)) {
        KLOG(2, "member(" << key << ") is not find");
        return;
    }
    if (IAudioListener* l = ConvertAudioCallback::instance().listener())
        l->onAudioStatusChange(cached, int(oldStatus), int(newStatus), toMemberID(idOperator));
}

void ConvertMemberCallback::onAllAudioClose(short idOperator) {
    if (hop([=, this] { onAllAudioClose(idOperator); }))
        return;
    if (IAudioListener* l = ConvertAudioCallback::instance().listener())
        l->onAllAudioClose(toMemberID(idOperator));
}

void ConvertMemberCallback::onApplyDemonstrator(short idTerminal) {
    if (hop([=, this] { onApplyDemonstrator(idTerminal); }))
        return;
    KLOG(0, "idTerminal = " << idTerminal);
    emit s_onApplyDemonstrator(idTerminal);
    IMember& sdk = getMemberInterface();
    const short presenter = sdk.getMemberIDByActor(1);
    // The request is granted when nobody holds the demonstrator role, or when this terminal holds
    // it without showing anything. If terminal 6 belongs to someone else and holds the role, the
    // request is refused even while 6 is idle.
    if (presenter == 0 || (presenter == sdk.getMyTermId() && !MeetingManager::instance().isDemonstrating())) {
        sdk.setDemoActorSync(idTerminal);
        sdk.allowDemoActor(idTerminal, true);
    } else {
        sdk.allowDemoActor(idTerminal, false);
    }
}

void ConvertMemberCallback::onApplyDemonstratorFailure() {
    KLOG(2, "apply demonstrator failure");
    // Uses neither the member map nor the cache, so there is no hop and the signal is emitted on
    // the calling thread.
    emit s_onApplyDemonstratorFailure();
}

void ConvertMemberCallback::onRejectApplyDemonstrator(short idOperator, short idTerminal) {
    if (hop([=, this] { onRejectApplyDemonstrator(idOperator, idTerminal); }))
        return;
    KLOG(1, "idOperater = " << idOperator << ",idTerminal = " << idTerminal);
    // Refusals meant for other terminals are only logged.
    if (idTerminal == getMemberInterface().getMyTermId())
        emit s_onRejectApplyDemonstrator(idOperator);
}

void ConvertMemberCallback::onAlloweDemonstratorFailure(bool allow) {
    KLOG(2, "allow = " << (allow ? 1 : 0));
    emit s_onAlloweDemonstratorFailure(allow);
}

void ConvertMemberCallback::setHostFailure(short idTerminal, bool passwordError) {
    if (hop([=, this] { setHostFailure(idTerminal, passwordError); }))
        return;
    const int state = getLoginInterface().getState();
    if (state != 2) {
        KLOG(2, "login state(" << state << ") is invalid");
        return;
    }
    // While a login task is running the failure belongs to that task, which alone is told.
    // Otherwise the member listener gets it, without the password flag, which goes only to the
    // log.
    if (TaskLoginMeeting::instance().state() == Running) {
        TaskLoginMeeting::instance().onSetHostFailure(idTerminal);
        return;
    }
    const std::string idMember = toMemberID(idTerminal);
    KLOG(2, "jidMember = " << idMember << "(" << idTerminal << ")"
                           << ",bPasswordError = " << (passwordError ? 1 : 0));
    if (IMemberListener* l = MemberManager::instance().listener())
        l->onSetHostFailure(idMember);
}

void ConvertMemberCallback::kickoutFailure(short idTerminal) {
    if (hop([=, this] { kickoutFailure(idTerminal); }))
        return;
    // Translated after the hop, on the thread that owns the member map.
    const std::string idMember = toMemberID(idTerminal);
    KLOG(2, "jidMember = " << idMember << "(" << idTerminal << ")");
    if (IMemberListener* l = MemberManager::instance().listener())
        l->onKickoutFailure(idMember);
}
