// The contact selector's search decisions: when a text is searched, which typed numbers are
// offered as phone numbers, the service's pattern, and what a result page offers next.
#pragma once

#include <cstddef>
#include <string>

inline constexpr char kSelectSearchHint[] = "搜索";

// Neither empty nor the hint: the text is searched (else the source page comes back).
bool IsSearchText(const std::string& text);
// In meeting mode a whole text that is a mobile number (with "+", "0", "86" or "-" in front) is
// offered as a phone number.
bool IsOfferedPhoneNumber(const std::string& text);
// The pattern the organisation service is asked with.
std::string MemberSearchPattern(const std::string& text);
// Page 1 holds 5 matches, every later page 10.
bool IsPageFull(int page, size_t count);

// The pages of the result tab and of the member section's button tab.
enum class SearchResultPage { Results = 0, NothingAtService = 1, NothingLocal = 2 };
enum class MemberMorePage { More = 0, ToServer = 1, LocalNext = 2 };

// What a page of member results offers next.
struct stMemberPageOffer {
    MemberMorePage button = MemberMorePage::More;
    int nextPage = 0;         // the member page after this one (0: the service starts at page 1)
    bool moreEnabled = true;  // "SearchMoreContact": "更多", else disabled with "无更多结果"
};
// local: from the local store (else from the service); page: the member page shown.
stMemberPageOffer MemberPageOffer(bool local, int page, size_t count);

// The result tab's page once a search's lists are filled; local: after the local member page.
SearchResultPage ResultPage(bool local, bool anyResult, bool phoneOffered);

// The text of a "more" button.
const char* MoreButtonText(bool more);
