// The face chooser over the generated face set and over small face lists of the tests' own:
// pages, hover animation at the GIF's delays, a click choosing a face, a missing list.
#include <chrono>
#include <filesystem>

#include <QFile>
#include <QWidget>

#include "../tools/GifWriter.h"
#include "Face/FaceCtrl.h"
#include "Face/FaceImage.h"
#include "Face/FaceSelDlg.h"
#include "FaceTestUtil.h"
#include "testing/EventLoop.h"

using namespace facetest;
using namespace DuiLib;

namespace {

// A GIF of 16 x 16 frames of the colours, each shown for its delay in hundredths.
QByteArray Gif(const std::vector<std::pair<Qt::GlobalColor, int>>& frames) {
    std::vector<gifwriter::Frame> out;
    for (auto [colour, delay] : frames) {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(colour);
        out.push_back({img, delay});
    }
    return gifwriter::WriteGif(out);
}

class FaceChooserTest : public InputFixture {
protected:
    void TearDown() override {
        if (dlg && ::IsWindow(*dlg))
            dlg->DestroyWindow();
        dlg.reset();
        InputFixture::TearDown();
    }
    // Opens the chooser over list, owned by the test window.
    CFaceCtrl* Open(CFaceList* list) {
        dlg = std::make_unique<CFaceSelDlg>();
        dlg->SetFaceList(list);
        EXPECT_NE(dlg->CreatePopup(*wnd), nullptr);
        dlg->ShowAt(POINT{40, 40});
        chooser = std::make_unique<CTestDriver>(*dlg);
        CTestDriver::Pump(std::chrono::milliseconds(20));
        return static_cast<CFaceCtrl*>(chooser->Find("FaceCtrl1"));
    }
    // A face list of n faces in a temporary folder; the first face's picture is animated.
    void WriteList(int n, const std::string& folder) {
        std::filesystem::create_directories(folder + "Face");
        std::filesystem::create_directories(folder + "FacePng");
        std::string xml =
            "<faces item_width=\"28\" item_height=\"28\" zoom_width=\"84\" zoom_height=\"84\" "
            "row=\"8\" col=\"15\">";
        for (int i = 0; i < n; ++i)
            xml += "<face id=\"" + std::to_string(500 + i) + "\" value=\"f" + std::to_string(i) +
                   "\" file=\"a.gif\"/>";
        xml += "</faces>";
        vt::test::WriteFile(folder + "Face/FaceConfig.xml", xml);
        QFile gif(QString::fromStdString(folder + "Face/a.gif"));
        ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
        gif.write(Gif({{Qt::red, 5}, {Qt::green, 20}, {Qt::blue, 0}}));
        gif.close();
        QImage still(40, 40, QImage::Format_RGB32);
        still.fill(Qt::yellow);
        ASSERT_TRUE(still.save(QString::fromStdString(folder + "FacePng/a.png")));
    }
    POINT CellCentre(CFaceCtrl* ctrl, int cell) {
        const RECT rc = ctrl->GetCellRect(cell);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    std::unique_ptr<CFaceSelDlg> dlg;
    std::unique_ptr<CTestDriver> chooser;
};

TEST_F(FaceChooserTest, TheFullSetFitsOnePageAndAClickChoosesAFace) {
    ASSERT_GE(g_faceList.faces.size(), 98u);
    for (const auto& face : g_faceList.faces) {
        EXPECT_LE(QString::fromStdString(face->name).size(), 61);
        EXPECT_TRUE(std::filesystem::exists(face->file)) << face->file;
        EXPECT_TRUE(std::filesystem::exists(face->pngFile)) << face->pngFile;
    }
    CFaceCtrl* ctrl = Open(&g_faceList);
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->SetPage(-1), 1);
    EXPECT_EQ(dlg->GetSelFaceId(), -1);
    EXPECT_EQ(dlg->GetSelFaceIndex(), -1);
    EXPECT_EQ(dlg->GetSelFaceFile(), "");

    // Hovering a face shows its name and the zoom box on the far side.
    TEventUI move;
    move.Type = UIEVENT_MOUSEMOVE;
    move.ptMouse = CellCentre(ctrl, 16);
    ctrl->Event(move);
    EXPECT_EQ(ctrl->GetHoverCell(), 16);
    EXPECT_EQ(ctrl->GetToolTip(), g_faceList.faces[16]->name);
    EXPECT_EQ(ctrl->GetZoomRect().right, ctrl->GetPos().right);
    CTestDriver::Pump(std::chrono::milliseconds(30));
    SaveScreenshot(*chooser, "face-chooser");

    ASSERT_TRUE(chooser->ClickAt(CellCentre(ctrl, 20)));
    ASSERT_TRUE(drv->WaitForMessage(CFaceSelDlg::kChosenMessage));
    EXPECT_EQ(dlg->GetSelFaceId(), g_faceList.faces[20]->id);
    EXPECT_EQ(dlg->GetSelFaceIndex(), 20);
    EXPECT_EQ(dlg->GetSelFaceFile(), g_faceList.faces[20]->file);
    EXPECT_FALSE(dlg->GetWidget()->isVisible());

    // The same chooser shown again and closed hands its owner no face, not the earlier one.
    drv->Clear();
    dlg->ShowAt(POINT{40, 40});
    ::SendMessage(*dlg, WM_CLOSE, 0, 0);
    ASSERT_TRUE(drv->WaitForMessage(CFaceSelDlg::kChosenMessage));
    EXPECT_EQ(dlg->GetSelFaceId(), -1);
    EXPECT_EQ(dlg->GetSelFaceIndex(), -1);
    EXPECT_EQ(dlg->GetSelFaceFile(), "");
}

TEST_F(FaceChooserTest, HoverAnimatesAtTheGifsDelays) {
    const std::string folder = env.root().string() + "/prog/";
    WriteList(3, folder);
    CFaceList list;
    ASSERT_TRUE(list.LoadFaceList("Face/FaceConfig.xml", folder));

    CFaceImage image;
    ASSERT_TRUE(image.Load(list.faces[0]->file));
    EXPECT_TRUE(image.IsAnimated());
    EXPECT_EQ(image.GetFrameDelay(0), 100);  // 5 hundredths: at least 100 ms
    EXPECT_EQ(image.GetFrameDelay(1), 200);
    EXPECT_EQ(image.GetFrameDelay(2), 100);
    EXPECT_EQ(image.GetFrameDelay(3), 0);
    CFaceImage still;
    ASSERT_TRUE(still.Load(list.faces[0]->pngFile));
    EXPECT_FALSE(still.IsAnimated());
    EXPECT_EQ(still.GetFrameDelay(), 0);
    EXPECT_FALSE(CFaceImage().Load(folder + "missing.gif"));

    CFaceCtrl* ctrl = Open(&list);
    ASSERT_NE(ctrl, nullptr);
    TEventUI move;
    move.Type = UIEVENT_MOUSEMOVE;
    move.ptMouse = CellCentre(ctrl, 0);
    const auto start = std::chrono::steady_clock::now();
    ctrl->Event(move);
    EXPECT_EQ(ctrl->GetCurrentFrame(), 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ctrl->GetCurrentFrame() == 1; }));
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(90));  // timers may fire a little early
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ctrl->GetCurrentFrame() == 2; }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(270));

    // Moving inside the cell does not start over; another cell starts at frame 0.
    move.ptMouse.x += 2;
    ctrl->Event(move);
    EXPECT_EQ(ctrl->GetCurrentFrame(), 2);
    move.ptMouse = CellCentre(ctrl, 1);
    ctrl->Event(move);
    EXPECT_EQ(ctrl->GetHoverCell(), 1);
    EXPECT_EQ(ctrl->GetCurrentFrame(), 0);
    // The zoom box moves to the near side when the mouse is in the right half.
    move.ptMouse = CellCentre(ctrl, 14);
    ctrl->Event(move);
    EXPECT_EQ(ctrl->GetZoomRect().left, ctrl->GetPos().left + 1);
}

TEST_F(FaceChooserTest, PagesAndCellsPastTheList) {
    const std::string folder = env.root().string() + "/prog/";
    WriteList(121, folder);
    CFaceList list;
    ASSERT_TRUE(list.LoadFaceList("Face/FaceConfig.xml", folder));
    CFaceCtrl* ctrl = Open(&list);
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->SetPage(-1), 2);
    EXPECT_EQ(ctrl->SetPage(1), 2);
    EXPECT_EQ(ctrl->GetPage(), 1);
    ASSERT_NE(ctrl->GetFaceInfoAt(0), nullptr);
    EXPECT_EQ(ctrl->GetFaceInfoAt(0)->index, 120);
    EXPECT_EQ(ctrl->GetFaceInfoAt(1), nullptr);
    ctrl->SetPage(5);  // no such page: stays
    EXPECT_EQ(ctrl->GetPage(), 1);

    // The 40 x 40 still picture in a 28 x 28 cell is drawn 26 x 26, centred.
    CTestDriver::Pump(std::chrono::milliseconds(30));
    const QImage grid = chooser->GrabControl("FaceCtrl1").convertToFormat(QImage::Format_RGB32);
    QRect yellow;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 28; ++x)
            if (grid.pixelColor(x, y) == QColor(Qt::yellow))
                yellow |= QRect(x, y, 1, 1);
    EXPECT_EQ(yellow, QRect(1, 1, 26, 26));

    // A click past the end chooses nothing and sends nothing.
    chooser->Clear();
    ASSERT_TRUE(chooser->ClickAt(CellCentre(ctrl, 3)));
    CTestDriver::Pump(std::chrono::milliseconds(30));
    EXPECT_TRUE(chooser->Notices().empty() ||
                std::none_of(chooser->Notices().begin(), chooser->Notices().end(),
                             [](const CTestDriver::Notice& n) { return n.type == "click"; }));
    EXPECT_EQ(dlg->GetSelFaceId(), -1);
}

TEST_F(FaceChooserTest, AMissingListLeavesAnEmptyGrid) {
    CFaceList list;
    EXPECT_FALSE(list.LoadFaceList("Face/FaceConfig.xml", env.root().string() + "/none/"));
    CFaceCtrl* ctrl = Open(&list);
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->SetPage(-1), 0);
    EXPECT_EQ(ctrl->GetFaceInfoAt(0), nullptr);
    ASSERT_TRUE(chooser->ClickAt(CellCentre(ctrl, 0)));
    CTestDriver::Pump(std::chrono::milliseconds(30));
    EXPECT_EQ(dlg->GetSelFaceId(), -1);
}

}  // namespace
