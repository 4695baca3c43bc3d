// The rename-group dialog: confirm only with a name, Enter as confirm, and the results its owner
// reads.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "AuxTestUtil.h"
#include "AuxWindows/ModiMUCNameWnd.h"

using namespace DuiLib;

namespace {

// The name edit's own line edit: typing and keys go to it as they would with the focus on it.
QLineEdit* NameEdit(CTestDriver& d) {
    // Find gives the dialog's control, and its "Edit" interface leads to the Qt widget inside. The
    // result is not checked for null, so the control must exist under this name.
    return static_cast<CEditUI*>(d.Find("MMNWnd_modiNumEdt")->GetInterface("Edit"))->GetEdit();
}

void Key(CTestDriver& d, int key, const QString& text = {}) {
    // sendEvent delivers the key before it returns, so a caller can read the new state at once. It
    // does not take ownership either, which is why the events may live on the stack.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(NameEdit(d), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(NameEdit(d), &release);
}

void TypeName(CTestDriver& d, const QString& text) {
    // The cursor goes to the end without a selection, so typing adds to the name and does not
    // replace it.
    NameEdit(d)->end(false);
    for (QChar ch : text)
        Key(d, Qt::Key_unknown, QString(ch));
}

class ModiMUCNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        auxtest::UseSourceSkins();
        owner.Make();
    }
    void TearDown() override { owner.DestroyWindow(); }
    // Shows the dialog modally; body runs once its window is up.
    UINT Run(CModiMUCNameWnd& dialog, std::function<void(CTestDriver&)> body) {
        // ShowModal blocks until the dialog ends, so the body has to be scheduled beforehand. The
        // timer fires every 20 ms inside the modal loop until the window is visible. The body must
        // close the dialog, or Run does not return.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, &dialog, body] {
            if (IsWindow(dialog.GetHWND()) && IsWindowVisible(dialog.GetHWND())) {
                // The timer stops before the body runs, because the body may pump events and a
                // further tick would start it a second time.
                timer->stop();
                // The timer is inside its own signal here, so it is deleted later and not on the
                // spot.
                timer->deleteLater();
                CTestDriver driver(dialog.GetHWND());
                // laid out before anything is typed
                CTestDriver::WaitFor([&] { return driver.GetPos("MMNWnd_modiNumEdt").right > 0; });
                body(driver);
            }
        });
        timer->start(20);
        dialog.Create(owner.GetHWND(), "修改讨论组名称", UI_WNDSTYLE_DIALOG, 0);
        dialog.CenterWindow();
        return dialog.ShowModal();
    }
    vt::test::TempEnv env;
    auxtest::OwnerWnd owner;
};

TEST_F(ModiMUCNameTest, ConfirmReturnsTheNewName) {
    auto dialog = std::make_shared<CModiMUCNameWnd>("旧名称");
    // Both texts are copied out while the dialog is open, since its controls are not read after
    // Run.
    std::string shown, typed;
    const UINT result = Run(*dialog, [&](CTestDriver& d) {
        shown = d.GetText("MMNWnd_modiNumEdt");
        EXPECT_TRUE(d.IsEnabled("MMNWnd_confirmBtn"));
        auxtest::Screenshot(d.GetManager()->GetPaintWindow(), "rename-group");
        TypeName(d, "新");
        typed = d.GetText("MMNWnd_modiNumEdt");
        d.Click("MMNWnd_confirmBtn");
    });
    EXPECT_EQ(result, 6u);
    EXPECT_EQ(shown, "旧名称");
    EXPECT_NE(typed.find("新"), std::string::npos);
    EXPECT_EQ(dialog->GetName(), typed);
}

TEST_F(ModiMUCNameTest, AnEmptyNameDisablesConfirmAndEnter) {
    auto dialog = std::make_shared<CModiMUCNameWnd>("");
    // The flags start at the opposite of what is expected, so the test fails if the body never
    // runs.
    bool enabledAtStart = true, enabledEmpty = true, enabledTyped = false, openAfterEnter = false;
    const UINT result = Run(*dialog, [&](CTestDriver& d) {
        enabledAtStart = d.IsEnabled("MMNWnd_confirmBtn");
        TypeName(d, "群");
        enabledTyped = d.IsEnabled("MMNWnd_confirmBtn");
        // One character was typed, so a single Backspace makes the name empty again and confirm
        // must go back to disabled.
        Key(d, Qt::Key_Backspace);
        enabledEmpty = d.IsEnabled("MMNWnd_confirmBtn");
        Key(d, Qt::Key_Return, "\r");
        // A close that Enter had wrongly set off would get time to happen here, before the window
        // is checked.
        CTestDriver::Pump(std::chrono::milliseconds(50));
        openAfterEnter = IsWindowVisible(d.GetManager()->GetPaintWindow());
        TypeName(d, "讨论组");
        // This Enter also ends the modal loop, so Run returns because of it.
        Key(d, Qt::Key_Return, "\r");
    });
    EXPECT_FALSE(enabledAtStart);
    EXPECT_TRUE(enabledTyped);
    EXPECT_FALSE(enabledEmpty);
    EXPECT_TRUE(openAfterEnter) << "Enter does nothing while confirm is disabled";
    EXPECT_EQ(result, 6u) << "Enter with a name confirms";
    EXPECT_EQ(dialog->GetName(), "讨论组");
}

TEST_F(ModiMUCNameTest, CancelAndCloseKeepTheName) {
    for (const char* button : {"MMNWnd_cancelBtn", "closebtn"}) {
        SCOPED_TRACE(button);
        auto dialog = std::make_shared<CModiMUCNameWnd>("原名");
        const UINT result = Run(*dialog, [&](CTestDriver& d) {
            TypeName(d, "改");
            d.Click(button);
        });
        // Both buttons must give something other than 6, the result of confirm. The exact value 1
        // is asked of the cancel button alone.
        EXPECT_NE(result, 6u);
        if (std::string(button) == "MMNWnd_cancelBtn")
            EXPECT_EQ(result, 1u);
        // The edit held a changed text when the dialog closed, so GetName must not simply follow
        // the edit. It takes the new text on confirm.
        EXPECT_EQ(dialog->GetName(), "原名");
    }
}

}  // namespace
