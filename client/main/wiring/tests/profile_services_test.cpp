// The core's side of the profile windows' services against the scripted service: a cut avatar whose
// upload fails tells the user on the UI thread (a task posted to the main window), never from the
// core's worker; a missing picture uploads nothing; saves, avatar choices and the completed profile
// reach the organisation service as its requests.
#include <QImage>

#include "GroupFixture.h"
#include "Logic/CoreServices.h"
#include "Logic/OrgCache.h"
#include "Wiring/CorePersonalInfoServices.h"

namespace grouptest {
namespace {

class ProfileServicesTest : public GroupTest {
protected:
    void SetUp() override {
        GroupTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(SignIn());
        services = std::make_unique<CCoreServices>(*core);
        profiles = std::make_unique<CCorePersonalInfoServices>(*core, *services->Bundle().org);
    }
    void TearDown() override {
        profiles.reset();
        services.reset();
        GroupTest::TearDown();
    }
    std::unique_ptr<CCoreServices> services;
    std::unique_ptr<CCorePersonalInfoServices> profiles;
};

TEST_F(ProfileServicesTest, AFailedAvatarUploadIsToldOnTheUiThread) {
    const std::string missing = env.path("missing.png").string();
    profiles->UploadAvatar(0, kTeacher, missing);
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const std::string cut = env.path("20261218101500.png").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(cut)));
    // no file server is announced here: the upload fails
    profiles->UploadAvatar(0, kTeacher, cut);
    ASSERT_TRUE(wnd.WaitFor(MSG_TASK));
    EXPECT_EQ(wnd.Of(MSG_TASK).size(), 1u);  // the missing picture was not tried
}

TEST_F(ProfileServicesTest, SavesAvatarsAndTheCompletedProfileReachTheOrganisationService) {
    // a save with the composed address and one entry's id alone
    stModifyInfo change;
    change.detail = std::make_shared<stModifyMemberDtlInfo>();
    change.detail->address = "北京市@/海淀区@/中关村大街1号";
    change.detail->hometown = "浙江省@/杭州市@/西湖区";
    auto entry = std::make_shared<stModifyMemberOrgInfo>();
    entry->memberId = "12";
    change.orgs.push_back(entry);
    profiles->SaveOwnProfile(change);
    ASSERT_TRUE(wnd.WaitFor(MSG_PROFILE_CHANGED));
    EXPECT_EQ(wnd.Of(MSG_PROFILE_CHANGED)[0].w, 0u);
    auto save = groups->RequestsOf("modify-member").at(0);
    ASSERT_FALSE(save.tables.empty());
    ASSERT_FALSE(save.tables[0].empty());
    EXPECT_EQ(save.tables[0][0], (vt::svc::GroupRow{{"address", "北京市@/海淀区@/中关村大街1号"},
                                                    {"hometown", "浙江省@/杭州市@/西湖区"},
                                                    {"profile-id", kTeacher}}));
    bool entryRow = false;  // the entry goes with its id alone
    for (const auto& table : save.tables)
        for (const vt::svc::GroupRow& row : table)
            entryRow = entryRow || row == vt::svc::GroupRow{{"member-id", "12"}};
    EXPECT_TRUE(entryRow);

    // a chosen default avatar of the own account
    profiles->ApplyAvatar(0, kTeacher, "http://files/a.png");
    ASSERT_TRUE(wnd.WaitFor(MSG_PROFILE_CHANGED, 2));
    EXPECT_EQ(wnd.Of(MSG_PROFILE_CHANGED)[1].w, 1u);
    EXPECT_EQ(groups->Profile(kTeacher).at("avatar"), "http://files/a.png");

    stPersImproveInfo improve{"林晓。", "1", "1990-05-07", "香港@/", "浙江省@/杭州市@/西湖区", ""};
    profiles->ImproveProfile(improve);
    ASSERT_TRUE(wnd.WaitFor(MSG_PROFILE_COMPLETION_RESULT));
    EXPECT_EQ(groups->Profile(kTeacher).at("name"), "林晓。");
    EXPECT_EQ(groups->RequestsOf("modify-profile").at(0).tables[0][0].at("address"), "香港@/");
}

}  // namespace
}  // namespace grouptest
