/*
 * Keeps the list of meeting members with their roles, audio, video and network states, and answers
 * the program's questions about them. m_members holds the members and m_actors their role bits,
 * both keyed by termId, and StoreActor keeps the copy of the bits inside each member in step.
 * Requests are recorded and mostly finish in a posted task, whereas the set, play, add and remove
 * methods of the simulation change state and emit at once. Role changes from either side meet in
 * GiveRole and SetAssistant, so the signals come in the same order.
 */
#include "plenova/CMemberMgr.h"

#include "PlenovaLink.h"

#include "plenova/CLoginMgr.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace {

void Record(const char* op, const QString& args = QString()) { PlenovaRecord("CMemberMgr", op, args); }

QString Num(int value) { return QString::number(value); }

}  // namespace

short CMemberMgr::getMyTermId() {
    Record("getMyTermId");
    return m_myTermId;
}

char CMemberMgr::getMyActor() {
    Record("getMyActor");
    // A member without an entry reads as 0, the ordinary member without roles. The role questions
    // below rest on the same default.
    return m_actors.value(m_myTermId, 0);
}

bool CMemberMgr::isNormalActor() {
    Record("isNormalActor");
    return m_actors.value(m_myTermId, 0) == 0;
}

bool CMemberMgr::isHost() {
    Record("isHost");
    return (m_actors.value(m_myTermId, 0) & kHost) != 0;
}

bool CMemberMgr::isDemo() {
    Record("isDemo");
    return (m_actors.value(m_myTermId, 0) & kPresenter) != 0;
}

bool CMemberMgr::isAssistant() {
    Record("isAssistant");
    return (m_actors.value(m_myTermId, 0) & kAssistant) != 0;
}

const Plenova::Contact* CMemberMgr::getMyDetail() {
    Record("getMyDetail");
    // Points to the object's own field, so it is never null and shows later changes made by
    // setMyself.
    return &m_myDetail;
}

std::set<BYTE> CMemberMgr::getConferenceOptions() {
    Record("getConferenceOptions");
    return m_options;
}

bool CMemberMgr::getConferenceOption(BYTE option) {
    Record("getConferenceOption", Num(option));
    return m_options.count(option) > 0;
}

bool CMemberMgr::getMyRight(BYTE right) {
    Record("getMyRight", Num(right));
    // Unless scripted, the host has each right and other members have none; the number of the
    // right plays no part.
    return PlenovaAnswer("CMemberMgr::getMyRight", (m_actors.value(m_myTermId, 0) & kHost) != 0);
}

Plenova::StringStringMap CMemberMgr::getMeetInfo() {
    Record("getMeetInfo");
    return m_meetInfo;
}

int CMemberMgr::getCompanyID() {
    Record("getCompanyID");
    return PlenovaAnswer("CMemberMgr::getCompanyID", 0);
}

QString CMemberMgr::getMeetInfo(const QString& key) {
    Record("getMeetInfo", key);
    auto it = m_meetInfo.find(key.toStdString());
    // A missing key gives a null QString, which isEmpty also reports as empty.
    return it == m_meetInfo.end() ? QString() : QString::fromStdString(it->second);
}

void CMemberMgr::setConferenceOptions(const std::set<BYTE>& options) {
    QStringList texts;
    for (BYTE option : options)
        texts << Num(option);
    Record("setConferenceOptions", texts.join(' '));
    // The options are already in place when the signal arrives. setOptionSync writes the same set
    // but announces it with s_rightChanged.
    m_options = options;
    PlenovaPost([this] { emit s_confOptionsChanged(); });
}

std::string CMemberMgr::getMeetOption(const std::string& key) {
    Record("getMeetOption", QString::fromStdString(key));
    auto it = m_meetOptions.find(key);
    return it == m_meetOptions.end() ? std::string() : it->second;
}

void CMemberMgr::setHostActorSync(short termId, const std::string& hostPassword) {
    // The journal keeps whether a password came, never the password.
    Record("setHostActorSync", Num(termId) + (hostPassword.empty() ? ",<none>" : ",<password>"));
    if (!PlenovaAnswer("CMemberMgr::setHostActorSync", true))
        return;  // scripted: the engine never answers
    auto it = m_meetInfo.find("hostpwd");
    // The member must be listed. If the meeting info has no "hostpwd" entry, a password isn't
    // required; otherwise it must match exactly. The verdict is fixed now, though the role is
    // given later.
    const bool accepted =
        m_members.contains(termId) && (it == m_meetInfo.end() || it->second == hostPassword);
    PlenovaPost([this, termId, accepted] {
        if (accepted)
            GiveRole(termId, kHost, m_myTermId);
        else
            emit s_setHostFail(termId, false);
    });
}

void CMemberMgr::setDemoActorSync(short termId) {
    Record("setDemoActorSync", Num(termId));
    // && skips the scripted answer for an unknown member, so a script can refuse a listed member
    // but can't admit one that isn't listed.
    const bool known = m_members.contains(termId) && PlenovaAnswer("CMemberMgr::setDemoActorSync", true);
    PlenovaPost([this, termId, known] {
        if (known)
            GiveRole(termId, kPresenter, m_myTermId);
        else
            emit s_setDemoFail();
    });
}

void CMemberMgr::setAssistantSync(short termId, bool on) {
    Record("setAssistantSync", Num(termId) + "," + Num(on));
    const bool known = m_members.contains(termId);
    PlenovaPost([this, termId, on, known] {
        if (known)
            SetAssistant(termId, on, m_myTermId);
        else
            emit s_setAssistantFail(termId, on);
    });
}

void CMemberMgr::applyBecomeDemo() {
    Record("applyBecomeDemo");
    // There are three cases: without a host the application fails, another host gets it over the
    // link, and if the local member is the host nothing happens.
    const short host = HolderOf(kHost);
    if (host < 0)
        PlenovaPost([this] { emit s_applyDemoFailed(); });
    else if (host != m_myTermId)  // linked, the host's stand-in hears it
        PlenovaLink::Send("apply", {});
}

void CMemberMgr::playRemoteApplication(short applicant) {
    // An application concerns only the host, so other members ignore it, as they do one from an
    // applicant who isn't in the list.
    if ((m_actors.value(m_myTermId, 0) & kHost) != 0 && m_members.contains(applicant))
        emit s_applyDemo(applicant);
}

void CMemberMgr::playRemoteRejection(short operatorId, short applicant) {
    // Only the applicant is told of the refusal; for other members the call has no effect.
    if (applicant == m_myTermId)
        emit s_applyDemoReject(operatorId, applicant);
}

// The member is looked up when the task runs, so one who left in the meantime leads to
// s_allowDemoEx instead of a role or a rejection.
void CMemberMgr::allowDemoActor(short termId, bool allow) {
    Record("allowDemoActor", Num(termId) + "," + Num(allow));
    PlenovaPost([this, termId, allow] {
        if (!m_members.contains(termId))
            emit s_allowDemoEx(allow);
        else if (allow)
            GiveRole(termId, kPresenter, m_myTermId);
        else {
            PlenovaLink::Send("reject", {{"member", PlenovaLink::AccountOf(termId)}});
            emit s_applyDemoReject(m_myTermId, termId);
        }
    });
}

void CMemberMgr::applyBecomeAssistant() { Record("applyBecomeAssistant"); }

MembersMap CMemberMgr::getAllMember(char actor, bool flag) {
    Record("getAllMember", Num(actor) + "," + Num(flag));
    MembersMap out;
    for (auto it = m_members.begin(); it != m_members.end(); ++it) {
        // Role 0 selects members with no role bits. Otherwise a member must hold each bit asked
        // for, whatever other bits it has.
        if (Holds(m_actors.value(it.key(), 0), actor))
            out.insert(it.key(), it.value());
    }
    return out;
}

MembersMap CMemberMgr::getAllMembers(bool visibleOnly) {
    Record("getAllMembers", Num(visibleOnly));
    if (!visibleOnly)
        return m_members;
    MembersMap out;
    for (auto it = m_members.cbegin(); it != m_members.cend(); ++it) {
        if (it->member.visible)
            out.insert(it.key(), it.value());
    }
    return out;
}

bool CMemberMgr::hasMember(short termId) {
    Record("hasMember", Num(termId));
    return m_members.contains(termId);
}

short CMemberMgr::getMemberIDByActor(char actor) {
    Record("getMemberIDByActor", Num(actor));
    const short holder = HolderOf(actor);
    // HolderOf says -1 for nobody, while callers of this method get 0 instead.
    return holder < 0 ? 0 : holder;
}

char CMemberMgr::getMemberActorByID(short termId) {
    Record("getMemberActorByID", Num(termId));
    return m_actors.value(termId, 0);
}

// The three overloads search by id and kind, by memberId or by termId. Each returns a pointer into
// m_members, or null if nobody matches; don't keep it across a change to the list.
const MemberLocalData* CMemberMgr::getMemberInfo(const Plenova::ContactIdType& id) {
    Record("getMemberInfo", "id:" + Num(id.id) + "," + Num(id.kind));
    for (auto it = m_members.cbegin(); it != m_members.cend(); ++it) {
        if (it->member.int1 == id.id && it->member.memberType == id.kind)
            return &it.value();
    }
    return nullptr;
}

const MemberLocalData* CMemberMgr::getMemberInfo(const QString& key) {
    Record("getMemberInfo", "key:" + key);
    for (auto it = m_members.cbegin(); it != m_members.cend(); ++it) {
        if (QString::fromStdString(it->member.memberId) == key)
            return &it.value();
    }
    return nullptr;
}

const MemberLocalData* CMemberMgr::getMemberInfo(short termId) {
    Record("getMemberInfo", "term:" + Num(termId));
    auto it = m_members.constFind(termId);
    return it == m_members.cend() ? nullptr : &it.value();
}

QString CMemberMgr::getNicknameById(short termId) {
    Record("getNicknameById", Num(termId));
    auto it = m_members.constFind(termId);
    return it == m_members.cend() ? QString() : QString::fromStdString(it->member.name);
}

QString CMemberMgr::getNicknameByIDIncludeHistory(short termId) {
    Record("getNicknameByIDIncludeHistory", Num(termId));
    // Names stay here after a member leaves, so old chat lines can still show them;
    // getNicknameById knows only present members. An unknown termId gives a null string.
    return m_history.value(termId);
}

void CMemberMgr::getMemberNetState(short termId, int& state, bool& flag) {
    Record("getMemberNetState", Num(termId));
    // A member's network is good (5) and wired until the simulation says otherwise.
    const auto it = m_netStates.constFind(termId);
    const bool known = m_members.contains(termId);
    // An unknown member gives 0 and false, a listed one without an entry 5 and false, and a listed
    // one stored as (2, true) gives 2 and true.
    state = !known ? 0 : it == m_netStates.cend() ? 5 : it->first;
    flag = known && it != m_netStates.cend() && it->second;
}

void CMemberMgr::setMemberNetState(short termId, int level, bool wireless) {
    // The value is stored even for a member not yet listed and counts once that member arrives;
    // the signal is only for listed ones.
    m_netStates.insert(termId, qMakePair(level, wireless));
    if (m_members.contains(termId))
        emit s_notifyNetDetectResults(termId, level, wireless);
}

void CMemberMgr::playAppStatus(const Plenova::ShortSeq& added, const Plenova::ShortSeq& removed) {
    emit s_updateAppStatus(added, removed);
}

std::string CMemberMgr::getMemberExtProperty(short termId, const std::string& key, bool* found) {
    Record("getMemberExtProperty", Num(termId) + "," + QString::fromStdString(key));
    auto it = m_members.constFind(termId);
    const Plenova::StringStringMap* props = it == m_members.cend() ? nullptr : &it->member.props;
    // Without a member this iterator refers to no map and must not be compared or read; the test
    // of props in the next line prevents that.
    auto prop = props ? props->find(key) : Plenova::StringStringMap::const_iterator();
    const bool has = props && prop != props->end();
    if (found)
        *found = has;
    // found separates a missing property from one whose value is empty, as both return an empty
    // string.
    return has ? prop->second : std::string();
}

void CMemberMgr::setNickname(short termId, const std::string& nickname) {
    Record("setNickname", Num(termId) + "," + QString::fromStdString(nickname));
    PlenovaPost([this, termId, nickname] {
        // The lookup happens in the task, since the member may leave between the request and the
        // change. The history gets the new name too, so it survives the member's leaving.
        auto it = m_members.find(termId);
        if (it == m_members.end()) {
            emit s_setNicknameFail(termId);
            return;
        }
        it->member.name = nickname;
        m_history.insert(termId, QString::fromStdString(nickname));
        emit s_nicknameChanged(m_myTermId, termId, nickname);
    });
}

void CMemberMgr::setOptionSync(const std::set<BYTE>* options) {
    Record("setOptionSync", options ? Num(static_cast<int>(options->size())) : QStringLiteral("null"));
    // A null pointer is reported as a failure, and the options stay unchanged. An empty set is
    // valid and clears them.
    if (!options) {
        PlenovaPost([this] { emit s_setOptionFail(); });
        return;
    }
    // Copied here because the caller's set may be gone by the time the posted task runs.
    m_options = *options;
    PlenovaPost([this] { emit s_rightChanged(); });
}

void CMemberMgr::kickout(short termId) {
    Record("kickout", Num(termId));
    PlenovaPost([this, termId] {
        // The local member can't be removed this way; that request fails just as one for an
        // unknown member does.
        if (m_members.contains(termId) && termId != m_myTermId) {
            // linked, the removed member's stand-in hears it first
            PlenovaLink::Send("kick", {{"member", PlenovaLink::AccountOf(termId)}});
            removeMember(termId, "kick");
        } else {
            emit s_kickoutFail(termId);
        }
    });
}

void CMemberMgr::playRemoteKickout(short termId, short operatorId) {
    // When the local member is the one removed, the login manager announces it and the list stays
    // as it is. For others the normal removal with s_left takes place.
    if (termId == m_myTermId)
        emit getLoginMgrInstance()->s_beenKickout(operatorId, std::string("kick"));
    else
        removeMember(termId, "kick");
}

void CMemberMgr::lockRoom(bool lock) {
    Record("lockRoom", Num(lock));
    PlenovaPost([this, lock] {
        // The scripted answer is read when the task runs, so a script set after the call still
        // counts. A failure leaves m_locked as it was.
        if (PlenovaAnswer("CMemberMgr::lockRoom", PLENOVA_OK) != PLENOVA_OK) {
            emit s_lockRoomFail(lock);
            return;
        }
        m_locked = lock;
        emit s_roomStateChanged(lock);
    });
}

bool CMemberMgr::isRoomLocked() {
    Record("isRoomLocked");
    return m_locked;
}

Plenova::VSTATUS CMemberMgr::getVideoStatus(short termId) {
    Record("getVideoStatus", Num(termId));
    // Reads the status last given to setVideoStatus, with V_CLOSED as the default.
    // getMemberVideoStatus instead reads the number kept in the member, which follows a different
    // scale.
    return m_video.value(termId, Plenova::V_CLOSED);
}

Plenova::ASTATUS CMemberMgr::getAudioStatus(short termId) {
    Record("getAudioStatus", Num(termId));
    auto it = m_members.constFind(termId);
    const auto status = static_cast<Plenova::ASTATUS>(it == m_members.cend() ? 0 : it->member.audioStatus);
    return PlenovaAnswer("CMemberMgr::getAudioStatus", status);
}

const MemberLocalData* CMemberMgr::getAudioMember(short termId) {
    Record("getAudioMember", Num(termId));
    auto it = m_members.constFind(termId);
    if (it == m_members.cend())
        return nullptr;
    // Sound may run over a bound phone, which has termType 2. A member 5 with bindTermID 9 yields
    // member 9 if that one is listed as a phone, and otherwise member 5 itself.
    auto bound = m_members.constFind(it->member.bindTermID);
    if (it->member.bindTermID != 0 && bound != m_members.cend() && bound->member.termType == 2)
        return &bound.value();
    return &it.value();
}

int CMemberMgr::getMemberAudioStatus(short termId) {
    Record("getMemberAudioStatus", Num(termId));
    auto it = m_members.constFind(termId);
    return it == m_members.cend() ? 0 : it->member.audioStatus;
}

int CMemberMgr::getMemberVideoStatus(short termId) {
    Record("getMemberVideoStatus", Num(termId));
    auto it = m_members.constFind(termId);
    return it == m_members.cend() ? 0 : it->member.videoStatus;
}

const MemberLocalData* CMemberMgr::getBoundPhoneMember(const MemberLocalData* member) {
    Record("getBoundPhoneMember", member ? Num(member->member.termID) : QStringLiteral("null"));
    if (!member)
        return nullptr;
    if (member->member.termType == 2)
        return member;
    // bindTermID 0 means no binding. Unlike getAudioMember, this gives null rather than the member
    // itself when no phone is bound.
    auto bound = m_members.constFind(member->member.bindTermID);
    if (member->member.bindTermID != 0 && bound != m_members.cend() && bound->member.termType == 2)
        return &bound.value();
    return nullptr;
}

const MemberLocalData* CMemberMgr::getBoundPcMember(const MemberLocalData* member) {
    Record("getBoundPcMember", member ? Num(member->member.termID) : QStringLiteral("null"));
    if (!member)
        return nullptr;
    // The mirror of getBoundPhoneMember: termType 1 is wanted, and a member that already has it is
    // returned unchanged. The binding is read from the given member only, so each side needs its
    // own bindTermID.
    if (member->member.termType == 1)
        return member;
    auto bound = m_members.constFind(member->member.bindTermID);
    if (member->member.bindTermID != 0 && bound != m_members.cend() && bound->member.termType == 1)
        return &bound.value();
    return nullptr;
}

bool CMemberMgr::hasVirtualMember() {
    Record("hasVirtualMember");
    return PlenovaAnswer("CMemberMgr::hasVirtualMember", m_virtualOffered);
}

bool CMemberMgr::isShowVirtualMember() {
    Record("isShowVirtualMember");
    return m_virtualShown;
}

void CMemberMgr::showVirtualMember(bool show) {
    Record("showVirtualMember", Num(show));
    m_virtualShown = show;
}

bool CMemberMgr::getShowVirtualMember() { return isShowVirtualMember(); }

void CMemberMgr::setShowVirtualMember(bool show) { showVirtualMember(show); }

bool CMemberMgr::needShowMember(short termId, bool flag) {
    Record("needShowMember", Num(termId) + "," + Num(flag));
    // A virtual member is hidden while m_virtualShown is off; other members are always wanted
    // unless a script says otherwise. The flag is recorded but doesn't enter the result.
    return PlenovaAnswer("CMemberMgr::needShowMember", m_virtualShown || !m_virtual.contains(termId));
}

// Sets who counts as the local member but adds nobody to the list; roles and lookups need
// addMember with the same termId as well.
void CMemberMgr::setMyself(const Plenova::Contact& detail, short termId) {
    m_myDetail = detail;
    m_myTermId = termId;
}

void CMemberMgr::addMember(const MemberLocalData& member, char actor) {
    const short termId = member.member.termID;
    MemberLocalData stored = member;
    // A missing termType is derived from memberType: 2 becomes a phone (2), and other values
    // become 1. A termType that was given is kept.
    if (stored.member.termType == 0)
        stored.member.termType = stored.member.memberType == 2 ? 2 : 1;
    m_members.insert(termId, stored);
    m_history.insert(termId, QString::fromStdString(member.member.name));
    // The member must be inserted first, because StoreActor copies the role bits into a member
    // only if it finds one. The signal comes last, so its slots see the complete entry.
    StoreActor(termId, actor);
    emit s_entered(termId, false);
}

void CMemberMgr::removeMember(short termId, const std::string& reason) {
    auto it = m_members.find(termId);
    if (it == m_members.end())
        return;
    // Copied before the erase, since s_left still hands the departed member to its listeners.
    const Plenova::Member left = it->member;
    m_members.erase(it);
    // The role goes with the member, so HolderOf no longer finds someone who left. The name in
    // m_history is kept on purpose for getNicknameByIDIncludeHistory.
    m_actors.remove(termId);
    m_video.remove(termId);
    m_virtual.remove(termId);
    m_netStates.remove(termId);
    emit s_left(termId, left, reason);
}

void CMemberMgr::setMeetInfo(const Plenova::StringStringMap& info) { m_meetInfo = info; }

void CMemberMgr::setMeetOption(const std::string& key, const std::string& value) {
    m_meetOptions[key] = value;
}

void CMemberMgr::setVideoStatus(short operatorId, short termId, Plenova::VSTATUS status) {
    // The old status is read before it is replaced, because the signal carries both. A member
    // without an entry counts as closed before.
    const Plenova::VSTATUS old = m_video.value(termId, Plenova::V_CLOSED);
    m_video.insert(termId, status);
    auto it = m_members.find(termId);
    // The member keeps its own number: 3 for opened, 2 for closed and 0 for another status. The
    // signal is emitted even if the termId isn't listed or the status is the same.
    if (it != m_members.end())
        it->member.videoStatus = status == Plenova::V_OPENED ? 3 : status == Plenova::V_CLOSED ? 2 : 0;
    emit s_videoStatus(operatorId, termId, old, status);
}

void CMemberMgr::setMemberAudioStatus(short termId, int status) {
    // Changes the stored number without a signal, where setAudioStatus also announces it.
    auto it = m_members.find(termId);
    if (it != m_members.end())
        it->member.audioStatus = status;
}

void CMemberMgr::setAudioStatus(short operatorId, short termId, Plenova::ASTATUS status) {
    auto it = m_members.find(termId);
    // An unknown member or an unchanged status causes no signal, in contrast to setVideoStatus.
    if (it == m_members.end() || it->member.audioStatus == status)
        return;
    const auto old = static_cast<Plenova::ASTATUS>(it->member.audioStatus);
    it->member.audioStatus = status;
    emit s_audioStatus(operatorId, termId, old, status, false);
}

void CMemberMgr::setBindMember(short termId, short boundTermId) {
    auto it = m_members.find(termId);
    if (it != m_members.end())
        it->member.bindTermID = boundTermId;
}

void CMemberMgr::setMembersVisible(const QList<short>& termIds, bool visible) {
    // Collects the members so that one signal covers the whole call. Unknown ids are skipped, and
    // a listed member is included even if its visibility was already the same.
    MembersMap changed;
    for (short termId : termIds) {
        auto it = m_members.find(termId);
        if (it == m_members.end())
            continue;
        it->member.visible = visible;
        changed.insert(termId, it.value());
    }
    if (!changed.isEmpty())
        emit s_memberVisibleChanged(changed);
}

void CMemberMgr::setVirtualMemberOffered(bool offered) { m_virtualOffered = offered; }

void CMemberMgr::setVirtualMember(short termId, bool isVirtual) {
    if (isVirtual)
        m_virtual.insert(termId);
    else
        m_virtual.remove(termId);
}

// Empties the meeting's state without emitting s_left for the members. The local identity set by
// setMyself and the name history remain.
void CMemberMgr::clearMembers() {
    m_members.clear();
    m_actors.clear();
    m_video.clear();
    m_options.clear();
    m_meetInfo.clear();
    m_meetOptions.clear();
    m_locked = false;
    m_virtual.clear();
    m_virtualOffered = false;
    m_virtualShown = false;
    m_netStates.clear();
}

// Role 0 needs its own test, since masking with 0 would match everybody. With actor 3, roles 1 and
// 2 are held, role 4 is not, and role 3 is held because both of its bits are there.
bool CMemberMgr::Holds(char actor, char role) { return role == 0 ? actor == 0 : (actor & role) == role; }

// Reads the property without a record in the journal; an unknown member and a missing property
// both give an empty string.
std::string CMemberMgr::jidQuietly(short termId) const {
    auto it = m_members.constFind(termId);
    if (it == m_members.cend())
        return {};
    auto jid = it->member.props.find("_jid");
    return jid == it->member.props.end() ? std::string() : jid->second;
}

short CMemberMgr::termOfJidQuietly(const std::string& bareJid) const {
    for (auto it = m_members.cbegin(); it != m_members.cend(); ++it) {
        auto jid = it->member.props.find("_jid");
        // Only the part before the first slash is compared: "room/desk" matches "room". Without a
        // slash, find returns npos and substr keeps the whole text.
        if (jid != it->member.props.end() && jid->second.substr(0, jid->second.find('/')) == bareJid)
            return it.key();
    }
    return 0;
}

void CMemberMgr::playRemoteRole(short termId, char role, short operatorId) {
    // Accepts only the two single roles and a listed member; the assistant role is not handled
    // here.
    if (m_members.contains(termId) && (role == kHost || role == kPresenter))
        GiveRole(termId, role, operatorId);
}

void CMemberMgr::GiveRole(short termId, char role, short operatorId) {
    if (role == kHost || role == kPresenter)
        PlenovaLink::Send("role", {{"member", PlenovaLink::AccountOf(termId)}, {"role", int(role)}},
                          "role:" + QString::number(role));
    // Host and presenter are single roles: the former holder loses that role and keeps its others.
    const short former = HolderOf(role);
    const char formerOld = m_actors.value(former, 0);
    if (former >= 0 && former != termId)
        StoreActor(former, formerOld & ~role);
    const char old = m_actors.value(termId, 0);
    StoreActor(termId, old | role);
    // If member 3 passes the role to member 5, this reports 3 and 5, then the bits of 5 are
    // announced and last those of 3. Both entries are stored before the first signal, so slots
    // never see two holders. Without a former holder, 0 is sent in its place.
    emit s_memberActorChanged(operatorId, former > 0 ? former : 0, termId, old | role);
    // Every member whose role bits changed is announced, the local one and the others alike.
    if (termId == m_myTermId || old != (old | role))
        emit s_actorTypeChanged(termId, old, old | role);
    if (former >= 0 && former != termId)
        emit s_actorTypeChanged(former, formerOld, formerOld & ~role);
}

void CMemberMgr::SetAssistant(short termId, bool on, short operatorId) {
    const char old = m_actors.value(termId, 0);
    // Several members can be assistants at once, so nobody else loses the bit, and the member's
    // other roles stay.
    const char actor = on ? (old | kAssistant) : (old & ~kAssistant);
    StoreActor(termId, actor);
    // The position of the termId tells the direction: (0, termId) when the role is given and
    // (termId, 0) when it is taken away.
    if (on)
        emit s_memberActorChanged(operatorId, 0, termId, actor);
    else
        emit s_memberActorChanged(operatorId, termId, 0, actor);
    // The local member is told even if its bits didn't change, so a repeated request still gets
    // its answer.
    if (termId == m_myTermId || old != actor)
        emit s_actorTypeChanged(termId, old, actor);
}

// Returns the first match, or -1 if there is none. -1 rather than 0 keeps nobody apart from an
// entry whose termId is 0.
short CMemberMgr::HolderOf(char role) const {
    for (auto it = m_actors.cbegin(); it != m_actors.cend(); ++it) {
        if (Holds(it.value(), role))
            return it.key();
    }
    return -1;
}

void CMemberMgr::StoreActor(short termId, char actor) {
    // The bits are stored even without a listed member. If one is listed, its roleBits must get
    // the same value, as both places are read.
    m_actors.insert(termId, actor);
    auto it = m_members.find(termId);
    if (it != m_members.end())
        it->member.roleBits = actor;
}
