/*
 * Prepares and clears the shared state around each member-list test, and gives the tests short
 * ways to enter members and read the row order. The record that enterMember() returns is what a
 * test hands to the list.
 */
#include "MemberListFixture.h"

#include "confera_members_logic/MemberEngineView.h"
#include "confera_members_logic/MemberListRules.h"
#include "confera_members_windows/MemberList.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"

namespace memberlisttest {

void MemberListTest::SetUp() {
    MeetingWindowsTest::SetUp();
    confera_members::resetMemberListTestModeForTest();
    // Consultation branding is off unless a test installs a source of its own.
    confera_members::setConsultationBrandSource([] { return false; });
}

void MemberListTest::TearDown() {
    confera_members::setConsultationBrandSource(nullptr);
    confera_members::resetMemberListTestModeForTest();
    // Members live in the shared engine instance and would otherwise still be there for the next
    // test.
    getMemberInstance()->clearMembers();
    MeetingWindowsTest::TearDown();
}

const MemberLocalData* MemberListTest::enterMember(const ListedMember& m) {
    MemberLocalData data;
    data.member.termID = m.id;
    data.member.termType = static_cast<BYTE>(m.termType);
    data.member.audioStatus = m.audio;
    data.member.videoStatus = m.video;
    data.member.name = m.name;
    data.member.sortKey = m.sortKey;
    getMemberInstance()->addMember(data, m.roles);
    // Read back from the engine, since data is a local copy that ends with this function.
    return getMemberInstance()->getMemberInfo(m.id);
}

void MemberListTest::setAudio(short id, int status) { getMemberInstance()->setMemberAudioStatus(id, status); }

QList<short> MemberListTest::rowOrder(const MemberList& list) {
    QList<short> ids;
    for (int row = 0; row < list.count(); ++row)
        ids.append(list.termIdOfItem(list.item(row)));
    return ids;
}

}  // namespace memberlisttest
