// Keys and input-method text reaching a popup go to its key target: typed into the target's
// focused edit, or turned into WM_KEYDOWN / WM_CHAR of the target window.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "dui/EditUI.h"
#include "dui/TestDriver.h"

using namespace DuiLib;
using duitest::TestWnd;

namespace {

const char* kTargetSkin =
    R"(<Window size="300,120"><VerticalLayout><Edit name="input" height="30"/><Control/></VerticalLayout></Window>)";

void Key(QWidget* w, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void Commit(QWidget* w, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

// The popup's owner is also its key target.
class PopupInputTest : public duitest::PopupFixture {
protected:
    void SetUp() override {
        ASSERT_NE(MakeOwner(kTargetSkin, "KeyTarget", 100, 100, 300, 120), nullptr);
        owner->ShowWindow(true, false);
        owner->custom = [this](UINT m, WPARAM w, LPARAM, BOOL& handled) -> LRESULT {
            if (m == WM_KEYDOWN || m == WM_CHAR)
                got.emplace_back(m, w);
            handled = FALSE;
            return 0;
        };
        ASSERT_NE(MakePopup(false), nullptr);
        popup->SetDeactivateAction(CPopupWnd::OnDeactivate::Stay);
        popup->ShowAt(POINT{120, 240});
        popup->SetKeyTarget(*owner);
    }
    QLineEdit* FocusEdit() {
        CTestDriver drv(*owner);
        auto* edit = static_cast<CEditUI*>(drv.Find("input"));
        edit->SetFocus();
        return edit->GetEdit();
    }
    std::vector<std::pair<UINT, WPARAM>> got;
};

TEST_F(PopupInputTest, TypedIntoTheTargetsFocusedEdit) {
    QLineEdit* line = FocusEdit();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(owner->GetWidget()->focusWidget(), line);
    EXPECT_TRUE(popup->GetWidget()->testAttribute(Qt::WA_InputMethodEnabled));
    Key(popup->GetWidget(), Qt::Key_A, "a");
    Commit(popup->GetWidget(), QString::fromUtf8("你好"));
    Key(popup->GetWidget(), Qt::Key_B, "b");
    EXPECT_EQ(line->text().toStdString(), "a你好b");

    // The input method places its candidates at the target's caret.
    QRect caret = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QRect asked = popup->GetWidget()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_EQ(popup->GetWidget()->mapToGlobal(asked.topLeft()), line->mapToGlobal(caret.topLeft()));
}

TEST_F(PopupInputTest, WindowWithoutAnEditGetsKeyMessagesAndCharacters) {
    Key(popup->GetWidget(), Qt::Key_Down, QString());
    Key(popup->GetWidget(), Qt::Key_X, "x");
    Commit(popup->GetWidget(), QString::fromUtf8("中"));
    // Messages sent to the popup's handle go to the target as well.
    popup->SendMessage(WM_CHAR, 'y', 0);
    const std::vector<std::pair<UINT, WPARAM>> want = {
        {WM_KEYDOWN, VK_DOWN}, {WM_KEYDOWN, 'X'}, {WM_CHAR, 'x'}, {WM_CHAR, 0x4E2D}, {WM_CHAR, 'y'}};
    EXPECT_EQ(got, want);
}

TEST_F(PopupInputTest, WithoutATargetThePopupKeepsItsKeys) {
    popup->SetKeyTarget(nullptr);
    EXPECT_FALSE(popup->GetWidget()->testAttribute(Qt::WA_InputMethodEnabled));
    QLineEdit* line = FocusEdit();
    Key(popup->GetWidget(), Qt::Key_A, "a");
    Commit(popup->GetWidget(), "b");
    EXPECT_TRUE(line->text().isEmpty());
    EXPECT_TRUE(got.empty());

    // A target that went away is ignored.
    TestWnd other(kTargetSkin, "GoneTarget");
    ASSERT_NE(other.Create(nullptr, "gone", UI_WNDSTYLE_DIALOG, 0), nullptr);
    popup->SetKeyTarget(other);
    other.DestroyWindow();
    EXPECT_EQ(popup->GetKeyTarget(), nullptr);
    Key(popup->GetWidget(), Qt::Key_A, "a");
}

}  // namespace
