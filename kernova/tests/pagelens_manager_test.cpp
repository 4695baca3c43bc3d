// The page display through the core: page result files become pages of the SDK's display, the
// current page and the animation status travel both ways, and pictures come back whole.
#include "MediaHarness.h"
#include "SlideBytes.h"
#include "kernova/DocDemoGetters.h"

using namespace kernova_test;
using namespace slidebytes;

namespace {

class PagelensManagerTest : public MediaTest {
protected:
    void TearDown() override {
        getPagelensManager().destory();
        MediaTest::TearDown();
    }
    std::string pageFile(const std::string& name, const QByteArray& bytes) {
        const std::string path = env.path(name).string();
        vt::test::WriteFile(path, bytes.toStdString());
        return path;
    }
};

}  // namespace

TEST_F(PagelensManagerTest, PlainPagesAreShownAndTheirPicturesComeBack) {
    IPagelensManager& lens = getPagelensManager();
    const QByteArray first = solidPng(40, 20, Qt::red);
    const QByteArray second = solidPng(30, 10, Qt::blue);
    lens.init(0, 2);
    ASSERT_TRUE(lens.addDocPage(0, pageFile("page0", rsltFile(4, first))));
    ASSERT_TRUE(lens.addDocPage(1, pageFile("page1", rsltFile(4, second))));
    EXPECT_FALSE(lens.addDocPage(2, env.path("missing").string()));
    EXPECT_EQ(lens.getPageCount(), 2u);
    EXPECT_TRUE(lens.isPageCanDisplay(1));
    EXPECT_FALSE(lens.isDocHaveAnimation());

    ASSERT_TRUE(lens.setCurPage(1));
    EXPECT_EQ(lens.getCurPage(), 1u);
    IPagelensManager::AnimStatus status{7, 7, 7};
    lens.getAnimStatus(status);
    EXPECT_EQ(status.page, 1u);
    EXPECT_EQ(status.step, 0u);
    EXPECT_EQ(status.time, 0u);
    EXPECT_NE(lens.getActionState() & 8u, 0u);  // the last page

    ZImage current;
    lens.getImage(current);
    EXPECT_EQ(current.getWidth(), 30);
    EXPECT_EQ(current.getHeight(), 10);
    ZImage other;
    lens.getImage({0, 0, 0}, other);
    EXPECT_EQ(other.getWidth(), 40);
    ASSERT_TRUE(lens.setAnimStatus({0, 0, 0}));
    EXPECT_EQ(lens.getCurPage(), 0u);

    ZImage data;
    ASSERT_TRUE(lens.getImageData(pageFile("page2", rsltFile(4, second)).c_str(), data));
    EXPECT_EQ(QByteArray(data.getData(), data.getDataSize()), second);
    EXPECT_FALSE(lens.getImageData(nullptr, data));
}
