#include "confera_members_logic/MemberBinding.h"

#include "confera_shared/CProductInfo.h"
#include "plenova/Plenova.h"

namespace confera::members {

namespace {

const MemberLocalData* sideOf(const MemberLocalData* record, unsigned char terminal) {
    if (!record)
        return nullptr;
    if (record->member.termType == terminal)
        return record;
    if (record->member.bindTermID == 0)
        return nullptr;
    const MemberLocalData* partner = getMemberInstance()->getMemberInfo(record->member.bindTermID);
    return partner && partner->member.termType == terminal ? partner : nullptr;
}

// The customer whose meetings may run as consultations.
constexpr char kConsultationBrandCode[] = "consult";

}  // namespace

const MemberLocalData* computerSideOf(const MemberLocalData* record) {
    return sideOf(record, kComputerTerminal);
}

const MemberLocalData* telephoneSideOf(const MemberLocalData* record) {
    return sideOf(record, kTelephoneTerminal);
}

const MemberLocalData* displaySideOf(const MemberLocalData* record) {
    const MemberLocalData* pc = computerSideOf(record);
    return pc ? pc : record;
}

bool isConsultationMeeting() {
    return CProductInfo::instance().isBrandCode(QString::fromLatin1(kConsultationBrandCode)) &&
           getMemberInstance()->getMeetOption("meeting_mode") == "consultation";
}

}  // namespace confera::members
