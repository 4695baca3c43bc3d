/*
 * Shows a conversation's history in pages, with an outer tab per kind of record and an inner tab
 * holding that kind's pages. Reset empties the inner tabs and starts a timer, and the timer event
 * loads the first page through CreatePage, which paging, searching and date jumps also go through.
 * CreatePage queries the chat service when a page is first visited and afterwards shows the filled
 * page again; the page's tag tells the two states apart. Indexes run backwards: index 0 is the
 * last page.
 */
#include "ChatUI/HistoryRecordLayout.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "ChatUI/ChatUI.h"
#include "ChatUI/OutputLayout.h"
#include "ChatUILogic/HistoryPages.h"
#include "LogFile/LogLine.h"
#include "Services/ChatService.h"
#include "Services/ClientWindows.h"

using namespace DuiLib;

namespace {

// Needs all three numbers, but checks no ranges and ignores text after the day. "2024-03-05" and
// "2024-3-5" both give 2024, 3, 5.
bool ParseHistoryDate(const std::string& text, int* y, int* m, int* d) {
    return std::sscanf(text.c_str(), "%d-%d-%d", y, m, d) == 3;
}

// Gives null for a missing page, a page that is no container, or a list of another class, so
// callers need just one check.
COutputLayout* HistoryPageList(CControlUI* page) {
    auto* box = page ? static_cast<CContainerUI*>(page->GetInterface("Container")) : nullptr;
    return box ? dynamic_cast<COutputLayout*>(box->FindSubControl("richeditOutputMsg")) : nullptr;
}

}  // namespace

CHistoryRecordLayout::CHistoryRecordLayout(const ClientServices& services) : m_services(services) {}

const char* CHistoryRecordLayout::GetClass() const { return "HistoryRecordLayout"; }

// Must run before the first page loads: without a builder CreatePage adds no messages, yet still
// marks the page as loaded.
void CHistoryRecordLayout::Attach(CChatUI* builder, HWND owner, IDialogBuilderCallback* callback) {
    m_builder = builder;
    m_owner = owner;
    m_callback = callback;
}

void CHistoryRecordLayout::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_TIMER && event.wParam == kFirstLoadTimer) {
        // The timer repeats until killed, so without this the first page would be requested again
        // on each tick.
        if (m_pManager)
            m_pManager->KillTimer(this, kFirstLoadTimer);
        CreatePage(kHistoryAll, -1);
        return;
    }
    CVerticalLayoutUI::DoEvent(event);
}

CControlUI* CHistoryRecordLayout::Find(const char* name) { return FindSubControl(name); }

CTabLayoutUI* CHistoryRecordLayout::KindTab() {
    return dynamic_cast<CTabLayoutUI*>(Find("HistoryRecordTab"));
}

// A kind's number is also its position in the outer tab. Null means the kind has no pages or the
// layout lacks the tab.
CTabLayoutUI* CHistoryRecordLayout::PagesOf(int kind) {
    CTabLayoutUI* kinds = KindTab();
    return kinds && HistoryKindHasPages(kind) ? dynamic_cast<CTabLayoutUI*>(kinds->GetItemAt(kind)) : nullptr;
}

int CHistoryRecordLayout::ShownKind() {
    CTabLayoutUI* kinds = KindTab();
    return kinds ? kinds->GetCurSel() : -1;
}

bool CHistoryRecordLayout::IsOptionSelected(const char* name) {
    auto* option = dynamic_cast<COptionUI*>(Find(name));
    return option && option->IsSelected();
}

int CHistoryRecordLayout::GetCategory() {
    return HistoryCategory(IsOptionSelected("optionFileRecord"), IsOptionSelected("optionWorkshopRecord"));
}

std::string CHistoryRecordLayout::KeywordText() {
    // the box stands in the panel or beside it in the page
    CControlUI* box = Find("editRecordKeyword");
    // Climbs one ancestor at a time and searches its whole subtree, so the box nearest to the
    // panel wins. No box reads as an empty keyword.
    for (CControlUI* up = GetParent(); !box && up; up = up->GetParent())
        if (auto* c = static_cast<CContainerUI*>(up->GetInterface("Container")))
            box = c->FindSubControl("editRecordKeyword");
    return box ? box->GetText() : std::string();
}

void CHistoryRecordLayout::EnableCalendar(bool on) {
    if (CControlUI* calendar = Find("btnCalendar"))
        calendar->SetEnabled(on);
}

void CHistoryRecordLayout::SetPageInfo(int number, int count) {
    const stHistoryPageInfo info = HistoryPageInfo(number, count);
    if (CControlUI* label = Find("labelPageInfo"))
        label->SetText(info.label);
    for (const char* name : {"btnFirst", "btnPrev"})
        if (CControlUI* button = Find(name))
            button->SetEnabled(info.firstAndPrev);
    for (const char* name : {"btnNext", "btnLast"})
        if (CControlUI* button = Find(name))
            button->SetEnabled(info.nextAndLast);
}

void CHistoryRecordLayout::Reset() {
    CTabLayoutUI* kinds = KindTab();
    if (!kinds)
        return;
    // The outer tab's tag serves as a "group already set" flag. The group name carries the
    // conversation so that panels of different conversations do not deselect each other's options;
    // m_conversation must therefore be set before the first Reset.
    if (kinds->GetTag() == 0) {
        for (const char* name : {"optionAllRecord", "optionFileRecord", "optionWorkshopRecord"})
            if (auto* option = dynamic_cast<COptionUI*>(Find(name)))
                option->SetGroup("HistoryRecordOption_" + m_conversation);
        kinds->SetTag(1);
    }
    // Drops the filled pages too, since CreatePage would otherwise show them again without a new
    // query.
    for (int kind = kHistorySearch; kind >= kHistoryAll; --kind)
        if (CTabLayoutUI* pages = PagesOf(kind))
            pages->RemoveAll();
    m_keyword.clear();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2, 5 becomes "2024-3-5". OpenCalendar
    // parses this text back, so the order and the dashes must stay.
    if (CControlUI* date = Find("dataSelected"))
        date->SetText(std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
                      std::to_string(local.tm_mday));
    if (auto* all = dynamic_cast<COptionUI*>(Find("optionAllRecord")))
        all->Selected(true, false);
    // The loading tab stays up until the timer fires; the query itself runs later, from DoEvent.
    kinds->SelectItem(kHistoryLoading);
    if (m_pManager)
        m_pManager->SetTimer(this, kFirstLoadTimer, kFirstLoadMs);
}

void CHistoryRecordLayout::ShowEmptyKind(int kind) {
    if (CTabLayoutUI* kinds = KindTab())
        kinds->SelectItem(kind);
    SetPageInfo(0, 0);
    EnableCalendar(false);
}

// A negative index means the page currently selected. Each way out that finds nothing to show ends
// in ShowEmptyKind, which also switches the calendar back off.
void CHistoryRecordLayout::CreatePage(int kind, int index) {
    CTabLayoutUI* kinds = KindTab();
    if (!kinds)
        return;
    EnableCalendar(HistoryCalendarEnabled(kind));
    CTabLayoutUI* pages = PagesOf(kind);
    if (!pages) {
        ShowEmptyKind(kind);
        return;
    }
    const std::string keyword = kind == kHistorySearch ? m_keyword : std::string();
    const int category = GetCategory();
    // A tab without a selection reports -1, which becomes page 0.
    if (index < 0)
        index = std::max(pages->GetCurSel(), 0);
    CControlUI* page = pages->GetItemAt(index);
    // Already filled: switch the tabs and refresh the page label, with no query.
    if (page && page->GetTag() != kNotLoaded) {
        kinds->SelectItem(kind);
        pages->SelectItem(index);
        SetPageInfo(HistoryPageNumber(index, pages->GetCount()), pages->GetCount());
        return;
    }
    int count = 0;
    MessageList messages = m_services.chat
                               ? m_services.chat->SearchMessages(m_conversation, index, kHistoryPageSize,
                                                                 &count, category, keyword)
                               : MessageList();
    if (messages.empty()) {
        ShowEmptyKind(HistoryKindWithoutRecords(kind));
        return;
    }
    // Adds blanks up to the full page count, so paging can reach pages not yet fetched. With a
    // count of 5 and a first visit to index 0, page 0 gets filled and pages 1 to 4 keep
    // kNotLoaded.
    while (pages->GetCount() < count) {
        CDialogBuilder builder;
        CControlUI* blank = builder.Create("skin\\HistoryRecordPage.xml", nullptr, m_callback, m_pManager);
        if (!blank || !pages->Add(blank)) {
            // The tab did not take the page over, so it is still ours to delete; deleting null
            // does nothing.
            delete blank;
            VT_LOG_WARN("HistoryRecordPage.xml not built");
            ShowEmptyKind(HistoryKindWithoutRecords(kind));
            return;
        }
        blank->SetTag(kNotLoaded);
    }
    page = pages->GetItemAt(index);
    // An index beyond the page count gives a null page, which ends here as well.
    COutputLayout* list = HistoryPageList(page);
    if (!list) {
        ShowEmptyKind(HistoryKindWithoutRecords(kind));
        return;
    }
    pages->SelectItem(index);
    list->RemoveAll();
    for (const auto& msg : messages)
        if (msg && m_builder)
            m_builder->CreateChatItem(list, *msg, false, false, keyword, -1);
    kinds->SelectItem(kind);
    // Set only once the list is filled; a page given up on earlier keeps its tag and is queried
    // again next time.
    page->SetTag(0);
    if (m_pManager)
        m_pManager->Invalidate();
    // a page just added has no place yet: the panel lays it out
    SetPos(GetPos(), false);
    // Has to follow the layout, because the scroll range depends on the places of the items just
    // added.
    list->EndDown();
    SetPageInfo(HistoryPageNumber(index, pages->GetCount()), pages->GetCount());
}

// Next means a lower index. With 5 pages, Next from index 3 opens 2, Last opens 0 and First opens
// 4.
void CHistoryRecordLayout::ShowNextPage() {
    CTabLayoutUI* pages = PagesOf(ShownKind());
    if (pages && pages->GetCurSel() > 0)
        CreatePage(ShownKind(), pages->GetCurSel() - 1);
}

void CHistoryRecordLayout::ShowPrevPage() {
    CTabLayoutUI* pages = PagesOf(ShownKind());
    if (pages && pages->GetCurSel() + 1 < pages->GetCount())
        CreatePage(ShownKind(), pages->GetCurSel() + 1);
}

void CHistoryRecordLayout::ShowLastPage() {
    if (CTabLayoutUI* pages = PagesOf(ShownKind()); pages && pages->GetCount() > 0)
        CreatePage(ShownKind(), 0);
}

void CHistoryRecordLayout::ShowFirstPage() {
    if (CTabLayoutUI* pages = PagesOf(ShownKind()); pages && pages->GetCount() > 0)
        CreatePage(ShownKind(), pages->GetCount() - 1);
}

void CHistoryRecordLayout::Search(const std::string& keyword) {
    if (keyword.empty()) {
        m_keyword.clear();
        // With the search cleared, the selected option helps decide which kind to return to; a
        // negative result leaves the view as it is.
        const int next = HistoryKindAfterClearedSearch(ShownKind(), IsOptionSelected("optionAllRecord"),
                                                       IsOptionSelected("optionFileRecord"));
        if (next >= 0)
            CreatePage(next, -1);
        return;
    }
    // Stored before CreatePage, which reads m_keyword for the search kind. The old result pages go
    // first, or page 0 would be taken as loaded and show the previous keyword's hits.
    m_keyword = keyword;
    if (CTabLayoutUI* pages = PagesOf(kHistorySearch))
        pages->RemoveAll();
    CreatePage(kHistorySearch, -1);
}

void CHistoryRecordLayout::GoToDate(const std::string& date) {
    if (CControlUI* label = Find("dataSelected"))
        label->SetText(date);
    if (!KindTab() || date.empty() || !m_services.chat)
        return;
    const int index =
        m_services.chat->GetHistoryPageOfDate(m_conversation, date, kHistoryPageSize, GetCategory());
    if (index < 0)
        return;
    const int kind = ShownKind();
    // A kind without pages, such as the loading tab, falls back to all records.
    CreatePage(HistoryKindHasPages(kind) ? kind : kHistoryAll, index);
    // Asks for the shown kind again, because CreatePage may have ended on an empty kind; the list
    // is then null and nothing scrolls.
    CTabLayoutUI* pages = PagesOf(ShownKind());
    COutputLayout* list = pages ? HistoryPageList(pages->GetItemAt(pages->GetCurSel())) : nullptr;
    int y = 0, m = 0, d = 0;
    if (!list || !ParseHistoryDate(date, &y, &m, &d))
        return;
    SetPos(GetPos(), false);
    for (int i = 0; i < list->GetCount(); ++i) {
        CControlUI* item = list->GetItemAt(i);
        if (item->GetName() != COutputLayout::kTimeItemName)
            continue;
        const std::time_t t = static_cast<std::time_t>(item->GetTag());
        std::tm local{};
        localtime_r(&t, &local);
        if (local.tm_year + 1900 != y || local.tm_mon + 1 != m || local.tm_mday != d)
            continue;
        SIZE pos = list->GetScrollPos();
        // Aims to leave 200 pixels above the item. Scroll 500 with the item's top at 350 gives
        // 650; scroll 0 with top 150 gives -50, which is raised to 0.
        pos.cy = std::max<LONG>(0, pos.cy + item->GetPos().top - 200);
        list->SetScrollPos(pos);
        return;
    }
}

void CHistoryRecordLayout::OpenCalendar() {
    int y = 0, m = 0, d = 0;
    CControlUI* label = Find("dataSelected");
    // The label is the only source of the date, so text that does not parse opens no calendar.
    if (!label || !ParseHistoryDate(label->GetText(), &y, &m, &d) || !m_services.windows)
        return;
    m_services.windows->OpenHistoryCalendar(m_owner, m_conversation, y, m, d, GetCategory(),
                                            ShownKind() == kHistorySearch ? m_keyword : std::string());
}
