#include "ContactsLogic/SearchLogic.h"

#include <cctype>
#include <cwctype>

#include "Common/ClientText.h"
#include "win/Text.h"

bool IsNoSearchText(const std::string& text) { return text.empty() || text == kSearchPlaceholder; }

SearchStart DecideSearchStart(const std::string& text, const std::string& shownText, bool searchPageShown) {
    if (IsNoSearchText(text))
        return SearchStart::Leave;
    if (text == shownText && searchPageShown)
        return SearchStart::Shown;
    return SearchStart::Search;
}

void StartStoreSearches(ISearchService& search, HWND window, const std::string& text) {
    for (StoreSearch which :
         {StoreSearch::SessionMembers, StoreSearch::Rooms, StoreSearch::PhoneContacts, StoreSearch::Members})
        search.SearchStore(which, window, text, 1);
}

int SearchPageRows(int page) { return page == 1 ? 5 : 10; }

std::string ServerSearchKey(const std::string& text) { return "%" + text + "%"; }

stSectionPlan PlanSection(size_t count, int tag, bool firstShown) {
    stSectionPlan plan;
    if (count == 0) {
        (tag == 1 ? plan.hide : plan.finished) = true;
        return plan;
    }
    if (firstShown)
        return plan;
    plan.fill = true;
    plan.finished = count < static_cast<size_t>(SearchPageRows(tag));
    return plan;
}

stContactPaging PlanContactPaging(bool local, size_t count, int tag) {
    stContactPaging paging;
    const bool full = count >= static_cast<size_t>(SearchPageRows(tag));
    if (local) {
        paging.moreTab = full ? 2 : 1;
        paging.tagToZero = !full;
    } else {
        paging.moreTab = 0;
        paging.finished = !full;
    }
    return paging;
}

int ResultTabAfterMembers(bool local, bool allListsEmpty) {
    if (!allListsEmpty)
        return 0;
    return local ? 2 : 1;
}

bool OffersServerSearch(int contactRows, int roomRows, int phoneRows) {
    return contactRows == 0 && (roomRows > 0 || phoneRows > 0);
}

bool LiveClassFinished(size_t count) { return count < static_cast<size_t>(kLiveClassPageSize); }

bool PutsMemberFirst(const std::string& initials, const std::string& typed) {
    if (initials.size() != typed.size())
        return false;
    for (size_t i = 0; i < initials.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(initials[i])) !=
            std::tolower(static_cast<unsigned char>(typed[i])))
            return false;
    return true;
}

std::string HighlightKeyword(const std::string& name, const std::string& key) {
    if (key.empty())
        return EscapeMarkup(name);
    // lower-cased per character, so a position in the copy is the same in the name
    auto lower = [](std::wstring text) {
        for (wchar_t& c : text)
            c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        return text;
    };
    const std::wstring wide = Utf8ToWide(name);
    const std::wstring lowName = lower(wide);
    const std::wstring lowKey = lower(Utf8ToWide(key));
    auto piece = [&](size_t from, size_t length) {
        return EscapeMarkup(WideToUtf8(wide.substr(from, length)));
    };
    std::string out = "{f 2}";
    size_t pos = 0;
    for (size_t at = lowName.find(lowKey, pos); at != std::wstring::npos; at = lowName.find(lowKey, pos)) {
        out += piece(pos, at - pos);
        out += "{c #FF0000}" + piece(at, lowKey.size()) + "{/c}";
        pos = at + lowKey.size();
    }
    out += piece(pos, std::wstring::npos);
    out += "{/f}";
    return out;
}
