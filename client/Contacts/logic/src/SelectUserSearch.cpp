#include "ContactsLogic/SelectUserSearch.h"

#include <regex>

bool IsSearchText(const std::string& text) { return !text.empty() && text != kSelectSearchHint; }

bool IsOfferedPhoneNumber(const std::string& text) {
    static const std::regex number(
        R"((\+)*0*(86)*(-)*((13[0-9])|(15[^4])|(18[0,2,3,5-9])|(17[0-8])|(147))\d{8})");
    return std::regex_match(text, number);
}

std::string MemberSearchPattern(const std::string& text) { return "%" + text + "%"; }

bool IsPageFull(int page, size_t count) { return count >= (page <= 1 ? 5u : 10u); }

stMemberPageOffer MemberPageOffer(bool local, int page, size_t count) {
    stMemberPageOffer o;
    o.nextPage = page;
    if (!IsPageFull(page, count)) {
        o.button = local ? MemberMorePage::ToServer : MemberMorePage::More;
        o.moreEnabled = local;
        if (local)
            o.nextPage = 0;
    } else {
        o.button = local ? MemberMorePage::LocalNext : MemberMorePage::More;
    }
    return o;
}

SearchResultPage ResultPage(bool local, bool anyResult, bool phoneOffered) {
    if (anyResult || phoneOffered)
        return SearchResultPage::Results;
    return local ? SearchResultPage::NothingLocal : SearchResultPage::NothingAtService;
}

const char* MoreButtonText(bool more) { return more ? "更多" : "无更多结果"; }
