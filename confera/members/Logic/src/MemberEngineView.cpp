/*
 * Feeds the engine's state into the plain rules that decide icons, buttons and order. Records are
 * copied into MemberFacts, which hold no pointer back to the engine, and handed to those rules. A
 * view takes the local id, privilege and consultation mode once, at construction, but reads
 * members anew at each call, so one kept across a role change answers with the old privilege.
 */
#include "confera_members_logic/MemberEngineView.h"

#include "confera_shared/CProductInfo.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"

namespace confera_members {

namespace {

// A static inside the function is built at first use, so a source may be set during start-up
// regardless of initialisation order.
std::function<bool()>& consultationBrandSourceRef() {
    static std::function<bool()> source;
    return source;
}

}  // namespace

// A null record leaves known unset, and callers test that instead of a pointer.
MemberFacts memberFactsOf(const MemberLocalData* record) {
    MemberFacts f;
    if (!record)
        return f;
    const Plenova::Member& m = record->member;
    f.known = true;
    f.id = m.termID;
    f.boundId = m.bindTermID;
    f.termType = m.termType;
    f.roleBits = m.roleBits;
    f.audioStatus = m.audioStatus;
    f.videoStatus = m.videoStatus;
    f.sortKey = m.sortKey;
    f.nickname = QString::fromStdString(m.name);
    return f;
}

// An installed source wins over the product information; setting an empty function brings the
// latter back.
bool consultationBrand() {
    const std::function<bool()>& source = consultationBrandSourceRef();
    if (source)
        return source();
    return confera::CProductInfo::instance().isBrandCode(consultationBrandCode());
}

void setConsultationBrandSource(std::function<bool()> source) {
    consultationBrandSourceRef() = std::move(source);
}

MemberEngineView::MemberEngineView() {
    CMemberMgr* members = getMemberInstance();
    m_myId = members->getMyTermId();
    m_privileged = !members->isNormalActor();
    // The meeting option is read only when the brand matches.
    m_consultation =
        consultationBrand() && memberListConsultationMode(true, members->getMeetOption("meeting_mode"));
}

MemberFacts MemberEngineView::facts(short id) const {
    return memberFactsOf(id == 0 ? nullptr : getMemberInstance()->getMemberInfo(id));
}

MemberOrderFacts MemberEngineView::orderFacts(short id) const {
    const MemberFacts f = facts(id);
    MemberOrderFacts o;
    o.known = f.known;
    o.id = f.id;
    o.roleBits = f.roleBits;
    o.sortKey = f.sortKey;
    o.voiceStatus = f.audioStatus;
    // A bound member sorts by its partner's microphone: a computer member bound to telephone 9
    // takes the audio status of 9.
    if (f.known && f.boundId != 0)
        o.voiceStatus = getMemberInstance()->getMemberAudioStatus(f.boundId);
    return o;
}

// Either partner's id gives the same icon, since both sides are looked up from the record.
int MemberEngineView::audioIconJob(short id, int level) const {
    CMemberMgr* members = getMemberInstance();
    const MemberLocalData* record = members->getMemberInfo(id);
    if (!record)
        return 0;
    const MemberFacts tel = memberFactsOf(members->getBoundPhoneMember(record));
    const MemberFacts pc = memberFactsOf(members->getBoundPcMember(record));
    return memberAudioIconJob(tel.known ? &tel : nullptr, pc.known ? &pc : nullptr, level);
}

int MemberEngineView::audioBtnJob(short id, int audioIconJob) const {
    const MemberFacts f = facts(id);
    return memberAudioBtnJob(f.known, f.known && memberIsMeOrMine(f, m_myId), m_privileged, audioIconJob);
}

bool MemberEngineView::canControlAudio(short id) const {
    const MemberFacts f = facts(id);
    if (!f.known)
        return false;
    // The audio record may be the partner's, so ownership is judged on it and not on id.
    const MemberFacts audio = memberFactsOf(getMemberInstance()->getAudioMember(id));
    return memberCanControlAudio(&f, m_consultation, audio.known ? &audio : nullptr, m_privileged,
                                 audio.known && memberIsMeOrMine(audio, m_myId));
}

int MemberEngineView::videoIconJob(short id) const {
    const MemberFacts f = facts(id);
    return memberVideoIconJob(f.known ? &f : nullptr);
}

bool MemberEngineView::canControlVideo(short id) const {
    const MemberFacts f = facts(id);
    return memberCanControlVideo(f.known ? &f : nullptr, m_consultation, memberIsMeOrMine(f, m_myId),
                                 m_privileged);
}

int MemberEngineView::videoBtnJob(short id) const {
    return memberVideoBtnJob(canControlVideo(id), facts(id).videoStatus);
}

// The icon depends on the computer side being the local user's and on whether a telephone is bound
// to it.
int MemberEngineView::phoneIconJob(short id) const {
    CMemberMgr* members = getMemberInstance();
    const MemberLocalData* record = members->getMemberInfo(id);
    if (!record)
        return 0;
    const MemberFacts pc = memberFactsOf(members->getBoundPcMember(record));
    const bool hasTel = members->getBoundPhoneMember(record) != nullptr;
    return memberPhoneIconJob(pc.known ? &pc : nullptr, pc.known && memberIsMeOrMine(pc, m_myId), hasTel);
}

}  // namespace confera_members
