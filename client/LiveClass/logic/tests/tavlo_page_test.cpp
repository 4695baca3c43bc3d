// The live-class page's decisions: the requests of its clicks, the class page's address and what
// a left class leads to, against the fake live-class service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LiveClassLogic/TavloPage.h"
#include "testing/FakeServices.h"

TEST(TavloPage, ASchoolOrAClassClickMakesTwoRequestsInfoFirst) {
    FakeLiveClassService liveClasses;
    AskForSchool(liveClasses, "S1", nullptr);
    EXPECT_EQ(liveClasses.requests, (std::vector<std::string>{"school S1", "classes S1"}));
    liveClasses.requests.clear();
    AskForClass(liveClasses, "C7", nullptr);
    EXPECT_EQ(liveClasses.requests, (std::vector<std::string>{"class C7", "members C7"}));
    EXPECT_EQ(liveClasses.schoolSyncs, 0);
}

TEST(TavloPage, TheClassPageAddressCarriesTheClassIdPercentEncoded) {
    const std::string page = "http://w.example/Tavlo/pc/tavlonew/index.html#/editclass?classId=";
    const struct {
        std::string service, classId, address;
    } cases[] = {
        {"http://w.example/", "C1024", page + "C1024"},
        {"http://w.example/", "a-b_c.d~e", page + "a-b_c.d~e"},
        // what would end the id or start another parameter or fragment, blanks and other bytes
        {"http://w.example/", "1&x=2#/y", page + "1%26x%3D2%23%2Fy"},
        {"http://w.example/", "a b+c%", page + "a%20b%2Bc%25"},
        {"http://w.example/", "班1", page + "%E7%8F%AD1"},
        // a button outside a class: the path alone
        {"http://w.example/", "", page},
        {"", "C1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassPageAddress(c.service, c.classId), c.address) << c.classId;
}

TEST(TavloPage, ALeftClassAndAFailedLeave) {
    EXPECT_EQ(LeaveFailureText(""), "退出班级失败");
    EXPECT_EQ(LeaveFailureText("班主任不能退出班级"), "班主任不能退出班级");
    // the school's row alone (or nothing) is left: the last class went
    EXPECT_TRUE(SyncSchoolsAfterLeave(0));
    EXPECT_TRUE(SyncSchoolsAfterLeave(1));
    EXPECT_FALSE(SyncSchoolsAfterLeave(2));
}
