/*
 * A cached list of meeting members is kept here and fed from two sources: the SDK's own members,
 * treated as accurate, and synced member lists, which may fill gaps but do not override what the
 * SDK says about presence. Entries are found by bare JID or, for members known by telephone, by
 * normalised number. m_mutex guards the list, and the private helpers findMember and addLocked
 * expect it to be held already. Questions about host, demonstrator and nickname go to the SDK,
 * with the cache as a fallback for the host. Terminal ids come from ConvertMemberCallback, which
 * is consulted on the platform thread.
 */
#include "MemberManager.h"

#include <gloox/jid.h>

#include "Plenova/ConvertLoginCallback.h"
#include "Plenova/ConvertMemberCallback.h"
#include "Plenova/SdkValues.h"
#include "kernova_data/KernovaLog.h"
#include "MemberInviteManager.h"
#include "Tasks/TaskApplyDemonstrator.h"
#include "Tasks/TaskSetRole.h"
#include "Tasks/ZTaskManager.h"
#include "UniversalPlatform.h"
#include "XmppEngine.h"
#include "bridgeon/Bridgeon.h"
#include "kernova/MeetingGetters.h"

namespace {

// Drops the resource, so "user@host/pc" and "user@host" lead to the same cache entry.
std::string bareJid(const std::string& id) { return gloox::JID(id).bare(); }

std::string fieldsText(const CVT::MeetingMember& m) {
    std::ostringstream out;
    out << m.jid << "," << m.resource << "," << m.phone << "," << int(m.role) << "," << m.relevance << ","
        << int(m.is_phone_entered) << "," << m.enter_time << "," << m.exit_time;
    return out.str();
}

// Each field is written as new(old), so the incoming record must be the first argument.
std::string changeText(const CVT::MeetingMember& n, const CVT::MeetingMember& o) {
    std::ostringstream out;
    out << n.jid << "(" << o.jid << ")," << n.resource << "(" << o.resource << ")," << n.phone << "("
        << o.phone << ")," << int(n.role) << "(" << int(o.role) << ")," << n.relevance << "(" << o.relevance
        << ")," << int(n.is_phone_entered) << "(" << int(o.is_phone_entered) << ")," << n.enter_time << "("
        << o.enter_time << ")," << n.exit_time << "(" << o.exit_time << ")";
    return out.str();
}

}  // namespace

MemberManager& MemberManager::instance() {
    static MemberManager manager;
    return manager;
}

MemberManager::MemberManager() {
    // Moving the object makes the automatic connection below deliver slot_loginSuccess on the
    // platform thread, whichever thread emits the signal.
    moveToThread(&UniversalPlatform::instance());
    connect(&ConvertLoginCallback::instance(), &ConvertLoginCallback::s_loginSuccess, this,
            &MemberManager::slot_loginSuccess);
}

// The caller must hold m_mutex. The pointer leads into m_members and is good until the list next
// grows or shrinks, so it must not be kept after unlocking; public methods hand out copies
// instead.
CVT::MeetingMember* MemberManager::findMember(const std::string& key, bool byPhone) {
    if (byPhone) {
        const std::string wanted = MemberInviteManager::phoneKey(key);
        for (auto& m : m_members)
            if (!m.phone.empty() && MemberInviteManager::phoneKey(m.phone) == wanted)
                return &m;
        return nullptr;
    }
    const std::string bare = bareJid(key);
    // Telephone members may have an empty jid, so an empty key would otherwise match the first of
    // them.
    if (bare.empty())
        return nullptr;
    for (auto& m : m_members)
        if (m.jid == bare)
            return &m;
    return nullptr;
}

CVT::MeetingMemberVector MemberManager::getAllMember() {
    std::lock_guard<std::mutex> lock(m_mutex);
    KLOG(1, "m_members.size = " << m_members.size());
    return m_members;
}

// Asks the SDK and leaves the cache alone. Relevance is set to 0, the value for someone in the
// meeting, and members the converter does not accept are logged and left out.
void MemberManager::getEnteredMembers(CVT::MeetingMemberVector& members) {
    members.clear();
    const auto all = getMemberInterface().getAllMembers(false);
    forEachEntry(all, [&](short, const Bridgeon::MemberLocalData& data) {
        const Bridgeon::Member& sdk = data.member;
        CVT::MeetingMember member;
        toMeetingMember(sdk, member);
        member.relevance = 0;
        KLOG(0, "idTerminal = " << sdk.termID << ",jid = " << member.jid << ",phone = " << member.phone << "("
                                << int(member.is_phone_entered) << ")"
                                << ",role = " << int(member.role) << "(" << int(sdk.flags) << ")");
        if (ConvertMemberCallback::instance().isAccepted(sdk))
            members.push_back(member);
        else
            KLOG(2, "member(" << sdk.termID << ") is invalid");
    });
    KLOG(0, "there are " << members.size() << "(" << all.size() << ")"
                         << " members in the meeting");
}

void MemberManager::getMembers(CVT::MeetingMemberVector& members) {
    std::lock_guard<std::mutex> lock(m_mutex);
    members.clear();
    // Relevance 0 stands for present in the meeting, so this returns the cached members who are
    // not there.
    for (const auto& m : m_members)
        if (m.relevance != 0)
            members.push_back(m);
    KLOG(0, "there are " << members.size() << "(" << m_members.size() << ")"
                         << ",relevance is " << 3);
}

// getHost returns an empty string when no host is known, so without the first test an empty id
// would count as the host. The comparison is on the whole text, resource included.
bool MemberManager::isHost(const std::string& idMember) { return !idMember.empty() && idMember == getHost(); }

// Three sources are tried in order: the SDK's member holding actor 2, a cached member with role 1,
// and finally the user's own account if setHost(bool) marked the user as host.
std::string MemberManager::getHost() {
    std::string host = getMemberID(getMemberInterface().getMemberIDByActor(2));
    if (!host.empty())
        return host;
    KLOG(0, "try to get host from cache member");
    {
        // The inner block releases the mutex before the fallback to the platform's account.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& m : m_members)
            if (m.role == 1)
                return m.jid + "/" + m.resource;
    }
    KLOG(2, "not find host,maybe call incorrectly");
    return m_host ? UniversalPlatform::instance().account() : std::string();
}

void MemberManager::setHost(const std::string& idMember) {
    MemberInviteManager::instance().cancelCallTelephone(getMemberPhone(idMember), nullptr);
    getMemberInterface().setHostActorSync(getTerminalID(idMember), ZString(""));
}

// Records whether the local user is host and sends nothing to the SDK. Pass a real std::string to
// reach the other overload: a string literal converts to bool first and would land here.
void MemberManager::setHost(bool bHost) {
    KLOG(0, "bHost = " << (bHost ? 1 : 0));
    m_host = bHost;
}

bool MemberManager::isDemonstrator() { return getMemberInterface().isDemo(); }

std::string MemberManager::getDemonstrator() {
    const short id = getMemberInterface().getMemberIDByActor(1);
    KLOG(0, "idMember = " << id);
    return getMemberID(id);
}

void MemberManager::applyDemonstrator(CVT::OnResult* result) { TaskApplyDemonstrator::apply(result); }

void MemberManager::kickout(const std::string& idMember) {
    KLOG(0, "idMember = " << idMember);
    getMemberInterface().kickout(getTerminalID(idMember));
    CVT::MeetingMember member;
    getMember(idMember, member);
    MemberInviteManager::instance().cancelCallTelephone(member.phone, nullptr);
}

void MemberManager::setMemberListener(IMemberListener* listener) {
    KLOG(1, "listener = " << static_cast<const void*>(listener));
    m_listener = listener;
}

std::string MemberManager::getNickname(const std::string& idMember) {
    return getMemberInterface().getNicknameById(getTerminalID(idMember)).c_str();
}

// Hops to the platform thread when called from elsewhere. The lambda writes to a local by
// reference and id is read straight afterwards, so this depends on executeTask returning after the
// lambda has run. Do not call it from another thread with m_mutex held, because the platform
// thread may be waiting for that mutex.
short MemberManager::getTerminalID(const std::string& idMember) {
    UniversalPlatform& platform = UniversalPlatform::instance();
    if (platform.onPlatformThread())
        return ConvertMemberCallback::instance().getTerminalID(idMember);
    short id = 0;
    platform.executeTask([&] { id = ConvertMemberCallback::instance().getTerminalID(idMember); });
    return id;
}

std::string MemberManager::getMemberID(short idTerminal) {
    Bridgeon::MemberLocalData data;
    if (!getMemberInterface().getMemberInfo(idTerminal, data)) {
        KLOG(2, "idTerminal = " << idTerminal << ",can not get member info");
        return std::string();
    }
    return memberIdOf(data.member);
}

bool MemberManager::getMember(const std::string& id, CVT::MeetingMember& member) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An id without '@' is taken as a telephone number, one with '@' as a JID. When nothing
    // matches, member is left as it was.
    const CVT::MeetingMember* found = findMember(id, id.find('@') == std::string::npos);
    if (!found)
        return false;
    member = *found;
    return true;
}

void MemberManager::addCacheMember(const CVT::MeetingMember& member, bool accurate, CVT::MeetingMember* out) {
    std::lock_guard<std::mutex> lock(m_mutex);
    addLocked(member, accurate, out);
}

// Merges a record into the cache or appends it; m_mutex must be held. The JID is the preferred key
// and the phone is used when the JID is empty. If out is given it receives the entry as stored,
// which can differ from the record passed in.
void MemberManager::addLocked(const CVT::MeetingMember& member, bool accurate, CVT::MeetingMember* out) {
    CVT::MeetingMember* found =
        !member.jid.empty() ? findMember(member.jid, false) : findMember(member.phone, true);
    const char* kind = accurate ? "accurate" : "inaccurate";
    if (found) {
        KLOG(1, "update " << kind << " member "
                          << "{" << changeText(member, *found) << "}");
        // Blank texts and zero times mean "not known" and must not wipe stored values:
        // toMeetingMember, for example, fills in no times, so an SDK update keeps the enter time a
        // sync brought. The role is overwritten in every case.
        if (!member.jid.empty())
            found->jid = member.jid;
        if (!member.phone.empty())
            found->phone = member.phone;
        found->role = member.role;
        // Presence, resource and the telephone flag follow accurate records alone. If the SDK has
        // set relevance 0, a synced record saying 1 leaves it at 0.
        if (accurate) {
            if (!member.resource.empty())
                found->resource = member.resource;
            found->relevance = member.relevance;
            found->is_phone_entered = member.is_phone_entered;
        }
        if (member.enter_time > 0)
            found->enter_time = member.enter_time;
        if (member.exit_time > 0)
            found->exit_time = member.exit_time;
        if (out)
            *out = *found;
        return;
    }
    KLOG(1, "add " << kind << " member "
                   << "{" << fieldsText(member) << "}");
    CVT::MeetingMember added = member;
    // A new synced entry has its relevance checked against the SDK. Known there, it becomes 0;
    // unknown but claiming 0, it becomes 1; unknown with another value, say 2, it stays 2.
    if (!accurate) {
        const std::string key = member.is_phone_entered ? member.phone : member.jid;
        // The converter's map is read on the platform thread, where this runs.
        if (getMemberInterface().hasMember(ConvertMemberCallback::instance().getTerminalID(key))) {
            added.relevance = 0;
        } else if (added.relevance == 0) {
            KLOG(1, "member(" << key << ") is not at meeting");
            added.relevance = 1;
        }
    }
    m_members.push_back(added);
    if (out)
        *out = added;
}

// Records converted from an SDK member count as accurate, so the given relevance replaces the
// cached one.
void MemberManager::addCacheMember(const Bridgeon::Member& member, int relevance, CVT::MeetingMember* out) {
    CVT::MeetingMember converted;
    toMeetingMember(member, converted);
    converted.relevance = relevance;
    addCacheMember(converted, true, out);
}

void MemberManager::removeCacheMember(const std::string& id, CVT::MeetingMember* out) {
    const bool byPhone = id.find('@') == std::string::npos;
    KLOG(1, "remove member(" << id << ")"
                             << " at " << (byPhone ? "phone" : "app"));
    std::lock_guard<std::mutex> lock(m_mutex);
    CVT::MeetingMember* found = findMember(id, byPhone);
    if (!found)
        return;
    if (out)
        *out = *found;
    // The pointer is turned back into an index: an entry at data() + 2 is erased at begin() + 2.
    // The copy to out has to come before this.
    m_members.erase(m_members.begin() + (found - m_members.data()));
}

bool MemberManager::updateCacheMember(const std::string& key, bool byPhone,
                                      const std::function<void(CVT::MeetingMember&)>& change,
                                      CVT::MeetingMember* before, CVT::MeetingMember* after) {
    std::lock_guard<std::mutex> lock(m_mutex);
    CVT::MeetingMember* found = findMember(key, byPhone);
    if (!found)
        return false;
    if (before)
        *before = *found;
    // The callback runs under m_mutex, which is not recursive, so it must not call members of this
    // class that lock it, such as getMember or getHost. It is not called at all when no entry
    // matches.
    change(*found);
    if (after)
        *after = *found;
    return true;
}

void MemberManager::syncCacheMember(const std::string& idMeeting, const CVT::MeetingMemberVector& members) {
    // Through the interface, so that the two managers do not include each other.
    IMeetingManager& meeting = getMeetingManager();
    // A sync answer can arrive after the user has left or moved to another meeting; its members
    // must not get into the current cache.
    if (!meeting.isAtMeeting() || meeting.getMeetingID() != idMeeting)
        return;
    const std::string own = bareJid(UniversalPlatform::instance().account());
    for (const auto& member : members) {
        // The user's own entry also refreshes the host flag that getHost falls back on, whatever
        // the entry's flag says.
        if (member.jid == own) {
            KLOG(0, "role = " << int(member.role));
            setHost(member.role == 1);
        }
        // Flags "0" and "1" add or update, "2" removes, and other values are ignored. The mutex is
        // taken anew for each member, so a reader may see a list that is partly applied.
        if (member.flag == "0" || member.flag == "1")
            addCacheMember(member, false);
        else if (member.flag == "2")
            removeCacheMember(member.is_phone_entered ? member.phone : member.jid);
    }
}

void MemberManager::clearCache() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_members.clear();
}

void MemberManager::setRole(const std::string& idMember, bool host, CVT::OnResult* result) {
    // The meeting id is read now and given to the task, so a later change of meeting does not
    // redirect the request.
    const std::string idMeeting = getMeetingManager().getMeetingID();
    KLOG(1, "idMeeting = " << idMeeting << ",jidMember = " << idMember << ",role = " << (host ? 1 : 0));
    ZTaskManager::instance().addTask(new TaskSetRole(idMeeting, idMember, host, result), 0);
}

bool MemberManager::isLocalMember(const CVT::MeetingMember& member) const {
    return !member.jid.empty() && member.jid == bareJid(UniversalPlatform::instance().account());
}

// The cache is searched first and the client's lookup is the fallback. A cached member ends the
// search even if its phone is blank. The lock is released before the client is asked.
std::string MemberManager::getMemberPhone(const std::string& idMember) {
    if (idMember.empty())
        return std::string();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::string bare = bareJid(idMember);
        for (const auto& m : m_members)
            if (m.jid == bare)
                return m.phone;
    }
    IClient* client = UniversalPlatform::instance().client();
    return client ? client->getMobileByJid(idMember) : std::string();
}

// Fills role, phone, telephone flag, jid and resource; relevance and times are left for the
// caller.
void MemberManager::toMeetingMember(const Bridgeon::Member& from, CVT::MeetingMember& to) {
    // The host is a bit in the flags, not a value: flags 3 gives role 1, flags 1 gives role 0.
    to.role = (from.flags & 2) ? 1 : 0;
    to.is_phone_entered = from.memberType == 2 ? 1 : 0;
    std::string phone = from.name.c_str();
    // The mobile number "008613812345678" is stored as "13812345678"; phoneKey puts the prefix
    // back when numbers are compared.
    if (phone.compare(0, 4, "0086") == 0)
        phone.erase(0, 4);
    to.phone = phone;
    // Telephone members carry their JID text in memberId, the others in the "_jid" property.
    const std::string jidText =
        from.memberType == 2 ? std::string(from.memberId.c_str()) : memberProperty(from, "_jid");
    const gloox::JID jid(jidText);
    to.jid = jid.bare();
    to.resource = jid.resource();
}

void MemberManager::slot_loginSuccess() {
    ConvertMemberCallback& converter = ConvertMemberCallback::instance();
    // The converter is emptied before it is refilled, so terminal ids from an earlier login do not
    // linger.
    converter.clearMembers();
    IMember& sdk = getMemberInterface();
    const short own = sdk.getMyTermId();
    forEachEntry(sdk.getAllMembers(false), [&](short, const Bridgeon::MemberLocalData& data) {
        const Bridgeon::Member& member = data.member;
        KLOG(0, "idTerminal = " << member.termID << ",role = " << int(member.flags));
        // The filter decides first and learns which terminal is the user's own. Accepted members
        // enter the cache as accurate with relevance 0, since the SDK lists them as present.
        if (converter.updateMemberFilter(member, member.termID == own))
            addCacheMember(member, 0);
        else
            KLOG(2, "member(" << member.termID << ") is invalid");
    });
}
