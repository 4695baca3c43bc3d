// The RTF reader on its own, and RTF put into a rich edit: formats of the document and a grab.
#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "RichEditFixture.h"
#include "dui/RtfReader.h"

using namespace DuiLib;

namespace {

// Microsoft YaHei as code page 936 escapes, as the client's templates write it.
const char* kYaHei = "\\'ce\\'a2\\'c8\\'ed\\'d1\\'c5\\'ba\\'da";
const std::string kYaHeiUtf8 = "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91";  // 微软雅黑

// Puts body into a template whose colour table starts with an empty entry, so \highlight1 is the
// yellow one. The space after \fs21 only ends that control word, so body's first character is read
// as text.
std::string Highlighted(const std::string& body) {
    return std::string("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 ") + kYaHei +
           ";}}{\\colortbl ;\\red255\\green255\\blue0;}{\\*\\generator Msftedit 5.41.21.2510;}"
           "\\viewkind4\\uc1\\pard\\sl204\\slmult1\\lang2052\\f0\\fs21 " +
           body + "}";
}

// Joins the runs and puts a newline between paragraphs, not after the last. No paragraphs and one
// empty paragraph both give an empty string, so a test that cares about the difference checks the
// count itself.
QString PlainOf(const TRtfDocument& doc) {
    QString s;
    for (size_t i = 0; i < doc.paragraphs.size(); ++i) {
        if (i)
            s += '\n';
        for (const auto& run : doc.paragraphs[i].runs)
            s += run.text;
    }
    return s;
}

TEST(RtfReader, TemplateGivesFontTableColoursAndParagraphs) {
    TRtfDocument doc;
    // Of the two spaces after \highlight0 the first ends the control word and the second is text,
    // hence the run " there". The raw newline after \par is no text: the second paragraph starts
    // at "next".
    ASSERT_TRUE(ReadRtf(Highlighted("say \\highlight1 Hi\\highlight0  there\\par\nnext"), &doc));
    ASSERT_EQ(doc.paragraphs.size(), 2u);
    const auto& p0 = doc.paragraphs[0];
    EXPECT_TRUE(p0.bEnded);
    EXPECT_FALSE(doc.paragraphs[1].bEnded);
    ASSERT_EQ(p0.runs.size(), 3u);
    EXPECT_EQ(p0.runs[0].text, "say ");
    EXPECT_EQ(p0.runs[1].text, "Hi");
    EXPECT_EQ(p0.runs[2].text, " there");
    EXPECT_FALSE(p0.runs[0].cf.bHasHighlight);
    EXPECT_TRUE(p0.runs[1].cf.bHasHighlight);
    // Colours are ARGB with full alpha: red 255, green 255, blue 0 become 0xFFFFFF00.
    EXPECT_EQ(p0.runs[1].cf.dwHighlight, 0xFFFFFF00u);
    for (const auto& run : p0.runs) {
        EXPECT_EQ(run.cf.sFace, kYaHeiUtf8);
        // The size stays in half points, so 21 keeps 10.5 points without rounding.
        EXPECT_EQ(run.cf.nHalfPoints, 21);
        EXPECT_FALSE(run.cf.bHasColor);
    }
    // With \slmult1 the value counts in 240ths of a line: 204 / 240 = 0.85, the 85 percent checked
    // on the real document further down.
    EXPECT_EQ(p0.pf.nLineSpacing, 204);
    EXPECT_TRUE(p0.pf.bLineMultiple);
    EXPECT_EQ(PlainOf(doc), "say Hi there\nnext");
}

TEST(RtfReader, CharacterAndParagraphControls) {
    TRtfDocument doc;
    // The three line spacings differ in kind: 276 with \slmult1 is a multiple, -300 an exact
    // height, and 300 without \slmult a minimum. The third paragraph has no \pard of its own, so
    // its \sl300 replaces the inherited -300.
    ASSERT_TRUE(
        ReadRtf("{\\rtf1{\\colortbl;\\red102\\green102\\blue102;\\red0\\green126\\blue255;}"
                "\\pard\\qc\\li720\\ri360\\fi-240\\sa200\\sb100\\sl276\\slmult1 "
                "\\b bold\\b0 {\\i it}\\ul u\\ulnone\\cf2 blue\\cf0 auto\\par"
                "\\pard\\qr\\sl-300 exact\\par\\sl300 least\\cf1\\ }",
                &doc));
    ASSERT_EQ(doc.paragraphs.size(), 3u);
    const auto& p0 = doc.paragraphs[0];
    EXPECT_EQ(p0.pf.uAlign, UINT(DT_CENTER));
    EXPECT_EQ(p0.pf.nLeftTwips, 720);
    EXPECT_EQ(p0.pf.nRightTwips, 360);
    EXPECT_EQ(p0.pf.nFirstTwips, -240);
    EXPECT_EQ(p0.pf.nAfterTwips, 200);
    EXPECT_EQ(p0.pf.nBeforeTwips, 100);
    // A new run starts at each format change: "bold", "it", "u", "blue", "auto". The space before
    // the italic group only ends \b0 and adds no text.
    ASSERT_EQ(p0.runs.size(), 5u);
    EXPECT_TRUE(p0.runs[0].cf.bBold);
    EXPECT_EQ(p0.runs[0].text, "bold");
    EXPECT_TRUE(p0.runs[1].cf.bItalic);
    EXPECT_FALSE(p0.runs[1].cf.bBold);
    EXPECT_TRUE(p0.runs[2].cf.bUnderline);
    EXPECT_FALSE(p0.runs[2].cf.bItalic);  // the group ended
    EXPECT_EQ(p0.runs[3].text, "blue");
    EXPECT_TRUE(p0.runs[3].cf.bHasColor);
    EXPECT_EQ(p0.runs[3].cf.dwColor, 0xFF007EFFu);
    // \cf0 takes the colour away; it does not set black.
    EXPECT_FALSE(p0.runs[4].cf.bHasColor);
    EXPECT_EQ(doc.paragraphs[1].pf.uAlign, UINT(DT_RIGHT));
    EXPECT_EQ(doc.paragraphs[1].pf.nLineSpacing, -300);
    EXPECT_FALSE(doc.paragraphs[1].pf.bLineMultiple);
    EXPECT_EQ(doc.paragraphs[1].pf.nLeftTwips, 0);  // \pard
    EXPECT_EQ(doc.paragraphs[2].pf.nLineSpacing, 300);
    EXPECT_EQ(PlainOf(doc), "bolditublueauto\nexact\nleast ");
    // What is typed next: colour 1 from the last "\ ".
    EXPECT_TRUE(doc.endFormat.bHasColor);
    EXPECT_EQ(doc.endFormat.dwColor, 0xFF666666u);
}

TEST(RtfReader, TextEncodingsAndEscapes) {
    struct Case {
        std::string rtf;
        QString want;
    };
    const Case cases[] = {
        // \uN with its fallback skipped; a negative N is the unit plus 65536; \uc2 skips two.
        {"{\\rtf1 a\\u20320?\\u22909?b}", QString::fromUtf8("a你好b")},
        {"{\\rtf1\\uc2 \\u8364\\'80\\'81x}", QString::fromUtf8("€x")},
        {"{\\rtf1 \\u-10179?\\u-8704?}", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"{\\rtf1 {\\uc0\\u65}B}", "AB"},
        // \'xx in the document's code page, raw bytes as UTF-8 when they are UTF-8.
        {"{\\rtf1\\ansi\\ansicpg936 \\'c4\\'e3\\'ba\\'c3}", QString::fromUtf8("你好")},
        {"{\\rtf1\\ansi\\ansicpg936 \xE6\x84\x8F\xE8\xA7\x81}", QString::fromUtf8("意见")},
        {"{\\rtf1\\ansi\\ansicpg936 \xC4\xE3}", QString::fromUtf8("你")},
        {"{\\rtf1\\ansi \\'e9t\\'e9}", QString::fromUtf8("été")},
        // Font charset wins over the document code page.
        {"{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset134 x;}}\\f1 \\'c4\\'e3}", QString::fromUtf8("你")},
        {"{\\rtf1 \\\\ \\{x\\} a\\tab b\\~c}", QString::fromUtf8("\\ {x} a\tb\u00A0c")},
        {"{\\rtf1 skip{\\*\\unknown hidden}{\\info{\\title t}}{\\pict 0102}shown}", "skipshown"},
        {"{\\rtf1 a\\bin3 }}}b}", "ab"},
        {"{\\rtf1 line\\line two}", QString("line") + QChar(0x2028) + "two"},
    };
    for (const auto& c : cases) {
        TRtfDocument doc;
        ASSERT_TRUE(ReadRtf(c.rtf, &doc)) << c.rtf;
        EXPECT_EQ(PlainOf(doc), c.want) << c.rtf;
    }
    TRtfDocument doc;
    // Without an RTF header the reader returns false, yet the document still holds one paragraph.
    EXPECT_FALSE(ReadRtf("plain text", &doc));
    EXPECT_EQ(doc.paragraphs.size(), 1u);
}

TEST(RtfReader, MalformedInputIsReadSafely) {
    // Text nested 5000 groups deep is dropped, but the braces around it must still be counted:
    // otherwise the closing ones would end the document before "c" is reached.
    std::string deep = "{\\rtf1 a";
    for (int i = 0; i < 5000; ++i)
        deep += "{";
    deep += "lost";
    for (int i = 0; i < 5000; ++i)
        deep += "}";
    deep += "c}";
    struct Case {
        std::string rtf;
        QString want;
    };
    const Case cases[] = {
        {deep, "ac"},
        {"{\\rtf1", ""},
        {"{\\rtf1 x\\", "x"},
        {"{\\rtf1 x\\'", "x"},
        {"{\\rtf1 x\\'4", "x"},
        {"{\\rtf1 x\\'zz y}", "xzz y"},
        {"{\\rtf1 x\\u", "x"},
        {"{\\rtf1 x\\u999999999999999?y}", QString("x") + QChar(0xFFFF & int(2147483647)) + "y"},
        {"{\\rtf1\\fs99999999999999999 big}", "big"},
        {"{\\rtf1 a}}}} after", "a"},
        {"{\\rtf1 {\\fonttbl{\\f0 abc", ""},
        {"{\\rtf1\\bin999999 x", ""},
        {"{\\rtf1{\\colortbl;\\red300\\green-5;}\\cf1 c\\cf99 d\\highlight-3 e}", "cde"},
        {"{\\rtf1 \\f77 \\'c4 \\cf1 \\b\\i\\ul x}", QString::fromLatin1("\xC4") + " x"},
        {"{\\rtf1 " + std::string(100, 'w') + "abc}", QString(100, 'w') + "abc"},
        {"{\\rtf1 \\" + std::string(100, 'z') + " t}", "t"},
        {std::string("{\\rtf1 nul\0in", 13) + "}", QString("nul") + QChar(0) + "in"},
    };
    for (const auto& c : cases) {
        TRtfDocument doc;
        ASSERT_TRUE(ReadRtf(c.rtf, &doc)) << c.rtf.substr(0, 40);
        EXPECT_EQ(PlainOf(doc), c.want) << c.rtf.substr(0, 40);
    }
    TRtfDocument doc;
    // Colour parts are clamped to 0..255: 300 becomes 255, -5 becomes 0 and 7 stays, giving
    // 0xFFFF0007.
    ASSERT_TRUE(ReadRtf("{\\rtf1{\\colortbl;\\red300\\green-5\\blue7;}\\cf1 c}", &doc));
    EXPECT_EQ(doc.paragraphs[0].runs[0].cf.dwColor, 0xFFFF0007u);

    // Token soup from a fixed seed: read without faults (the sanitizers watch).
    const char* tokens[] = {"{",
                            "}",
                            "\\",
                            "\\'",
                            "\\'c4",
                            "\\u",
                            "\\u-5",
                            "\\par",
                            "\\fonttbl",
                            "\\colortbl",
                            ";",
                            "\\b",
                            "a",
                            "\xC4",
                            "9",
                            "-",
                            "\\bin5",
                            "\\*",
                            "\\uc3",
                            "\\f1",
                            "\\red",
                            " ",
                            "\\fcharset134",
                            "\\highlight2",
                            "\\sl-99999",
                            "\\pard",
                            "\\"};
    uint32_t seed = 12345;
    // A small linear congruential generator; unsigned overflow wraps, so the sequence repeats on
    // each run. It returns the upper bits because the low ones of such a generator repeat after
    // short periods.
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int i = 0; i < 500; ++i) {
        // No space follows \rtf1, so the first token can run into it: "9" makes it \rtf19. The
        // reader must accept that as a header too.
        std::string rtf = "{\\rtf1";
        int n = int(next() % 200);
        for (int k = 0; k < n; ++k)
            rtf += tokens[next() % (sizeof tokens / sizeof *tokens)];
        TRtfDocument soup;
        ASSERT_TRUE(ReadRtf(rtf, &soup));
        ASSERT_FALSE(soup.paragraphs.empty());
    }
}

using RichEditRtf = duitest::RichEditFixture;

TEST_F(RichEditRtf, NoticeTemplatesRenderTheirFormats) {
    const std::string title =
        std::string(
            "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{\\f0"
            "\\fnil\\fcharset134 ") +
        kYaHei +
        ";}{\\f1\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}{\\*\\generator Msftedit "
        "5.41.21.2510;}\\viewkind4\\uc1\\pard\\sl204\\slmult1\\qc\\lang2052\\f0\\fs28 Title\\f1\\fs22\\par}";
    const std::string sub =
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
        "{\\colortbl ;\\red102\\green102\\blue102;}{\\*\\generator Msftedit "
        "5.41.21.2510;}\\viewkind4\\uc1\\pard"
        "\\sa200\\sl276\\slmult1\\qc\\cf1\\lang2052\\f0\\fs16 2026-12-14\\cf0\\fs22\\par}";
    rich->SetText("");
    // Five letters and the paragraph break make 6. At the selection the last \par is kept, so the
    // next insertion starts on a line of its own.
    EXPECT_EQ(rich->SetTextEx(title, ST_KEEPUNDO | ST_SELECTION), 6);
    rich->SetTextEx(sub, ST_KEEPUNDO | ST_SELECTION);
    rich->AppendText("details of the notice");
    EXPECT_EQ(rich->GetText(), "Title\n2026-12-14\ndetails of the notice");

    QTextDocument* doc = rich->GetTextEdit()->document();
    QTextBlock b0 = doc->firstBlock();
    EXPECT_TRUE(b0.blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(b0.blockFormat().lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
    // 204 / 240 of a line is 85 percent.
    EXPECT_DOUBLE_EQ(b0.blockFormat().lineHeight(), 85.0);
    TCharFormat t = rich->GetCharFormatAt(2);
    EXPECT_EQ(t.sFace, kYaHeiUtf8);
    // \fs28 is in half points, so 14 points; likewise \fs16 gives 8 and \fs22 gives 11 below.
    EXPECT_EQ(t.nPointSize, 14);
    QTextBlock b1 = b0.next();
    EXPECT_TRUE(b1.blockFormat().alignment() & Qt::AlignHCenter);
    // \sa200 is in twips, 1440 to the inch: at 96 dpi it comes to 200 * 96 / 1440 = 13.33 pixels.
    EXPECT_NEAR(b1.blockFormat().bottomMargin(), 200 * rich->GetTextEdit()->logicalDpiY() / 1440.0, 0.01);
    TCharFormat date = rich->GetCharFormatAt(8);
    EXPECT_EQ(date.sFace, "\xE5\xAE\x8B\xE4\xBD\x93");  // 宋体
    EXPECT_EQ(date.nPointSize, 8);
    EXPECT_EQ(date.dwColor, 0xFF666666u);
    // The details follow the sub-line's last format: default colour, 11 points.
    TCharFormat details = rich->GetCharFormatAt(20);
    EXPECT_EQ(details.nPointSize, 11);
    EXPECT_NE(details.dwColor, 0xFF666666u);
}

TEST_F(RichEditRtf, SelectionModeWholeModeUndoAndTheNextTypedFormat) {
    rich->SetText("start");
    // Whole mode: the last \par is the document's own, and the undo history goes.
    EXPECT_EQ(rich->SetTextEx("{\\rtf1 one\\par}"), 3);
    EXPECT_EQ(rich->GetText(), "one");
    EXPECT_EQ(rich->GetTextEdit()->document()->blockCount(), 1);
    EXPECT_FALSE(rich->CanUndo());
    // Text without an RTF header goes in as plain text.
    rich->SetTextEx("plain\ntext");
    EXPECT_EQ(rich->GetText(), "plain\ntext");

    rich->SetText("ab");
    rich->SetSel(1, 1);
    rich->SetTextEx("{\\rtf1{\\colortbl;\\red0\\green0\\blue0;\\red51\\green51\\blue51;}\\cf1 X\\cf2\\ }",
                    ST_KEEPUNDO | ST_SELECTION);
    EXPECT_EQ(rich->GetText(), "aX b");
    rich->ReplaceSel("typed");
    // The text is now "aX typedb": position 6 lies within "typed", and position 2 is just behind
    // X, whose colour it reports.
    EXPECT_EQ(rich->GetCharFormatAt(6).dwColor, 0xFF333333u);
    EXPECT_EQ(rich->GetCharFormatAt(2).dwColor, 0xFF000000u);
    ASSERT_TRUE(rich->CanUndo());
    // One undo removes the typed word, the other the whole RTF insertion, which counts as a single
    // step.
    rich->Undo();
    rich->Undo();
    EXPECT_EQ(rich->GetText(), "ab");
}

TEST_F(RichEditRtf, HighlightAndColoursShowInAGrab) {
    rich->SetText("");
    // The closing \par leaves the caret on a new line, so the centring of the next insertion does
    // not reach the highlighted text.
    rich->SetTextEx(Highlighted("plain \\highlight1 MARKED\\highlight0  text\\par"), ST_SELECTION);
    rich->SetTextEx("{\\rtf1{\\colortbl;\\red200\\green0\\blue0;}\\pard\\qc\\cf1\\fs40\\b RED}",
                    ST_SELECTION);
    QImage img = drv->GrabControl("rich").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(img.isNull());
    img.save(QString::fromStdString(::testing::TempDir()) + "richedit_rtf.png");
    // The red bounds start inverted, at the far right and far left, so the first red pixel sets
    // both.
    int yellow = 0, red = 0, redLeft = img.width(), redRight = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            QColor c = img.pixelColor(x, y);
            // The highlight is a flat fill and can be matched exactly. Glyph edges are blended
            // with the background, so red is matched by range, which keeps mainly the solid parts
            // of the strokes.
            if (c.red() == 255 && c.green() == 255 && c.blue() == 0)
                ++yellow;
            if (c.red() > 150 && c.green() < 60 && c.blue() < 60) {
                ++red;
                redLeft = std::min(redLeft, x);
                redRight = std::max(redRight, x);
            }
        }
    EXPECT_GT(yellow, 50);
    EXPECT_GT(red, 50);
    // Centred: about as much room on either side of the red word.
    EXPECT_NEAR(redLeft, img.width() - 1 - redRight, 12);
}

}  // namespace

// A window closed before it is deleted has lost its widgets to the event loop; its rich edit must
// not reach into them when it ends.
TEST(RichEditLifetime, ControlEndsAfterItsClosedWindowsWidgets) {
    // Made on the heap so that the test decides when the window object ends, apart from the
    // closing of its window.
    auto* wnd = new duitest::TestWnd(
        R"(<Window size="200,120"><VerticalLayout><RichEdit name="rich"/></VerticalLayout></Window>)");
    ASSERT_NE(wnd->Create(nullptr, "closed", UI_WNDSTYLE_DIALOG, 0), nullptr);
    wnd->ShowWindow(true);
    {
        // The driver refers to the window, so this scope ends it before the window is closed and
        // deleted.
        CTestDriver drv(*wnd);
        ASSERT_TRUE(drv.WaitForNotify(DUI_MSGTYPE_WINDOWINIT));
        auto* rich = static_cast<CRichEditUI*>(drv.Find("rich"));
        ASSERT_NE(rich, nullptr);
        rich->SetText("text");
    }
    wnd->DestroyWindow();
    // No event loop runs here, so the deferred deletions are carried out by hand. They must come
    // before the delete below, or the widgets would still exist when the rich edit ends. Nothing
    // is asserted after this: the test passes if the deletion does not crash.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete wnd;
}
