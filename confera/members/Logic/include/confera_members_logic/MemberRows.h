// The member list as the members page drives it: one row per shown member, a telephone member bound
// to a computer member sharing that member's row. The window's member list implements it; tests
// use a recording fake. Records are the engine's, borrowed for as long as the member is in the
// meeting. GUI thread.
#pragma once

#include "plenova/PlenovaTypes.h"

namespace confera_members {

class MemberRows {
public:
    virtual ~MemberRows() = default;

    virtual void addMember(const MemberLocalData* record) = 0;
    // Removes the id's row (following the binding one step); nothing when it has none.
    virtual void removeMember(short termId) = 0;
    virtual void clearMembers() = 0;
    // Whether the id has a row; with followBound the row of the member it is bound to counts.
    virtual bool hasRow(short termId, bool followBound) = 0;
    // Off while a batch of rows changes; on again sorts.
    virtual void setUpdatesAndSorting(bool on) = 0;
    virtual void updateName(short termId) = 0;
    virtual void updateRoleIcon(short termId) = 0;
    virtual void refreshVisibleRoleIcons() = 0;
    virtual void updateAudioBtn(short termId, bool delayedResort) = 0;
    virtual void updateCallBtn(short termId) = 0;
    virtual void setVoiceLevel(short termId, int level) = 0;
    virtual void setNetState(short termId, int level, bool wireless) = 0;
    // Recomputes the member's whole row and sorts at once.
    virtual void refreshMember(short termId) = 0;
    virtual void refreshAllAudio() = 0;
    virtual void refreshAllVideo() = 0;
};

}  // namespace confera_members
