// The member list's reading of the engine's member manager at one moment: the local member, the
// local user's rights, consultation mode, and the jobs of a member computed from copies of the
// records (MemberListRules.h). Make one per update; GUI thread.
#pragma once

#include <functional>

#include "confera_members_logic/MemberListRules.h"

struct MemberLocalData;

namespace confera_members {

MemberFacts memberFactsOf(const MemberLocalData* record);

// Whether the product is the consultation customer's; a test may replace the source (null: the
// product information's brand code).
bool consultationBrand();
void setConsultationBrandSource(std::function<bool()> source);

class MemberEngineView {
public:
    MemberEngineView();

    short myId() const { return m_myId; }
    bool privileged() const { return m_privileged; }
    bool consultation() const { return m_consultation; }

    MemberFacts facts(short id) const;
    MemberOrderFacts orderFacts(short id) const;
    // level: the row's last voice level.
    int audioIconJob(short id, int level) const;
    int audioBtnJob(short id, int audioIconJob) const;
    bool canControlAudio(short id) const;
    int videoIconJob(short id) const;
    bool canControlVideo(short id) const;
    int videoBtnJob(short id) const;
    int phoneIconJob(short id) const;

private:
    short m_myId = 0;
    bool m_privileged = false;
    bool m_consultation = false;
};

}  // namespace confera_members
