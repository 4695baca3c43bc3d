#include "CallsLogic/CallLog.h"

#include <ctime>
#include <regex>

#include "Services/AccountService.h"
#include "Services/CallService.h"
#include "utilix/TimeUtil.h"

namespace {

constexpr char kTimeLayout[] = "%4d%2d%2d%2d%2d%2d";
// the popup's height with its arrow, and the room it needs under the button
constexpr int kPopupRise = 422;
constexpr int kPopupRoom = 398;

}  // namespace

bool IsDiallableNumber(const std::string& number) {
    static const std::regex pattern("[0-9]{3,18}");
    return std::regex_match(number, pattern);
}

std::optional<std::string> TypeDialKey(const std::string& text, const std::string& key) {
    if (key.size() != 1 || key[0] < '0' || key[0] > '9' || text.size() + 1 > kDialLimit)
        return std::nullopt;
    return text + key;
}

stCallUpPlan PlanNumberCall(const std::string& number, const std::string& avatar, IAccountService& account,
                            ICallService& calls, HWND hwnd) {
    stCallUpPlan plan;
    if (!account.IsOnline()) {
        plan.box = stCallUpPlan::Box::Offline;
        return plan;
    }
    if (!IsDiallableNumber(number)) {
        plan.box = stCallUpPlan::Box::InvalidNumber;
        return plan;
    }
    const std::string own = account.LoginUserName();
    if (number == own)
        return plan;
    plan.call.avatar = avatar;
    plan.call.calledNumber = number;
    plan.call.callingNumber = own;
    if (!calls.CallPhone(hwnd, number)) {
        plan.box = stCallUpPlan::Box::NoPayingAccount;
        return plan;
    }
    plan.openWindow = true;
    return plan;
}

std::string CallStateText(bool incoming, int64_t duration) {
    if (incoming)
        return duration != 0 ? "[呼入电话]" : "[未接来电]";
    return duration != 0 ? "[呼出电话]" : "[已取消]";
}

std::string CallLogTime(const std::string& time, int64_t now) {
    const int64_t t = StringToTimeStamp(kTimeLayout, time.c_str());
    const bool today = GetTimeStr(t, "%Y%m%d") == GetTimeStr(now, "%Y%m%d");
    return GetTimeStr(t, today ? "%H:%M" : "%m-%d");
}

std::string CallLogAvatarSpec(const std::string& localPath, const std::string& sex) {
    std::string spec;
    if (!localPath.empty()) {
        spec = "file='" + localPath + "'";
    } else {
        spec = "file='defaultAvatar.png' ";
        if (sex.empty() || sex == "-1")
            spec += " source='600,0,720,120'";
        else if (sex == "1")
            spec += " source='0,0,120,120'";
        else if (sex == "0")
            spec += " source='120,0,240,120'";
    }
    return spec + " corner='2,2,2,2'";
}

std::string MissedCountText(const stCallLogEntry& entry) {
    return entry.count >= 2 ? "(" + std::to_string(entry.count) + ")" : std::string();
}

void CCallLog::Clear() {
    m_entries.clear();
    m_lastTag.clear();
}

std::optional<size_t> CCallLog::Find(const std::string& number) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].latest.phone == number)
            return i;
    return std::nullopt;
}

CCallLog::Change CCallLog::AddPage(const VoiceRecordList& page) {
    Change change;
    std::vector<const stVoiceRecord*> records;
    for (const auto& r : page)
        if (r)
            records.push_back(r.get());
    if (records.empty()) {
        change.handled = true;  // the end: no more pages by themselves
        return change;
    }
    if (!m_entries.empty() && !m_lastTag.empty() && records.back()->tag == m_lastTag)
        return change;  // the page shown last, again
    m_lastTag = records.back()->tag;
    for (const stVoiceRecord* r : records) {
        if (std::optional<size_t> at = Find(r->phone)) {
            stCallLogEntry& entry = m_entries[*at];
            if (entry.count > 0 && entry.missedRun && r->state) {
                if (r->duration != 0) {
                    entry.missedRun = false;
                } else {
                    ++entry.count;
                    change.recounted.push_back(*at);
                }
            } else {
                entry.missedRun = false;
            }
            continue;
        }
        stCallLogEntry entry;
        entry.latest = *r;
        entry.missedRun = IsMissedCall(*r);
        entry.count = entry.missedRun ? 1 : 0;
        change.added.push_back(m_entries.size());
        m_entries.push_back(std::move(entry));
    }
    change.askNext = m_entries.size() < kAutoPageBelow;
    change.handled = true;
    return change;
}

stPopupPlace PlaceCallDetails(const RECT& button, int workBottom) {
    stPopupPlace place;
    place.x = button.left + (button.right - button.left) / 2 - 40;
    place.y = button.bottom + 7;
    if (workBottom - button.bottom < kPopupRoom) {
        place.below = false;
        place.y -= kPopupRise;
    }
    return place;
}
