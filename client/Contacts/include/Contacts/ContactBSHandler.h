// The contacts page of the main window: the friends and the phone contacts ("ContactLayout" in
// "contactsPage", shown by the "contacts" option), the friend menu, the phone-contact card on the
// right ("phoneContactPage"), friend requests and invitations. It fills the main window's contacts
// slot (friends 0xA089, phone contacts 0xA088, the menu's 0xA090, the friend set 0xA111, failed
// requests 0xA113, number answers 0xA12A) and reads member summaries (0x9002), avatars (0xA013)
// and presence changes (0x90A1). Its decisions are in ContactsLogic/. UI thread.
#pragma once

#include <memory>
#include <string>

#include "CallsLogic/CallUp.h"
#include "Contacts/ContactLayout.h"
#include "ContactsLogic/ContactsPageLogic.h"
#include "Services/ClientServices.h"
#include "WindowParts/PageHost.h"

struct stProfileMobileAnswer;

class CContactBSHandler : public IWndEventMsgHandler {
public:
    CContactBSHandler(CPageHost& host, const ClientServices& services);
    ~CContactBSHandler() override;

    // The program's maker of the page: none without the contact and organisation services.
    static MainWndPageMaker Maker(const ClientServices& services);

    void InitPage() override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    bool Notify(DuiLib::TNotifyUI& msg) override;
    bool OnClick(DuiLib::TNotifyUI& msg) override;

    // The selected row of the phone contacts, else of the friends; -1 when none.
    int GetCurSel() const;
    void ResetSelection(int row);
    // Shows the card of the phone contact with that luid (nothing when no row has it).
    void RefreshPhoneContacts(const std::string& luid);
    void ShowPhoneContactDetails(CPhoneContactItem& row);

    CContactLayout* Layout() const { return m_layout; }
    CContactsPageLogic& Logic() { return *m_logic; }
    // The boxes a call shows (tests; the client's skinned boxes by default).
    void SetCallBoxes(stCallBoxes boxes) { m_callBoxes = std::move(boxes); }

private:
    class View;

    void OnProfileMobileAnswer(std::unique_ptr<stProfileMobileAnswer> answer);
    void OnFriendMenu(LPARAM command);
    void OnFriendSetChanged();
    void ShowFriendMenu();
    void FillPhoneContactDetails(const stPhoneContactStruct& contact);
    DuiLib::CContainerUI* AddInfoBlock(const struct stInfoBlock& block,
                                       std::vector<std::string>* unregistered);
    bool DetailsShown() const;
    void ShowBlankPage();
    // Rings the member (the user part of his JID) through the calls' one road.
    void CallUp(const std::string& userName);
    void OpenChat(const std::string& target, LPARAM mode);
    DuiLib::CControlUI* Find(const char* name) const;

    CPageHost& m_host;
    ClientServices m_services;
    std::unique_ptr<View> m_view;
    std::unique_ptr<CContactsPageLogic> m_logic;
    CContactLayout* m_layout = nullptr;
    DuiLib::CControlUI* m_inviteButton = nullptr;
    DuiLib::CControlUI* m_addFriendButton = nullptr;
    DuiLib::CControlUI* m_chatButton = nullptr;
    DuiLib::CContainerUI* m_details = nullptr;
    DuiLib::COptionUI* m_detailsPhoto = nullptr;
    DuiLib::CControlUI* m_detailsName = nullptr;
    DuiLib::CControlUI* m_detailsCompany = nullptr;
    stCallBoxes m_callBoxes;
};
