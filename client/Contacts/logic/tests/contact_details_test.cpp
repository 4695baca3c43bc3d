// The phone-contact card's blocks and the states of its phone rows.
#include <gtest/gtest.h>

#include "ContactsLogic/ContactDetails.h"

namespace {

TEST(ContactDetails, EmptyValuesAreLeftOutAndEmptyKeysShowTheTitle) {
    stContactCard card;
    card.entries[stContactCard::kPhone] = {{"手机", "13800000001"}, {"", ""}, {"", "58123456"}};
    card.entries[stContactCard::kOther] = {{"", "note"}};
    const std::vector<stInfoBlock> blocks = CardBlocks(card);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].kind, stContactCard::kPhone);
    EXPECT_EQ(blocks[0].rows, (CardEntries{{"手机", "13800000001"}, {"电话", "58123456"}}));
    EXPECT_EQ(blocks[0].ContentHeight(), 94);
    EXPECT_EQ(blocks[0].Height(), 116);
    // e-mail and address placeholders, grey
    EXPECT_EQ(blocks[1].rows, (CardEntries{{"邮箱", "没有保存邮箱"}}));
    EXPECT_TRUE(blocks[1].placeholder);
    EXPECT_EQ(blocks[2].rows, (CardEntries{{"地址", "没有保存地址"}}));
    EXPECT_EQ(blocks[3].kind, stContactCard::kOther);
    EXPECT_EQ(blocks[3].rows, (CardEntries{{"其它", "note"}}));
    EXPECT_FALSE(blocks[3].placeholder);
}

TEST(ContactDetails, ACardWithoutPhonesOrOthersHasOnlyThePlaceholders) {
    stContactCard card;
    card.entries[stContactCard::kEmail] = {{"", "a@b.c"}};
    const std::vector<stInfoBlock> blocks = CardBlocks(card);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].rows, (CardEntries{{"邮箱", "a@b.c"}}));
    EXPECT_FALSE(blocks[0].placeholder);
    EXPECT_TRUE(blocks[1].placeholder);
}

TEST(ContactDetails, TitlesByKind) {
    EXPECT_EQ(InfoTypeTitle(0), "其它");
    EXPECT_EQ(InfoTypeTitle(1), "电话");
    EXPECT_EQ(InfoTypeTitle(2), "邮箱");
    EXPECT_EQ(InfoTypeTitle(3), "地址");
    EXPECT_EQ(InfoTypeTitle(9), "其它");
}

TEST(ContactDetails, EachStateHasItsPagesAndFollowsTheFriendSet) {
    const struct {
        NumberState state;
        int relation, action;
    } cases[] = {
        {NumberState::Friend, 0, 2}, {NumberState::Registered, 1, 0}, {NumberState::Unregistered, 2, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(PagesOf(c.state).relation, c.relation);
        EXPECT_EQ(PagesOf(c.state).action, c.action);
        EXPECT_EQ(StateOfPages(c.relation, c.action), c.state);
    }
    EXPECT_FALSE(StateOfPages(0, 0));
    EXPECT_EQ(StateAfterFriendChange(NumberState::Registered, true), NumberState::Friend);
    EXPECT_EQ(StateAfterFriendChange(NumberState::Friend, false), NumberState::Registered);
    EXPECT_FALSE(StateAfterFriendChange(NumberState::Friend, true));
    EXPECT_FALSE(StateAfterFriendChange(NumberState::Registered, false));
    EXPECT_FALSE(StateAfterFriendChange(NumberState::Unregistered, true));
}

}  // namespace
