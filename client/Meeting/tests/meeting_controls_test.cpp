// The video and page display controls in a real window under Xvfb: where a frame is shown and
// when it is scaled, the frame-rate label, the page's mapping, and a line drawn with the mouse.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include "Meeting/PageDisplayUI.h"
#include "Meeting/VideoUI.h"
#include "dui/TestDriver.h"
#include "dui/UIlib.h"

using namespace DuiLib;

namespace {

constexpr char kSkin[] = R"(<Window size="900,620">
  <HorizontalLayout bkcolor="#FF202020">
    <VerticalLayout width="420" inset="10,10,10,10">
      <Video name="video" width="400" height="400" bkcolor="#FF000000"
             labelattr="float=&quot;true&quot; pos=&quot;4,376,200,396&quot; textcolor=&quot;#FFFFFFFF&quot;"
             audioattr="float=&quot;true&quot; pos=&quot;376,376,396,396&quot;"/>
    </VerticalLayout>
    <VerticalLayout inset="20,40,20,20">
      <WBPageUI name="page" width="400" height="320" bkcolor="#FFFFFFFF" bordercolor="#FF808080" bordersize="1"/>
    </VerticalLayout>
  </HorizontalLayout>
</Window>)";

class ControlsWnd : public WindowImplBase {
public:
    ControlsWnd() : WindowImplBase("VeltisMeetingControlsTest", kSkin) {}
    CControlUI* CreateControl(const std::string& tag) override { return CreateMeetingControl(tag); }
};

// A frame of one colour (blue, green, red bytes).
std::vector<uint8_t> Frame(int width, int height, uint8_t b, uint8_t g, uint8_t r) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = b;
        pixels[i + 1] = g;
        pixels[i + 2] = r;
        pixels[i + 3] = 0;
    }
    return pixels;
}

class MeetingControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(wnd.Create(nullptr, "meeting controls", WS_VISIBLE, 0, 50, 50, 900, 620), nullptr);
        driver = std::make_unique<CTestDriver>(wnd.GetHWND());
        video = static_cast<CVideoUI*>(driver->Find("video"));
        page = static_cast<CPageDisplayUI*>(driver->Find("page"));
        ASSERT_NE(video, nullptr);
        ASSERT_NE(page, nullptr);
        ASSERT_STREQ(video->GetClass(), "VideoUI");
        ASSERT_STREQ(page->GetClass(), "WBPageUI");
    }
    void TearDown() override {
        driver.reset();
        wnd.DestroyWindow();
    }
    // The window's colour at a point of the client area, once the pending paints are done.
    QRgb ColourAt(POINT pt) {
        CTestDriver::Pump(std::chrono::milliseconds(0));
        const QImage image = driver->Grab();
        const qreal scale = image.width() / 900.0;
        return image.pixel(static_cast<int>(pt.x * scale), static_cast<int>(pt.y * scale)) & 0xFFFFFF;
    }
    void Hand(const std::vector<uint8_t>& frame, int width, int height) {
        video->SetVideoFrame(frame.data(), static_cast<int>(frame.size()), width, height);
    }

    ControlsWnd wnd;
    std::unique_ptr<CTestDriver> driver;
    CVideoUI* video = nullptr;
    CPageDisplayUI* page = nullptr;
};

}  // namespace

TEST_F(MeetingControlsTest, AFrameIsScaledOnceARenderIntoThePictureOfTheShownSize) {
    const RECT box = video->GetPos();
    ASSERT_EQ(box.right - box.left, 400);
    ASSERT_EQ(box.bottom - box.top, 400);
    // before any frame: the background
    EXPECT_EQ(ColourAt({box.left + 200, box.top + 200}), 0x000000u);

    const std::vector<uint8_t> red = Frame(1280, 720, 0, 0, 255);
    const int before = video->GetRenderCount();
    for (int i = 0; i < 5; ++i)
        Hand(red, 1280, 720);
    video->Render();
    EXPECT_EQ(video->GetRenderCount(), before + 1);  // five frames, one scaling
    video->Render();
    EXPECT_EQ(video->GetRenderCount(), before + 1);  // nothing new
    const RECT shown = video->GetPictureRect();
    EXPECT_EQ(shown.left, box.left);
    EXPECT_EQ(shown.top, box.top + 88);
    EXPECT_EQ(shown.right - shown.left, 400);
    EXPECT_EQ(shown.bottom - shown.top, 224);
    EXPECT_EQ(ColourAt({box.left + 200, box.top + 200}), 0xFF0000u);
    EXPECT_EQ(ColourAt({box.left + 200, box.top + 80}), 0x000000u);  // above the picture
    video->GetNameLabel()->SetText("张三");
    video->GetAudioMark()->Selected(true);
    ASSERT_TRUE(driver->SaveDocGrab("video_control"));

    // a frame too short for its sides is refused: the picture stays
    Hand(std::vector<uint8_t>(100, 0xFF), 1280, 720);
    video->Render();
    EXPECT_EQ(video->GetRenderCount(), before + 1);
    EXPECT_EQ(ColourAt({box.left + 200, box.top + 200}), 0xFF0000u);

    // cleared: the old picture stays until the next render (a paint runs the hooks first), then
    // the background alone
    video->ClearFrame();
    EXPECT_EQ(video->GetPictureRect().top, box.top + 88);
    video->Render();
    EXPECT_EQ(video->GetPictureRect().right, 0);
    EXPECT_EQ(ColourAt({box.left + 200, box.top + 200}), 0x000000u);
}

TEST_F(MeetingControlsTest, TheDisplayModesPlaceTheFrame) {
    const RECT box = video->GetPos();
    const struct {
        const char* mode;
        int width, height;
        RECT expected;  // relative to the control; all zero: no picture
    } cases[] = {
        {"fit", 200, 100, {0, 100, 400, 300}},
        {"normal", 200, 100, {0, 0, 400, 400}},
        {"nostretching", 200, 100, {100, 150, 300, 250}},
        {"fit", 1280, 720, {0, 88, 400, 312}},
        {"nostretching", 1280, 720, {0, 88, 400, 312}},
        {"normal", 0, 0, {0, 0, 0, 0}},  // refused: no frame
    };
    for (const auto& c : cases) {
        video->ClearFrame();
        video->Render();
        video->SetAttribute("displaymode", c.mode);
        const std::vector<uint8_t> frame = Frame(std::max(c.width, 1), std::max(c.height, 1), 255, 0, 0);
        Hand(frame, c.width, c.height);
        video->Render();
        RECT got = video->GetPictureRect();
        if (got.right != 0)
            got = {got.left - box.left, got.top - box.top, got.right - box.left, got.bottom - box.top};
        EXPECT_EQ(got.left, c.expected.left) << c.mode << " " << c.width;
        EXPECT_EQ(got.top, c.expected.top) << c.mode << " " << c.width;
        EXPECT_EQ(got.right, c.expected.right) << c.mode << " " << c.width;
        EXPECT_EQ(got.bottom, c.expected.bottom) << c.mode << " " << c.width;
    }
    EXPECT_EQ(video->GetDisplayMode(), 1);
    video->SetAttribute("drawmode", "normal");
    EXPECT_EQ(video->GetDrawMode(), 1);
    video->SetAttribute("drawmode", "smooth");
    EXPECT_EQ(video->GetDrawMode(), 0);
}

// The label shows paints and frames per second while it is shown; its timer follows it at the next
// frame handed in.
TEST_F(MeetingControlsTest, TheFrameRateLabelCountsWhileShown) {
    CLabelUI* fps = video->GetFpsLabel();
    EXPECT_EQ(fps->GetText(), "0fps:0fps");
    EXPECT_FALSE(fps->IsVisible());
    const RECT box = video->GetPos();
    EXPECT_EQ(fps->GetPos().right, box.right);
    EXPECT_EQ(fps->GetPos().left, box.right - 100);
    EXPECT_EQ(fps->GetPos().top, box.top);

    const std::vector<uint8_t> frame = Frame(64, 48, 0, 255, 0);
    Hand(frame, 64, 48);
    EXPECT_EQ(fps->GetTag(), 0u);  // hidden: no timer
    video->SetAttribute("fpslabel", "true");
    Hand(frame, 64, 48);
    EXPECT_EQ(fps->GetTag(), 1u);
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return fps->GetText() != "0fps:0fps"; }, std::chrono::seconds(5)));
    const std::string text = fps->GetText();
    EXPECT_NE(text.find("fps:"), std::string::npos);
    EXPECT_EQ(text.substr(text.find(':') + 1), "2fps");  // two frames handed in

    video->SetAttribute("fpslabel", "false");
    Hand(frame, 64, 48);
    EXPECT_EQ(fps->GetTag(), 0u);
}

TEST_F(MeetingControlsTest, APageMapsBothWaysAndALineDrawnIsReportedAndKept) {
    const RECT at = page->GetPos();
    ASSERT_EQ(at.right - at.left, 400);
    // the control at (100, 50) of 500 x 400 for the mapping's case
    page->SetPos({100, 50, 600, 450});
    page->SetPageSize(1000, 800);
    EXPECT_EQ(page->ScreenToPage(350, 250).x, 500);
    EXPECT_EQ(page->ScreenToPage(350, 250).y, 400);
    EXPECT_EQ(page->PageToScreen(500, 400).x, 350);
    EXPECT_EQ(page->PageToScreen(500, 400).y, 250);

    // back where the window put it: 400 x 320 showing a page of 800 x 640 (scale 0.5)
    page->SetPos(at);
    page->SetPageSize(800, 640);

    driver->Clear();
    const std::vector<POINT> path = {
        {at.left + 20, at.top + 20}, {at.left + 120, at.top + 20}, {at.left + 120, at.top + 120}};
    ASSERT_TRUE(driver->DragAlong(path));
    ASSERT_TRUE(driver->WaitForNotify("docdemo_addelement", "page"));
    const auto& notice = driver->Notices().back();
    EXPECT_EQ(notice.wParam, 0u);
    ASSERT_EQ(page->GetElements().size(), 1u);
    const IDocDemoManager::LineElement& line = *page->GetElements()[0];
    const std::vector<std::pair<int32_t, int32_t>> points = {{40, 40}, {240, 40}, {240, 240}};
    EXPECT_EQ(line.points, points);
    EXPECT_EQ(meeting::StartOf(line).x, 40);
    EXPECT_EQ(line.color, 0x000000FFu);
    // the line is drawn in blue along its points (smoothed over the rows beside it)
    const QRgb drawn = ColourAt({at.left + 70, at.top + 20});
    EXPECT_GT(qBlue(drawn), 0xF0) << std::hex << drawn;
    EXPECT_LT(qRed(drawn), 0xC0) << std::hex << drawn;

    // a hidden line is not drawn; a line of the panel with the same identity only moves its points
    IDocDemoManager::LineElement hidden;
    hidden.id = {"bo@z", 9};
    hidden.color = 0xFFFF0000;
    hidden.width = 3;
    hidden.attributes[2] = 1;
    hidden.points = {{0, 300}, {790, 300}};
    page->AddOrUpdateElement(hidden);
    EXPECT_EQ(ColourAt({at.left + 200, at.top + 150}), 0xFFFFFFu);
    hidden.attributes[2] = 0;
    page->AddOrUpdateElement(hidden);  // the points only: still hidden
    EXPECT_EQ(ColourAt({at.left + 200, at.top + 150}), 0xFFFFFFu);
    page->SetElements({page->GetElements()[0], std::make_shared<IDocDemoManager::LineElement>(hidden)});
    EXPECT_EQ(ColourAt({at.left + 200, at.top + 150}), 0xFF0000u);
    ASSERT_TRUE(driver->SaveDocGrab("page_display_control"));
    page->RemoveElement(hidden.id);
    ASSERT_EQ(page->GetElements().size(), 1u);

    // a click is a one-point line: reported and kept, nothing drawn
    driver->Clear();
    ASSERT_TRUE(driver->ClickAt({at.left + 300, at.top + 200}));
    ASSERT_TRUE(driver->WaitForNotify("docdemo_addelement", "page"));
    ASSERT_EQ(page->GetElements().size(), 2u);
    EXPECT_EQ(page->GetElements()[1]->points.size(), 1u);
}
