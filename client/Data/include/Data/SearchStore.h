// Local search over the stored members, rooms, contacts, class members and messages. Keywords are
// bound values; % and _ in them match literally. The searches of other stores' tables work on table
// objects of their own call; the message searches share one message table object under the
// store's lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Data/TableDefinitions.h"
#include "Records/ContactRecords.h"
#include "Records/LiveClassRecords.h"
#include "Records/MemberRecords.h"
#include "Records/MessageStruct.h"
#include "Records/RoomRecords.h"
#include "Data/StoreTable.h"

class CSearchStore {
public:
    explicit CSearchStore(sql::Database& account) : m_account(account) {}

    // After the message store has made its table.
    void Open() { m_messages.Attach(m_account); }
    void Release() { m_messages.Release(); }

    static std::string MakeFuzzyPattern(const std::string& keyword);
    static sql::Condition MakeMessageSearchFilter(const std::string& conversationId, int contentType,
                                                  const std::string& keyword);

    std::unique_ptr<std::vector<std::shared_ptr<stMemberSummary>>> SearchSessionMembers(
        const std::string& keyword, int page);
    std::unique_ptr<std::vector<std::shared_ptr<stMemberSummary>>> SearchMembers(const std::string& keyword,
                                                                                 int page);
    std::unique_ptr<std::vector<std::shared_ptr<stMUCRoomInfo>>> SearchMucRooms(const std::string& keyword,
                                                                                int page);
    std::unique_ptr<std::vector<std::shared_ptr<stPhoneContactStruct>>> SearchPhoneContacts(
        const std::string& keyword, int page);
    std::unique_ptr<std::vector<std::shared_ptr<stTavloMember>>> SearchTavloMembers(
        const std::string& keyword, int pageIndex, int pageSize);
    std::unique_ptr<MessageList> SearchMessage(const std::string& conversationId, int page, int pageSize,
                                               int* pageCount, int contentType, const std::string& keyword);
    bool GetSectionRecordCount(const std::string& conversationId, int64_t start, int64_t end,
                               uint32_t sectionLength, std::map<int64_t, int32_t>& counts, int contentType,
                               const std::string& keyword);
    int32_t GetCountAfterDatetime(const std::string& conversationId, uint32_t datetime, int contentType,
                                  const std::string& keyword);
    std::unique_ptr<std::vector<std::tuple<std::string, std::string, std::string>>> SearchMucRoomMembers(
        const std::string& roomJid, const std::string& keyword);

private:
    // The member rows of a search, or an empty list.
    std::unique_ptr<std::vector<std::shared_ptr<stMemberSummary>>> FindMembers(sql::Condition where,
                                                                               int page);

    sql::Database& m_account;
    CStoreTable m_messages{kRankSearch, "message", definition_message};
};
