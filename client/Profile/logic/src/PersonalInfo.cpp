/*
 * Turns profile data into what an info card shows, and the card's edits back into the records to
 * save. InitialCardAreas settles what is visible at opening, and AreasAfterSameOrg gives the
 * changes once it is known whether an organisation is shared. The birthday lists and
 * CollectCardEdits must agree on their texts: an item is a number followed by 年, 月 or 日, and the
 * save cuts it at that same unit. No function here keeps state that changes, so today's date and
 * the flags for what was edited come from the caller.
 */
#include "ProfileLogic/PersonalInfo.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "ProfileLogic/AreaText.h"
#include "ProfileLogic/OrgEntries.h"
#include "utilix/TimeUtil.h"

namespace {

// The format must take exactly one int. Text beyond 31 bytes would be cut, which a number with a
// one-character unit never reaches.
std::string CardItemText(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The date part of a stored birthday split at "-" into at most three parts.
std::vector<std::string> BirthdayParts(const std::string& birthday) {
    // Without a blank, find gives npos and substr takes the whole text, so a birthday with or
    // without a time gives the same date.
    const std::string date = birthday.substr(0, birthday.find(' '));
    std::vector<std::string> parts;
    size_t from = 0;
    // Only two cuts are made, so a further dash stays in the last part: "1990-05-12-3" gives
    // "1990", "05" and "12-3".
    while (parts.size() < 2) {
        const size_t dash = date.find('-', from);
        if (dash == std::string::npos)
            break;
        parts.push_back(date.substr(from, dash - from));
        from = dash + 1;
    }
    parts.push_back(date.substr(from));
    return parts;
}

// The text of a combo item up to its unit ("1990年" -> "1990").
std::string CardItemNumber(const std::string& item, const char* unit) {
    // An item without the unit comes back whole.
    return item.substr(0, item.find(unit));
}

}  // namespace

// The blocks run from general to special and later ones overwrite earlier ones, so their order
// matters.
CardAreas InitialCardAreas(const std::string& openingId, bool byProfileId, bool own,
                           const std::string& ownUserPart, bool contact) {
    CardAreas areas;
    const bool secretary = openingId == kSecretaryCardId;
    areas.toolBarPage = own ? 0 : 2;
    if (openingId == ownUserPart)
        areas.work = CardAreas::Work::Shown;
    else if (!secretary)
        areas.work = contact || own ? CardAreas::Work::Shown : CardAreas::Work::Ask;
    if (!byProfileId) {
        areas.chat = areas.sms = areas.meeting = false;
        if (own)
            areas.add = false;
    }
    // Has to come after the byProfileId block, which clears chat; a secretary card opened without
    // a profile id still ends with chat on.
    if (secretary) {
        areas.add = false;
        areas.chat = true;
        areas.sms = areas.meeting = false;
    }
    return areas;
}

std::string PhotoFileOf(const std::string& avatarAttr) {
    // Two blanks before source mark the default picture, which has no file to open.
    if (avatarAttr.find("'  source") != std::string::npos)
        return std::string();
    const size_t from = avatarAttr.find("file='");
    const size_t to = avatarAttr.find("' corner");
    // The last test keeps the unsigned length below from wrapping when the corner mark comes too
    // early. For "file='a.png' corner=" from is 0 and to is 11, so 5 characters are taken from
    // position 6.
    if (from == std::string::npos || to == std::string::npos || to < from + 6)
        return std::string();
    return avatarAttr.substr(from + 6, to - from - 6);
}

SameOrgAreas AreasAfterSameOrg(bool sameOrg, bool byProfileId) {
    SameOrgAreas areas;
    if (sameOrg) {
        areas.work = true;
        return areas;
    }
    areas.hideChat = true;
    areas.showSms = byProfileId;
    return areas;
}

std::string BirthdayLabel(const std::string& birthday) {
    if (birthday.empty())
        return std::string();
    const std::vector<std::string> parts = BirthdayParts(birthday);
    static const char* const units[] = {"年", "月", "日"};
    std::string label;
    // BirthdayParts may return fewer than three parts; a missing one leaves its unit standing
    // alone.
    for (size_t i = 0; i < 3; ++i)
        label += (i < parts.size() ? parts[i] : std::string()) + units[i];
    return label;
}

std::string GenderLabel(int gender) { return gender == 1 ? "男" : "女"; }

std::string GenderIconAttr(int gender) {
    return gender == 1 ? "file='info/male.png' source='0,0,20,19'"
                       : "file='info/female.png' source='0,0,20,19'";
}

std::vector<std::string> BirthYearItems(int currentYear) {
    std::vector<std::string> items;
    for (int year = currentYear; year >= 1960; --year)
        items.push_back(CardItemText("%d年", year));
    return items;
}

std::vector<std::string> BirthMonthItems(int year, int currentYear, int currentMonth) {
    const int months = year == currentYear ? currentMonth : 12;
    std::vector<std::string> items;
    for (int month = months; month >= 1; --month)
        items.push_back(CardItemText("%02d月", month));
    return items;
}

std::vector<std::string> BirthDayItems(int year, int month, int currentYear, int currentMonth,
                                       int currentDay) {
    // Only the current month of the current year ends at today; otherwise the year is needed for
    // February's length.
    const int days = year == currentYear && month == currentMonth ? currentDay : GetMonthDays(year, month);
    std::vector<std::string> items;
    for (int day = days; day >= 1; --day)
        items.push_back(CardItemText("%02d日", day));
    return items;
}

int LeadingNumber(const std::string& item) { return std::atoi(item.c_str()); }

bool IsCardTelephone(const std::string& text) {
    // Eleven digits starting 13, 15 or 18, or an area code of 0 and two or three digits, a dash
    // and six to eight digits. regex_match demands that the whole text fits.
    static const std::regex pattern(R"(1[358](\d{9})|0(\d{1,2})(\d)-(\d{6,8}))");
    return std::regex_match(text, pattern);
}

bool IsCardEmail(const std::string& text) {
    static const std::regex pattern(R"(([0-9A-Za-z\-_\.]+)@([0-9a-z]+\.[a-z]{2,3}(\.[a-z]{2})?))");
    return std::regex_match(text, pattern);
}

// Stops at the first error, when orgs may already hold earlier entries, so the caller must look at
// error first. Fields not assigned here keep the default of their record.
CardEditResult CollectCardEdits(const CardEdits& edits) {
    CardEditResult result;
    const int length = QString::fromStdString(edits.name).size();  // UTF-16 units
    if (length < 2 || length > 12) {
        result.error = kCardBadName;
        return result;
    }
    for (const CardEntryEdits& entry : edits.entries) {
        stModifyMemberOrgInfo org;
        org.memberId = entry.memberId;
        const bool withEmail = entry.kind == kCompanyEntry || entry.kind == kOtherEntry;
        if (withEmail || entry.kind == kTeacherEntry || entry.kind == kParentEntry) {
            if (!entry.telephone.empty()) {
                // Checked before the changed flag is looked at, so an untouched number must fit
                // the pattern too.
                if (!IsCardTelephone(entry.telephone)) {
                    result.error = kCardBadTelephone;
                    return result;
                }
                if (entry.telephoneChanged)
                    org.telOffice = entry.telephone;
            }
        }
        if (withEmail && !entry.email.empty()) {
            if (!IsCardEmail(entry.email)) {
                result.error = kCardBadEmail;
                return result;
            }
            if (entry.emailChanged)
                org.email = entry.email;
        }
        result.orgs.push_back(org);
    }
    if (edits.name != edits.shownName)
        result.detail.name = edits.name;
    // The address is stored as one text, so a change to the detail alone sends the province, city
    // and area again.
    if (edits.addressChanged || edits.detail != edits.detailAtStart)
        result.detail.address = ComposeAreaText(edits.province, edits.city, edits.area, edits.detail);
    if (edits.hometownChanged)
        result.detail.hometown = ComposeAreaText(edits.htProvince, edits.htCity, edits.htArea, std::nullopt);
    if (edits.genderChanged)
        result.detail.sex = std::to_string(edits.genderIndex);
    if (edits.schoolChanged)
        result.detail.school = edits.school;
    if (edits.birthdayChanged && !edits.year.empty() && !edits.month.empty() && !edits.day.empty())
        result.detail.birthday = CardItemNumber(edits.year, "年") + "-" + CardItemNumber(edits.month, "月") +
                                 "-" + CardItemNumber(edits.day, "日") + " 00:00:00";
    return result;
}
