#include "ContactsLogic/ContactsPageLogic.h"

#include "ContactsLogic/ContactLists.h"
#include "Services/AccountService.h"
#include "Services/ContactService.h"
#include "Services/OrgService.h"
#include "LogFile/LogLine.h"

CContactsPageLogic::CContactsPageLogic(IContactsPageView& view, IContactService& contacts, IOrgService& org,
                                       IAccountService* account, HWND window)
    : m_view(view),
      m_contacts(contacts),
      m_org(org),
      m_account(account),
      m_matcher(contacts, org, view, window) {}

void CContactsPageLogic::OnFriends(const FriendList* list, bool full) {
    if (list) {
        for (const auto& record : *list) {
            if (!record)
                continue;
            const std::string id = std::to_string(record->profileid);
            if (record->flag == kContactRemoved)
                m_contacts.RemoveContactId(id);
            else
                m_contacts.AddContactId(id);
        }
        m_view.MergeFriends(*list, full);
        m_view.PostFriendSetChanged();
    }
    m_view.RefreshFriendsHeader();
}

void CContactsPageLogic::OnPhoneContacts(const PhoneContactList* list, bool full) {
    if (!list)
        return;
    m_view.MergePhoneContacts(*list, full);
    m_view.RefreshPhoneHeader();
    m_matcher.MatchContacts(*list);
}

void CContactsPageLogic::OnContactRequestFailed(const std::string* code) {
    if (!code)
        return;
    if (*code == kFriendLimitCode) {
        m_view.ShowBox(kFriendLimitText, kBoxCaption);
        return;
    }
    VT_LOG_WARN("a contact request failed: " << *code);
}

bool CContactsPageLogic::AddFriend(const std::string& user, bool checkOnline) {
    if (checkOnline && m_account && !m_account->IsOnline()) {
        m_view.ShowBox(kOfflineText, kBoxCaption);
        return false;
    }
    m_contacts.SendInvite(user, "", true);
    m_contacts.AddFriendRequest(user);
    return true;
}

void CContactsPageLogic::Invite(const std::string& number, bool record) {
    m_contacts.SendInvite(number, "", false);
    if (record)
        m_contacts.AddInvited(number);
}

std::string CContactsPageLogic::FriendTarget(const std::string& rowUserData, const std::string& jid) {
    return rowUserData == kAssistantJid ? std::string(kAssistantJid) : jid;
}
