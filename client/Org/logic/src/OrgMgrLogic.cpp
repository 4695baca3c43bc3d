#include "OrgLogic/OrgMgrLogic.h"

#include <algorithm>
#include <cctype>

#include "Records/MemberRecords.h"
#include "Services/OrgService.h"

int ApplicationPage(int status) {
    if (status == kApplyRefused)
        return kRowRefused;
    return status == kApplyAccepted ? kRowAccepted : kRowPending;
}

int HoverPage(int status) { return status != kApplyPending ? kRowHoverFinished : kRowHoverPending; }

int LeavePage(int status) {
    switch (status) {
    case kApplyRefused: return kRowRefused;
    case kApplyPending: return kRowPending;
    case kApplyAccepted: return kRowAccepted;
    default: return kRowMember;
    }
}

int ResultPageAfter(int status) { return status == kApplyRefused ? kRowJoin : kRowAccepted; }

int JoinedOrgPage(int type, const std::string& auth) {
    if (type != OrgType::Company)
        return kRowMember;
    return auth != "2" ? kRowOwnAuth : kRowMember;
}

std::string MemberCountText(const std::string& count) { return count + "人"; }

bool IsValidOrgCode(const std::string& utf8) {
    size_t characters = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++characters;
    return characters >= 6 && characters <= 18;
}
