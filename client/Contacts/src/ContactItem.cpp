/*
 * Builds one row of a contact list from a skin and refreshes it from a friend or phone record. The
 * constructor copies the record and looks up the name and avatar controls but writes no data into
 * them, so a new row needs an Update before it shows its record. Update also leaves lookup state
 * on the row: the user data holds a profile id, and on friend rows the tag is 1 for online and 0
 * for offline.
 */
#include "Contacts/ContactLayout.h"

#include <algorithm>

#include "Services/OrgService.h"
#include "Services/PresenceService.h"

using namespace DuiLib;

namespace {

constexpr char kRowSkin[] = "skin\\ContactItem.xml";

template <class Control>
void SetTextIfDiffers(Control* control, const std::string& text) {
    if (control && control->GetText() != text)
        control->SetText(text);
}

// A missing service or an id it does not know counts as offline.
bool IsOnline(IPresenceService* presences, const std::string& id, PresenceMap* out = nullptr) {
    PresenceMap presence;
    const bool known = presences && presences->GetPresence(id, presence);
    if (out)
        *out = presence;
    return known && IsAnyResourceAvailable(presence);
}

}  // namespace

template <class Record>
CContactItem<Record>::CContactItem(const Record& record, CPaintManagerUI* manager)
    : m_record(record), m_key(ContactKey(record)), m_manager(manager) {
    // one builder for the process: the rows are copies of the skin read once
    static CDialogBuilder builder;
    // Turns true once a tree has been built, so a failed first read makes the next row try the
    // file again.
    static bool read = false;
    CControlUI* built = read ? builder.Create(nullptr, manager, nullptr)
                             : builder.Create(kRowSkin, nullptr, nullptr, manager, nullptr);
    read = read || built;
    m_content = built ? static_cast<CContainerUI*>(built->GetInterface("Container")) : nullptr;
    if (!m_content) {
        // The built tree has no owner until Add, so it must be freed here. The row then stays
        // empty, and Find returns null for each name.
        delete built;
        return;
    }
    SetFixedHeight(m_content->GetFixedHeight() > 0 ? m_content->GetFixedHeight() : kContactRowHeight);
    Add(m_content);
    // Children of a friend row take no mouse hits, so the content control gets them; that is why
    // Update puts the tooltip there.
    if constexpr (std::is_same_v<Record, stFriendInfo>)
        m_content->SetMouseChildEnabled(false);
    m_name = Find("contactItem_name");
    m_avatar = static_cast<CButtonUI*>(Find("contactItem_avator"));
}

template <class Record>
CContactItem<Record>::~CContactItem() = default;

template <class Record>
const char* CContactItem<Record>::GetClass() const {
    // ContactLayout compares this name before it casts a list item to a row type.
    return std::is_same_v<Record, stFriendInfo> ? kFriendClass : kPhoneClass;
}

template <class Record>
CControlUI* CContactItem<Record>::Find(const char* name) const {
    return m_content && m_manager ? m_manager->FindSubControlByName(m_content, name) : nullptr;
}

template <>
void CContactItem<stFriendInfo>::Update(const stFriendInfo& record, const ClientServices& services) {
    const std::string avatarShown = m_avatar ? m_avatar->GetUserData() : std::string();
    m_record = record;
    if (m_content && m_content->GetToolTip() != record.name)
        m_content->SetToolTip(record.name);
    SetTextIfDiffers(m_name, record.name);
    // The avatar's user data remembers the avatar value last applied, so an unchanged one is not
    // loaded again unless the button has no image yet.
    if (m_avatar && (avatarShown != record.avatar || m_avatar->GetNormalImage().empty())) {
        const std::string user = record.jid.substr(0, record.jid.find('@'));
        // A jid of 1001@host gives profileid 1001, while bob@host keeps the record's own. The
        // empty test matters because all_of is true for an empty string and stoll would throw on
        // it.
        if (!user.empty() && std::all_of(user.begin(), user.end(), ::isdigit))
            m_record.profileid = std::stoll(user);
        if (services.org)
            m_avatar->SetNormalImage(services.org->MemberAvatarAttr(m_record, true));
        m_avatar->SetUserData(record.avatar);
    }
    // Taken from m_record, not record, since the id may just have been replaced from the jid.
    const std::string id = std::to_string(m_record.profileid);
    SetUserData(id);
    m_online = IsOnline(services.presence, id);
    SetTag(m_online ? 1 : 0);
}

template <>
void CContactItem<stPhoneContactStruct>::Update(const stPhoneContactStruct& record,
                                                const ClientServices& services) {
    // Saved across the copy so that a refreshed record does not wipe a match stored by SetMatch.
    const std::string match = m_record.primaryProfileID;
    m_record = record;
    m_record.primaryProfileID = match;
    if (GetToolTip() != record.name)
        SetToolTip(record.name);
    SetTextIfDiffers(m_name, record.name);
    SetUserData(record.primaryProfileID);
    auto member = services.org && !record.primaryProfileID.empty()
                      ? services.org->FindMember(record.primaryProfileID)
                      : nullptr;
    if (member)
        ShowMatchedMember(*member, services, m_manager);
}

template <>
void CContactItem<stPhoneContactStruct>::SetMatch(const std::string& profileId) {
    m_record.primaryProfileID = profileId;
}

template <class Record>
void CContactItem<Record>::ShowMatchedMember(const stMemberSummary& member, const ClientServices& services,
                                             CPaintManagerUI* manager) {
    CControlUI* area = Find("contactItem_nameBackArea");
    CControlUI* back = Find("contactItem_backName");
    if (area && back && !member.name.empty() && back->GetText() != member.name) {
        back->SetText(member.name);
        // measured in the label's own font: the painter's default one is narrower
        if (manager)
            back->SetFixedWidth(
                manager->GetTextSize(member.name, static_cast<CLabelUI*>(back)->GetFont(), DT_SINGLELINE).cx);
    }
    if (CButtonUI* avatar = Avatar(); avatar && services.org) {
        avatar->SetNormalImage(services.org->MemberAvatarAttr(member, true));
        avatar->SetUserData(member.avatar);
    }
}

// The template members are defined in this .cpp, so both row types are instantiated here for other
// units to link. The specializations above must stay ahead of these lines.
template class CContactItem<stFriendInfo>;
template class CContactItem<stPhoneContactStruct>;
