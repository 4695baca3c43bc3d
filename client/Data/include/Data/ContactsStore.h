// Phone contacts (phoneContact) and stored presences (presence).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/TableDefinitions.h"
#include "Records/ContactRecords.h"
#include "Data/StoreTable.h"

class CContactsStore {
public:
    explicit CContactsStore(CPinyinLookup& pinyin) : m_pinyin(pinyin) {}

    void Open(sql::Database& account);
    void Release();

    bool AddOrUpdatePhoneContact(stPhoneContactStruct* contact);
    bool DeletePhoneContact(const std::string& luid);
    bool ClearPhoneContacts();
    std::unique_ptr<std::vector<std::shared_ptr<stPhoneContactStruct>>> GetPhoneContacts();
    bool WritePhoneContactValue(const std::pair<std::string, std::string>* luidAndProfileId);
    bool WritePresenceRow(const stDBPresence* presence);
    void GetPresenceOfJids(const std::vector<std::string>& jids, std::vector<stStoredPresence>& result);

private:
    CPinyinLookup& m_pinyin;
    CStoreTable m_contacts{kRankPhoneContacts, "phoneContact", definition_phoneContact, true};
    CStoreTable m_presence{kRankPresence, "presence", definition_presence, true};
};
