/*
 * Simulates inviting people to a meeting by call, by text message or as a stored phone contact.
 * Each kind has its own map, keyed by the contact's text1, and MapOf picks the map for a type.
 * callInvite and smsInvite share Invite, which hands out ids and posts the signals, after which
 * the entries can be cancelled, changed, removed or moved to another state. Queries read the maps
 * directly, so they see a new call only after the posted task has run.
 */
#include "plenova/CInvite.h"

#include "plenova/PlenovaControl.h"

namespace {

void Record(const char* op, const QString& args = QString()) { PlenovaRecord("CInvite", op, args); }

QString Text(const Plenova::Contact& c) {
    return QStringLiteral("%1/%2/%3/%4")
        .arg(c.id)
        .arg(int(c.kind))
        .arg(QString::fromStdString(c.text1), QString::fromStdString(c.text2));
}

QString Text(const Plenova::ContactSeq& seq) {
    QStringList parts;
    for (const Plenova::Contact& c : seq)
        parts << Text(c);
    return "[" + parts.join(';') + "]";
}

// States -1 to 2 count as still inviting; the 5 set by cancelCall does not.
bool InProgress(int state) { return state >= -1 && state <= 2; }

}  // namespace

CInvite::InviteeMap& CInvite::MapOf(Plenova::INVITE_TYPE type) {
    // Types other than INVITE_CALL and INVITE_SMS share the m_pstn map.
    return type == Plenova::INVITE_CALL ? m_calls : type == Plenova::INVITE_SMS ? m_sms : m_pstn;
}

void CInvite::getAllInvitee() {
    Record("getAllInvitee");
    // The signal carries only the flag; the entries themselves are read through the getters.
    PlenovaPost([this] { emit s_getInviteMembers(true); });
}

void CInvite::getSelfInviteInfo() {
    Record("getSelfInviteInfo");
    const int value = PlenovaAnswer("CInvite::getSelfInviteInfo", 0);
    PlenovaPost([this, value] {
        emit s_getSelfInviteInfo(value);
        emit s_getSelfInviteInfoEx();
    });
}

void CInvite::addPSTNInvite(const Plenova::ContactSeq& contacts, bool flag) {
    Record("addPSTNInvite", Text(contacts) + "," + QString::number(flag));
    // Only fills the m_pstn map, with no signal. A contact with the same text1 replaces the
    // earlier one.
    for (const Plenova::Contact& c : contacts)
        m_pstn[QString::fromStdString(c.text1)] = {c, 0, 0};
}

void CInvite::Invite(Plenova::INVITE_TYPE type, const Plenova::ContactSeq& given, const char* op) {
    const auto code = PlenovaAnswer(op, PLENOVA_OK);
    // A contact without an id gets one of its own, so that each call can be cancelled by its id.
    Plenova::ContactSeq contacts = given;
    // Ids are given before posting, so the response and the stored entries agree. With m_lastId 7,
    // contacts with ids 0, 12 and 0 become 8, 12 and 9. After a failure the contacts go back as
    // they were given.
    if (code == PLENOVA_OK)
        for (Plenova::Contact& c : contacts)
            if (c.id == 0)
                c.id = ++m_lastId;
    PlenovaPost([this, type, contacts, code] {
        if (code != PLENOVA_OK) {
            emit s_invitedFail(type, contacts, code);
            return;
        }
        // The ids are announced before the first state change, so a listener knows each contact's
        // id by the time its state arrives.
        emit s_rspInviteID(type, contacts);
        for (const Plenova::Contact& c : contacts) {
            // Inviting the same text1 again overwrites the old entry, its id and state included.
            Plenova::InvitedMember& invitee = MapOf(type)[QString::fromStdString(c.text1)];
            invitee = {c, 0, 1};
            emit s_inviteStateChanged(type, invitee);
        }
    });
}

void CInvite::callInvite(const Plenova::ContactSeq& contacts, bool flag) {
    Record("callInvite", Text(contacts) + "," + QString::number(flag));
    Invite(Plenova::INVITE_CALL, contacts, "CInvite::callInvite");
}

void CInvite::smsInvite(const Plenova::ContactSeq& contacts) {
    Record("smsInvite", Text(contacts));
    Invite(Plenova::INVITE_SMS, contacts, "CInvite::smsInvite");
}

void CInvite::removeInvitee(Plenova::INVITE_TYPE type, const Plenova::Contact& contact) {
    Record("removeInvitee", QString::number(type) + "," + Text(contact));
    PlenovaPost([this, type, contact] {
        // Only text1 decides which entry goes; the id and the kind of the contact are not
        // compared. erase returns 0 when there was nothing to remove, which leads to the failure
        // signal.
        if (MapOf(type).erase(QString::fromStdString(contact.text1)))
            emit s_removeInvitee(type, contact);
        else
            emit s_removeInviteeFail(type, contact);
    });
}

// Searches the calls only, by id and kind together, as the map's key isn't known here. A cancelled
// call stays in the map with state 5, so findCallMember still finds it.
void CInvite::cancelCall(Plenova::ContactIdType id) {
    Record("cancelCall", QString::number(id.id) + "/" + QString::number(id.kind));
    PlenovaPost([this, id] {
        for (auto& [key, invitee] : m_calls) {
            if (invitee.contact.id == id.id && invitee.contact.kind == id.kind) {
                invitee.state = 5;
                emit s_hungupSuccess(invitee.contact);
                return;
            }
        }
        // No stored contact matches, so the failure carries one with just the id and the kind that
        // were asked for.
        Plenova::Contact unknown;
        unknown.id = id.id;
        unknown.kind = id.kind;
        emit s_hungupFailed(unknown);
    });
}

void CInvite::callCustomerService() { Record("callCustomerService"); }

void CInvite::modifyPSTNInviteeSync(Plenova::INVITE_TYPE type, const Plenova::Contact& contact) {
    Record("modifyPSTNInviteeSync", QString::number(type) + "," + Text(contact));
    PlenovaPost([this, type, contact] {
        InviteeMap& map = MapOf(type);
        for (auto& [key, invitee] : map) {
            if (invitee.contact.id == contact.id && invitee.contact.kind == contact.kind) {
                // The old contact, the entry and the key are copied first, because the erase below
                // destroys the node that they refer to.
                const Plenova::Contact old = invitee.contact;
                Plenova::InvitedMember changed = invitee;
                changed.contact = contact;
                const QString oldKey = key;
                map.erase(oldKey);
                // The entry moves to the key of its new text1 but keeps its state and value; an
                // entry already under that key is replaced. The loop must end right after, as its
                // iterator is no longer valid.
                map[QString::fromStdString(contact.text1)] = changed;
                emit s_modifyPSTNInvitee(type, old, contact);
                return;
            }
        }
        emit s_modifyPSTNInviteeFail(type, contact);
    });
}

bool CInvite::authorizationCheck() {
    Record("authorizationCheck");
    return PlenovaAnswer("CInvite::authorizationCheck", true);
}

bool CInvite::hasRightCallOut() {
    Record("hasRightCallOut");
    return PlenovaAnswer("CInvite::hasRightCallOut", true);
}

CInvite::InviteeMap CInvite::getCallInvitee() {
    Record("getCallInvitee");
    return m_calls;
}

// Returns a pointer into m_calls, which must not be used after that entry is erased or the map is
// cleared; null means that no call matched.
const Plenova::InvitedMember* CInvite::findCallMember(const QString& key) {
    Record("findCallMember", key);
    auto it = m_calls.find(key);
    if (it != m_calls.end())
        return &it->second;
    // The meeting core looks a call up by the number it dialled (the contact's fourth text).
    for (const auto& [member, invitee] : m_calls) {
        // An empty key is excluded, or it would match the first call whose text4 is empty.
        if (!key.isEmpty() && QString::fromStdString(invitee.contact.text4) == key)
            return &invitee;
    }
    return nullptr;
}

bool CInvite::isCallInviting(const QString& key) {
    Record("isCallInviting", key);
    auto it = m_calls.find(key);
    return it != m_calls.end() && InProgress(it->second.state);
}

CInvite::InviteeMap CInvite::getSmsInvitee() {
    Record("getSmsInvitee");
    return m_sms;
}

bool CInvite::isSmsInviting(const QString& key) {
    Record("isSmsInviting", key);
    auto it = m_sms.find(key);
    return it != m_sms.end() && InProgress(it->second.state);
}

void CInvite::addPSTNIviteToLocalCache(Plenova::INVITE_TYPE type, Plenova::InvitedMember member) {
    Record("addPSTNIviteToLocalCache", QString::number(type) + "," + Text(member.contact) + "," +
                                           QString::number(member.value) + "," +
                                           QString::number(member.state));
    MapOf(type)[QString::fromStdString(member.contact.text1)] = member;
}

void CInvite::setInviteState(Plenova::INVITE_TYPE type, const QString& key, int state) {
    // Uses find rather than the index operator, so an unknown key changes nothing and doesn't
    // create an empty entry.
    auto it = MapOf(type).find(key);
    if (it == MapOf(type).end())
        return;
    it->second.state = state;
    emit s_inviteStateChanged(type, it->second);
}

// m_lastId is left as it is, so ids given after this don't repeat earlier ones.
void CInvite::clearInvitees() {
    m_calls.clear();
    m_sms.clear();
    m_pstn.clear();
}
