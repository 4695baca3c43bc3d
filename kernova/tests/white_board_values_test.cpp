// White-board records between the core and the SDK: every field lands in its SDK field and comes
// back unchanged, member ids through terminal ids, element bytes whole.
#include "MediaHarness.h"
#include "Plenova/WhiteBoardValues.h"

namespace kernova_test {
namespace {

using W = IWhiteBoardManager;
using namespace kernova::media;

// The conversions look up member and terminal ids through the meeting side set here, so no engine
// or platform thread is needed. TearDown takes the pointer away before `side` is destroyed.
class WhiteBoardValuesTest : public ::testing::Test {
protected:
    void SetUp() override { setMeetingSide(&side); }
    void TearDown() override { setMeetingSide(nullptr); }
    FakeMeetingSide side;
};

TEST_F(WhiteBoardValuesTest, ABoardsFieldsLandInTheirSdkFieldsAndComeBack) {
    W::WhiteBoardDescribe board;
    board.wbId = {"b@z", 3};
    board.kind = 1;
    board.setting = -4;
    board.name = "deck";
    // Nine bytes with a zero in the middle. A conversion by C string would keep just "deck".
    board.fileName = std::string("deck\0.pdf", 9);
    // Gives the slots different values, 10 to 17, so two that were swapped or shifted would show
    // up.
    for (int i = 0; i < 8; ++i)
        board.values[i] = 10 + i;
    board.thumbnails = true;
    board.flag = false;
    // The unknown member in the middle shows that a failed lookup keeps its place: it becomes
    // terminal 0 and returns as an empty id, and its neighbours stay where they were. The round
    // trip is therefore not exact for members the meeting does not know.
    board.terms = {"c@z", "nobody@z", "a@z"};

    const Bridgeon::WhiteBoardDescribe sdk = toSdkBoard(board);
    EXPECT_EQ(sdk.id.id1, 6);
    EXPECT_EQ(sdk.id.id2, 3);
    EXPECT_EQ(sdk.i1, 1);
    EXPECT_EQ(sdk.i2, -4);
    EXPECT_EQ(std::string(sdk.name.c_str()), "deck");
    EXPECT_EQ(sdk.text.length(), 9);
    EXPECT_EQ(sdk.values[7], 17);
    // The SDK record holds the two flags as numbers. They are given opposite values so that a
    // mix-up of b1 and b2 is noticed.
    EXPECT_EQ(sdk.b1, 1);
    EXPECT_EQ(sdk.b2, 0);
    ASSERT_EQ(sdk.terms.size(), 3);
    EXPECT_EQ(sdk.terms[0], 7);
    EXPECT_EQ(sdk.terms[1], 0);
    EXPECT_EQ(sdk.terms[2], 5);

    const W::WhiteBoardDescribe back = fromSdkBoard(sdk);
    EXPECT_EQ(back.wbId.memberId, "b@z");
    EXPECT_EQ(back.wbId.number, 3);
    EXPECT_EQ(back.kind, 1);
    EXPECT_EQ(back.setting, -4);
    EXPECT_EQ(back.name, "deck");
    EXPECT_EQ(back.fileName, board.fileName);
    EXPECT_TRUE(std::equal(std::begin(back.values), std::end(back.values), std::begin(board.values)));
    EXPECT_TRUE(back.thumbnails);
    EXPECT_FALSE(back.flag);
    EXPECT_EQ(back.terms, (std::vector<std::string>{"c@z", "", "a@z"}));
}

TEST_F(WhiteBoardValuesTest, PagesElementsAndMovesKeepTheirValuesAndBytes) {
    W::ElementData line;
    line.id = {"c@z", 12};
    line.values[3] = 0;
    line.values[4] = -9;
    // Zero bytes at both ends catch a conversion that stops at the first zero as well as one that
    // trims the end.
    line.text = std::string("\0w\0", 3);
    W::PageData page;
    page.page = 4;
    page.kind = 2;
    page.name = "p5.png";
    // The checks on the SDK side look at the second copy and those on the way back at the first,
    // so more than the first element has to be converted.
    page.elements = {line, line};

    const Bridgeon::PageData sdk = toSdkPage(page);
    EXPECT_EQ(sdk.index, 4);
    EXPECT_EQ(sdk.kind, 2);
    EXPECT_EQ(std::string(sdk.text.c_str()), "p5.png");
    ASSERT_EQ(sdk.elements.size(), 2);
    EXPECT_EQ(sdk.elements[1].id.id1, 7);
    EXPECT_EQ(sdk.elements[1].id.id2, 12);
    EXPECT_EQ(sdk.elements[1].values[4], -9);
    EXPECT_EQ(sdk.elements[1].data.length(), 3);

    const W::PageData back = fromSdkPage(sdk);
    EXPECT_EQ(back.page, 4);
    EXPECT_EQ(back.name, "p5.png");
    ASSERT_EQ(back.elements.size(), 2u);
    EXPECT_EQ(back.elements[0].id.memberId, "c@z");
    EXPECT_EQ(back.elements[0].id.number, 12);
    EXPECT_EQ(back.elements[0].values[4], -9);
    EXPECT_EQ(back.elements[0].text, line.text);

    // The negative x shows that the sign survives, and the two different numbers that x and y are
    // not exchanged.
    const Bridgeon::ElementPos pos = toSdkPos({{"a@z", 2}, -30, 40});
    EXPECT_EQ(pos.id.id1, 5);
    EXPECT_EQ(pos.x, -30);
    EXPECT_EQ(pos.y, 40);
    const W::ElementPos posBack = fromSdkPos(pos);
    EXPECT_EQ(posBack.id.memberId, "a@z");
    EXPECT_EQ(posBack.id.number, 2);
    EXPECT_EQ(posBack.y, 40);
}

}  // namespace
}  // namespace kernova_test
