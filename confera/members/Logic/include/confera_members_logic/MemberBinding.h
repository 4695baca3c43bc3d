// The two sides of a member whose computer and telephone terminals carry one person, as the
// engine's member manager reports them, and the side the members page names in its notices.
// GUI thread.
#pragma once

#include "plenova/PlenovaTypes.h"

namespace confera_members {

inline constexpr unsigned char kComputerTerminal = 1;
inline constexpr unsigned char kTelephoneTerminal = 2;

// Null when the record has no computer side.
const MemberLocalData* computerSideOf(const MemberLocalData* record);
// Null when the record has no telephone side.
const MemberLocalData* telephoneSideOf(const MemberLocalData* record);
// The computer side, else the record itself.
const MemberLocalData* displaySideOf(const MemberLocalData* record);

// Whether the product brand and the meeting's mode make a consultation meeting.
bool isConsultationMeeting();

}  // namespace confera_members
