// Decisions of the personal information window ("个人资料"): which areas a card shows, how the stored
// fields read, the birthday lists, and what an edit of the user's own card sends. UI-free.
#pragma once

#include <string>
#include <vector>

#include "ProfileLogic/OrgEntries.h"
#include "Records/OrgServiceRecords.h"

// The secretary account's card is opened under this id.
inline constexpr char kSecretaryCardId[] = "sec.z";
inline constexpr char kSecretaryCardName[] = "Veltis小助手";
inline constexpr char kCardPendingInvite[] = "待确认";
inline constexpr char kCardOfflineText[] = "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录";
inline constexpr char kCardBadName[] = "姓名填写非法，请重新输入";

// What a card shows before its profile arrives, from how it was opened.
struct CardAreas {
    int toolBarPage = 2;  // 0: the own card's edit button, 1: save/cancel, 2: another member's actions
    bool chat = true;     // "chatHimArea"
    bool sms = true;      // "smsArea"
    bool meeting = true;  // "MeetingArea"
    bool add = true;      // "addArea"
    // "work" (the moments entry): shown, hidden, or asked of the organisation service
    enum class Work { Shown, Hidden, Ask } work = Work::Hidden;
};
// openingId: a profile id, the secretary's id or a mobile number (byProfileId false); own: the card
// is the user's own; contact: the opening id is a contact's.
CardAreas InitialCardAreas(const std::string& openingId, bool byProfileId, bool own,
                           const std::string& ownUserPart, bool contact);

// The picture file of the avatar image attribute a card's photo shows ("file='<path>' corner=..."),
// to open in the picture viewer; "" for the default picture ("'  source" in the attribute).
std::string PhotoFileOf(const std::string& avatarAttr);

// The answer of the same-organisation question: the moments entry, and the chat and text-message
// areas of a stranger.
struct SameOrgAreas {
    bool work = false;
    bool hideChat = false;
    bool showSms = false;
};
SameOrgAreas AreasAfterSameOrg(bool sameOrg, bool byProfileId);

// A stored birthday ("1990-05-12" or "1990-05-12 00:00:00") as the card shows it ("1990年05月12日");
// "" for "".
std::string BirthdayLabel(const std::string& birthday);
// "男" for gender 1, else "女", and the gender picture's attribute.
std::string GenderLabel(int gender);
std::string GenderIconAttr(int gender);

// The birthday combos' items, newest first: years from the current one down to 1960 ("%d年"),
// months of a year ("%02d月": up to the current month in the current year), days of a month
// ("%02d日": up to today in the current month).
std::vector<std::string> BirthYearItems(int currentYear);
std::vector<std::string> BirthMonthItems(int year, int currentYear, int currentMonth);
std::vector<std::string> BirthDayItems(int year, int month, int currentYear, int currentMonth,
                                       int currentDay);
// The number at the front of a combo item ("1990年" -> 1990); 0 when none.
int LeadingNumber(const std::string& item);

inline constexpr char kCardBadTelephone[] = "电话填写非法，请重新输入";
inline constexpr char kCardBadEmail[] = "邮箱填写非法，请重新输入";
// Whole-text matches: a mobile number of 11 digits beginning 13, 15 or 18, or a fixed-line number
// (an area code of three or four digits beginning with 0, "-", six to eight digits); an e-mail.
bool IsCardTelephone(const std::string& text);
bool IsCardEmail(const std::string& text);

// The editors of one organisation entry of the own card (kind: OrgEntryKind; the e-mail only for
// companies and other memberships).
struct CardEntryEdits {
    int kind = kCompanyEntry;
    std::string memberId;
    std::string telephone;
    bool telephoneChanged = false;
    std::string email;
    bool emailChanged = false;
};

// The editors of the own card as the user left them; a flag is set once the user changed that editor.
struct CardEdits {
    std::string name;       // "NameEdt"
    std::string shownName;  // the name the card showed
    int genderIndex = 0;    // 0 female, 1 male
    bool genderChanged = false;
    std::string year, month, day;  // the birthday combos' texts ("1990年", "05月", "12日"; "" for none)
    bool birthdayChanged = false;
    std::string school;
    bool schoolChanged = false;
    // the address's combos ("province", "city", "area") and detail editor, and the home town's
    std::string province, city, area, detail, detailAtStart;
    bool addressChanged = false;  // one of the address's combos
    std::string htProvince, htCity, htArea;
    bool hometownChanged = false;
    std::vector<CardEntryEdits> entries;  // in the list's order
};
struct CardEditResult {
    std::string error;  // a refusal's text; "" when the edits are sent
    stModifyMemberDtlInfo detail;
    std::vector<stModifyMemberOrgInfo> orgs;  // one per entry: its id, and what changed
};
// What a save sends: only the changed fields, the birthday only with year, month and day chosen; a
// name of fewer than 2 or more than 12 characters is refused, touched or not, and so is a
// telephone or e-mail that does not match; an empty editor is never sent.
CardEditResult CollectCardEdits(const CardEdits& edits);
