// The member row widget: its name text, the network hint's flash, the quick menu's once-per-process
// rule and the member menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>

#include "MemberListFixture.h"
#include "confera_members_logic/MemberEngineView.h"
#include "confera_members_logic/MemberListRules.h"
#include "confera_members_windows/MemberList.h"
#include "confera_members_windows/MemberListItemWidget.h"
#include "confera_members_windows/QMemberMenu.h"
#include "confera_services/MemberMenuActions.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "testing/EventLoop.h"
#include "testing/WindowWaits.h"
#include "ui_controls/KWidgetFlashCtrl.h"
#include "ui_controls/popMenuCtrl.h"

using memberlisttest::MemberListTest;

namespace {

// Sets up the state each row test starts from: local member 1, an unused quick-menu turn and one
// recognisable menu action. A menu that went through the filler can be told by the text "Row
// entry" or by the action pointer itself.
class MemberRowTest : public MemberListTest {
protected:
    void SetUp() override {
        MemberListTest::SetUp();
        Plenova::Contact self;
        self.id = 1;
        getMemberInstance()->setMyself(self, 1);
        // The turn belongs to the process, not to a widget, so one taken by an earlier test would
        // keep the quick menu closed here. TearDown resets it again for the tests that follow.
        confera_members::resetQuickMenuTurnForTest();
        // The action gets no parent, and QMenu::addAction(QAction*) takes no ownership. The same
        // object can therefore appear in the quick menu and in the member menu, and TearDown has
        // to delete it.
        m_rowAction = new QAction("Row entry", nullptr);
        setMemberMenuFiller([this](QMenu* menu, short) { menu->addAction(m_rowAction); });
    }
    void TearDown() override {
        // The order matters: the open menu and the filler both refer to m_rowAction, and the
        // filler captures this. Both go before the action is deleted, so nothing can reach a
        // dangling pointer.
        ui_controls::popMenuCtrl::closeCurrent();
        setMemberMenuFiller(nullptr);
        delete m_rowAction;
        confera_members::resetQuickMenuTurnForTest();
        MemberListTest::TearDown();
    }
    // Runs the flash engine's ticks as if ms had passed.
    static void flashFor(int ms) {
        // One tick stands for 100 ms and the division truncates: flashFor(1400) runs 14 ticks, and
        // anything below 100 runs none.
        for (int i = 0; i < ms / 100; ++i)
            ui_controls::KWidgetFlashCtrl::instance()->slot_timeout();
    }
    QAction* m_rowAction = nullptr;
};

// Answers the next open popup menu with its action texts, then closes it.
void memberRowCloseNextPopup(QStringList* texts) {
    // Call this before the call that opens the menu. The tests read texts as soon as that call
    // returns, so the lambda has to run while the call is still processing events, and texts must
    // outlive it.
    QTimer::singleShot(0, [texts] {
        QWidget* popup = nullptr;
        // The condition also stores the popup it finds. If none turns up, popup stays null, the
        // cast below gives null and texts is left as it was.
        vt::test::PumpUntil([&] { return (popup = QApplication::activePopupWidget()) != nullptr; });
        if (auto* menu = qobject_cast<QMenu*>(popup)) {
            for (QAction* action : menu->actions())
                texts->append(action->text());
            menu->close();
        }
    });
}

}  // namespace

TEST_F(MemberRowTest, OwnNameBoldAndElidedOthersAsTyped) {
    // Eighty wide letters exceed kNameElideWidth, which forces the label to shorten the text,
    // while the tooltip must still carry the full name.
    const std::string longName(80, 'W');
    enterMember({1, 1, 2, 2, longName.c_str(), "a", CMemberMgr::kHost});
    enterMember({2, 1, 2, 2, "<b>x</b>", "b", 0});
    MemberListItemWidget own;
    own.setMemberId(1);
    own.updateName(getMemberInstance()->getMemberInfo(short(1)));
    auto* name = static_cast<QLabel*>(own.partWidget(MemberList::PartName));
    EXPECT_TRUE(name->font().bold());
    EXPECT_LT(name->text().size(), int(longName.size()));
    // Either form of the ellipsis is accepted, the single character or three dots.
    EXPECT_TRUE(name->text().contains(QChar(0x2026)) || name->text().contains("..."));
    EXPECT_LE(QFontMetrics(name->font()).horizontalAdvance(name->text()),
              MemberListItemWidget::kNameElideWidth);
    // Together with the closing bracket checked next, this shows that the cut falls inside the
    // text: the start of the name and the end of the role suffix both survive.
    EXPECT_TRUE(name->text().startsWith("WWW"));
    EXPECT_TRUE(name->text().endsWith(")"));
    EXPECT_TRUE(name->toolTip().contains(QString::fromStdString(longName) + " (Me, Host)"));

    MemberListItemWidget other;
    other.setMemberId(2);
    other.updateName(getMemberInstance()->getMemberInfo(short(2)));
    auto* otherName = static_cast<QLabel*>(other.partWidget(MemberList::PartName));
    EXPECT_FALSE(otherName->font().bold());
    EXPECT_EQ(otherName->text(), "<b>x</b> (Visitor)");
    // Plain text makes the label show typed tags literally. A Qt tooltip detects rich text by
    // itself, so there the name has to arrive escaped.
    EXPECT_EQ(otherName->textFormat(), Qt::PlainText);
    EXPECT_TRUE(otherName->toolTip().contains("&lt;b&gt;x&lt;/b&gt;"));
    EXPECT_EQ(MemberListItemWidget::displayName(2), "<b>x</b> (Visitor)");
    EXPECT_EQ(MemberListItemWidget::displayName(99), "");
    // A null member is accepted and leaves the last text standing.
    other.updateName(nullptr);
    EXPECT_EQ(otherName->text(), "<b>x</b> (Visitor)");
    EXPECT_EQ(other.partWidget(6), nullptr);
}

TEST_F(MemberRowTest, BadWirelessNetworkFlashesHintAndName) {
    enterMember({2, 1, 3, 2, "Ann", "a", 0});
    MemberListItemWidget row;
    row.setMemberId(2);
    row.updateName(getMemberInstance()->getMemberInfo(short(2)));
    // isVisible() is false for a child of a hidden window, so the row must be on screen before the
    // visibility checks below mean anything.
    ASSERT_TRUE(vt::test::ShowAndWait(&row));
    QWidget* hint = row.partWidget(MemberList::PartNet);
    QWidget* name = row.partWidget(MemberList::PartName);
    EXPECT_FALSE(hint->isVisible());
    row.setNetBad(true, true);
    EXPECT_EQ(static_cast<QLabel*>(hint)->text(), "WirelessNetwork is too bad!");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(name->isVisible());
    // The cycle is uneven: the hint stays for 15 ticks, the name for 30. Fourteen ticks still show
    // the hint, the 15th brings the name, tick 44 still shows the name and tick 45 brings the hint
    // back.
    flashFor(1400);
    EXPECT_TRUE(hint->isVisible());
    flashFor(100);  // 1.5 s: the name
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(name->isVisible());
    flashFor(2900);
    EXPECT_FALSE(hint->isVisible());
    row.setNetBad(true, true);  // the same state restarts nothing
    flashFor(100);              // 3 s: the hint again
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(name->isVisible());
    // The end of the bad state takes effect at once, without a tick: the name returns and the hint
    // leaves the flash engine.
    row.setNetBad(false, true);
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(name->isVisible());
    EXPECT_FALSE(ui_controls::KWidgetFlashCtrl::instance()->isFlashing(hint));
}

TEST_F(MemberRowTest, QuickMenuOpensAfterTheHoverOncePerProcess) {
    enterMember({1, 1, 2, 2, "Me", "m", 0});
    enterMember({2, 1, 2, 2, "Ann", "a", 0});
    MemberList list;
    list.resize(320, 300);
    list.addMember(getMemberInstance()->getMemberInfo(short(1)));
    list.addMember(getMemberInstance()->getMemberInfo(short(2)));
    ASSERT_TRUE(vt::test::ShowAndWait(&list));
    list.updateItemViews();
    MemberListItemWidget* row = list.widgetOfMember(2);
    ASSERT_TRUE(row);
    // Resting on the area beside the name starts the 500 ms timer.
    QWidget* area = row->findChild<QWidget*>("widgetName");
    ASSERT_TRUE(area);
    QCursor::setPos(area->mapToGlobal(area->rect().center()));
    QEvent enter(QEvent::Enter);
    // sendEvent delivers synchronously, so the timer can be checked on the next line without
    // pumping events.
    QApplication::sendEvent(area, &enter);
    EXPECT_TRUE(row->hoverTimer()->isActive());
    EXPECT_EQ(row->hoverTimer()->interval(), 500);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(area, &leave);
    EXPECT_FALSE(row->hoverTimer()->isActive());

    // The direct call avoids the 500 ms wait and does not need the timer, which the leave event
    // has just stopped.
    row->slot_autoPopMenu();  // what the timer does when it fires
    ui_controls::popMenuCtrl* quick = ui_controls::popMenuCtrl::current(2);
    ASSERT_TRUE(quick);
    EXPECT_TRUE(quick->actions().contains(m_rowAction));
    ui_controls::popMenuCtrl::closeCurrent();
    // The first opening used up the turn, so the second request opens nothing although the menu
    // has been closed.
    row->slot_autoPopMenu();
    EXPECT_EQ(ui_controls::popMenuCtrl::current(2), nullptr);
    MemberListItemWidget* own = list.widgetOfMember(1);
    ASSERT_TRUE(own);
    own->slot_autoPopMenu();
    EXPECT_EQ(ui_controls::popMenuCtrl::current(1), nullptr);

    // The member menu still opens, with the entries for the member.
    QStringList texts;
    QSignalSpy selected(row, &MemberListItemWidget::s_selectChanged);
    memberRowCloseNextPopup(&texts);
    row->slot_showRightKeyMenu(2, row->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(texts, QStringList{"Row entry"});
    // The signal's second argument is the selected state: the row is marked when its menu opens
    // and unmarked by the time the call returns.
    ASSERT_GE(selected.count(), 2);
    EXPECT_TRUE(selected.at(0).at(1).toBool());
    EXPECT_FALSE(selected.last().at(1).toBool());
}

TEST_F(MemberRowTest, ConsultationProductNeverOpensTheQuickMenu) {
    confera_members::setConsultationBrandSource([] { return true; });
    enterMember({2, 1, 2, 2, "Ann", "a", 0});
    MemberList list;
    list.resize(320, 300);
    list.addMember(getMemberInstance()->getMemberInfo(short(2)));
    ASSERT_TRUE(vt::test::ShowAndWait(&list));
    list.updateItemViews();
    MemberListItemWidget* row = list.widgetOfMember(2);
    ASSERT_TRUE(row);
    row->slot_autoPopMenu();
    EXPECT_EQ(ui_controls::popMenuCtrl::current(2), nullptr);
    // The refusal does not use up the turn.
    EXPECT_FALSE(confera_members::quickMenuTurnTaken());
}

TEST_F(MemberRowTest, RightClickClosesTheQuickMenuFirst) {
    enterMember({2, 1, 2, 2, "Ann", "a", 0});
    MemberList list;
    list.resize(320, 300);
    list.addMember(getMemberInstance()->getMemberInfo(short(2)));
    ASSERT_TRUE(vt::test::ShowAndWait(&list));
    list.updateItemViews();
    MemberListItemWidget* row = list.widgetOfMember(2);
    ASSERT_TRUE(row);
    row->slot_autoPopMenu();
    ASSERT_TRUE(ui_controls::popMenuCtrl::current(2));
    QStringList texts;
    bool quickClosed = false;
    // Queued ahead of the popup closer, so it samples the quick menu before that closer dismisses
    // the member menu. The captured locals stay valid because the opening call below does not
    // return until the popup has been answered.
    QTimer::singleShot(0, [&] { quickClosed = ui_controls::popMenuCtrl::current(2) == nullptr; });
    memberRowCloseNextPopup(&texts);
    row->slot_showRightKeyMenu(2, row->mapToGlobal(QPoint(5, 5)));
    EXPECT_TRUE(quickClosed);
    EXPECT_EQ(texts, QStringList{"Row entry"});
    // The closed menu deletes itself; another row's request opens none.
    ASSERT_TRUE(vt::test::PumpUntil([] { return QMemberMenu::current() == nullptr; }));
    // The row holds member 2, so a request for 3 is not its own. Waiting for the earlier menu to
    // vanish first keeps it from being mistaken for a new one.
    row->slot_showRightKeyMenu(3, QPoint());
    EXPECT_EQ(QMemberMenu::current(), nullptr);
}
