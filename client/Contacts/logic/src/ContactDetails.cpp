#include "ContactsLogic/ContactDetails.h"

std::string InfoTypeTitle(int kind) {
    switch (kind) {
    case stContactCard::kPhone: return "电话";
    case stContactCard::kEmail: return "邮箱";
    case stContactCard::kAddress: return "地址";
    default: return "其它";
    }
}

namespace {

stInfoBlock Block(int kind, const CardEntries& entries) {
    stInfoBlock block;
    block.kind = kind;
    for (const auto& [key, value] : entries)
        if (!value.empty())
            block.rows.emplace_back(key.empty() ? InfoTypeTitle(kind) : key, value);
    return block;
}

}  // namespace

std::vector<stInfoBlock> CardBlocks(const stContactCard& card) {
    auto entriesOf = [&](int kind) {
        auto it = card.entries.find(kind);
        return it == card.entries.end() ? CardEntries() : it->second;
    };
    std::vector<stInfoBlock> blocks;
    if (CardEntries phones = entriesOf(stContactCard::kPhone); !phones.empty())
        blocks.push_back(Block(stContactCard::kPhone, phones));
    const std::pair<int, const char*> placeholders[] = {{stContactCard::kEmail, "没有保存邮箱"},
                                                        {stContactCard::kAddress, "没有保存地址"}};
    for (const auto& [kind, text] : placeholders) {
        CardEntries entries = entriesOf(kind);
        if (entries.empty()) {
            stInfoBlock block = Block(kind, {{InfoTypeTitle(kind), text}});
            block.placeholder = true;
            blocks.push_back(block);
        } else {
            blocks.push_back(Block(kind, entries));
        }
    }
    if (CardEntries others = entriesOf(stContactCard::kOther); !others.empty())
        blocks.push_back(Block(stContactCard::kOther, others));
    return blocks;
}

stNumberPages PagesOf(NumberState state) {
    switch (state) {
    case NumberState::Friend: return {0, 2};
    case NumberState::Registered: return {1, 0};
    case NumberState::Unregistered: return {2, 1};
    }
    return {};
}

std::optional<NumberState> StateOfPages(int relation, int action) {
    for (NumberState s : {NumberState::Friend, NumberState::Registered, NumberState::Unregistered}) {
        const stNumberPages pages = PagesOf(s);
        if (pages.relation == relation && pages.action == action)
            return s;
    }
    return std::nullopt;
}

std::optional<NumberState> StateAfterFriendChange(NumberState now, bool isFriend) {
    if (now == NumberState::Friend && !isFriend)
        return NumberState::Registered;
    if (now == NumberState::Registered && isFriend)
        return NumberState::Friend;
    return std::nullopt;
}
