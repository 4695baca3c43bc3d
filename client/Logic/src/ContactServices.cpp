#include "Logic/ContactServices.h"

#include "Data/ContactsStore.h"
#include "Data/DataMgr.h"
#include "Logic/ContactMgr.h"
#include "Logic/CoreManagers.h"
#include "Logic/GroupMgr.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/OrgCache.h"
#include "Logic/PhoneContactParser.h"
#include "Logic/StoredMessages.h"

namespace {

constexpr unsigned kMatchBatch = 10;

}  // namespace

CCoreContactService::CCoreContactService(CNimbrelPCClient& core)
    : m_core(core), m_matches(kMatchBatch, &core.Store(), [](CDataMgr& store, Match* match) {
          store.Contacts().WritePhoneContactValue(match);
      }) {}

CCoreContactService::~CCoreContactService() = default;

stContactCard CCoreContactService::ParseCard(const std::string& detail) {
    CPhoneContactParser parser(detail);
    stContactCard card;
    card.name = parser.name;
    card.company = parser.company;
    card.role = parser.role;
    card.entries = parser.entries;
    return card;
}

std::shared_ptr<stMemberSummary> CCoreContactService::FindMemberByMobile(const std::string& mobile) {
    return m_core.OrgCache().FindMemberByMobile(mobile);
}

void CCoreContactService::AddContactId(const std::string& profileId) {
    m_core.OrgCache().AddContactId(profileId);
}

void CCoreContactService::RemoveContactId(const std::string& profileId) {
    m_core.OrgCache().RemoveContactId(profileId);
}

void CCoreContactService::AddFriendRequest(const std::string& user) {
    m_core.OrgCache().AddRequestedContact(user);
}

void CCoreContactService::RemoveFriendRequest(const std::string& user) {
    m_core.OrgCache().RemoveRequestedContact(user);
}

bool CCoreContactService::IsFriendRequestSent(const std::string& user) {
    return m_core.OrgCache().IsRequestedContact(user);
}

void CCoreContactService::AddInvited(const std::string& number) {
    m_core.OrgCache().AddInvitedContact(number);
}

bool CCoreContactService::IsInvited(const std::string& number) {
    return m_core.OrgCache().IsInvitedContact(number);
}

void CCoreContactService::SendInvite(const std::string& target, const std::string& text, bool add) {
    if (auto contacts = m_core.Managers().GetContactMgr())
        contacts->SendInviteAsync(target, text, add);
}

void CCoreContactService::RemoveFriend(const std::string& jid) {
    if (auto contacts = m_core.Managers().GetContactMgr())
        contacts->DeleteContactAsync(jid);
}

std::vector<std::shared_ptr<stPhoneContactStruct>> CCoreContactService::StoredPhoneContacts() {
    std::unique_ptr<std::vector<std::shared_ptr<stPhoneContactStruct>>> list =
        m_core.Store().Contacts().GetPhoneContacts();
    return list ? std::move(*list) : std::vector<std::shared_ptr<stPhoneContactStruct>>();
}

void CCoreContactService::QueryPhoneContacts(bool postStored) {
    if (auto contacts = m_core.Managers().GetContactMgr())
        contacts->QueryContactsAsync(postStored);
}

void CCoreContactService::QueryFriends() {
    if (auto contacts = m_core.Managers().GetContactMgr())
        contacts->SyncFriendsAsync();
}

void CCoreContactService::QueryNumbers(HWND hwnd, const std::vector<std::string>& numbers) {
    if (auto groups = m_core.Managers().GetGroupMgr())
        groups->GetProfileMobile(hwnd, numbers, kMatchColumns);
}

void CCoreContactService::WriteMatch(const std::string& luid, const std::string& profileId) {
    m_matches.Add(std::make_shared<Match>(luid, profileId));
}

void CCoreContactService::FlushMatches() { m_matches.DBWriteBackInstantly(); }

void CCoreSearchService::SearchStore(StoreSearch which, HWND hwnd, const std::string& text, int page) {
    static constexpr LocalSearch kSearches[] = {LocalSearch::SessionMembers, LocalSearch::Rooms,
                                                LocalSearch::PhoneContacts, LocalSearch::Members};
    const LocalSearch search = kSearches[static_cast<int>(which)];
    auto* request = new stSearchRequest{hwnd, text, page};
    CNimbrelPCClient* core = &m_core;
    if (m_core.PostTask(
            [core, search](void* arg) {
                std::unique_ptr<stSearchRequest> owned(static_cast<stSearchRequest*>(arg));
                if (auto notify = core->Notify())
                    AnswerLocalSearch(core->Store(), *notify, *owned, search);
            },
            request) != 0)
        delete request;
}

void CCoreSearchService::SearchProfiles(HWND hwnd, const std::string& key, int page) {
    if (auto groups = m_core.Managers().GetGroupMgr())
        groups->SearchProfileAsync(hwnd, key, page);
}
