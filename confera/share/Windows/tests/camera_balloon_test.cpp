// The camera balloon over the engine stand-in's local cameras and a canvas made of the live
// layout's hooks: its rows, following the canvas before it shows, and what its boxes do.
#include <QCheckBox>
#include <QLabel>

#include "ControlBarFixture.h"
#include "confera_share_windows/addVideoDlg.h"
#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

using controlbartest::ControlBarTest;

namespace {

class CameraBalloon : public ControlBarTest {
protected:
    void SetUp() override {
        ControlBarTest::SetUp();
        PlenovaControl::instance().setAnswer("VideoMgr::cameras",
                                             QStringList{"Front camera", "Desk camera", "Document camera"});
        balloon = new addVideoDlg(nullptr);
    }
    void TearDown() override {
        delete balloon;
        ControlBarTest::TearDown();
    }
    // Device ids count from 0, camera numbers from 1.
    UI_Item* row(int camera) const {
        return balloon->items().value(QStringLiteral("cam-%1").arg(camera - 1));
    }

    addVideoDlg* balloon = nullptr;
};

TEST_F(CameraBalloon, OneRowPerCameraWithFullChecked) {
    ASSERT_EQ(balloon->items().size(), 3);
    for (int camera = 1; camera <= 3; ++camera) {
        UI_Item* item = row(camera);
        ASSERT_NE(item, nullptr) << camera;
        EXPECT_EQ(item->numberLabel()->text(), QStringLiteral("camera%1:").arg(camera));
        EXPECT_FALSE(item->deviceBox()->isChecked());
        EXPECT_TRUE(item->fullBox()->isChecked());
        EXPECT_EQ(item->fullBox()->text(), "Full");
    }
    EXPECT_EQ(row(2)->deviceBox()->text(), "Desk camera");
    EXPECT_TRUE(balloon->noneLabel()->isHidden());
    EXPECT_FALSE(balloon->itemLayWidget()->isHidden());
    EXPECT_EQ(balloon->arrowSide(), 4);
    EXPECT_TRUE(balloon->testAttribute(Qt::WA_DeleteOnClose));

    PlenovaControl::instance().setAnswer("VideoMgr::cameras", QStringList());
    addVideoDlg empty(nullptr);
    empty.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(empty.items().isEmpty());
    EXPECT_FALSE(empty.noneLabel()->isHidden());
    EXPECT_TRUE(empty.itemLayWidget()->isHidden());
}

TEST_F(CameraBalloon, CheckingAddsTheLocalCameraUncheckingRemovesItFullRefitsIt) {
    row(2)->deviceBox()->click();
    EXPECT_EQ(m_canvas.calls, QStringList{"add 5:2 1"});
    row(2)->fullBox()->click();
    EXPECT_EQ(m_canvas.calls.last(), "place 5:2 0");
    EXPECT_FALSE(m_canvas.videos.value({5, 2}));
    row(2)->deviceBox()->click();
    EXPECT_EQ(m_canvas.calls.last(), "remove 5:2");
    EXPECT_TRUE(m_canvas.videos.isEmpty());

    // "Full" on a camera that is not on the canvas changes nothing there.
    m_canvas.calls.clear();
    row(3)->fullBox()->click();
    EXPECT_TRUE(m_canvas.calls.isEmpty());

    // Without a canvas the boxes do nothing.
    m_canvas.exists = false;
    row(1)->deviceBox()->click();
    EXPECT_TRUE(m_canvas.calls.isEmpty());
}

TEST_F(CameraBalloon, RowsFollowTheCanvasWhenShown) {
    // Another member's item of camera 1 counts by its camera number; camera 3 fills the canvas.
    m_canvas.videos.insert({8, 1}, false);
    m_canvas.videos.insert({5, 3}, true);
    row(2)->deviceBox()->setChecked(true);
    row(2)->fullBox()->setChecked(false);
    balloon->syncWithLayout();
    EXPECT_TRUE(row(1)->deviceBox()->isChecked());
    EXPECT_FALSE(row(1)->fullBox()->isChecked());
    EXPECT_FALSE(row(2)->deviceBox()->isChecked());
    EXPECT_FALSE(row(2)->fullBox()->isChecked()) << "an absent camera keeps its Full box";
    EXPECT_TRUE(row(3)->deviceBox()->isChecked());
    EXPECT_TRUE(row(3)->fullBox()->isChecked());

    // Dragged since: the next showing has Full unticked.
    m_canvas.videos[{5, 3}] = false;
    QWidget anchor;
    anchor.resize(40, 40);
    anchor.show();
    balloon->setAttribute(Qt::WA_DeleteOnClose, false);
    balloon->showBeside(&anchor);
    EXPECT_TRUE(row(3)->deviceBox()->isChecked());
    EXPECT_FALSE(row(3)->fullBox()->isChecked());

    // Without a canvas nothing changes.
    m_canvas.exists = false;
    m_canvas.videos.clear();
    balloon->syncWithLayout();
    EXPECT_TRUE(row(3)->deviceBox()->isChecked());
    balloon->hide();
}

}  // namespace
