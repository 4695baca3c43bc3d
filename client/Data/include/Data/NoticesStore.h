// Reliable notices (reliablenotice) and the states of their receivers (noticereciever).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/TableDefinitions.h"
#include "Records/ReliableNotice.h"
#include "Data/StoreTable.h"

class CNoticesStore {
public:
    void Open(sql::Database& account);
    void Release();

    bool AddReliableNotice(const stReliableNotice* notice);
    bool AddNoticeReceiver(const std::string& noticeId, const std::string& orgId, const std::string& receiver,
                           int state);
    bool UpdateNoticeReceiverState(const std::string& noticeId, const std::string& orgId,
                                   const std::string& receiver);
    std::unique_ptr<std::vector<std::shared_ptr<stReliableNotice>>> GetSentReliableNotices();
    std::unique_ptr<std::vector<std::shared_ptr<stReliableNotice>>> GetReceivedReliableNotices();
    int64_t GetLatestNoticeSequence(bool sent);
    std::unique_ptr<std::vector<std::shared_ptr<stReliableNotice>>> GetReceiverHistoryNotices(
        int64_t sequence);
    std::unique_ptr<stReliableNotice> GetReliableNotice(const std::string& noticeId);
    std::unique_ptr<std::map<std::string, int>> GetNoticeReceiverStates(const std::string& noticeId);
    bool SetReliableNoticeState();
    std::unique_ptr<std::vector<std::shared_ptr<stReliableNotice>>> QueryReliableNotices(
        const sql::Condition& where);

private:
    CStoreTable m_notices{kRankNotices, "reliablenotice", definition_reliablenotice};
    CStoreTable m_receivers{kRankNoticeReceivers, "noticereciever", definition_noticereciever};
};
