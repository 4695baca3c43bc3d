// A rich edit makes its view (the QTextEdit) when it is first shown or asked for it: until then its
// operations give what they give with a view, and the view, once made, shows the content, the caret
// and the settings it was given. A long list of rich edits makes views for the rows it shows.
#include <QApplication>
#include <QDebug>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

#include "DuiTestUtil.h"
#include "dui/TestDriver.h"

using namespace DuiLib;

namespace {

QString Props(const QTextFormat& f) {
    QString out;
    QDebug d(&out);
    const auto props = f.properties();
    for (auto it = props.begin(); it != props.end(); ++it)
        d << it.key() << it.value();
    return out;
}

// Everything the document and the control say about the content and the caret.
std::string Signature(CRichEditUI* rich) {
    QTextDocument* doc = rich->GetDocument();
    QString out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        out += "[" + Props(b.blockFormat()) + "|" + Props(b.charFormat()) + "]";
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out += it.fragment().text() + "{" + Props(it.fragment().charFormat()) + "}";
    }
    long start = 0, end = 0;
    rich->GetSel(start, end);
    const TCharFormat cf = rich->GetCharFormatAt(1);
    std::string s = out.toStdString();
    s += " sel=" + std::to_string(start) + "," + std::to_string(end) + " '" + rich->GetSelText() + "'";
    s += " undo=" + std::to_string(doc->isUndoAvailable()) + std::to_string(doc->isRedoAvailable());
    s +=
        " modified=" + std::to_string(doc->isModified()) + " length=" + std::to_string(rich->GetTextLength());
    s += " text='" + rich->GetText() + "' html=" + rich->GetHtml();
    s += " char1=" + cf.sFace + "/" + std::to_string(cf.nPointSize) + "/" + std::to_string(cf.dwColor) + "/" +
         std::to_string(cf.bBold) + cf.sLink;
    s += " height=" + std::to_string(rich->GetNaturalHeight(180)) +
         " readonly=" + std::to_string(rich->IsReadOnly());
    return s;
}

const char kTitleRtf[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}{\\colortbl ;\\red200\\green0\\blue0;}"
    "\\pard\\qc\\sl276\\slmult1\\sa200\\cf1\\f0\\fs28\\b Title\\b0\\fs22\\par}";

// Two rich edits, one with its view from the start and one that never makes one, take the same
// steps; after each the two agree, and so do the document changes they heard of.
TEST(RichEditView, OperationsWithoutAViewGiveWhatTheyGiveWithOne) {
    CRichEditUI viewed;
    CRichEditUI bare;
    ASSERT_NE(viewed.GetTextEdit(), nullptr);
    ASSERT_EQ(bare.GetWidget(), nullptr);
    std::vector<std::string> heard[2];
    int which = 0;
    for (CRichEditUI* rich : {&viewed, &bare}) {
        auto* log = &heard[which++];
        QObject::connect(rich->GetDocument(), &QTextDocument::contentsChange, [log](int p, int r, int a) {
            log->push_back(std::to_string(p) + "-" + std::to_string(r) + "+" + std::to_string(a));
        });
    }
    const std::vector<std::pair<const char*, std::function<void(CRichEditUI&)>>> steps = {
        {"plain text", [](CRichEditUI& e) { e.SetText("hello\nworld, see http://example.com/x now"); }},
        {"read only", [](CRichEditUI& e) { e.SetReadOnly(true); }},
        {"links found", [](CRichEditUI& e) { e.SetAutoURLDetect(true); }},
        {"empty text", [](CRichEditUI& e) { e.SetText(""); }},
        {"rtf at the caret", [](CRichEditUI& e) { e.SetTextEx(kTitleRtf, ST_KEEPUNDO | ST_SELECTION); }},
        {"text appended", [](CRichEditUI& e) { e.AppendText("the details, www.example.org"); }},
        {"selection replaced",
         [](CRichEditUI& e) {
             e.SetSel(2, 4);
             e.ReplaceSel("XY");
         }},
        {"html at the caret", [](CRichEditUI& e) { e.InsertHtml("<b>bold</b> <a href='x'>link</a>"); }},
        {"rtf over a selection",
         [](CRichEditUI& e) {
             e.SetSel(1, 3);
             e.SetTextEx(kTitleRtf, ST_SELECTION);
         }},
        {"rtf for everything", [](CRichEditUI& e) { e.SetTextEx(kTitleRtf); }},
        {"format of a selection",
         [](CRichEditUI& e) {
             e.SetText("abcdef");
             e.SetSel(0, 3);
             TCharFormat bold;
             bold.dwMask = CFM_BOLD | CFM_COLOR;
             bold.bBold = true;
             bold.dwColor = 0xFF123456;
             e.SetSelectionCharFormat(bold);
             e.SetSelNone();
             e.ReplaceSel("g");
         }},
        {"default format",
         [](CRichEditUI& e) {
             TCharFormat def;
             def.dwMask = CFM_SIZE | CFM_COLOR | CFM_ITALIC;
             def.nPointSize = 15;
             def.dwColor = 0xFF204080;
             def.bItalic = true;
             e.SetDefaultCharFormat(def);
         }},
        {"paragraph format",
         [](CRichEditUI& e) {
             e.SetSel(0, 1);
             TParaFormat pf;
             pf.dwMask = PFM_ALIGN | PFM_INDENT | PFM_SPACEAFTER;
             pf.uAlign = DT_CENTER;
             pf.nIndent = 12;
             pf.nSpaceAfter = 6;
             e.SetParaFormat(pf);
         }},
        {"everything selected and cleared",
         [](CRichEditUI& e) {
             e.SetSelAll();
             e.Clear();
         }},
        {"length limit",
         [](CRichEditUI& e) {
             e.LimitText(5);
             e.AppendText("123456789");
         }},
        {"measured as the notice bubble does",
         [](CRichEditUI& e) {
             e.LimitText(0);
             e.SetText("a longer line of text that wraps at a narrow width, twice or more");
             e.GetDocument()->setTextWidth(120);
         }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        heard[0].clear();
        heard[1].clear();
        step(viewed);
        step(bare);
        EXPECT_EQ(Signature(&bare), Signature(&viewed));
        EXPECT_EQ(heard[1], heard[0]);
        EXPECT_EQ(bare.GetWidget(), nullptr);
    }
    // the width set on the documents (a view lays its own out at its width)
    EXPECT_EQ(bare.GetDocument()->size(), viewed.GetDocument()->size());

    // The view made now shows the same: content, caret, read-only, text colour.
    bare.SetText("caret here");
    viewed.SetText("caret here");
    bare.SetSel(2, 5);
    viewed.SetSel(2, 5);
    QTextEdit* late = bare.GetTextEdit();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->document(), bare.GetDocument());
    EXPECT_EQ(late->toPlainText(), "caret here");
    EXPECT_EQ(late->textCursor().anchor(), 2);
    EXPECT_EQ(late->textCursor().position(), 5);
    EXPECT_EQ(late->isReadOnly(), viewed.GetTextEdit()->isReadOnly());
    EXPECT_EQ(late->palette().text().color(), viewed.GetTextEdit()->palette().text().color());
    EXPECT_EQ(bare.GetDocument()->pageSize(), viewed.GetDocument()->pageSize())
        << "a view not shown yet lays nothing out anew";
    EXPECT_EQ(Signature(&bare), Signature(&viewed));
}

// A rich edit whose changes nobody hears keeps text set or appended for the document it makes when
// first asked for it; until then it measures its content elsewhere. Both give what a rich edit with
// its document from the start gives: the characters inserted, the height as laid out, and, once
// made, the document, the caret and the links found.
TEST(RichEditView, TextWaitingForTheDocumentGivesWhatTheDocumentGives) {
    CRichEditUI eager;
    CRichEditUI waiting;
    eager.GetDocument();
    const std::vector<std::pair<const char*, std::function<long(CRichEditUI&)>>> steps = {
        {"links found", [](CRichEditUI& e) { return (e.SetAutoURLDetect(true), 0L); }},
        {"told of links only", [](CRichEditUI& e) { return (e.SetEventMask(ENM_LINK), 0L); }},
        {"empty text", [](CRichEditUI& e) { return (e.SetText(""), 0L); }},
        {"rtf at the caret",
         [](CRichEditUI& e) { return e.SetTextEx(kTitleRtf, ST_KEEPUNDO | ST_SELECTION); }},
        {"plain text at the caret",
         [](CRichEditUI& e) { return e.SetTextEx("one\r\ntwo\nthree", ST_KEEPUNDO | ST_SELECTION); }},
        {"text appended",
         [](CRichEditUI& e) { return (e.AppendText("the details of a notice, see www.example.org/a"), 0L); }},
        {"rtf for everything", [](CRichEditUI& e) { return e.SetTextEx(kTitleRtf); }},
        {"text appended again",
         [](CRichEditUI& e) { return (e.AppendText(" and more details that wrap at a narrow width"), 0L); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        EXPECT_EQ(step(waiting), step(eager));
        for (int width : {120, 300}) {
            QTextDocument* doc = eager.GetDocument();
            const double height = waiting.GetContentHeight(width);
            doc->setTextWidth(width);
            EXPECT_EQ(height, doc->size().height()) << width;
            doc->setPageSize(QSizeF(0, 0));
        }
    }
    EXPECT_EQ(waiting.GetNaturalHeight(200), eager.GetNaturalHeight(200));
    EXPECT_EQ(Signature(&waiting), Signature(&eager));
}

// A scrolled column of 60 rich edits in a window: the rows in view have views showing their text,
// the others none until they are scrolled into view.
TEST(RichEditView, AColumnOfRichEditsMakesViewsForTheRowsItShows) {
    duitest::TestWnd wnd(R"(<Window size="300,300">
  <VerticalLayout name="column" vscrollbar="true" bkcolor="#FFFFFFFF"/>
</Window>)");
    ASSERT_NE(wnd.Create(nullptr, "rich column", UI_WNDSTYLE_DIALOG, 0), nullptr);
    wnd.ShowWindow(true);
    CTestDriver drv(wnd);
    ASSERT_TRUE(drv.WaitForNotify(DUI_MSGTYPE_WINDOWINIT));
    auto* column = static_cast<CContainerUI*>(drv.Find("column"));
    ASSERT_NE(column, nullptr);
    std::vector<CRichEditUI*> rows;
    for (int i = 0; i < 60; ++i) {
        auto* rich = new CRichEditUI;
        rich->SetFixedHeight(50);
        rich->SetReadOnly(true);
        rich->SetText("row " + std::to_string(i));
        rich->SetName("row" + std::to_string(i));
        ASSERT_TRUE(column->Add(rich));
        rows.push_back(rich);
    }
    drv.Find("column");  // laid out
    CTestDriver::Pump(std::chrono::milliseconds(50));
    auto viewsMade = [&] {
        int n = 0;
        for (CRichEditUI* r : rows)
            n += r->GetWidget() != nullptr;
        return n;
    };
    EXPECT_GE(viewsMade(), 5);
    EXPECT_LE(viewsMade(), 8);
    ASSERT_NE(rows[0]->GetWidget(), nullptr);
    EXPECT_TRUE(rows[0]->GetWidget()->isVisible());
    EXPECT_EQ(rows[0]->GetTextEdit()->toPlainText(), "row 0");
    EXPECT_TRUE(rows[0]->GetTextEdit()->isReadOnly());
    EXPECT_EQ(rows[59]->GetWidget(), nullptr);

    // the first row's text is painted: dark pixels inside its rectangle
    EXPECT_GT(duitest::DarkPixels(drv.Grab(), rows[0]->GetPos()), 20);

    column->EndDown();
    drv.Find("column");
    CTestDriver::Pump(std::chrono::milliseconds(50));
    ASSERT_NE(rows[59]->GetWidget(), nullptr);
    EXPECT_TRUE(rows[59]->GetWidget()->isVisible());
    EXPECT_EQ(rows[59]->GetTextEdit()->toPlainText(), "row 59");
    EXPECT_LE(viewsMade(), 16);
    wnd.DestroyWindow();
}

}  // namespace
