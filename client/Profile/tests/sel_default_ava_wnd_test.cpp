// The avatar chooser over recording services: one per target, the default avatars as they arrive
// (cached list, added, removed, downloaded), a confirm with nothing chosen, a chosen default avatar
// and a cut local picture with what each sends and announces.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "Common/IClientCore.h"
#include "Common/MsgPayloads.h"
#include "Profile/ProfileWindows.h"
#include "Profile/SelDefaultAvaWnd.h"
#include "ProfileTestUtil.h"
#include "Records/AvatarRecords.h"
#include "testing/FileDialogs.h"

using namespace DuiLib;

namespace {

std::shared_ptr<stDefaultAvatar> Avatar(const std::string& url, const std::string& path) {
    auto avatar = std::make_shared<stDefaultAvatar>();
    avatar->url = url;
    avatar->localPath = path;
    return avatar;
}

class SelDefaultAvaWndTest : public profiletest::ProfileWindowTest {
protected:
    void SetUp() override {
        ProfileWindowTest::SetUp();
        auto own = std::make_shared<stMemberSummary>();
        own->profileid = 1001;
        own->avatar = "http://files/old.png";
        org.members["1001"] = own;
        profiles = std::make_unique<CProfileWindows>(&bundle, &cards);
        // the owner hears what every window hears
        notify->AddWnd(owner.GetHWND());
        owner.take = [this](UINT msg, WPARAM wParam, LPARAM lParam) {
            if (msg != MSG_UPDATEAVATAR)
                return;
            EXPECT_EQ(lParam, 1);
            if (auto request = TakeMessagePayload<MSG_UPDATEAVATAR>(wParam))
                announced.push_back(*request);
        };
    }
    void TearDown() override {
        for (const char* target : {"1001", "room@group.z"})
            if (HWND hwnd = profiles->AvatarChooser(target))
                DestroyWindow(hwnd);
        profiles.reset();
        ProfileWindowTest::TearDown();
    }
    HWND OpenOwn() {
        profiles->ShowSelDeftAvaWnd(0, "1001", owner.GetHWND());
        return profiles->AvatarChooser("1001");
    }
    // What the other windows heard of a changed own avatar (taken while the owner handles it).
    std::vector<stAvatarRequest> announced;
    std::string WritePicture(const std::string& name, int width, int height) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const std::string path = env.path(name).string();
        EXPECT_TRUE(picture.save(QString::fromStdString(path)));
        return path;
    }

    std::unique_ptr<CProfileWindows> profiles;
};

TEST_F(SelDefaultAvaWndTest, OnePerTargetAndTheTilesFollowTheList) {
    HWND hwnd = OpenOwn();
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(GetWindowText(hwnd), "选择头像");
    profiles->ShowSelDeftAvaWnd(0, "1001", owner.GetHWND());
    EXPECT_EQ(profiles->AvatarChooser("1001"), hwnd);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return cards.avatarQueries == std::vector<int>{0}; }));

    const std::string there = WritePicture("a.png", 50, 50);
    auto list = std::make_unique<std::vector<std::shared_ptr<stDefaultAvatar>>>();
    list->push_back(Avatar("http://files/a.png", there));
    list->push_back(Avatar("http://files/b.png", ""));
    PostPayloadMessage<MSG_DEFAULT_AVATAR_RESULT>(hwnd, std::move(list));
    CTestDriver d(hwnd);
    auto* tile = static_cast<CContainerUI*>(d.Find("selAva_DefaultTile"));
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return tile->GetCount() == 2; }));
    auto image = [&](const std::string& url) {
        CControlUI* item = d.Find(url);
        CControlUI* option = item ? d.GetManager()->FindSubControlByName(item, "deftAva") : nullptr;
        return option ? option->GetForeImage() : std::string("(none)");
    };
    EXPECT_EQ(image("http://files/a.png"), "file='" + there + "' dest='3,3,53,53'");
    EXPECT_EQ(image("http://files/b.png"), "file='imgloading.png' dest='3,3,53,53'");
    ASSERT_EQ(files.downloads.size(), 1u);  // only the missing file
    EXPECT_EQ(std::get<1>(files.downloads[0]), "http://files/b.png");
    EXPECT_EQ(std::get<2>(files.downloads[0]), unsigned(MSG_DEFAULT_AVATAR_LOADED));

    PostPayloadMessage<MSG_DEFAULT_AVATAR_LIST>(
        hwnd, std::make_unique<stDefaultAvatar>(*Avatar("http://files/c.png", "")), 1);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return tile->GetCount() == 3; }));
    PostPayloadMessage<MSG_DEFAULT_AVATAR_LIST>(
        hwnd, std::make_unique<stDefaultAvatar>(*Avatar("http://files/a.png", "")), 0);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return tile->GetCount() == 2; }));
    EXPECT_EQ(d.Find("http://files/a.png"), nullptr);

    // a finished download reaches every chooser, a copy each
    stAvatarRequest loaded;
    loaded.avatarUrl = "http://files/b.png";
    loaded.extra = there;
    loaded.msg = MSG_DEFAULT_AVATAR_LOADED;
    notify->PostCopiesToEnabledWnds<MSG_DEFAULT_AVATAR_LOADED>(loaded);
    ASSERT_TRUE(CTestDriver::WaitFor(
        [&] { return image("http://files/b.png") == "file='" + there + "' dest='3,3,53,53'"; }));
    auxtest::Screenshot(hwnd, "avatar-chooser");
}

TEST_F(SelDefaultAvaWndTest, NothingChosenSendsNothingAChosenOneIsAppliedAndAnnounced) {
    HWND hwnd = OpenOwn();
    ASSERT_TRUE(IsWindow(hwnd));
    CTestDriver d(hwnd);
    ASSERT_TRUE(d.Click("selAva_Confirm"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hwnd); }));
    EXPECT_TRUE(cards.applied.empty());
    EXPECT_TRUE(cards.uploaded.empty());
    EXPECT_TRUE(announced.empty());

    hwnd = OpenOwn();
    ASSERT_TRUE(IsWindow(hwnd));
    const std::string there = WritePicture("a.png", 50, 50);
    files.paths["http://files/a.png"] = there;
    auto list = std::make_unique<std::vector<std::shared_ptr<stDefaultAvatar>>>();
    list->push_back(Avatar("http://files/a.png", there));
    PostPayloadMessage<MSG_DEFAULT_AVATAR_RESULT>(hwnd, std::move(list));
    CTestDriver e(hwnd);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return e.Find("deftAva") != nullptr; }));
    ASSERT_TRUE(e.Click("deftAva"));
    ASSERT_TRUE(e.Click("selAva_Confirm"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hwnd); }));
    EXPECT_EQ(cards.applied, std::vector<std::string>{"0:1001:http://files/a.png"});
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !announced.empty(); }));
    EXPECT_EQ(announced[0].ownerKey, "1001");
    EXPECT_EQ(announced[0].avatarUrl, "http://files/old.png");
    EXPECT_EQ(announced[0].extra, there);
    EXPECT_EQ(files.paths["http://files/old.png"], there);
}

TEST_F(SelDefaultAvaWndTest, ALocalPictureIsFittedCutAndUploaded) {
    HWND hwnd = OpenOwn();
    ASSERT_TRUE(IsWindow(hwnd));
    const std::string picture = WritePicture("wide.png", 920, 290);
    vt::test::WhenFileDialogShown([picture](QFileDialog* dialog) {
        vt::test::TypeFileName(dialog, QString::fromStdString(picture));
        static_cast<QDialog*>(dialog)->accept();
    });
    CTestDriver d(hwnd);
    ASSERT_TRUE(d.Click("selAva_LocalPhotoBtn"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return d.Find("cutFrame") != nullptr; }));
    CControlUI* clip = d.Find("clipRect");
    EXPECT_EQ(clip->GetFixedWidth(), 460);
    EXPECT_EQ(clip->GetFixedHeight(), 145);
    EXPECT_EQ(clip->GetPadding().top, 72);
    EXPECT_TRUE(d.IsEnabled("defaultBtn"));
    ASSERT_TRUE(
        CTestDriver::WaitFor([&] { return d.GetPos("cutFrame").right - d.GetPos("cutFrame").left == 100; }));
    auxtest::Screenshot(hwnd, "avatar-chooser-cut");

    ASSERT_TRUE(d.Click("selAva_Confirm"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return !IsWindow(hwnd); }));
    ASSERT_EQ(cards.uploaded.size(), 1u);
    const std::string prefix = "0:1001:" + cards.avatarFolder + "/";
    ASSERT_EQ(cards.uploaded[0].rfind(prefix, 0), 0u) << cards.uploaded[0];
    const std::string file = cards.uploaded[0].substr(prefix.size());
    EXPECT_EQ(file.size(), 18u);  // fourteen digits and ".png"
    const QImage cut(QString::fromStdString(cards.avatarFolder + "/" + file));
    EXPECT_EQ(cut.width(), 200);  // 100 shown pixels at half size
    EXPECT_EQ(cut.height(), 200);
    EXPECT_TRUE(cards.applied.empty());
}

}  // namespace
