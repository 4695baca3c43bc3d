/*
 * Pins the texts of the question and operation cells: how question and answer are joined, which
 * labels a state shows, and how a link's number is written into HTML and read back.
 */
#include "confera_answer_logic/QuestionCellText.h"

#include <gtest/gtest.h>

namespace {

// Each line feed becomes one tab, so two in a row give two tabs. The break before "Answer:" stays,
// which keeps the cell at two lines, while the tool tip keeps the breaks of the texts too.
TEST(QuestionCellText, LineFeedsBecomeTabsInTheCellOnly) {
    EXPECT_EQ(confera::flattenQuestionText("a\nb\n\nc"), "a\tb\t\tc");
    EXPECT_EQ(confera::questionCellText("why\nnot", "because\nso"), "Question:why\tnot\nAnswer:because\tso");
    EXPECT_EQ(confera::questionCellToolTip("why\nnot", "because\nso"),
              "Question:why\nnot\nAnswer:because\nso");
}

TEST(QuestionCellText, OperationLabelsByState) {
    using namespace confera;
    // Columns: answer link, plain answer, publish, unpublish, modify, detail.
    const int labels[] = {QuesLabelAnswer,    kQuesPlainAnswerLabel, QuesLabelPublish,
                          QuesLabelUnpublish, QuesLabelModify,       QuesLabelDetail};
    // Each digit stands for the label at that place in the array: "001011" in state 2 shows
    // publish, modify and detail. Detail shows in all five states.
    const struct {
        int state;
        const char* shown;
    } cases[] = {{0, "100001"}, {1, "010001"}, {2, "001011"}, {3, "000111"}, {4, "000001"}};
    for (const auto& c : cases) {
        QString shown;
        for (int label : labels)
            shown += quesOperLabelVisible(label, c.state) ? '1' : '0';
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.state;
    }
}

// The link target is the label's number, and numbers 0 and 5 read back as themselves. Text, 6 and
// negative numbers give -1.
TEST(QuestionCellText, LinksCarryTheirType) {
    EXPECT_EQ(confera::quesOperLinkHtml(2, "#3EADF5", "Publish"),
              "<a href=\"2\"><span style=\" color:#3EADF5;\">Publish</span></a>");
    EXPECT_EQ(confera::quesOperPlainHtml("#535353", "Answer"),
              "<span style=\" color:#535353;\">Answer</span>");
    EXPECT_EQ(confera::quesOperLinkType("0"), 0);
    EXPECT_EQ(confera::quesOperLinkType("5"), 5);
    EXPECT_EQ(confera::quesOperLinkType("6"), -1);
    EXPECT_EQ(confera::quesOperLinkType("x"), -1);
    EXPECT_EQ(confera::quesOperLinkType("-1"), -1);
}

}  // namespace
