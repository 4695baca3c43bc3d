// The search page's decisions without a window: when typing starts a search (200 ms after the
// last key stroke, never for the text already shown), the searches one text starts, the pages of
// each section and when it has no more, the order and de-duplication of the member rows, the
// sections' heights and the highlighting of the searched text in a name. UI thread.
#pragma once

#include <cstddef>
#include <string>

#include "Services/SearchService.h"
#include "win/WinDef.h"

class ILiveClassService;

inline constexpr char kSearchPlaceholder[] = "搜索：联系人、群组";
inline constexpr UINT_PTR kSearchTimerId = 0x204F;
inline constexpr int kSearchDelayMs = 200;
inline constexpr char kMoreText[] = "更多";
inline constexpr char kNoMoreText[] = "无更多结果";
inline constexpr int kLiveClassPageSize = 5;

inline constexpr int kSearchRowHeight = 34;
inline constexpr int kSearchSectionExtra = 67;
inline constexpr int kLocalTabExtra = 35;
inline constexpr int kOfferTabHeight = 123;
inline constexpr int kOfferSectionHeight = 156;

// Empty or the placeholder.
bool IsNoSearchText(const std::string& text);

// The search box's "textchanged": Leave takes the left panel back from the search page, Wait
// (re)starts the timer that starts the search.
class CSearchTyping {
public:
    enum class Action { None, Leave, Wait };
    Action OnTextChanged(const std::string& text);

private:
    std::string m_last;  // the text last seen
};

// The timer fired: Leave as above, Shown when the text's results are shown already.
enum class SearchStart { Leave, Shown, Search };
SearchStart DecideSearchStart(const std::string& text, const std::string& shownText, bool searchPageShown);

// Queues the four searches of the store for page 1 of the text, in the order their answers are
// awaited (recent contacts, rooms, phone contacts, members).
void StartStoreSearches(ISearchService& search, HWND window, const std::string& text);

// Rows of a page of the store and server searches: 5 on page 1, else 10.
int SearchPageRows(int page);
// The key the service matches: the text with "%" around it.
std::string ServerSearchKey(const std::string& text);

// What an answer does to a section of rooms, phone contacts or recent contacts. tag: the page
// asked; firstShown: a row shows the answer's first record already (that page is shown).
struct stSectionPlan {
    bool hide = false;      // an empty first page
    bool finished = false;  // the more button says "无更多结果"
    bool fill = false;      // the records are added
};
stSectionPlan PlanSection(size_t count, int tag, bool firstShown);

// The contact section after a local (0xA121) or server (0xA091) answer: the page of
// "cntMoreBtnTab", whether the more button is finished, whether the tag goes back to 0 (the server
// search's first page comes next).
struct stContactPaging {
    int moreTab = 0;
    bool finished = false;
    bool tagToZero = false;
};
stContactPaging PlanContactPaging(bool local, size_t count, int tag);
// The result tab's page after a local member answer (2: nothing found locally) or a server
// answer (1: nothing found on the server).
int ResultTabAfterMembers(bool local, bool allListsEmpty);
// After the local member answer: no member matched while rooms or phone contacts did.
bool OffersServerSearch(int contactRows, int roomRows, int phoneRows);
// A live-class page with fewer rows than asked (none: 0) is the last.
bool LiveClassFinished(size_t count);

// A member row goes first when its pinyin initials are the typed text (ASCII case ignored).
bool PutsMemberFirst(const std::string& initials, const std::string& typed);
// The relation flag a person's profile is shown with: 1 when not among the contacts.
inline int RelationFlag(bool isContact) { return isContact ? 0 : 1; }

inline int SearchListHeight(int rows) { return rows * kSearchRowHeight; }
inline int SearchSectionHeight(int listHeight) { return listHeight + kSearchSectionExtra; }
inline int LocalTabHeight(int listHeight) { return listHeight + kLocalTabExtra; }

// The name in the label's markup: font 2 around it, each occurrence of key (case ignored) in red;
// the name's own text escaped, so it shows as it is.
std::string HighlightKeyword(const std::string& name, const std::string& key);
