/*
 * Runs the contacts page: a phone list and a friend list, each under an option that folds it. A
 * list update goes through ListRows, which lets MergeContactRows edit the list control, then the
 * rows are sorted and the heights recomputed. Later news about one contact, such as a summary,
 * avatar or presence, finds its row by key or user data and changes it in place. InitControls must
 * run first, since it fills the list pointers and services the other methods use.
 */
#include "Contacts/ContactLayout.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "Services/OrgService.h"
#include "Services/PresenceService.h"

using namespace DuiLib;

namespace {

// Returns the first match in list order. A friend row can be found by its key or by the profile id
// in its user data. The class is checked before the cast because the list may hold other kinds of
// items.
template <class Row>
Row* FindRow(CListUI* list, const std::string& text, const char* cls) {
    if (!list)
        return nullptr;
    for (int i = 0; i < list->GetCount(); ++i) {
        CControlUI* c = list->GetItemAt(i);
        if (!c || std::string(c->GetClass()) != cls)
            continue;
        auto* row = static_cast<Row*>(c);
        if (row->Key() == text || row->GetUserData() == text)
            return row;
    }
    return nullptr;
}

// A list of rows as the merge sees it; its rows found by key through a map made once per merge.
template <class Record>
class ListRows : public IContactRows<Record> {
public:
    using Row = CContactItem<Record>;
    // The map keeps the first row when two share a key, because emplace does not overwrite.
    ListRows(CListUI& list, const ClientServices& services)
        : m_list(list), m_services(services), m_manager(list.GetManager()) {
        for (int i = 0; i < m_list.GetCount(); ++i)
            if (Row* row = AsRow(m_list.GetItemAt(i)))
                m_byKey.emplace(row->Key(), row);
    }
    int Count() override { return m_list.GetCount(); }
    bool IsAssistant(int index) override { return m_list.GetItemAt(index)->GetUserData() == kAssistantJid; }
    // The map stores row pointers, not indexes, because adding and removing rows shifts positions;
    // the current index is asked of the list each time. Returns -1 for an unknown key.
    int Find(const std::string& key) override {
        auto it = m_byKey.find(key);
        return it == m_byKey.end() ? -1 : m_list.GetItemIndex(it->second);
    }
    void Remove(int index) override {
        // The key is erased before RemoveAt, since the list may destroy the row and leave the map
        // with a dangling pointer.
        if (Row* row = AsRow(m_list.GetItemAt(index)))
            m_byKey.erase(row->Key());
        m_list.RemoveAt(index);
    }
    // The new row goes at the end, hence the returned index of count minus one. Its controls stay
    // unfilled until Update is called for that index.
    int Add(const Record& record) override {
        auto* row = new Row(record, m_manager);
        m_list.Add(row);
        m_byKey.emplace(row->Key(), row);
        return m_list.GetCount() - 1;
    }
    void Update(int index, const Record& record) override {
        // The cast is unchecked, so index must name a row of this record type, as one returned by
        // Find or Add does.
        static_cast<Row*>(m_list.GetItemAt(index))->Update(record, m_services);
    }

private:
    static Row* AsRow(CControlUI* c) {
        const char* cls =
            std::is_same_v<Record, stFriendInfo> ? CFriendItem::kFriendClass : CPhoneContactItem::kPhoneClass;
        return c && std::strcmp(c->GetClass(), cls) == 0 ? static_cast<Row*>(c) : nullptr;
    }
    CListUI& m_list;
    const ClientServices& m_services;
    CPaintManagerUI* m_manager;
    std::unordered_map<std::string, Row*> m_byKey;
};

// The rank is 1 for the assistant and otherwise the row's tag. An online friend also has tag 1, so
// only the sort key can tell it from the assistant. Rows of another class have no record to read
// and use a default one.
int CompareFriendItems(UINT_PTR first, UINT_PTR second, UINT_PTR) {
    auto rank = [](CControlUI* row, std::string* key) {
        const bool assistant = row->GetUserData() == kAssistantJid;
        const bool item = std::string(row->GetClass()) == CFriendItem::kFriendClass;
        *key =
            FriendSortKey(assistant || !item, item ? static_cast<CFriendItem*>(row)->Data() : stFriendInfo());
        return assistant ? 1 : static_cast<int>(row->GetTag());
    };
    std::string a, b;
    const int ra = rank(reinterpret_cast<CControlUI*>(first), &a);
    const int rb = rank(reinterpret_cast<CControlUI*>(second), &b);
    return CompareFriendRows(ra, a, rb, b);
}

// Rows that are not phone contacts have no record, so they sort under the fixed key "a".
int ComparePhoneContactItems(UINT_PTR first, UINT_PTR second, UINT_PTR) {
    auto key = [](UINT_PTR row) {
        auto* c = reinterpret_cast<CControlUI*>(row);
        return std::string(c->GetClass()) == CPhoneContactItem::kPhoneClass
                   ? PhoneSortKey(static_cast<CPhoneContactItem*>(c)->Data())
                   : std::string("a");
    };
    return ComparePhoneKeys(key(first), key(second));
}

}  // namespace

// Must run before a skin that uses the ContactLayout tag is built, or the builder cannot create
// the control.
void CContactLayout::RegisterWithSkin() {
    CDialogBuilder::RegisterControl("ContactLayout", []() -> CControlUI* { return new CContactLayout; });
}

CContactLayout::~CContactLayout() = default;

void* CContactLayout::GetInterface(const std::string& name) {
    if (name == "ContactLayout")
        return this;
    return CVerticalLayoutUI::GetInterface(name);
}

void CContactLayout::InitControls(const ClientServices& services) {
    m_services = services;
    CPaintManagerUI* manager = GetManager();
    if (!manager)
        return;
    auto find = [&](const char* name) { return manager->FindSubControlByName(this, name); };
    // A name absent from the skin leaves its pointer null, and the methods below test for that.
    m_phoneTab = static_cast<CTabLayoutUI*>(find("mobileContactTab"));
    m_phoneOption = static_cast<COptionUI*>(find("OptContactMobile"));
    m_phones = static_cast<CListUI*>(find("MobileList"));
    m_friendOption = static_cast<COptionUI*>(find("OptContactFriends"));
    m_friends = static_cast<CListUI*>(find("FriendsList"));
    for (CListUI* list : {m_phones, m_friends})
        if (list)
            list->SetFixedHeight(1);
    ToggleMobileList();
    if (m_phoneOption)
        m_phoneOption->Selected(false, false);
    UpdateHeights();
}

// Has to follow each change to a row count or to a shown flag, because the heights are computed
// from exactly those values.
void CContactLayout::UpdateHeights() {
    stContactSections sections;
    sections.phoneRows = m_phones ? m_phones->GetCount() : 0;
    sections.friendRows = m_friends ? m_friends->GetCount() : 0;
    // the sections' own states: the page itself may be hidden behind another tab
    sections.friendsOptionVisible = m_friendOption != nullptr;
    sections.friendListVisible = m_friends && m_friendsShown;
    sections.phoneTabVisible = m_phoneTab && m_phonesShown;
    const stContactHeights h = ContactLayoutHeights(sections);
    if (m_phoneTab) {
        m_phoneTab->SelectItem(h.phoneTabPage);
        m_phoneTab->SetFixedHeight(h.phoneTab);
    }
    // In DuiLib a fixed height of 0 lets the parent stretch the control, so a computed 0 becomes 1
    // here.
    if (m_phones)
        m_phones->SetFixedHeight(std::max(h.phoneList, 1));
    if (m_friends)
        m_friends->SetFixedHeight(h.friendList);
    SetFixedHeight(h.layout);
}

void CContactLayout::UpdateFriends(const std::vector<std::shared_ptr<stFriendInfo>>& list, bool full) {
    if (!m_friends)
        return;
    // Built anew for each merge, so its key map matches the rows now in the list.
    ListRows<stFriendInfo> rows(*m_friends, m_services);
    MergeContactRows(rows, list, full);
    // Sorting comes after the merge, which appends new rows at the end. The header count is not
    // touched here; UpdateFriendsHeader has to be called for that.
    SortFriends();
    UpdateHeights();
}

void CContactLayout::UpdatePhoneContacts(const std::vector<std::shared_ptr<stPhoneContactStruct>>& list,
                                         bool full) {
    if (!m_phones)
        return;
    ListRows<stPhoneContactStruct> rows(*m_phones, m_services);
    MergeContactRows(rows, list, full);
    m_phones->SortItems(ComparePhoneContactItems, 0);
    UpdateHeights();
}

void CContactLayout::SortFriends() {
    if (m_friends)
        m_friends->SortItems(CompareFriendItems, 0);
}

void CContactLayout::UpdateFriendsHeader() {
    if (m_friendOption)
        m_friendOption->SetText(FriendsHeaderText(m_friends ? m_friends->GetCount() : 0));
}

void CContactLayout::UpdateMobileHeader() {
    if (m_phoneOption)
        m_phoneOption->SetText(PhoneHeaderText(m_phones ? m_phones->GetCount() : 0));
}

// A selected option means folded: the tab is visible while the option is not selected. The state
// is kept in m_phonesShown for UpdateHeights.
void CContactLayout::ToggleMobileList() {
    if (m_phoneTab && m_phoneOption) {
        m_phonesShown = !m_phoneOption->IsSelected();
        m_phoneTab->SetVisible(m_phonesShown);
    }
    UpdateHeights();
}

// With no friends the call does nothing, so m_friendsShown keeps its value while the list is
// empty.
void CContactLayout::ToggleFriendsList() {
    if (!m_friends || m_friends->GetCount() == 0 || !m_friendOption)
        return;
    m_friendsShown = !m_friendOption->IsSelected();
    m_friends->SetVisible(m_friendsShown);
    UpdateHeights();
}

CFriendItem* CContactLayout::FindFriendRow(const std::string& text) const {
    return FindRow<CFriendItem>(m_friends, text, CFriendItem::kFriendClass);
}

CPhoneContactItem* CContactLayout::FindPhoneContactRow(const std::string& text) const {
    return FindRow<CPhoneContactItem>(m_phones, text, CPhoneContactItem::kPhoneClass);
}

void CContactLayout::OnMemberSummary(const stMemberSummary& summary) {
    if (CFriendItem* row = FindFriendRow(summary.jid)) {
        stFriendInfo record = row->Data();
        // Assigns just the stMemberSummary part of the copied record, so the fields that
        // stFriendInfo adds keep their values.
        static_cast<stMemberSummary&>(record) = summary;
        record.flag = kContactChanged;
        row->Update(record, m_services);
    }
    // Phone rows are looked up by profile id: a summary with profileid 42 finds the row whose user
    // data or key is "42".
    SetPhoneContactMatchOf(std::make_shared<stMemberSummary>(summary), std::to_string(summary.profileid));
}

void CContactLayout::SetPhoneContactMatchOf(const std::shared_ptr<stMemberSummary>& member,
                                            const std::string& text) {
    if (!member)
        return;
    CPhoneContactItem* row = FindPhoneContactRow(text);
    if (!row)
        return;
    const std::string id = std::to_string(member->profileid);
    // Written to both places: user data lets FindPhoneContactRow find the row by profile id from
    // now on, and SetMatch keeps the id in the record through later updates.
    row->SetUserData(id);
    row->SetMatch(id);
    row->ShowMatchedMember(*member, m_services, GetManager());
}

// Both lists are tried, so one image can reach a friend row and a phone row.
void CContactLayout::SetAvatarImage(const std::string& image, const std::string& key) {
    if (CFriendItem* row = FindFriendRow(key); row && row->Avatar())
        row->Avatar()->SetNormalImage(image);
    if (CPhoneContactItem* row = FindPhoneContactRow(key); row && row->Avatar())
        row->Avatar()->SetNormalImage(image);
}

void CContactLayout::UpdateFriendPresence(const PresenceMap& presence, const std::string& jid) {
    CFriendItem* row = FindFriendRow(jid);
    if (row) {
        const bool online = IsAnyResourceAvailable(presence);
        if (CButtonUI* avatar = row->Avatar()) {
            bool changed = false;
            const std::string image = AvatarForPresence(avatar->GetNormalImage(), online, &changed);
            // The image is set only when the online state calls for a different one, which avoids
            // a needless reload.
            if (changed)
                avatar->SetNormalImage(image);
        }
        if (auto* tab = static_cast<CTabLayoutUI*>(row->Find("contactItem_presenceTab")))
            tab->SelectItem(GetPresenceStatusOfResources(presence));
        // Set before the sort below, whose comparison reads the tag as the rank.
        row->SetTag(online ? 1 : 0);
        if (online != row->Online()) {
            row->SetOnline(online);
            // m_friends cannot be null here, as the row came from it. The move to the top or
            // bottom is provisional; SortFriends settles the final place.
            m_friends->SetItemIndex(row, online ? 0 : m_friends->GetCount() - 1);
        }
    }
    SortFriends();
}

void CContactLayout::ResetOtherListSelection(CListUI* list) {
    // Keeps a selection in one list at a time. Any argument other than m_phones clears the phone
    // list.
    CListUI* other = list == m_phones ? m_friends : m_phones;
    if (other)
        other->resetList();
}
