// The button column of classroom tools: which buttons follow the local member's role, the expand
// toggle, the slides, the questions opener, its pictures and its height beside the central page.
#include <utility>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLayout>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QToolButton>

#include "MeetingWindowsFixture.h"
#include "confera_services/CentralPageOpener.h"
#include "confera_services/LuckyDrawOpener.h"
#include "confera_services/QuestionsOpener.h"
#include "confera_windows/ClientWidget.h"
#include "confera_windows/MainBtnsWidget.h"
#include "plenova/CLoginMgr.h"
#include "plenova/CMemberMgr.h"
#include "plenova/Plenova.h"
#include "testing/EventLoop.h"

using meetingwindowstest::MeetingWindowsTest;

namespace {

// Builds the button column alone or inside a client widget, drives it with login and member
// signals, clicks and slides, and reads the outcome from its widgets. What a button opens, and the
// central page beside the column, come from process-wide hooks that a test sets before it builds
// the widget or clicks. The hooks may capture a test's local variables by reference, so TearDown
// empties the questions and central page hooks, and the lucky draw test empties its own two.
class MainBtnsWidgetTest : public MeetingWindowsTest {
protected:
    // The hooks are emptied before the base teardown, so nothing it does can reach a lambda whose
    // captured locals ended with the test body.
    void TearDown() override {
        confera::setQuestionsOpener(nullptr);
        confera::CentralPageOpener::setEntry(nullptr);
        MeetingWindowsTest::TearDown();
    }
};

constexpr short kColumnLocalTerm = 7;

// A picture file as a pixmap shows it (pixmaps keep premultiplied colours).
QImage columnPicture(const QString& file) {
    // Ends in the same format as columnIconPicture, so that comparing the two images compares
    // their pixels. A file loaded straight into a QImage would skip the premultiplied rounding and
    // could differ slightly.
    return QPixmap(file).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The picture an icon shows in a mode, as the file it should come from is drawn.
QImage columnIconPicture(const QIcon& icon, const QSize& size, QIcon::Mode mode) {
    // When an icon has no picture for the disabled mode, Qt makes a greyed one from the normal
    // picture. Comparing this result with the file therefore shows whether the file was really set
    // for that mode.
    return icon.pixmap(size, mode, QIcon::Off).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

TEST_F(MainBtnsWidgetTest, QuestionsFollowTheRoleAfterLoginOnly) {
    struct Case {
        char actor;
        bool enabled;
    };
    // Roles are bits that can be combined. The presenter bit alone leaves the button disabled,
    // while host and presenter together enable it, so a comparison with one exact role would fail
    // the last case.
    const Case cases[] = {{0, false},
                          {CMemberMgr::kHost, true},
                          {CMemberMgr::kAssistant, true},
                          {CMemberMgr::kPresenter, false},
                          {CMemberMgr::kHost | CMemberMgr::kPresenter, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.actor));
        // Each round uses the same term number, so the member of the previous round has to go
        // first.
        getMemberInstance()->clearMembers();
        makeLocalMember(kColumnLocalTerm, c.actor);
        MainBtnsWidget column(nullptr);
        EXPECT_TRUE(column.btnQuestion()->isEnabled());  // before the login
        emit getLoginMgrInstance()->s_loginSuccess();
        EXPECT_EQ(column.btnQuestion()->isEnabled(), c.enabled);
    }
}

TEST_F(MainBtnsWidgetTest, OnlyTheLocalMembersRoleChangeCounts) {
    makeLocalMember(kColumnLocalTerm, 0);
    MainBtnsWidget column(nullptr);
    emit getLoginMgrInstance()->s_loginSuccess();
    ASSERT_FALSE(column.btnQuestion()->isEnabled());
    // The stored role is now host, but the button must not change until a signal names the local
    // term. The signal for term 8 comes first: a column that reread the local role on any change
    // would already enable the button there.
    getMemberInstance()->clearMembers();
    makeLocalMember(kColumnLocalTerm, CMemberMgr::kHost);
    emit getMemberInstance()->s_actorTypeChanged(kColumnLocalTerm + 1, 0, CMemberMgr::kHost);
    EXPECT_FALSE(column.btnQuestion()->isEnabled());
    emit getMemberInstance()->s_actorTypeChanged(kColumnLocalTerm, 0, CMemberMgr::kHost);
    EXPECT_TRUE(column.btnQuestion()->isEnabled());
}

// Uses the host role and sends both signals that can enable the questions button, so the three
// disabled buttons are shown not to depend on the role.
TEST_F(MainBtnsWidgetTest, RewardVoteAndRollCallStayDisabledAndTheDrawIsOn) {
    makeLocalMember(kColumnLocalTerm, CMemberMgr::kHost);
    MainBtnsWidget column(nullptr);
    emit getLoginMgrInstance()->s_loginSuccess();
    emit getMemberInstance()->s_actorTypeChanged(kColumnLocalTerm, 0, CMemberMgr::kHost);
    EXPECT_FALSE(column.btnReward()->isEnabled());
    EXPECT_FALSE(column.btnVoteAsk()->isEnabled());
    EXPECT_FALSE(column.btnRollcall()->isEnabled());
    EXPECT_TRUE(column.btnLuckyDraw()->isEnabled());
    EXPECT_EQ(column.btnQuestion()->text(), "Questions");
    EXPECT_EQ(column.btnLuckyDraw()->text(), "Lucky Draw");
    // isHidden reads the widget's own hide flag, so it means something here although the column is
    // never shown.
    EXPECT_TRUE(column.expandWidget()->isHidden());
}

TEST_F(MainBtnsWidgetTest, QuestionsButtonRunsTheOpener) {
    int opened = 0;
    // The opener is looked up at the click, not kept from construction: it can be emptied while
    // the column lives, and the next click then does nothing.
    confera::setQuestionsOpener([&opened] { ++opened; });
    MainBtnsWidget column(nullptr);
    column.btnQuestion()->click();
    EXPECT_EQ(opened, 1);
    confera::setQuestionsOpener(nullptr);
    column.btnQuestion()->click();  // no opener: nothing happens
    EXPECT_EQ(opened, 1);
}

TEST_F(MainBtnsWidgetTest, TheLuckyDrawIsMadeWithTheColumnAndShownByItsButton) {
    int made = 0;
    int shown = 0;
    // Both hooks are set before the column exists because its constructor runs the create hook.
    // After that a click runs the open hook alone: two clicks give two openings and still one
    // creation.
    confera::LuckyDrawOpener::setCreate([&made](QWidget*) { ++made; });
    confera::LuckyDrawOpener::setOpen([&shown] { ++shown; });
    {
        MainBtnsWidget column(nullptr);
        EXPECT_EQ(made, 1);
        column.btnLuckyDraw()->click();
        column.btnLuckyDraw()->click();
        EXPECT_EQ(shown, 2);
        EXPECT_EQ(made, 1);
    }
    // TearDown does not empty these two hooks, and they hold references to the counters of this
    // test. They are emptied after the inner scope has destroyed the column.
    confera::LuckyDrawOpener::setCreate(nullptr);
    confera::LuckyDrawOpener::setOpen(nullptr);
}

TEST_F(MainBtnsWidgetTest, ExpandToggleHidesAndShowsTheButtons) {
    MainBtnsWidget column(nullptr);
    // isVisible is true only when the ancestors are shown too, so without this the last
    // expectation could not hold.
    column.show();
    column.btnExpand()->setChecked(true);
    EXPECT_FALSE(column.functionWidget()->isVisible());
    column.btnExpand()->setChecked(false);
    EXPECT_TRUE(column.functionWidget()->isVisible());
}

TEST_F(MainBtnsWidgetTest, SlideOutHidesTheButtonsAndSlideInShowsThem) {
    QWidget host;
    // The host owns the column and deletes it. A parent is needed because the slide moves x
    // relative to it.
    auto* column = new MainBtnsWidget(&host);
    host.resize(200, 640);
    host.show();
    QSignalSpy finished(column->animation(), &QPropertyAnimation::finished);
    column->slot_hideAnimation();
    ASSERT_TRUE(vt::test::PumpUntil([&] { return finished.count() == 1; }));
    EXPECT_FALSE(column->functionWidget()->isVisible());
    // Slid out, the column leaves just the width of its expand strip inside the host. For example,
    // a column 60 wide with a strip of 10 would stop at x = -50.
    EXPECT_EQ(column->x(), column->expandWidget()->width() - column->width());
    column->slot_hideAnimation();  // already out: nothing starts
    EXPECT_NE(column->animation()->state(), QAbstractAnimation::Running);
    column->slot_showAnimation();
    // The buttons have to be back as soon as the slide in starts, not when it ends, so this is
    // checked before the event loop runs again.
    EXPECT_TRUE(column->functionWidget()->isVisible());
    // The count includes the end of the slide out, so 2 means that the slide in has finished.
    ASSERT_TRUE(vt::test::PumpUntil([&] { return finished.count() == 2; }));
    EXPECT_TRUE(column->functionWidget()->isVisible());
    EXPECT_EQ(column->x(), 0);
}

TEST_F(MainBtnsWidgetTest, ClientWidgetPlacesTheColumn) {
    ClientWidget client(nullptr);
    ASSERT_NE(client.buttonBar(), nullptr);
    EXPECT_EQ(client.buttonBar()->objectName(), "MainBtnsWidget");
    EXPECT_EQ(client.buttonBar()->parentWidget(), &client);
}

TEST_F(MainBtnsWidgetTest, EachButtonShowsItsNamedPictureInEveryMode) {
    MainBtnsWidget column(nullptr);
    struct Case {
        QToolButton* button;
        const char* picture;
    };
    const Case cases[] = {{column.btnQuestion(), "question"},
                          {column.btnReward(), "reward"},
                          {column.btnVoteAsk(), "voteAsk"},
                          {column.btnLuckyDraw(), "luckyDraw"},
                          {column.btnRollcall(), "rollCall"}};
    // Normal has to stay first: the other two modes are compared with the picture that its round
    // stores.
    const std::pair<QIcon::Mode, const char*> modes[] = {
        {QIcon::Normal, "normal"}, {QIcon::Disabled, "disabled"}, {QIcon::Active, "hover"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const QIcon icon = c.button->icon();
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(c.button->iconSize(), QSize(34, 34));
        QImage normal;
        for (const auto& [mode, suffix] : modes) {
            const QString file =
                QStringLiteral(":/Res/%1_%2.png").arg(QLatin1String(c.picture), QLatin1String(suffix));
            SCOPED_TRACE(file.toStdString());
            // A missing file would load as a null picture, so this stops the test with the file's
            // name in the trace.
            ASSERT_TRUE(QFile::exists(file));
            const QImage expected = columnPicture(file);
            ASSERT_FALSE(expected.isNull());
            EXPECT_EQ(expected.size(), QSize(34, 34));
            EXPECT_EQ(columnIconPicture(icon, QSize(34, 34), mode), expected);
            if (mode == QIcon::Normal)
                normal = expected;
            else
                EXPECT_NE(expected, normal);  // each mode has a picture of its own
        }
    }
}

TEST_F(MainBtnsWidgetTest, ExpandArrowsPointTheWayTheToggleGoes) {
    QWidget host;
    auto* column = new MainBtnsWidget(&host);
    ClientWidget client(nullptr);
    for (QToolButton* button : {column->btnExpand(), client.expandButton()}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // The third round returns to unchecked, to see that the left arrow comes back after the
        // right one.
        for (bool checked : {false, true, false}) {
            button->setChecked(checked);
            const char* side = checked ? "right" : "left";
            const QString normal = QStringLiteral(":/Res/expand_%1.png").arg(QLatin1String(side));
            const QString hover = QStringLiteral(":/Res/expand_%1_hover.png").arg(QLatin1String(side));
            // Two null images compare equal, so missing files would let the comparisons below pass
            // without these checks.
            ASSERT_FALSE(columnPicture(normal).isNull());
            ASSERT_FALSE(columnPicture(hover).isNull());
            EXPECT_EQ(columnIconPicture(button->icon(), QSize(7, 12), QIcon::Normal), columnPicture(normal));
            EXPECT_EQ(columnIconPicture(button->icon(), QSize(7, 12), QIcon::Active), columnPicture(hover));
        }
    }
    // If the two files held the same picture, the loop would pass even for a button that never
    // changed its arrow.
    EXPECT_NE(columnPicture(":/Res/expand_left.png"), columnPicture(":/Res/expand_right.png"));
}

TEST_F(MainBtnsWidgetTest, TheColumnIsAsTallAsTheCentralPageThroughResizes) {
    // The central page fixes its size when it is made, as the live page does.
    QWidget* page = nullptr;
    // The hook runs while the client widget is being built and hands out the page through the
    // captured pointer. The parent owns the page.
    confera::CentralPageOpener::setEntry([&page](QWidget* parent) {
        page = new QWidget(parent);
        page->setFixedSize(640, 411);
        return page;
    });
    ClientWidget client(nullptr);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(client.centralPage(), page);
    MainBtnsWidget* column = client.buttonBar();
    EXPECT_EQ(column->height(), 411);
    client.show();
    // The heights cover a client taller than the page and one exactly as tall, 411. The column
    // must stay at 411 instead of stretching to 700 or 900.
    for (const QSize& size : {QSize(1100, 700), QSize(900, 411), QSize(1300, 900)}) {
        SCOPED_TRACE(size.height());
        client.resize(size);
        ASSERT_TRUE(vt::test::PumpUntil([&] { return client.size() == size; }));
        // The layout may still be waiting for its turn in the event loop. Activating it now makes
        // the positions below current.
        client.layout()->activate();
        EXPECT_EQ(column->height(), page->height());
        EXPECT_EQ(column->height(), 411);
        EXPECT_EQ(column->y(), page->y());
        // right() is x + width - 1, the last pixel inside the column, so a column that ends where
        // the page begins passes.
        EXPECT_LE(column->geometry().right(), page->x());
    }
}

// The expand button sits at the right edge, centred over the part of the client above the central
// page's control bar.
TEST_F(MainBtnsWidgetTest, TheExpandButtonIsCentredAboveTheControlBar) {
    confera::CentralPageOpener::setEntry([](QWidget* parent) {
        auto* page = new QWidget(parent);
        page->setFixedSize(640, 411);
        // The client learns the height of the control bar from this property of the page, so it
        // has to be set before the hook returns the page.
        page->setProperty("controlWidgetHeight", 70);
        return page;
    });
    ClientWidget client(nullptr);
    client.show();
    const QSize size(1100, 700);
    client.resize(size);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return client.size() == size; }));
    QToolButton* expand = client.expandButton();
    ASSERT_NE(expand, nullptr);
    EXPECT_EQ(expand->x(), 1100 - expand->width());
    // The free part is 700 - 70 = 630 high, with its middle at 315. A button 160 high would
    // therefore start at y = 235.
    EXPECT_EQ(expand->y(), (700 - 70) / 2 - expand->height() / 2);
}
