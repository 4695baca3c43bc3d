// The client core's side of the contact and search services (Services/ContactService.h,
// Services/SearchService.h): adapters over the contact manager, the organisation manager and
// cache, the phone-contact parser and the store's searches. The matches of phone contacts are
// written in batches of 10 on a writer thread of their own.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/DBWriteBackCache.h"
#include "Services/ContactService.h"
#include "Services/SearchService.h"

class CNimbrelPCClient;

class CCoreContactService : public IContactService {
public:
    explicit CCoreContactService(CNimbrelPCClient& core);
    ~CCoreContactService() override;
    stContactCard ParseCard(const std::string& detail) override;
    std::shared_ptr<stMemberSummary> FindMemberByMobile(const std::string& mobile) override;
    void AddContactId(const std::string& profileId) override;
    void RemoveContactId(const std::string& profileId) override;
    void AddFriendRequest(const std::string& user) override;
    void RemoveFriendRequest(const std::string& user) override;
    bool IsFriendRequestSent(const std::string& user) override;
    void AddInvited(const std::string& number) override;
    bool IsInvited(const std::string& number) override;
    void SendInvite(const std::string& target, const std::string& text, bool add) override;
    void RemoveFriend(const std::string& jid) override;
    std::vector<std::shared_ptr<stPhoneContactStruct>> StoredPhoneContacts() override;
    void QueryPhoneContacts(bool postStored) override;
    void QueryFriends() override;
    void QueryNumbers(HWND hwnd, const std::vector<std::string>& numbers) override;
    void WriteMatch(const std::string& luid, const std::string& profileId) override;
    void FlushMatches() override;

private:
    using Match = std::pair<std::string, std::string>;  // luid, profile id
    CNimbrelPCClient& m_core;
    CDBWriteBackCache<Match> m_matches;
};

class CCoreSearchService : public ISearchService {
public:
    explicit CCoreSearchService(CNimbrelPCClient& core) : m_core(core) {}
    void SearchStore(StoreSearch which, HWND hwnd, const std::string& text, int page) override;
    void SearchProfiles(HWND hwnd, const std::string& key, int page) override;

private:
    CNimbrelPCClient& m_core;
};
