// The notice's RTF lines with the subject escaped, the search marks over the plain title and the
// receivers summary with escaped names.
#include <gtest/gtest.h>

#include "NoticesLogic/NoticeText.h"
#include "dui/RtfReader.h"

namespace {

// Runs and paragraphs are joined with nothing between them. If a subject's own braces or \par were
// read as RTF, characters would go missing here and the comparison would fail.
std::string PlainTextOf(const std::string& rtf) {
    DuiLib::TRtfDocument doc;
    EXPECT_TRUE(DuiLib::ReadRtf(rtf, &doc));
    std::string out;
    for (const auto& p : doc.paragraphs)
        for (const auto& r : p.runs)
            out += r.text.toStdString();
    return out;
}

TEST(NoticeTextTest, SubjectsShowAsTypedInEveryRtfLine) {
    // The subjects include an early closing brace with a paragraph command, a nested RTF header, a
    // lone backslash, Chinese text and an empty string.
    for (const char* subject : {"a}{\\par b", "plain", "{\\rtf1 x}", "\\", "周五 8 点", ""}) {
        SCOPED_TRACE(subject);
        EXPECT_EQ(PlainTextOf(NoticeTitleRtf(subject)), subject);
        EXPECT_EQ(PlainTextOf(NoticeSubLineRtf(subject)), subject);
        EXPECT_EQ(PlainTextOf(NoticeBubbleRtf(subject, 21)), subject);
    }
}

TEST(NoticeTextTest, TheFormatsCarryTheirFontsSizesAndColour) {
    DuiLib::TRtfDocument doc;
    ASSERT_TRUE(DuiLib::ReadRtf(NoticeBubbleRtf("T", 24), &doc));
    // Guards the indexing below, which would be out of range on an empty document.
    ASSERT_FALSE(doc.paragraphs.empty());
    const auto& run = doc.paragraphs[0].runs.at(0);
    // Shows that the inner bold group reaches the subject's run although b0 stands before it.
    EXPECT_TRUE(run.cf.bBold);
    EXPECT_EQ(run.cf.nHalfPoints, 24);
    EXPECT_EQ(doc.paragraphs[0].pf.uAlign, static_cast<UINT>(DT_CENTER));
    ASSERT_TRUE(DuiLib::ReadRtf(NoticeSubLineRtf("2026-12-19"), &doc));
    // 102 is 0x66, so the grey reads back as 666666 under a full alpha byte.
    EXPECT_EQ(doc.paragraphs[0].runs.at(0).cf.dwColor, 0xFF666666u);
    EXPECT_EQ(doc.paragraphs[0].runs.at(0).cf.nHalfPoints, 16);
    ASSERT_TRUE(DuiLib::ReadRtf(NoticeTitleRtf("T"), &doc));
    EXPECT_EQ(doc.paragraphs[0].runs.at(0).cf.nHalfPoints, 28);
}

TEST(NoticeTextTest, SearchMarksWrapEachOccurrenceOfThePlainTitle) {
    const struct {
        const char* title;
        const char* key;
        const char* marked;
    } cases[] = {
        {"banana", "a", "b{s}a{/s}n{s}a{/s}n{s}a{/s}"},
        {"通知：周五开会", "周五", "通知：{s}周五{/s}开会"},
        {"Trip", "trip", "Trip"},
        {"a{b<c", "b", "a{{{s}b{/s}<<c"},
        {"x{s}y", "s", "x{{{s}s{/s}}y"},
        {"{{", "{", "{s}{{{/s}{s}{{{/s}"},
        {"a{b", "", "a{{b"},
    };
    // In "x{s}y" the title itself holds a mark's text. The s found at index 2 splits it into "x{",
    // which becomes "x{{", the marked s, and "}y". "{{" with key "{" gives two adjacent marks,
    // each around a doubled brace.
    for (const auto& c : cases)
        EXPECT_EQ(SearchMarkedTitle(c.title, c.key), c.marked) << c.title << " / " << c.key;
}

TEST(NoticeTextTest, TheReceiversSummaryJoinsEscapedNames) {
    // The count of 12 with three names shows that it is not derived from the list.
    EXPECT_EQ(ReceiversSummary(12, {"研发部", "市场部", "Bob"}),
              "{f 5}{c #333333}（已选12人）{/c}{c #999999}研发部、市场部、Bob{/c}{/f}");
    EXPECT_EQ(ReceiversSummary(2, {}), "{f 5}{c #333333}（已选2人）{/c}{c #999999}{/c}{/f}");
    // A name that looks like a colour tag has its opening brace and '<' doubled, so it stays text.
    EXPECT_EQ(ReceiversSummary(1, {"{c #FF0000}x<b>"}),
              "{f 5}{c #333333}（已选1人）{/c}{c #999999}{{c #FF0000}x<<b>{/c}{/f}");
}

}  // namespace
