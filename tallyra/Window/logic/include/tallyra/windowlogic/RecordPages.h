// The call and SMS record pages: nine records a page, the records received per account kept while
// the account window lives, and the texts of a record's columns.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tallyra/BillRecords.h"

namespace Tallyra {

constexpr int kRecordsPerPage = 9;

// ⌈count / 9⌉; the paging bar shows for more than one page.
int RecordPageCount(int64_t count);
inline bool RecordPagingBarVisible(int pages) { return pages > 1; }

// The page the up or next button leads to from `current`, when there is one (1 to the known pages).
std::optional<int> SteppedRecordPage(int current, int step, int totalPages);

// Where page p (from 1) of an account's records comes from: the cached records [begin, end) when
// the cache holds more than the page's first record, else the service, asked for the records after
// the last row shown.
struct RecordPageSource {
    bool fromCache = false;
    size_t begin = 0, end = 0;
};
RecordPageSource RecordPageOf(size_t cached, int page);

// The records received per account id, in arrival order.
template <typename Record>
class RecordCache {
public:
    // Empties an account's records (its first page is asked for again).
    void Forget(const std::string& accountId) { m_records.erase(accountId); }
    // Appends a received page under its first record's account.
    void Add(const std::vector<Record>& page) {
        if (!page.empty()) {
            auto& kept = m_records[page.front().accountId];
            kept.insert(kept.end(), page.begin(), page.end());
        }
    }
    const std::vector<Record>& Of(const std::string& accountId) const {
        static const std::vector<Record> kNone;
        auto found = m_records.find(accountId);
        return found == m_records.end() ? kNone : found->second;
    }

private:
    std::map<std::string, std::vector<Record>> m_records;
};

// "未接通" for a call not connected, else "<h>小时<m>分<s>秒".
std::u16string CallDurationText(const std::string& duration);
// A record's time ("%4d%2d%2d%2d%2d%2d") as "%Y-%m-%d %H:%M"; empty when it does not parse.
std::u16string RecordTimeText(const std::string& time);
// The kind and phone columns of an SMS record: a reliable notice shows no phone.
std::u16string SmsKindText(const stSMSRecord& record);
std::u16string SmsPhoneText(const stSMSRecord& record);
// "account type" of a record request: "org" for an organisation's account, else "private".
inline const char* RecordAccountType(bool organisation) { return organisation ? "org" : "private"; }

}  // namespace Tallyra
