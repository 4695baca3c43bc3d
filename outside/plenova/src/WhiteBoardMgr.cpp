/*
 * Handles shared whiteboards and hands out ids for boards and their elements. A board call is
 * journalled, changes the stored pages where it affects them, goes out through PlenovaLink for
 * several operations, and raises a signal naming this terminal as the author. Page gives access to
 * the element list of one page, which importPage fills and addElement, deleteElement and
 * modifyElement edit. SyncMgr supplies tab ids and answers questions about the sync mode.
 */
#include "plenova/WhiteBoardMgr.h"

#include "PlenovaLink.h"

#include "plenova/Plenova.h"
#include "plenova/PlenovaControl.h"

namespace {

void Record(const char* op, const QString& args = QString()) { PlenovaRecord("WhiteBoardMgr", op, args); }

short Me() { return getMemberInstance()->myTermId(); }

QString Tab(Plenova::TabID tab) { return QStringLiteral("%1:%2").arg(tab.id1).arg(tab.id2); }

QString Element(const Plenova::ElementData& e) {
    return QStringLiteral("%1:%2,%3 bytes").arg(e.id.id1).arg(e.id.id2).arg(e.data.size());
}

QString Ids(const Plenova::ElementIDSeq& ids) {
    QStringList parts;
    for (const Plenova::ElementID& id : ids)
        parts << QStringLiteral("%1:%2").arg(id.id1).arg(id.id2);
    return parts.join(';');
}

QJsonObject LinkTab(Plenova::TabID tab) { return PlenovaLink::TabJson(tab.id1, tab.id2); }

// Both halves must match, because the first is the creating terminal and two terminals may reach
// the same counter value.
bool Same(const Plenova::ElementID& a, const Plenova::ElementID& b) {
    return a.id1 == b.id1 && a.id2 == b.id2;
}

}  // namespace

void WhiteBoardMgr::createWhiteBoard(const Plenova::WhiteBoardDescribe& describe) {
    Record("createWhiteBoard", Tab(describe.id) + "," + QString::fromStdString(describe.name));
    // The key is the board's own key plus a suffix. Import, page and thumbnail calls use other
    // suffixes, so their keys stay distinct for one board.
    PlenovaLink::Send("wbCreate", {{"board", PlenovaLink::BoardJson(describe)}},
                      PlenovaLink::BoardKey(describe.id.id1, describe.id.id2) + "create");
    PlenovaPost([this, describe] { emit s_create(describe, Me()); });
}

void WhiteBoardMgr::setMarkTerms(Plenova::TabID tab, bool on, const Plenova::ShortSeq& terms) {
    QStringList parts;
    for (short t : terms)
        parts << QString::number(t);
    Record("setMarkTerms", Tab(tab) + "," + QString::number(on) + ",[" + parts.join(';') + "]");
}

// Replaces the whole element list of each page given and leaves the board's other pages alone. If
// an index occurs twice, the later entry wins.
void WhiteBoardMgr::importPage(Plenova::TabID tab, const Plenova::PageDataSeq& pages) {
    Record("importPage", Tab(tab) + "," + QString::number(pages.size()) + " pages");
    for (const Plenova::PageData& page : pages)
        Page(tab, page.index) = page.elements;
    PlenovaLink::Send("wbImport", {{"tab", LinkTab(tab)}, {"pages", PlenovaLink::PagesJson(pages)}},
                      PlenovaLink::BoardKey(tab.id1, tab.id2) + "import");
    PlenovaPost([this, tab, pages] { emit s_importPage(tab, pages, Me()); });
}

void WhiteBoardMgr::close(Plenova::TabID tab) {
    Record("close", Tab(tab));
    // Two different keys are in play: this BoardKey gives the number that forms the first half of
    // the m_pages key, while PlenovaLink::BoardKey gives the text key used for sending. Comparing
    // the first half alone removes every page of the board.
    const int board = BoardKey(tab);
    std::erase_if(m_pages, [board](const auto& entry) { return entry.first.first == board; });
    PlenovaLink::Send("wbClose", {{"tab", LinkTab(tab)}});
    PlenovaLink::Clear(PlenovaLink::BoardKey(tab.id1, tab.id2));
    PlenovaPost([this, tab] { emit s_close(tab, Me()); });
}

void WhiteBoardMgr::changeName(Plenova::TabID tab, const QString& name) {
    Record("changeName", Tab(tab) + "," + name);
    PlenovaPost([this, tab, name] { emit s_changeName(tab, name, Me()); });
}

void WhiteBoardMgr::changeScale(Plenova::TabID tab, Plenova::WB_SCALE_TYPE scale) {
    Record("changeScale", Tab(tab) + "," + QString::number(scale));
    PlenovaPost([this, tab, scale] { emit s_changeScale(tab, scale, Me()); });
}

void WhiteBoardMgr::changeRatote(Plenova::TabID tab, Plenova::WB_ROTATE_TYPE rotate) {
    Record("changeRatote", Tab(tab) + "," + QString::number(rotate));
    PlenovaPost([this, tab, rotate] { emit s_changeRotate(tab, rotate, Me()); });
}

// The page and both extra numbers are passed on and not stored here, so the current page cannot be
// asked back from this method's own state.
void WhiteBoardMgr::setCurrentPage(Plenova::TabID tab, int page, int a, int b) {
    Record("setCurrentPage", QStringLiteral("%1,%2,%3,%4").arg(Tab(tab)).arg(page).arg(a).arg(b));
    PlenovaLink::Send("wbPage", {{"tab", LinkTab(tab)}, {"page", page}, {"a", a}, {"b", b}},
                      PlenovaLink::BoardKey(tab.id1, tab.id2) + "page");
    PlenovaPost([this, tab, page, a, b] { emit s_setCurrentPage(tab, page, a, b, Me()); });
}

void WhiteBoardMgr::showThumbnailPage(Plenova::TabID tab, bool show) {
    Record("showThumbnailPage", Tab(tab) + "," + QString::number(show));
    PlenovaLink::Send("wbThumb", {{"tab", LinkTab(tab)}, {"show", show}},
                      PlenovaLink::BoardKey(tab.id1, tab.id2) + "thumb");
    PlenovaPost([this, tab, show] { emit s_showThumPage(tab, show, Me()); });
}

// Appends at the end without looking for an element of the same id, so callers should take a fresh
// one from createElementID.
void WhiteBoardMgr::addElement(Plenova::TabID tab, int page, const Plenova::ElementData& element) {
    Record("addElement", QStringLiteral("%1,%2,%3").arg(Tab(tab)).arg(page).arg(Element(element)));
    Page(tab, page).push_back(element);
    PlenovaLink::Send(
        "wbAdd", {{"tab", LinkTab(tab)}, {"page", page}, {"element", PlenovaLink::ElementJson(element)}});
    PlenovaPost([this, tab, page, element] { emit s_addElement(tab, page, element, Me()); });
}

// Ids that match nothing on the page are skipped in the removal, but they still go out in the
// message and in the signal.
void WhiteBoardMgr::deleteElement(Plenova::TabID tab, int page, const Plenova::ElementIDSeq& ids) {
    Record("deleteElement", QStringLiteral("%1,%2,[%3]").arg(Tab(tab)).arg(page).arg(Ids(ids)));
    for (const Plenova::ElementID& id : ids)
        std::erase_if(Page(tab, page), [&](const Plenova::ElementData& e) { return Same(e.id, id); });
    QJsonArray linked;
    // An element id is a pair just like a tab id, so TabJson serves for both.
    for (const Plenova::ElementID& id : ids)
        linked.append(PlenovaLink::TabJson(id.id1, id.id2));
    PlenovaLink::Send("wbDelete", {{"tab", LinkTab(tab)}, {"page", page}, {"ids", linked}});
    PlenovaPost([this, tab, page, ids] { emit s_delElement(tab, page, ids, Me()); });
}

void WhiteBoardMgr::moveElement(Plenova::TabID tab, int page, const Plenova::ElementPosSeq& positions) {
    Record("moveElement", QStringLiteral("%1,%2,%3 moves").arg(Tab(tab)).arg(page).arg(positions.size()));
    PlenovaPost([this, tab, page, positions] { emit s_moveElement(tab, page, positions, Me()); });
}

// Replaces the stored element in place, which keeps its position in the list. An unknown id adds
// nothing, though the signal is still raised.
void WhiteBoardMgr::modifyElement(Plenova::TabID tab, int page, const Plenova::ElementData& element) {
    Record("modifyElement", QStringLiteral("%1,%2,%3").arg(Tab(tab)).arg(page).arg(Element(element)));
    for (Plenova::ElementData& e : Page(tab, page)) {
        if (Same(e.id, element.id))
            e = element;
    }
    PlenovaPost([this, tab, page, element] { emit s_modifyElement(tab, page, element, Me()); });
}

void WhiteBoardMgr::setHotspot(Plenova::TabID tab, int page, int x, int y) {
    Record("setHotspot", QStringLiteral("%1,%2,%3,%4").arg(Tab(tab)).arg(page).arg(x).arg(y));
    PlenovaPost([this, tab, page, x, y] { emit s_setHotspot(tab, page, x, y, Me()); });
}

// Looks the elements up at the call, so later edits do not alter the answer. They come in page
// order, not in the order asked: asking for 5:2 and 5:1 on a page holding 5:1 then 5:2 gives 5:1,
// 5:2. Missing ids are left out.
void WhiteBoardMgr::queryPageElementByIDs(Plenova::TabID tab, int page, const Plenova::ElementIDSeq& ids) {
    Record("queryPageElementByIDs", QStringLiteral("%1,%2,[%3]").arg(Tab(tab)).arg(page).arg(Ids(ids)));
    Plenova::ElementSeq found;
    for (const Plenova::ElementData& e : Page(tab, page)) {
        if (std::any_of(ids.begin(), ids.end(), [&](const Plenova::ElementID& id) { return Same(e.id, id); }))
            found.push_back(e);
    }
    PlenovaPost([this, tab, page, found] { emit s_queryPageElementByIDs(tab, page, found); });
}

// Pairs the terminal id with a running number, so terminals count independently without clashing.
// At a counter value of 8, terminal 3 gets 3:8 and next time 3:9.
Plenova::ElementID WhiteBoardMgr::createElementID() {
    Record("createElementID");
    return {Me(), m_nextElement++};
}

// Works like createElementID but with a counter of its own, so a tab and an element may carry the
// same pair; they must not be mixed in one lookup.
Plenova::TabID SyncMgr::createTabID() {
    PlenovaRecord("SyncMgr", "createTabID", QString());
    return {getMemberInstance()->myTermId(), m_next++};
}

bool SyncMgr::isFreeSync() {
    PlenovaRecord("SyncMgr", "isFreeSync", QString());
    return PlenovaAnswer("SyncMgr::isFreeSync", false);
}

// The mode is not stored here: it comes from the prepared answer, with 0 when none is given.
int SyncMgr::getSyncMode() {
    PlenovaRecord("SyncMgr", "getSyncMode", QString());
    return PlenovaAnswer("SyncMgr::getSyncMode", 0);
}

bool SyncMgr::isFreeTabs() {
    PlenovaRecord("SyncMgr", "isFreeTabs", QString());
    return PlenovaAnswer("SyncMgr::isFreeTabs", false);
}
