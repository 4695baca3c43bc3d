// Edits and rich edits in a window: typing, limits, modes, notifications, formats, links and the
// natural height of the content.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextEdit>
#include <gtest/gtest.h>

#include "DuiTestUtil.h"
#include "SkinWindowTest.h"
#include "dui/TestDriver.h"

using namespace DuiLib;
using duitest::TestWnd;

namespace {

// The tests type, press keys and click in a window of plain and rich edits, then compare the
// resulting text, formats and notices. The fixture opens this skin and looks up the rich edit that
// most tests use. Input goes mainly through drv, which also records the notices that Count counts;
// they add up until drv->Clear(). SendKey names no control, so it relies on the focus that the
// Type before it has set.
const char* kSkin = R"(<Window size="400,400">
  <VerticalLayout>
    <Edit name="edit" height="24" maxchar="5" prompttext="name"/>
    <Edit name="digits" height="24" numberonly="true"/>
    <Edit name="pwd" height="24" password="true"/>
    <RichEdit name="rich" autourl="true"/>
    <RichEdit name="input" height="60" wantreturn="false"/>
  </VerticalLayout>
</Window>)";

class EditTest : public duitest::SkinWindowTest<TestWnd> {
protected:
    void SetUp() override {
        Open(kSkin, "edits");
        Find("rich", rich);
    }
    CRichEditUI* rich = nullptr;
};

TEST_F(EditTest, EditKeepsItsLimitsAndModesAndNotifies) {
    auto* edit = static_cast<CEditUI*>(drv->Find("edit"));
    EXPECT_EQ(edit->GetPromptText(), "name");
    ASSERT_TRUE(drv->Type("edit", "abcdefg"));
    EXPECT_EQ(drv->GetText("edit"), "abcde");
    // Seven characters are typed but five fit; the two that are turned away raise no notice.
    EXPECT_EQ(Count(DUI_MSGTYPE_TEXTCHANGED, "edit"), 5);
    drv->SendKey(VK_RETURN);
    EXPECT_EQ(Count(DUI_MSGTYPE_RETURN, "edit"), 1);

    ASSERT_TRUE(drv->Type("digits", "a1b2"));
    EXPECT_EQ(drv->GetText("digits"), "12");
    // Typing into the next edit moved the focus there, which gives one notice for the edit left
    // and one for the edit entered.
    EXPECT_EQ(Count(DUI_MSGTYPE_KILLFOCUS, "edit"), 1);
    EXPECT_EQ(Count(DUI_MSGTYPE_SETFOCUS, "digits"), 1);

    auto* pwd = static_cast<CEditUI*>(drv->Find("pwd"));
    EXPECT_TRUE(pwd->IsPasswordMode());
    EXPECT_EQ(pwd->GetEdit()->echoMode(), QLineEdit::Password);
    pwd->SetReadOnly(true);
    // The result of Type is not checked, since a read-only edit may turn the input away; what
    // counts is that the text stays empty.
    drv->Type("pwd", "x");
    EXPECT_EQ(pwd->GetText(), "");
}

TEST_F(EditTest, RichEditSelectionReplaceUndoAndLimit) {
    rich->SetText("hello world");
    // The end is exclusive: "world" fills positions 6 to 10, so the range is 6 to 11.
    rich->SetSel(6, 11);
    long s = 0, e = 0;
    rich->GetSel(s, e);
    EXPECT_EQ(s, 6);
    EXPECT_EQ(e, 11);
    EXPECT_EQ(rich->GetSelText(), "world");
    rich->ReplaceSel("there");
    EXPECT_EQ(rich->GetText(), "hello there");
    ASSERT_TRUE(rich->CanUndo());
    // The replacement is a single undo step, so one Undo brings "world" back whole.
    rich->Undo();
    EXPECT_EQ(rich->GetText(), "hello world");
    rich->AppendText("!");
    EXPECT_EQ(rich->GetText(), "hello world!");

    // The edits above may have raised notices of their own; the counts below must cover the two
    // appends alone.
    drv->Clear();
    rich->SetEventMask(ENM_NONE);
    rich->AppendText("x");
    EXPECT_EQ(Count(DUI_MSGTYPE_TEXTCHANGED, "rich"), 0);
    rich->SetEventMask(ENM_CHANGE);
    rich->AppendText("y");
    EXPECT_EQ(Count(DUI_MSGTYPE_TEXTCHANGED, "rich"), 1);

    rich->SetText("");
    rich->LimitText(4);
    ASSERT_TRUE(drv->Type("rich", "abcdef"));
    EXPECT_EQ(rich->GetText(), "abcd");
    rich->SetSel(-1, 0);
    // The limit binds ReplaceSel as well as typing: the text is already full, and adding "zz" to
    // "abcd" would make six characters.
    rich->ReplaceSel("zz");
    EXPECT_EQ(rich->GetTextLength(), 4);
}

TEST_F(EditTest, RichEditFormatsAreReadBack) {
    rich->SetText("plain bold");
    rich->SetSel(6, 10);
    TCharFormat cf;
    // The mask names the fields that are to be applied, so a field set below needs its bit here to
    // take effect.
    cf.dwMask = CFM_BOLD | CFM_COLOR | CFM_SIZE | CFM_ITALIC;
    cf.bBold = true;
    cf.bItalic = true;
    cf.dwColor = 0xFFFF0000;
    cf.nPointSize = 15;
    rich->SetSelectionCharFormat(cf);
    TParaFormat pf;
    pf.dwMask = PFM_ALIGN | PFM_INDENT | PFM_SPACEBEFORE;
    pf.uAlign = DT_CENTER;
    pf.nIndent = 12;
    pf.nSpaceBefore = 7;
    // A paragraph format covers the whole paragraph around the selection, so it can be read back
    // at position 0 although the selection starts at 6.
    rich->SetParaFormat(pf);

    // Position 3 is inside "plain" and 8 inside "bold", which fills 6 to 9; the first must have
    // stayed as it was.
    TCharFormat plain = rich->GetCharFormatAt(3);
    EXPECT_FALSE(plain.bBold);
    TCharFormat bold = rich->GetCharFormatAt(8);
    EXPECT_TRUE(bold.bBold);
    EXPECT_TRUE(bold.bItalic);
    EXPECT_EQ(bold.dwColor, 0xFFFF0000u);
    EXPECT_EQ(bold.nPointSize, 15);
    TParaFormat got = rich->GetParaFormatAt(0);
    EXPECT_EQ(got.uAlign, UINT(DT_CENTER));
    EXPECT_EQ(got.nIndent, 12);
    EXPECT_EQ(got.nSpaceBefore, 7);
}

TEST_F(EditTest, UrlDetectionMarksTheRangeAndReportsClicks) {
    // The mask replaces the one before it, so ENM_CHANGE is named again beside ENM_LINK.
    rich->SetEventMask(ENM_CHANGE | ENM_LINK);
    rich->SetText("see http://example.test/a?b=1 now");
    // The address starts at 4 and is 25 characters long, so it covers 4 to 28; position 10 is
    // inside it, 2 and 31 are in the words around it.
    TCharFormat link = rich->GetCharFormatAt(10);
    EXPECT_EQ(link.sLink, "http://example.test/a?b=1");
    EXPECT_EQ(rich->GetCharFormatAt(2).sLink, "");
    EXPECT_EQ(rich->GetCharFormatAt(31).sLink, "");  // " now"
    // Editing the address away takes the link away.
    rich->SetSel(4, 11);
    rich->ReplaceSel("");
    EXPECT_EQ(rich->GetCharFormatAt(6).sLink, "");

    rich->SetText("go www.example.test here");
    drv->Grab();
    QTextEdit* te = rich->GetTextEdit();
    QTextCursor c(te->document());
    c.setPosition(6);
    // cursorRect answers in viewport coordinates, so the centre can be used as it is for events
    // sent to the viewport.
    QRect cr = te->cursorRect(c);
    drv->Clear();
    // Straight to the text view: the driver's clicks go to the window's own widget.
    QMouseEvent press(QEvent::MouseButtonPress, cr.center(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(te->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, cr.center(), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(te->viewport(), &release);
    ASSERT_TRUE(drv->WaitForNotify(DUI_MSGTYPE_LINK, "rich"));
    for (const auto& n : drv->Notices())
        if (n.type == DUI_MSGTYPE_LINK) {
            EXPECT_EQ(n.wParam, 3u);
            EXPECT_EQ(n.lParam, 19);
        }
}

// A rich edit that does not want Return leaves it to its owner, with or without Ctrl; Shift+Return
// and a rich edit that wants it break the line.
TEST_F(EditTest, ReturnBreaksTheLineOrGoesToTheOwner) {
    // The "c" typed after Return shows where the caret went: "abc" means no line was broken. The
    // ctrl value matters just in the rows that expect a notice.
    const struct {
        const char* control;
        int modifiers;
        const char* text;  // after "ab", Return, "c"
        int returns;       // "return" notices
        WPARAM ctrl;       // their wParam
    } cases[] = {
        {"input", 0, "abc", 1, 0},
        {"input", Qt::ControlModifier, "abc", 1, 1},
        {"input", Qt::ShiftModifier, "ab\nc", 0, 0},
        {"rich", 0, "ab\nc", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.modifiers));
        auto* edit = static_cast<CRichEditUI*>(drv->Find(c.control));
        ASSERT_NE(edit, nullptr);
        edit->SetText("");
        ASSERT_TRUE(drv->Type(c.control, "ab"));
        // Typing "ab" has put the focus on the control for SendKey; clearing now leaves the
        // notices of Return and "c" to be counted.
        drv->Clear();
        ASSERT_TRUE(drv->SendKey(VK_RETURN, c.modifiers));
        ASSERT_TRUE(drv->Type(c.control, "c"));
        EXPECT_EQ(edit->GetText(), c.text);
        EXPECT_EQ(Count(DUI_MSGTYPE_RETURN, c.control), c.returns);
        for (const auto& n : drv->Notices()) {
            if (n.type == DUI_MSGTYPE_RETURN) {
                EXPECT_EQ(n.wParam, c.ctrl);
            }
        }
    }
}

TEST_F(EditTest, NaturalHeightGrowsWithTheContentAtAFixedWidth) {
    rich->SetText("one line");
    int one = rich->GetNaturalHeight(200);
    std::string many;
    for (int i = 0; i < 20; ++i)
        many += "another fairly long line of words that wraps\n";
    rich->SetText(many);
    // Twenty lines, wrapped or not, stand against one; asking for more than ten times leaves room
    // for any fixed margin counted in both heights.
    int lots = rich->GetNaturalHeight(200);
    EXPECT_GT(lots, one * 10);
    EXPECT_GT(rich->GetNaturalHeight(100), lots);  // narrower wraps more
    POINT caret = rich->GetCaretPos();
    // The caret position is in screen coordinates, so the view's corner is mapped to the screen
    // before the two are compared.
    QPoint origin = rich->GetTextEdit()->mapToGlobal(QPoint(0, 0));
    EXPECT_GE(caret.x, origin.x());
    EXPECT_GE(caret.y, origin.y());
}

}  // namespace
