/*
 * Turns meeting records and members into what the record list, its detail view and the member
 * tiles show. Ids go through BareJid before most comparisons, so one account matches with or
 * without its resource. Dates are judged in local time against a "now" the caller passes in. Tiles
 * lead back to a start request: MembersOfTiles rebuilds them from the controls' data and
 * StartMembers makes the account map. No state is kept between calls.
 */
#include "MeetingLogic/MeetingRecordsLogic.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace meeting_records {

namespace {

bool LocalTime(int64_t time, std::tm* out) {
    const std::time_t t = static_cast<std::time_t>(time);
    return localtime_r(&t, out) != nullptr;
}

std::string Format(int64_t time, const char* format) {
    std::tm tm{};
    // A time that cannot be converted gives an empty text.
    if (!LocalTime(time, &tm))
        return std::string();
    char text[64] = {};
    std::strftime(text, sizeof(text), format, &tm);
    return text;
}

}  // namespace

bool AsksNextPage(size_t groups, size_t pageSize) {
    // A full page suggests that more records follow; a shorter one was the last, so asking ends
    // there even with too few groups.
    return groups < static_cast<size_t>(kWantedGroups) && pageSize == static_cast<size_t>(kPageSize);
}

BatchStep StepOf(const CVT::MeetingRecord& record) {
    // The removed flag counts only for running meetings; a record in another status is added
    // whatever its flag.
    if (record.status != CVT::MeetingStatus::Running)
        return BatchStep::EndAndAdd;
    return record.flag == CVT::kRemovedFlag ? BatchStep::RemoveDeleted : BatchStep::ShowRunning;
}

std::string BareJid(const std::string& jid) {
    // "a@z/pc" becomes "a@z", and a plain "a" becomes "a@z" too. An empty id stays empty, so
    // callers can still test for it.
    std::string bare = jid.substr(0, jid.find('/'));
    if (!bare.empty() && bare.find('@') == std::string::npos)
        bare += "@z";
    return bare;
}

std::string UserPart(const std::string& jid) { return jid.substr(0, jid.find_first_of("@/")); }

std::string DirectionText(const std::string& creatorJid, const std::string& ownJid) {
    return BareJid(creatorJid) == BareJid(ownJid) ? "[视频呼出] 发起人：" : "[视频呼入] 发起人：";
}

std::string TitleWithCount(const std::string& title, int count) {
    return count >= 2 ? title + " (" + std::to_string(count) + ")" : title;
}

std::string TitleBeforeBlank(const std::string& text) {
    const size_t blank = text.find(' ');
    // A text that starts with a blank is returned whole, as cutting there would leave nothing.
    return blank == std::string::npos || blank == 0 ? text : text.substr(0, blank);
}

stRowColors RowColors(int relevance) {
    if (relevance == 2)
        return {"#FFFF0000", "#FFFF0000"};
    return {"#FF000000", "#FF808080"};
}

std::string FormatDuration(int64_t seconds) {
    if (seconds < 0)
        seconds = 0;
    // Leading units of 0 are left out, but those after the first shown are kept: 3605 gives
    // "01时00分05秒" and 90061 gives "1天01时01分01秒". Negative durations count as 0.
    const int64_t days = seconds / 86400;
    const int hours = static_cast<int>(seconds / 3600 % 24);
    const int minutes = static_cast<int>(seconds / 60 % 60);
    const int secs = static_cast<int>(seconds % 60);
    char text[64] = {};
    if (days > 0)
        std::snprintf(text, sizeof(text), "%lld天%02d时%02d分%02d秒", static_cast<long long>(days), hours,
                      minutes, secs);
    else if (hours >= 1)
        std::snprintf(text, sizeof(text), "%02d时%02d分%02d秒", hours, minutes, secs);
    else if (minutes >= 1)
        std::snprintf(text, sizeof(text), "%02d分%02d秒", minutes, secs);
    else
        std::snprintf(text, sizeof(text), "%02d秒", secs);
    return text;
}

bool IsSameDay(int64_t a, int64_t b) {
    std::tm x{}, y{};
    if (!LocalTime(a, &x) || !LocalTime(b, &y))
        return false;
    // Compares calendar days, not a span of 24 hours: 23:59 and 00:01 two minutes later are
    // different days.
    return x.tm_year == y.tm_year && x.tm_mon == y.tm_mon && x.tm_mday == y.tm_mday;
}

std::string ShortDate(int64_t time, int64_t now) {
    std::tm t{}, n{};
    if (!LocalTime(time, &t) || !LocalTime(now, &n))
        return std::string();
    if (IsSameDay(time, now))
        return Format(time, "%H:%M");
    // Today gives the time of day, another day of this year month and day, any other year only
    // year and month.
    return Format(time, t.tm_year == n.tm_year ? "%m-%d" : "%Y-%m");
}

std::string DayHeader(int64_t time, int64_t now) {
    return IsSameDay(time, now) ? "今天" : ShortDate(time, now);
}

std::vector<stDetailLine> DetailLines(std::vector<CVT::MeetingRecord> records, const std::string& ownJid,
                                      int64_t now) {
    // Newest first, so records of one day are neighbours and share one header; equal start times
    // keep their given order. The records were passed by value, so the caller's list is untouched.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.startTime > b.startTime; });
    std::vector<stDetailLine> lines;
    bool first = true;
    int64_t previous = 0;
    for (const CVT::MeetingRecord& r : records) {
        // The first flag is needed because the initial previous, 0, is itself a valid time whose
        // day a record could share.
        if (first || !IsSameDay(r.startTime, previous))
            lines.push_back({true, DayHeader(r.startTime, now)});
        first = false;
        previous = r.startTime;
        const bool missed = r.relevance == 2;
        const char* kind = missed ? "未接视频" : r.creator == BareJid(ownJid) ? "呼出视频" : "呼入视频";
        const std::string time = Format(r.startTime, "%H:%M");
        const std::string duration = FormatDuration(r.endTime - r.startTime);
        std::string text = "发起时间：" + time + "                 ";
        text += missed ? std::string("<c #FF0000>") + kind + "</c>" : std::string(kind);
        text += "                时长：" + duration;
        lines.push_back({false, text});
    }
    return lines;
}

stTerminal TerminalOf(const CVT::MeetingRecord& record) {
    stTerminal terminal;
    // Only a record of relevance 0 whose resource is not this kind of client counts as attended
    // elsewhere; others keep the default terminal.
    if (record.relevance != 0 || record.resource == "pc_win")
        return terminal;
    terminal.buttonPage = 2;
    terminal.elsewhere = true;
    if (record.resource == "tv")
        terminal.text = "正在TV参加";
    else if (record.resource == "android" || record.resource == "iOS")
        terminal.text = "正在手机参加";
    else
        terminal.text = "正在其他端参加";
    return terminal;
}

std::string RunningMessage(const std::string& creatorName) {
    return "<c #3EADF5>[进行中] <c><c #808080>发起人:" + creatorName + "<c>";
}

bool OffersReentry(const CVT::MeetingRecord& record, bool meetingWndOpen) {
    return !meetingWndOpen && record.resource == "pc_win" && record.relevance == 0;
}

std::vector<stMemberTile> MemberTiles(const std::vector<CVT::MeetingMember>& members) {
    std::vector<stMemberTile> tiles;
    for (const CVT::MeetingMember& m : members) {
        stMemberTile tile;
        tile.phone = m.is_phone_entered != 0;
        tile.key = tile.phone ? m.phone : BareJid(m.jid);
        tile.host = (m.role & 1) != 0;
        // Without a phone number or id there is nothing to identify the member by.
        if (tile.key.empty())
            continue;
        // Phone and account keys are compared separately, so equal texts of different kinds remain
        // two tiles. Of duplicates the first is kept, with its host mark.
        const bool held = std::any_of(tiles.begin(), tiles.end(), [&](const auto& t) {
            return t.phone == tile.phone && t.key == tile.key;
        });
        if (held)
            continue;
        if (tile.host)
            tiles.insert(tiles.begin(), tile);
        else
            tiles.push_back(tile);
    }
    return tiles;
}

std::map<CVT::Account, int> MembersOfTiles(const std::vector<stMemberTileKey>& keys) {
    std::vector<stMemberTile> tiles;
    for (const stMemberTileKey& t : keys) {
        // Account tiles carry their key in the name, phone tiles in the user data. Entries with
        // another tag or an empty key are left out.
        if (t.tag == 1 && !t.name.empty())
            tiles.push_back({false, t.name});
        else if (t.tag == 2 && !t.userData.empty())
            tiles.push_back({true, t.userData});
    }
    return StartMembers(tiles);
}

std::string OtherParty(int memberCount, const std::vector<CVT::MeetingMember>& members,
                       const std::string& ownJid) {
    // Both the stated count and the list must be 2, otherwise there is no single other party to
    // name.
    if (memberCount != 2 || members.size() != 2)
        return std::string();
    for (const CVT::MeetingMember& m : members)
        if (BareJid(m.jid) != BareJid(ownJid))
            return BareJid(m.jid);
    return std::string();
}

int TileListHeight(int width, int itemWidth, int itemHeight, int padding, int count) {
    if (itemWidth <= 0)
        return -1;
    const int columns = width / itemWidth;
    if (columns <= 0)
        return -1;
    // Rounds up for a partly filled row. With a width of 300, items of 90 x 40, a padding of 5 and
    // 7 items there are 3 columns and 3 rows: 120 + 20 + 20 = 160.
    const int rows = count / columns + (count % columns ? 1 : 0);
    return rows * itemHeight + (rows + 1) * padding + 20;
}

std::map<CVT::Account, int> StartMembers(const std::vector<stMemberTile>& tiles) {
    std::map<CVT::Account, int> members;
    // Phone tiles get account type 3 and the value 1, others 0 and 0. Tiles with the same key and
    // kind fall together into one entry.
    for (const stMemberTile& tile : tiles)
        members[CVT::Account{tile.key, tile.phone ? 3 : 0}] = tile.phone ? 1 : 0;
    return members;
}

}  // namespace meeting_records
