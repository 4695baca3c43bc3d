/*
 * Holds the settings window's rules as plain functions without state. The option and label tables
 * belong together: LabelOptionsOf gives option names that PairOptionOf turns into a request, so a
 * renamed option has to change in both.
 */
#include "RoomsLogic/RoomSettings.h"

#include <cstdio>

#include "RoomsLogic/RoomPage.h"

bool KickShownAtStart(bool fromSelfGroupButton, int memberRole, bool ownRow) {
    if (ownRow)
        return false;
    return fromSelfGroupButton || (memberRole != RoomRole::Owner && memberRole != RoomRole::Admin);
}

// A room already over its limit gives 0, not a negative number: 100 and 103 give 0, 100 and 97
// give 3.
int InviteLimit(int maxMembers, int memberCount) {
    const int left = maxMembers - memberCount;
    return left > 0 ? left : 0;
}

std::optional<std::vector<std::pair<std::string, bool>>> AdminChangesOf(const std::vector<stAdminRow>& rows) {
    std::vector<std::pair<std::string, bool>> changes;
    int chosen = 0;
    for (const stAdminRow& r : rows) {
        // Counts administrators who simply stay chosen too, since the limit is on the resulting
        // total and not on the changes.
        if (r.chosen)
            ++chosen;
        // Only differences are recorded: an administrator no longer chosen gives (JID, false), a
        // newly chosen member (JID, true), and a row that stays as it was gives nothing.
        if (r.chosen && r.role != RoomRole::Admin)
            changes.emplace_back(r.jid, true);
        else if (!r.chosen && r.role == RoomRole::Admin)
            changes.emplace_back(r.jid, false);
    }
    // Checked after the loop, when the total is known. Null means refused, which a caller must
    // keep apart from an empty list.
    if (chosen > kMaxRoomAdmins)
        return std::nullopt;
    return changes;
}

std::string TooManyAdminsText() {
    char text[64];
    std::snprintf(text, sizeof text, "最多设置%d个管理员", kMaxRoomAdmins);
    return text;
}

stPairOption PairOptionOf(const std::string& n) {
    if (n == "inviteAuth_All" || n == "inviteAuth_admin")
        return {PairRequest::ConfigField, "invite", n == "inviteAuth_All" ? "1" : "0", "inviteAuth"};
    if (n == "selfGroup_NeedAudit" || n == "selfGroup_NoNeedAudit")
        return {PairRequest::ConfigField, "needaudit", n == "selfGroup_NeedAudit" ? "1" : "0", "needAudit"};
    if (n == "HistoryBefore_access" || n == "HistoryBefore_noAccess")
        return {PairRequest::ConfigField, "privacy", n == "HistoryBefore_noAccess" ? "0" : "1",
                "historyBefore"};
    if (n == "msgRemind_withRem" || n == "msgRemind_withoutRem")
        return {PairRequest::NoticeFlag, "", n == "msgRemind_withoutRem" ? "0" : "1", "msgRemind"};
    // An unknown name gives request None with empty texts.
    return {};
}

std::vector<std::string> LabelOptionsOf(const std::string& label) {
    if (label == "settingAddMember")
        return {"inviteAuth_admin", "inviteAuth_All"};
    if (label == "settingSelfGroupAuditBtn")
        return {"selfGroup_NeedAudit", "selfGroup_NoNeedAudit"};
    if (label == "settingChatRecord")
        return {"HistoryBefore_noAccess", "HistoryBefore_access"};
    if (label == "settingMessageNotice")
        return {"msgRemind_withRem", "msgRemind_withoutRem"};
    return {};
}

int NameLabelWidth(int textWidth, NameWidthAt at) {
    switch (at) {
    // The cap meets the sum without a jump: 280 gives 310, and so does 281. For a rename 350 and
    // 351 both give 380.
    case NameWidthAt::Opening: return textWidth > 280 ? 310 : textWidth + 30;
    case NameWidthAt::Rename: return textWidth >= 351 ? 380 : textWidth + 30;
    case NameWidthAt::Announced: break;
    }
    return textWidth + 30;
}
