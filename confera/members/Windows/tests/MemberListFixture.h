// What the member-list window tests share: members put into the engine stand-in, and the rows'
// order as member ids.
#pragma once

#include <QList>
#include <string>

#include "MeetingWindowsFixture.h"

class MemberList;
struct MemberLocalData;

namespace memberlisttest {

struct ListedMember {
    short id;
    int termType;  // 1 computer, 2 telephone
    int audio;     // record numbering: 2 closed, 3 open, 4 asking
    int video;
    const char* name;
    const char* sortKey;
    char roles;
};

class MemberListTest : public meetingwindowstest::MeetingWindowsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Puts the member into the engine and returns its record.
    static const MemberLocalData* enterMember(const ListedMember& m);
    static void setAudio(short id, int status);
    static QList<short> rowOrder(const MemberList& list);
};

}  // namespace memberlisttest
