/*
 * Checks the message and input boxes: which buttons they offer, what Escape and the close button
 * return, how the default button counts down, and how a box fits its text. A modal box blocks its
 * caller, so the tests that run one first queue an action through whenModal(), which operates the
 * box from inside its own event loop. The other tests leave the box non-modal and read its widgets
 * directly.
 */
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "testing/WindowWaits.h"
#include "testing/EventLoop.h"
#include "ui_controls/NBInputBox.h"
#include "ui_controls/QActionStyleBtn.h"
#include "ui_controls/NBMsgBox.h"
#include "ui_controls/StandardTitleBar.h"
#include "ui_controls/StandardTitleBarForm.h"

using namespace ui_controls;

namespace {

// Runs act on the modal box once it shows, while the caller sits in exec().
void whenModal(std::function<void(QWidget*)> act) {
    // The zero timer fires once an event loop runs, which here is the one inside exec(), so
    // whenModal() must be called before the blocking call. The action is copied into the lambda
    // because whenModal() has returned by then.
    QTimer::singleShot(0, [act] {
        QWidget* box = nullptr;
        vt::test::PumpUntil([&] {
            box = QApplication::activeModalWidget();
            return box && box->isVisible();
        });
        act(box);
    });
}

TEST(MsgBoxTest, ButtonsInBitOrderWithTheirValues) {
    // The bit 32 matches none of the five buttons and must be ignored, as the null check for it
    // confirms.
    NBMsgBox box(nullptr, QStringLiteral("Notice"), QStringLiteral("Text"), 1 | 2 | 4 | 8 | 16 | 32);
    const char* texts[] = {"Ok", "Yes", "No", "Close", "Cancel"};
    // The bit doubles with the index: at i = 3 it is 8 and the text is "Close".
    for (int i = 0, bit = 1; i < 5; ++i, bit <<= 1) {
        QAbstractButton* b = box.button(bit);
        ASSERT_NE(b, nullptr) << bit;
        EXPECT_EQ(b->text(), texts[i]);
        EXPECT_EQ(b->property("StandardButton").toInt(), bit);
    }
    EXPECT_EQ(box.button(0), nullptr);
    EXPECT_EQ(box.button(32), nullptr);
    EXPECT_EQ(box.messageLabel()->objectName(), "NBMsg_label");
    // The box is never shown, so isVisible() would be false in either case. isVisibleTo() tells
    // whether the check box would appear along with the box.
    EXPECT_FALSE(box.checkBox()->isVisibleTo(&box));
    EXPECT_EQ(box.minimumSize(), QSize(376, 186));
    box.setCheckBox(QStringLiteral("No longer show"), true);
    EXPECT_TRUE(box.checkBox()->isVisibleTo(&box));
    EXPECT_TRUE(box.isChecked());
    box.setCheckBox(QString(), false);
    EXPECT_FALSE(box.checkBox()->isVisibleTo(&box));
}

TEST(MsgBoxTest, EscapeRule) {
    qRegisterMetaType<QAbstractButton*>();
    // Without an explicit choice, Escape means Cancel (16), the sole button (Yes, 2), or No (4)
    // next to Ok. In the fourth row Close (8) wins over No. In the last, the explicit Ok (1) wins
    // over No.
    struct Case {
        int buttons;
        int escape;  // escape button, 0 for none
        int result;
    } cases[] = {
        {NBMsgBox::Ok | NBMsgBox::Cancel, 0, 16},
        {NBMsgBox::Yes, 0, 2},
        {NBMsgBox::Ok | NBMsgBox::No, 0, 4},
        {NBMsgBox::Ok | NBMsgBox::Yes | NBMsgBox::No | NBMsgBox::Close, 0, 8},
        {NBMsgBox::Yes | NBMsgBox::No | NBMsgBox::Ok, NBMsgBox::Ok, 1},
    };
    for (const Case& c : cases) {
        NBMsgBox box(nullptr, QStringLiteral("Question"), QStringLiteral("Go on?"), c.buttons);
        if (c.escape)
            box.setEscapeButton(c.escape);
        // The button pointer type is registered above so that the spy can store the signal's
        // second argument, compared below.
        QSignalSpy clicked(&box, &NBMsgBox::buttonClicked);
        whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        EXPECT_EQ(box.exec(), c.result) << c.buttons;
        ASSERT_EQ(clicked.size(), 1);
        EXPECT_EQ(clicked[0][1].value<QAbstractButton*>(), box.button(c.result));
    }
}

TEST(MsgBoxTest, NoQualifyingButtonIgnoresEscapeButClosesWithZero) {
    // Neither button is a Cancel, Close or No, and there are two of them, so none can stand in for
    // Escape.
    NBMsgBox box(nullptr, QStringLiteral("Question"), QStringLiteral("Go on?"), NBMsgBox::Yes | NBMsgBox::Ok);
    bool stayed = false;
    whenModal([&](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        // Must be read before the close button is clicked, since that click ends exec() with 0.
        stayed = w->isVisible();
        auto* bar = static_cast<StandardTitleBar*>(static_cast<NBMsgBox*>(w)->titleBar());
        bar->form().titleCloseBtn->click();
    });
    EXPECT_EQ(box.exec(), 0);
    EXPECT_TRUE(stayed);
    // A null escape button turns the title bar's close button off, a real one on.
    auto* bar = static_cast<StandardTitleBar*>(box.titleBar());
    box.setEscapeButton(nullptr);
    EXPECT_FALSE(bar->form().titleCloseBtn->isEnabled());
    box.setEscapeButton(NBMsgBox::Ok);
    EXPECT_TRUE(bar->form().titleCloseBtn->isEnabled());
}

TEST(MsgBoxTest, CountDownPressesTheDefaultButton) {
    NBMsgBox box(nullptr, QStringLiteral("Notice"), QStringLiteral("The meeting ends soon."), NBMsgBox::Ok);
    box.setIcon(NBMsgBox::Warning);
    box.setDefaultButton(NBMsgBox::Ok, 8);
    QAbstractButton* ok = box.button(NBMsgBox::Ok);
    EXPECT_EQ(ok->text(), "Ok (8)");
    EXPECT_EQ(ok->property("LastSecond").toInt(), 8);
    QSignalSpy clicked(&box, &NBMsgBox::buttonClicked);
    for (int left = 7; left >= 1; --left) {
        // Calls the timer's slot by name, so eight seconds pass without waiting. No event loop
        // runs in between, so the box's own timer cannot add a tick.
        QMetaObject::invokeMethod(&box, "slot_countDown");
        EXPECT_EQ(ok->text(), QStringLiteral("Ok (%1)").arg(left));
    }
    EXPECT_EQ(clicked.size(), 0);
    // The eighth tick takes the count from 1 to 0: the suffix goes away and the button is pressed,
    // which sets the result to Ok's value.
    QMetaObject::invokeMethod(&box, "slot_countDown");
    EXPECT_EQ(ok->text(), "Ok");
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(box.result(), 1);
}

TEST(MsgBoxTest, ANewDefaultButtonTakesOverTheCount) {
    NBMsgBox box(nullptr, QStringLiteral("Question"), QStringLiteral("Leave?"), NBMsgBox::Yes | NBMsgBox::No);
    box.setDefaultButton(NBMsgBox::Yes, 5);
    EXPECT_EQ(box.button(NBMsgBox::Yes)->text(), "Yes (5)");
    // Moving the default must also give the former button its plain text back, or two buttons
    // would show a count.
    box.setDefaultButton(NBMsgBox::No, 3);
    EXPECT_EQ(box.button(NBMsgBox::Yes)->text(), "Yes");
    EXPECT_EQ(box.button(NBMsgBox::No)->text(), "No (3)");
    EXPECT_EQ(box.defaultButton(), box.button(NBMsgBox::No));
    // An unknown value leaves no default and no count.
    box.setDefaultButton(NBMsgBox::Cancel, 3);
    // Cancel is not among this box's buttons, so the running count on No has to end too.
    EXPECT_EQ(box.button(NBMsgBox::No)->text(), "No");
    EXPECT_EQ(box.defaultButton(), nullptr);
}

TEST(MsgBoxTest, ASelfClosingNoticeClosesOnTime) {
    qApp->setStyleSheet(vt::test::KitDemoStyleSheet());
    auto* box = new NBMsgBox(nullptr, QStringLiteral("Notice"),
                             QStringLiteral("You have been forbidden chat by the host."), NBMsgBox::Ok);
    box->setIcon(NBMsgBox::Warning);
    // The box deletes itself on closing, so it must live on the heap, and the guarded pointer
    // shows whether it is gone.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<NBMsgBox> guard(box);
    // No slot is called by hand here: the box's own timer must run the one-second count and close
    // the box.
    box->setDefaultButton(NBMsgBox::Ok, 1);
    ASSERT_TRUE(vt::test::ShowAndWait(box));
    vt::test::SaveGrab(box, QStringLiteral("message-box-count-down"));
    EXPECT_TRUE(vt::test::WaitDeleted(guard.data()));
}

TEST(MsgBoxTest, LongTextsWrapAtTheWidthLimit) {
    NBMsgBox box(nullptr, QStringLiteral("Notice"), QString(), NBMsgBox::Ok);
    box.setTexts(QStringLiteral("Notice"), QStringLiteral("A meeting member asked to speak. ").repeated(40));
    box.show();
    // Half the available screen width, but at most 600: a 1920-pixel screen gives 600 and a
    // 1024-pixel one gives 512.
    const int limit = qMin(box.screen()->availableGeometry().width() / 2, 600);
    EXPECT_TRUE(box.messageLabel()->wordWrap());
    EXPECT_EQ(box.width(), limit);
    EXPECT_GT(box.height(), box.minimumHeight());
    // With the width fixed at the limit, the height must be exactly what the layout needs for the
    // wrapped text, so nothing is cut off.
    EXPECT_EQ(box.height(), box.layout()->totalHeightForWidth(limit));

    NBMsgBox small(nullptr, QStringLiteral("Notice"), QStringLiteral("Saved."), NBMsgBox::Ok);
    small.show();
    EXPECT_FALSE(small.messageLabel()->wordWrap());
    EXPECT_EQ(small.size(), small.minimumSize());
}

TEST(MsgBoxTest, StaticsReturnThePressedButton) {
    // The static call blocks until the box closes, so the action has to be queued before each one.
    whenModal([](QWidget* w) { static_cast<NBMsgBox*>(w)->button(NBMsgBox::No)->click(); });
    EXPECT_EQ(NBMsgBox::question(nullptr, QStringLiteral("Exit"), QStringLiteral("Leave the meeting?")), 4);
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(NBMsgBox::information(nullptr, QStringLiteral("Notice"), QStringLiteral("Done."), 1, 1), 1);
}

TEST(InputBoxTest, OkStoresTheTextCancelLeavesIt) {
    // The variable serves both ways: its value prefills the edit, and Ok writes the edited text
    // back to it.
    QString text = QStringLiteral("old name");
    whenModal([](QWidget* w) {
        auto* box = static_cast<NBInputBox*>(w);
        EXPECT_EQ(box->lineEdit()->text(), "old name");
        EXPECT_EQ(box->promptLabel()->text(), "Nickname:");
        vt::test::SaveGrab(box, QStringLiteral("input-box"));
        box->lineEdit()->setText(QStringLiteral("new name"));
        box->buttonBox()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(
        NBInputBox::getText(text, nullptr, QStringLiteral("Change nickname"), QStringLiteral("Nickname:")));
    EXPECT_EQ(text, "new name");

    whenModal([](QWidget* w) {
        // The typed text must be lost on Escape: the variable keeps "new name" from the first
        // call.
        static_cast<NBInputBox*>(w)->lineEdit()->setText(QStringLiteral("dropped"));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_FALSE(NBInputBox::getText(text, nullptr, QStringLiteral("Password"), QStringLiteral("Password:"),
                                     QLineEdit::Password));
    EXPECT_EQ(text, "new name");
}

}  // namespace
