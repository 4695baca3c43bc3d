/*
 * Finds the computer and telephone members behind a row by asking the engine's member manager at
 * each call, keeping nothing.
 */
#include "confera_members_logic/MemberBinding.h"

#include "confera_members_logic/MemberEngineView.h"
#include "plenova/Plenova.h"

namespace confera_members {

const MemberLocalData* computerSideOf(const MemberLocalData* record) {
    return getMemberInstance()->getBoundPcMember(record);
}

const MemberLocalData* telephoneSideOf(const MemberLocalData* record) {
    return getMemberInstance()->getBoundPhoneMember(record);
}

// A telephone member without a computer partner stands for itself.
const MemberLocalData* displaySideOf(const MemberLocalData* record) {
    const MemberLocalData* pc = computerSideOf(record);
    return pc ? pc : record;
}

bool isConsultationMeeting() { return MemberEngineView().consultation(); }

}  // namespace confera_members
