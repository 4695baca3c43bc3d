#include "tallyra/windowlogic/RecordPages.h"

#include <algorithm>

#include "tallyra/services/AccountFormat.h"
#include "utilix/TimeUtil.h"
#include "win/Text.h"

namespace Tallyra {

int RecordPageCount(int64_t count) {
    if (count <= 0)
        return 0;
    return static_cast<int>(std::min<int64_t>((count + kRecordsPerPage - 1) / kRecordsPerPage, INT32_MAX));
}

std::optional<int> SteppedRecordPage(int current, int step, int totalPages) {
    const int64_t page = static_cast<int64_t>(current) + step;
    if (page <= 0 || page > totalPages)
        return std::nullopt;
    return static_cast<int>(page);
}

RecordPageSource RecordPageOf(size_t cached, int page) {
    if (page < 1)
        return {};
    const size_t start = static_cast<size_t>(page - 1) * kRecordsPerPage;
    // Only records that exist: an emptied entry (0 cached) asks the service.
    if (start + 1 >= cached)
        return {};
    return {true, start, std::min(start + kRecordsPerPage, cached)};
}

std::u16string CallDurationText(const std::string& duration) {
    if (duration == "0")
        return u"未接通";
    return Utf8ToUtf16(GetTimeSpanFormatStr(std::max<int64_t>(ToInt64(duration), 0)));
}

std::u16string RecordTimeText(const std::string& time) {
    int64_t stamp = StringToTimeStamp("%4d%2d%2d%2d%2d%2d", time.c_str());
    if (time.size() < 14 || !IsTimeValid(&stamp))
        return std::u16string();
    return Utf8ToUtf16(GetTimeStr(stamp, "%Y-%m-%d %H:%M"));
}

std::u16string SmsKindText(const stSMSRecord& record) {
    return record.categoryType == 1 ? u"可靠通知" : u"短信";
}

std::u16string SmsPhoneText(const stSMSRecord& record) {
    return record.categoryType == 1 ? std::u16string() : Utf8ToUtf16(record.receiverPhone);
}

}  // namespace Tallyra
