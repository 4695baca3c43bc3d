// The contacts page's two sections in one control of the skin ("ContactLayout"): the phone
// contacts ("MobileList", an empty page while there are none) and the friends ("FriendsList", which
// may hold the assistant's row). Rows are CContactItem, built from "ContactItem.xml". The layout
// merges change lists, keeps the rows in order, shows presences and matches, and sizes itself.
// UI thread.
#pragma once

#include <memory>
#include <string>

#include "ContactsLogic/ContactLists.h"
#include "Records/ContactRecords.h"
#include "Records/MemberRecords.h"
#include "Services/ClientServices.h"
#include "Services/PresenceStatus.h"
#include "dui/UIlib.h"

// One row of either list: its content, its name label and avatar button, and its record.
template <class Record>
class CContactItem : public DuiLib::CListContainerElementUI {
public:
    CContactItem(const Record& record, DuiLib::CPaintManagerUI* manager);
    ~CContactItem() override;
    const char* GetClass() const override;

    const Record& Data() const { return m_record; }
    const std::string& Key() const { return m_key; }
    bool Online() const { return m_online; }
    void SetOnline(bool online) { m_online = online; }
    DuiLib::CButtonUI* Avatar() const { return m_avatar; }
    DuiLib::CControlUI* Find(const char* name) const;
    // The phone row's match (profile id, "" or "Null").
    void SetMatch(const std::string& profileId);
    void Update(const Record& record, const ClientServices& services);
    // The member a phone row is matched with: its name beside the contact's (measured in manager's
    // fonts; null: not measured) and its picture.
    void ShowMatchedMember(const stMemberSummary& member, const ClientServices& services,
                           DuiLib::CPaintManagerUI* manager);

    static constexpr char kFriendClass[] = "FriendItemUI";
    static constexpr char kPhoneClass[] = "MobileContactItemUI";

private:
    DuiLib::CContainerUI* m_content = nullptr;
    DuiLib::CControlUI* m_name = nullptr;
    DuiLib::CButtonUI* m_avatar = nullptr;
    bool m_online = false;
    Record m_record;
    std::string m_key;
    DuiLib::CPaintManagerUI* m_manager;
};

using CFriendItem = CContactItem<stFriendInfo>;
using CPhoneContactItem = CContactItem<stPhoneContactStruct>;

class CContactLayout : public DuiLib::CVerticalLayoutUI {
public:
    static constexpr char kClass[] = "ContactLayouUI";
    // Makes the skin's "ContactLayout" elements this control (before the skin is built).
    static void RegisterWithSkin();

    ~CContactLayout() override;
    const char* GetClass() const override { return kClass; }
    void* GetInterface(const std::string& name) override;

    // Finds the sections' controls and sizes them; services for the rows.
    void InitControls(const ClientServices& services);
    void UpdateHeights();
    void UpdateFriends(const std::vector<std::shared_ptr<stFriendInfo>>& list, bool full);
    void UpdatePhoneContacts(const std::vector<std::shared_ptr<stPhoneContactStruct>>& list, bool full);
    void UpdateFriendsHeader();
    void UpdateMobileHeader();
    void ToggleMobileList();
    void ToggleFriendsList();
    // A member's summary: its friend row and the phone row matched to it.
    void OnMemberSummary(const stMemberSummary& summary);
    // Shows the member on the phone row found by the luid or matched id.
    void SetPhoneContactMatchOf(const std::shared_ptr<stMemberSummary>& member, const std::string& text);
    void SetAvatarImage(const std::string& image, const std::string& key);
    void UpdateFriendPresence(const PresenceMap& presence, const std::string& jid);
    void SortFriends();
    void ResetOtherListSelection(DuiLib::CListUI* list);

    DuiLib::CListUI* GetFriendsList() const { return m_friends; }
    DuiLib::CListUI* GetMobileList() const { return m_phones; }
    CFriendItem* FindFriendRow(const std::string& text) const;
    CPhoneContactItem* FindPhoneContactRow(const std::string& text) const;

private:
    DuiLib::CTabLayoutUI* m_phoneTab = nullptr;
    DuiLib::COptionUI* m_phoneOption = nullptr;
    DuiLib::CListUI* m_phones = nullptr;
    DuiLib::COptionUI* m_friendOption = nullptr;
    DuiLib::CListUI* m_friends = nullptr;
    bool m_phonesShown = true;
    bool m_friendsShown = true;
    ClientServices m_services;
};
