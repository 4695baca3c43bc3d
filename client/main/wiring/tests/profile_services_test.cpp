// The core's side of the profile windows' services against the scripted service: a cut avatar whose
// upload fails tells the user on the UI thread (a task posted to the main window), never from the
// core's worker; a missing picture uploads nothing.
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
        COrgCache::Clear();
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

}  // namespace
}  // namespace grouptest
