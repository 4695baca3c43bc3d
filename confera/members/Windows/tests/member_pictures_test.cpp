// The member list and a member menu as they show, saved as pictures when VT_SCREENSHOT_DIR is set;
// and every picture of the button-job catalogue loads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPixmap>

#include "MemberListFixture.h"
#include "confera_members_windows/MemberList.h"
#include "confera_members_windows/MemberListItemWidget.h"
#include "confera_services/MemberMenuActions.h"
#include "confera_windows/ActionMgr.h"
#include "confera_windows/MemberMenuActions.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "plenova/VMeetingBridge.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"

using memberlisttest::MemberListTest;

namespace {

using MemberPicturesTest = MemberListTest;

}  // namespace

TEST_F(MemberPicturesTest, EveryCataloguePictureLoads) {
    // A null pixmap is how QPixmap reports a picture it could not load. Job 0 has none, while jobs
    // 1 to 30 must each give one that loads.
    EXPECT_TRUE(QPixmap(MemberList::jobDefText(0)).isNull());
    for (int job = 1; job <= 30; ++job)
        EXPECT_FALSE(QPixmap(MemberList::jobDefText(job)).isNull()) << job;
}

TEST_F(MemberPicturesTest, MemberListAndMemberMenu) {
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    makeLocalMember(1, CMemberMgr::kHost);
    getMemberInstance()->setMemberAudioStatus(1, 3);
    enterMember({2, 1, 2, 3, "Zhang Min", "b", CMemberMgr::kPresenter});
    enterMember({3, 1, 2, 2, "Chen Jie", "c", CMemberMgr::kAssistant});
    enterMember({4, 1, 4, 2, "Wang Fang", "d", 0});
    enterMember({5, 1, 3, 3, "Zhao Lei", "e", 0});
    enterMember({6, 1, 2, 2, "Sun Yu", "f", 0});
    // This telephone has an open microphone (3) and computer 6 a closed one (2), so row 6 is drawn
    // for a person who speaks by telephone.
    enterMember({60, 2, 3, 0, "13800000000", "g", CMemberMgr::kTelephone});
    getMemberInstance()->setBindMember(6, 60);
    getMemberInstance()->setBindMember(60, 6);
    enterMember({7, 1, 2, 2, "<b>x</b>", "h", 0});
    enterMember({8, 1, 2, 2, "A very long nickname that does not fit into the row at all", "i", 0});
    // Built by hand, since ListedMember has no place for the props entry that gives the bridge
    // type.
    MemberLocalData bridge;
    bridge.member.termID = 9;
    bridge.member.termType = 1;
    bridge.member.name = "Bridge to room 2";
    bridge.member.sortKey = "j";
    bridge.member.audioStatus = 2;
    bridge.member.props["bridgeType"] = "meeting";
    getMemberInstance()->addMember(bridge, 0);
    Plenova::BridgeInfo info;
    info.outType = 4;
    getBridgeInstance()->setBridge(9, info);

    MemberList list;
    list.resize(300, 420);
    // The rows go in unsorted and are ordered once at the end, not after each addition. Telephone
    // 60 is left out, because it belongs to row 6.
    list.setSortingEnabled(false);
    for (short id : {1, 2, 3, 4, 5, 6, 7, 8, 9})
        list.addMember(getMemberInstance()->getMemberInfo(id));
    list.setSortingEnabled(true);
    list.resort(false);
    ASSERT_TRUE(vt::test::ShowAndWait(&list));
    list.updateItemViews();
    // Member 5 has an open microphone (3), so state 2 brings up the network hint in its row for
    // the picture.
    list.setNetState(5, 2, true);
    EXPECT_EQ(list.termIdOfItem(list.item(0)), 1);
    vt::test::SaveGrab(&list, "member-list");

    ActionMgr::instance()->buildAllActions();
    // The menu's entries come from this filler. It is taken out again at the end, so that it does
    // not reach into other tests.
    setMemberMenuFiller(&fillMemberMenuActions);
    MemberListItemWidget* row = list.widgetOfMember(9);
    ASSERT_TRUE(row);
    QStringList texts;
    // Queued before the menu opens, because the call below returns only after the menu has closed.
    // This handler reads the entries, saves the picture and closes the menu, so texts is filled by
    // the time it is checked.
    QTimer::singleShot(0, [&texts] {
        QWidget* popup = nullptr;
        // The timer may fire before the popup is up, hence the polling.
        vt::test::PumpUntil([&] { return (popup = QApplication::activePopupWidget()) != nullptr; });
        if (auto* menu = qobject_cast<QMenu*>(popup)) {
            for (QAction* action : menu->actions())
                texts << action->text();
            vt::test::SaveGrab(menu, "member-menu");
            menu->close();
        }
    });
    row->slot_showRightKeyMenu(9, row->mapToGlobal(QPoint(20, 20)));
    EXPECT_EQ(texts.size(), 6);
    EXPECT_TRUE(texts.contains("Bridge screen share"));
    setMemberMenuFiller(nullptr);
    getBridgeInstance()->clearBridges();
    qApp->setStyleSheet(QString());
}
