// The image viewer with real pictures: fit, wheel zoom, rotation, saving a copy, stepping, and a
// web address shown once its download arrives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QTimer>

#include "AuxTestUtil.h"
#include "AuxWindows/ImageBoxUI.h"
#include "AuxWindows/ImageViewerWnd.h"
#include "testing/FileDialogs.h"
#include "testing/TempEnv.h"
#include "Wiring/DesktopOpeners.h"

using namespace DuiLib;

namespace {

std::string MakePicture(const vt::test::TempEnv& env, const std::string& name, int w, int h, QRgb color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    for (int x = 0; x < w / 4; ++x)
        for (int y = 0; y < h / 4; ++y)
            image.setPixel(x, y, qRgb(255, 255, 255));  // a corner to see the turn
    std::string path = env.path(name).string();
    image.save(QString::fromStdString(path));
    return path;
}

// Answers the next file dialog with path.
void AnswerNextSaveDialog(const std::string& path) {
    vt::test::WhenFileDialogShown([path](QFileDialog* dialog) {
        vt::test::TypeFileName(dialog, QString::fromStdString(path));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

// The pointer near the right (left) edge shows the area with the step button.
void ShowNextArea(CTestDriver& d) {
    SIZE client = d.GetManager()->GetClientSize();
    ::SendMessage(d.GetManager()->GetPaintWindow(), WM_MOUSEMOVE, 0,
                  MAKELPARAM(client.cx - 10, client.cy / 2));
}
void ShowPrevArea(CTestDriver& d) {
    SIZE client = d.GetManager()->GetClientSize();
    ::SendMessage(d.GetManager()->GetPaintWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(10, client.cy / 2));
}

class ImageViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auxtest::UseSourceSkins();
        a = MakePicture(env, "a.png", 400, 300, qRgb(40, 120, 200));
        b = MakePicture(env, "b.jpg", 200, 200, qRgb(200, 80, 40));
        stDesktopParts parts;
        parts.downloadPicture = [this](const std::string& url, const std::string&, HWND owner) {
            downloads.push_back(url);
            downloadOwner = owner;
        };
        windows = std::make_unique<CDesktopOpeners>(std::move(parts));
    }
    void TearDown() override {
        if (CImageViewerWnd* open = windows->ImageViewer())
            open->DestroyWindow();
    }
    // The factory's viewer on current of list.
    CImageViewerWnd* Show(const std::vector<std::string>& list, const std::string& current) {
        windows->ShowImage(list, current);
        return windows->ImageViewer();
    }
    vt::test::TempEnv env;
    std::string a, b;
    std::vector<std::string> downloads;
    HWND downloadOwner = nullptr;
    std::unique_ptr<CDesktopOpeners> windows;
    CImageViewerWnd* viewer = nullptr;
};

TEST_F(ImageViewerTest, ZoomsRotatesAndSaves) {
    viewer = Show({a, b}, a);
    ASSERT_NE(viewer, nullptr);
    HWND h = viewer->GetHWND();
    ASSERT_TRUE(IsWindow(h));
    CTestDriver d(h);
    CImageBoxUI* img = viewer->Picture();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->GetFixedWidth(), 400);
    EXPECT_EQ(img->GetFixedHeight(), 300);
    EXPECT_FALSE(d.IsEnabled("btnOriginSize"));
    // the step buttons by the place in the list, their areas while the pointer is near the edge
    ShowPrevArea(d);
    EXPECT_FALSE(d.IsVisible("btnPrev"));
    ShowNextArea(d);
    EXPECT_TRUE(d.IsVisible("btnNext"));
    auxtest::Screenshot(h, "image-viewer");

    // a wheel step away from the user zooms in by 1.2, towards the user out
    ASSERT_TRUE(d.Wheel("img", 1));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return img->GetFixedWidth() == 480; }));
    EXPECT_EQ(img->GetFixedHeight(), 360);
    EXPECT_TRUE(d.IsEnabled("btnOriginSize"));
    ASSERT_TRUE(d.Wheel("img", -1));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return img->GetFixedWidth() == 400; }));
    ASSERT_TRUE(d.MoveTo("img"));
    ASSERT_TRUE(d.Click("btnOriginSize"));
    EXPECT_FALSE(d.IsEnabled("btnOriginSize"));

    // turning swaps the sides
    ASSERT_TRUE(d.MoveTo("img"));
    ASSERT_TRUE(d.Click("btnRotate"));
    EXPECT_EQ(img->GetRotation(), 90);
    EXPECT_EQ(img->GetFixedWidth(), 300);
    EXPECT_EQ(img->GetFixedHeight(), 400);

    // a copy saved as BMP is converted
    std::string target = env.path("copy.bmp").string();
    AnswerNextSaveDialog(target);
    ASSERT_TRUE(d.MoveTo("img"));
    ASSERT_TRUE(d.Click("btnSaveAs"));
    ASSERT_TRUE(CTestDriver::WaitFor([&] { return std::filesystem::exists(target); }));
    QImage saved(QString::fromStdString(target));
    EXPECT_EQ(saved.size(), QSize(400, 300));
    EXPECT_EQ(vt::test::ReadFile(target).substr(0, 2), "BM");

    // stepping to the next picture
    ShowNextArea(d);
    ASSERT_TRUE(d.Click("btnNext"));
    EXPECT_EQ(viewer->Current(), 1u);
    EXPECT_EQ(img->GetImageFile(), b);
    EXPECT_EQ(img->GetRotation(), 0);
    ShowNextArea(d);
    EXPECT_FALSE(d.IsVisible("btnNext"));
    ShowPrevArea(d);
    EXPECT_TRUE(d.IsVisible("btnPrev"));
}

TEST_F(ImageViewerTest, WebAddressShownOnceDownloaded) {
    const std::string url = "https://files.example/p.png";
    viewer = Show({url, a}, url);
    ASSERT_NE(viewer, nullptr);
    HWND h = viewer->GetHWND();
    ASSERT_TRUE(IsWindow(h));
    EXPECT_EQ(downloads, (std::vector<std::string>{url}));
    EXPECT_EQ(downloadOwner, h);
    EXPECT_TRUE(viewer->IsPlaceholder());
    auto done = std::make_unique<stDownloadData>();
    done->url = url;
    done->localPath = b;
    done->result = 0;
    PostPayloadMessage<MSG_DOWNLOAD_COMPLETED>(h, std::move(done));
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return viewer->Picture()->GetImageFile() == b; }));
    EXPECT_FALSE(viewer->IsPlaceholder());
    // stepping back to it later shows the same file without a new download
    CTestDriver d(h);
    ShowNextArea(d);
    ASSERT_TRUE(d.Click("btnNext"));
    ShowPrevArea(d);
    ASSERT_TRUE(d.Click("btnPrev"));
    EXPECT_EQ(viewer->Picture()->GetImageFile(), b);
    EXPECT_EQ(downloads.size(), 1u);
}

// One viewer: showing other pictures while it is open shows them in the same window; once it is
// closed the next pictures open a new one.
TEST_F(ImageViewerTest, ShowingAgainKeepsOneViewer) {
    viewer = Show({a, b}, a);
    ASSERT_NE(viewer, nullptr);
    HWND h = viewer->GetHWND();
    EXPECT_EQ(Show({b}, b), viewer);
    EXPECT_EQ(viewer->GetHWND(), h);
    EXPECT_EQ(viewer->Current(), 0u);
    EXPECT_TRUE(CTestDriver::WaitFor([&] { return viewer->Picture()->GetImageFile() == b; }));
    viewer->DestroyWindow();
    EXPECT_EQ(windows->ImageViewer(), nullptr);
    viewer = Show({a}, a);
    ASSERT_NE(viewer, nullptr);
    EXPECT_NE(viewer->GetHWND(), h);
}

}  // namespace
