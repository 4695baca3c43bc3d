// The members page's rows over the member list widget.
#pragma once

#include "confera_members_logic/MemberRows.h"

class MemberList;

class MemberListRows : public confera_members::MemberRows {
public:
    explicit MemberListRows(MemberList* list) : m_list(list) {}

    void addMember(const MemberLocalData* record) override;
    void removeMember(short termId) override;
    void clearMembers() override;
    bool hasRow(short termId, bool followBound) override;
    void setUpdatesAndSorting(bool on) override;
    void updateName(short termId) override;
    void updateRoleIcon(short termId) override;
    void refreshVisibleRoleIcons() override;
    void updateAudioBtn(short termId, bool delayedResort) override;
    void updateCallBtn(short termId) override;
    void setVoiceLevel(short termId, int level) override;
    void setNetState(short termId, int level, bool wireless) override;
    void refreshMember(short termId) override;
    void refreshAllAudio() override;
    void refreshAllVideo() override;

private:
    MemberList* m_list;
};
