/*
 * Drives the find edit, the find dialog, the full-screen key controller and the flow layout
 * through real widgets and checks what a user would see. The find tests share one small window
 * whose edit holds three candidates; keys, clicks or direct slot calls change its popup list, and
 * signal spies record the text or number reported at the end. Windows are shown and waited for
 * before global positions are read or keys are sent. The layout test needs no shown window,
 * because it asks the layout for its geometry directly.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "testing/WindowWaits.h"
#include "testing/EventLoop.h"
#include "ui_controls/FlowLayout.h"
#include "ui_controls/QFindDlg.h"
#include "ui_controls/QFindEdit.h"
#include "ui_controls/CToolTip.h"
#include "ui_controls/QFullScreen.h"

using namespace ui_controls;

namespace {

// Reads column 0 of the model behind the popup's list, top to bottom. The model is tested in the
// loop condition, so a list without a model gives an empty result.
QStringList rowsOf(const QFindEdit& edit) {
    QStringList rows;
    QAbstractItemModel* model = edit.listView()->model();
    for (int i = 0; model && i < model->rowCount(); ++i)
        rows.append(model->index(i, 0).data().toString());
    return rows;
}

// The edit is a child of the window and is deleted with it. The window is declared first because
// the edit's initializer takes its address. Tests may append further candidates before they type.
struct FindWindow {
    QWidget window;
    QFindEdit* edit = new QFindEdit(&window);
    explicit FindWindow(int y = 100) {
        edit->candidates() << "Alice"
                           << "alfred"
                           << "Bob";
        window.setGeometry(100, y, 300, 40);
        edit->setGeometry(10, 5, 200, 26);
    }
};

// Upper-case "AL" has to find both "Alice" and "alfred", so matching ignores case, and the rows
// keep the order of the candidates.
TEST(FindEditTest, TypingListsMatchesAndEnterTakesTheCurrentOne) {
    FindWindow f;
    ASSERT_TRUE(vt::test::ShowAndWait(&f.window));
    f.edit->setFocus();
    QSignalSpy finished(f.edit, &QFindEdit::s_findFinished);
    QTest::keyClicks(f.edit, "AL");
    ASSERT_TRUE(f.edit->popup()->isVisible());
    EXPECT_EQ(rowsOf(*f.edit), QStringList({"Alice", "alfred"}));
    EXPECT_EQ(f.edit->listView()->currentIndex().row(), 0);
    EXPECT_EQ(f.edit->popup()->objectName(), "ViewFrame");
    // QRect::bottomLeft() is the last row inside the rectangle: with a height of 26 it is y = 25,
    // so the popup's first row covers the edit's last one.
    EXPECT_EQ(f.edit->popup()->geometry().topLeft(), f.edit->mapToGlobal(f.edit->rect().bottomLeft()));
    vt::test::SaveGrab(f.edit->popup(), "find-edit-popup");

    // Typing goes on while the list has the focus; Down moves in the list.
    QTest::keyClick(f.edit->listView(), Qt::Key_Down);
    EXPECT_EQ(f.edit->listView()->currentIndex().row(), 1);
    QTest::keyClick(f.edit->listView(), Qt::Key_Up);
    // Down and Up have brought the current row back to 0, so Return must take "Alice". The key
    // goes to the list, not to the edit.
    QTest::keyClick(f.edit->listView(), Qt::Key_Return);
    EXPECT_EQ(f.edit->text(), "Alice");
    EXPECT_FALSE(f.edit->popup()->isVisible());
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][0].toString(), "Alice");
}

// The single row is a message, not a match: clicking it closes the popup and reports the typed
// "zz", and the message must not get into the edit.
TEST(FindEditTest, NoMatchShowsOneRowThatOnlyCloses) {
    FindWindow f;
    ASSERT_TRUE(vt::test::ShowAndWait(&f.window));
    f.edit->setFocus();
    QSignalSpy finished(f.edit, &QFindEdit::s_findFinished);
    QTest::keyClicks(f.edit, "zz");
    EXPECT_EQ(rowsOf(*f.edit), QStringList({"No search results..."}));
    EXPECT_FALSE(f.edit->hasResults());
    QListView* view = f.edit->listView();
    // An item view gets its mouse events through the viewport, and visualRect() is in viewport
    // coordinates, so the click goes there.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(0, 0)).center());
    EXPECT_FALSE(f.edit->popup()->isVisible());
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished[0][0].toString(), "zz");
    EXPECT_EQ(f.edit->text(), "zz");

    // Blanks hide the list.
    f.edit->textEditedSlot("b");
    // "b" matches "Bob" and brings the popup back; without that, the check for hiding on blanks
    // would pass on a popup that was closed already.
    EXPECT_TRUE(f.edit->popup()->isVisible());
    f.edit->textEditedSlot("   ");
    EXPECT_FALSE(f.edit->popup()->isVisible());
}

// The window starts 45 pixels above the bottom of the available area and the edit 5 pixels further
// down. With its 26 rows the edit ends about 15 pixels from the bottom, too little for a list of
// 32 matches (30 added, plus "Alice" and "alfred").
TEST(FindEditTest, ListGoesAboveAnEditNearTheScreenBottom) {
    const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
    FindWindow f(s.bottom() - 45);
    for (int i = 0; i < 30; ++i)
        f.edit->candidates() << QString("Alan %1").arg(i);
    ASSERT_TRUE(vt::test::ShowAndWait(&f.window));
    f.edit->textEditedSlot("al");
    const QRect popup = f.edit->popup()->geometry();
    const QPoint editTop = f.edit->mapToGlobal(QPoint(0, 0));
    // QRect::bottom() is the last row inside the popup, so the popup covers the edit's top row by
    // one pixel, as it does at the lower edge when it opens downwards.
    EXPECT_EQ(popup.bottom(), editTop.y());
    EXPECT_GT(popup.height(), 100);
    EXPECT_GE(popup.top(), s.top());
}

// The dialog is on the heap so that the test can delete it and then see current() go back to null.
TEST(FindDlgTest, ReportsTheIdentifierOfAKnownEntry) {
    auto* dlg = new QFindDlg;
    EXPECT_EQ(QFindDlg::current(), dlg);
    dlg->setEntries({{"Alice", 3}, {"Bob", 9}});
    QSignalSpy found(dlg, &QFindDlg::s_findtermID);
    ASSERT_TRUE(vt::test::ShowAndWait(dlg));
    dlg->findEdit()->setText("Carol");
    // A name without an entry gives no signal and leaves the text selected, so the next typing
    // replaces it. The slot gets the name as an argument; the edit needs its own setText() for
    // there to be something to select.
    dlg->findFinishedSlot("Carol");
    EXPECT_TRUE(found.isEmpty());
    EXPECT_EQ(dlg->findEdit()->selectedText(), "Carol");
    dlg->findFinishedSlot("Bob");
    ASSERT_EQ(found.size(), 1);
    // The number travels as a short, so the variant is read as one. "Bob" was entered with 9.
    EXPECT_EQ(found[0][0].value<short>(), 9);
    EXPECT_FALSE(dlg->isVisible());
    delete dlg;
    EXPECT_EQ(QFindDlg::current(), nullptr);
}

TEST(FullScreenTest, EscapeReportsAndOtherKeysGoToTheMainWindow) {
    QWidget main;
    auto* target = new QLineEdit(&main);
    main.setGeometry(50, 50, 200, 100);
    QWidget full;
    auto* inner = new QLineEdit(&full);
    full.setGeometry(300, 300, 400, 300);
    ASSERT_TRUE(vt::test::ShowAndWait(&main));
    // The line edit takes the focus before the second window opens, so the main window has a focus
    // widget by the time keys are passed on to it.
    target->setFocus();
    ASSERT_TRUE(vt::test::ShowAndWait(&full));
    QFullScreen controller(&full, true);
    QFullScreen::setMainWindow(&main);
    QSignalSpy exit(&controller, &QFullScreen::s_exitClicked);
    QTest::keyClick(inner, Qt::Key_Escape);
    EXPECT_EQ(exit.size(), 1);
    QTest::keyClicks(inner, "ab");
    // The keys are sent to the inner edit but must not arrive there: the controller takes them
    // first and the main window's edit gets "ab".
    EXPECT_EQ(inner->text(), "");
    EXPECT_EQ(target->text(), "ab");

    controller.ShowEscTip();
    ASSERT_NE(controller.escTip(), nullptr);
    EXPECT_EQ(controller.escTip()->parent(), &full);
    // The main window is set through a static function and outlasts the controller, so it is
    // cleared before the local widget goes out of scope.
    QFullScreen::setMainWindow(nullptr);
}

// Three buttons of 80 by 30 with gaps of 6: two take 80 + 6 + 80 = 166, three take 252. A width of
// 200 therefore needs two rows (66 high) and 300 needs one. The second button starts at x = 86,
// the third at y = 36.
TEST(FlowLayoutTest, WrapsWhenTheWidthIsUsedUp) {
    QWidget host;
    auto* layout = new FlowLayout(&host, 0, 6, 6);
    QList<QPushButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::number(i));
        // A fixed size keeps the expected numbers independent of the style and font.
        b->setFixedSize(80, 30);
        layout->addWidget(b);
        buttons.append(b);
    }
    EXPECT_EQ(layout->count(), 3);
    // An index outside the items gives null, which is how callers of a QLayout find its end. The
    // failed takeAt() must leave the three items in place, as the checks below count on them.
    EXPECT_EQ(layout->itemAt(3), nullptr);
    EXPECT_EQ(layout->takeAt(-1), nullptr);
    EXPECT_EQ(layout->expandingDirections(), Qt::Orientations());
    EXPECT_EQ(layout->heightForWidth(200), 30 + 6 + 30);
    EXPECT_EQ(layout->heightForWidth(300), 30);
    // The minimum is the size of one button, not of a row, since the layout can put each button on
    // its own row.
    EXPECT_EQ(layout->minimumSize(), QSize(80, 30));
    layout->setGeometry(QRect(0, 0, 200, 100));
    EXPECT_EQ(buttons[0]->geometry(), QRect(0, 0, 80, 30));
    EXPECT_EQ(buttons[1]->geometry(), QRect(86, 0, 80, 30));
    EXPECT_EQ(buttons[2]->geometry(), QRect(0, 36, 80, 30));

    // Spacings of -1 ask the parent's style.
    QWidget other;
    FlowLayout styled(&other);
    EXPECT_EQ(styled.horizontalSpacing(), other.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    FlowLayout orphan;
    // Without a parent there is no style to ask, so the -1 itself comes back.
    EXPECT_EQ(orphan.verticalSpacing(), -1);
}

}  // namespace
