#include "MemberListRows.h"

#include "confera_members_windows/MemberList.h"

void MemberListRows::addMember(const MemberLocalData* record) { m_list->addMember(record); }

void MemberListRows::removeMember(short termId) { m_list->removeMember(termId); }

void MemberListRows::clearMembers() { m_list->clearMembers(); }

bool MemberListRows::hasRow(short termId, bool followBound) { return m_list->findItem(termId, followBound); }

void MemberListRows::setUpdatesAndSorting(bool on) {
    m_list->setUpdatesEnabled(on);
    m_list->setSortingEnabled(on);
    if (on)
        m_list->resort(false);
}

void MemberListRows::updateName(short termId) { m_list->updateName(termId); }

void MemberListRows::updateRoleIcon(short termId) { m_list->updateRoleIcon(termId); }

void MemberListRows::refreshVisibleRoleIcons() { m_list->refreshVisibleRoleIcons(); }

void MemberListRows::updateAudioBtn(short termId, bool delayedResort) {
    m_list->updateAudioBtn(termId, delayedResort);
}

void MemberListRows::updateCallBtn(short termId) { m_list->updateCallBtn(termId); }

void MemberListRows::setVoiceLevel(short termId, int level) { m_list->setVoiceLevel(termId, level); }

void MemberListRows::setNetState(short termId, int level, bool wireless) {
    m_list->setNetState(termId, level, wireless);
}

void MemberListRows::refreshMember(short termId) { m_list->refreshMember(termId); }

void MemberListRows::refreshAllAudio() { m_list->refreshAllAudio(); }

void MemberListRows::refreshAllVideo() { m_list->refreshAllVideo(); }
