/*
 * Spreads the SDK's white-board events to up to two receivers: the one listener, which gets
 * converted values, and the callback registered for the event's board, which gets the SDK's own.
 * Most events pass through deliver, which moves them to the platform thread and calls the listener
 * first. Creating a board, closing one and the list of all boards have bodies of their own,
 * because they also change the demonstrating flag, the callback map or the document
 * demonstrations. The mutex guards only the callback map and is never held while a receiver runs.
 */
#include "ConvertWhiteBoardCallback.h"

#include "DocumentDemo/DocDemoManager.h"
#include "IMeetingSide.h"
#include "MediaValues.h"
#include "PlatformEvent.h"
#include "WhiteBoardValues.h"

using namespace kernova::media;

namespace {
// Gives the map an ordered key: id1 is compared first, then id2, so {2, 9} sorts before {3, 1}.
// Two tabs mean the same board only when both ids match.
std::pair<short, short> keyOf(const Bridgeon::TabID& tab) { return {tab.id1, tab.id2}; }
std::string member(short idTerminal) { return meetingSide().memberOf(idTerminal); }
// Stands in as toBoard for events that only the listener hears, so deliver needs no second form.
const auto kNoBoard = [](IWhiteBoardCallback*) {};
}  // namespace

ConvertWhiteBoardCallback& ConvertWhiteBoardCallback::instance() {
    static ConvertWhiteBoardCallback converter;
    return converter;
}

void ConvertWhiteBoardCallback::addBoardCallback(const Bridgeon::TabID& tab,
                                                 std::weak_ptr<IWhiteBoardCallback> callback) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // emplace leaves an existing entry alone, so a second callback for the same tab is ignored. An
    // entry whose callback has expired still occupies its key until onClose or clearBoardCallbacks
    // removes it.
    m_boardCallbacks.emplace(keyOf(tab), std::move(callback));
}

void ConvertWhiteBoardCallback::clearBoardCallbacks() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Drops only the weak references; a callback running at this moment lives on through the
    // shared_ptr its caller holds.
    m_boardCallbacks.clear();
}

std::shared_ptr<IWhiteBoardCallback> ConvertWhiteBoardCallback::boardCallback(const Bridgeon::TabID& tab) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_boardCallbacks.find(keyOf(tab));
    // Null both for a board without an entry and for one whose callback has been destroyed. The
    // returned shared_ptr keeps the callback alive after the mutex is released.
    return it == m_boardCallbacks.end() ? nullptr : it->second.lock();
}

template <class L, class B>
void ConvertWhiteBoardCallback::deliver(const Bridgeon::TabID& tab, L toListener, B toBoard) {
    // The posted lambda owns copies of the tab and of both functions, and these in turn hold the
    // event's arguments by value. When it runs it enters deliver again, this time going past the
    // check.
    if (!handleHereOrPost([this, tab, toListener, toBoard] { deliver(tab, toListener, toBoard); }))
        return;
    if (m_listener)
        toListener(m_listener);
    // Looked up after the listener has returned, so a callback the listener registers during this
    // event is already called for it. The lock is gone by then, so the callback may itself call
    // addBoardCallback without a deadlock.
    if (auto callback = boardCallback(tab))
        toBoard(callback.get());
}

void ConvertWhiteBoardCallback::onCreate(const Bridgeon::WhiteBoardDescribe& board, short op) {
    Bridgeon::WhiteBoardDescribe copy(board);
    if (!handleHereOrPost([this, copy, op] { onCreate(copy, op); }))
        return;
    // Set before anyone is told, so the listener and the document demonstrations already find the
    // meeting marked as demonstrating.
    meetingSide().setDemonstrating(true);
    if (m_listener)
        m_listener->onCreate(fromSdkBoard(board), member(op));
    // Runs with or without a listener. Creation does not go through deliver, so a callback already
    // registered for this tab is not called.
    DocDemoManager::instance().onWhiteBoardCreated(board, op);
}

void ConvertWhiteBoardCallback::onImportPage(const Bridgeon::TabID& tab,
                                             const ZArray<Bridgeon::PageData>& pages, short op) {
    // Conversion and member lookup sit inside the listener's lambda: they run on the platform
    // thread, as meetingSide requires, and are skipped when no listener is set. The same pattern
    // holds for the other events sent through deliver.
    deliver(
        tab,
        [=](IWhiteBoardListener* l) {
            l->onImportPage(fromSdkTab(tab), fromSdkArray<IWhiteBoardManager::PageData>(pages, fromSdkPage),
                            member(op));
        },
        [=](IWhiteBoardCallback* c) { c->onImportPage(tab, pages, op); });
}

void ConvertWhiteBoardCallback::onClose(const Bridgeon::TabID& tab, short op) {
    if (!handleHereOrPost([this, tab, op] { onClose(tab, op); }))
        return;
    if (m_listener)
        m_listener->onClose(fromSdkTab(tab), member(op));
    // Cleared only after the listener has returned, the reverse of onCreate, so the listener still
    // sees the flag set while it handles the closing.
    meetingSide().setDemonstrating(false);
    std::shared_ptr<IWhiteBoardCallback> callback;
    {
        // Taking the callback and erasing its entry happen under one lock, so no other thread can
        // see or change the entry in between. The entry goes even if its callback has expired,
        // which frees the tab's ids for a new registration.
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_boardCallbacks.find(keyOf(tab));
        if (it != m_boardCallbacks.end()) {
            callback = it->second.lock();
            m_boardCallbacks.erase(it);
        }
    }
    // Called outside the lock, since the callback may use the registration methods and std::mutex
    // cannot be locked twice by one thread. The local shared_ptr keeps it alive although its entry
    // is gone.
    if (callback)
        callback->onClose(tab, op);
}

void ConvertWhiteBoardCallback::onChangeName(const Bridgeon::TabID& tab, const ZString& name, short op) {
    ZString copy(name);
    // The pointer from c_str belongs to the copy inside the lambda, so the listener can count on
    // it only during the call.
    deliver(
        tab, [=](IWhiteBoardListener* l) { l->onChangeName(fromSdkTab(tab), copy.c_str(), member(op)); },
        [=](IWhiteBoardCallback* c) { c->onChangeName(tab, copy, op); });
}

void ConvertWhiteBoardCallback::onChangeScale(Bridgeon::TabID tab, Bridgeon::WB_SCALE_TYPE scale, short op) {
    deliver(
        tab, [=](IWhiteBoardListener* l) { l->onChangeScale(fromSdkTab(tab), scale, member(op)); },
        [=](IWhiteBoardCallback* c) { c->onChangeScale(tab, scale, op); });
}

void ConvertWhiteBoardCallback::onChangeRotate(Bridgeon::TabID tab, Bridgeon::WB_ROTATE_TYPE rotate,
                                               short op) {
    deliver(
        tab, [=](IWhiteBoardListener* l) { l->onChangeRotate(fromSdkTab(tab), rotate, member(op)); },
        [=](IWhiteBoardCallback* c) { c->onChangeRotate(tab, rotate, op); });
}

void ConvertWhiteBoardCallback::onSetCurrentPage(Bridgeon::TabID tab, int page, int action, int frames,
                                                 short op) {
    deliver(
        tab,
        [=](IWhiteBoardListener* l) {
            l->onSetCurrentPage(fromSdkTab(tab), page, action, frames, member(op));
        },
        [=](IWhiteBoardCallback* c) { c->onSetCurrentPage(tab, page, action, frames, op); });
}

void ConvertWhiteBoardCallback::onShowThumPage(Bridgeon::TabID tab, bool show, short op) {
    deliver(
        tab, [=](IWhiteBoardListener* l) { l->onShowThumPage(fromSdkTab(tab), show, member(op)); },
        [=](IWhiteBoardCallback* c) { c->onShowThumPage(tab, show, op); });
}

void ConvertWhiteBoardCallback::onAddElement(const Bridgeon::TabID& tab, int page,
                                             const Bridgeon::ElementData& element, short op) {
    deliver(
        tab,
        [=](IWhiteBoardListener* l) {
            l->onAddElement(fromSdkTab(tab), page, fromSdkElement(element), member(op));
        },
        [=](IWhiteBoardCallback* c) { c->onAddElement(tab, page, element, op); });
}

void ConvertWhiteBoardCallback::onMoveElement(const Bridgeon::TabID& tab, int page,
                                              const ZArray<Bridgeon::ElementPos>& positions, short op) {
    deliver(
        tab,
        [=](IWhiteBoardListener* l) {
            l->onMoveElement(fromSdkTab(tab), page,
                             fromSdkArray<IWhiteBoardManager::ElementPos>(positions, fromSdkPos), member(op));
        },
        [=](IWhiteBoardCallback* c) { c->onMoveElement(tab, page, positions, op); });
}

void ConvertWhiteBoardCallback::onModifyElement(const Bridgeon::TabID& tab, int page,
                                                const Bridgeon::ElementData& element, short op) {
    deliver(
        tab,
        [=](IWhiteBoardListener* l) {
            l->onModifyElement(fromSdkTab(tab), page, fromSdkElement(element), member(op));
        },
        [=](IWhiteBoardCallback* c) { c->onModifyElement(tab, page, element, op); });
}

void ConvertWhiteBoardCallback::onDelElement(const Bridgeon::TabID& tab, int page,
                                             const ZArray<Bridgeon::ElementID>& ids, short op) {
    deliver(
        tab,
        [=](IWhiteBoardListener* l) {
            l->onDelElement(fromSdkTab(tab), page,
                            fromSdkArray<IWhiteBoardManager::ElementID>(ids, fromSdkElementId), member(op));
        },
        [=](IWhiteBoardCallback* c) { c->onDelElement(tab, page, ids, op); });
}

void ConvertWhiteBoardCallback::onSetElementZPos(Bridgeon::TabID tab, int page,
                                                 Bridgeon::WB_ELEMENT_ZPOS zpos, short op) {
    deliver(
        tab, [=](IWhiteBoardListener* l) { l->onSetElementZPos(fromSdkTab(tab), page, zpos, member(op)); },
        [=](IWhiteBoardCallback* c) { c->onSetElementZPos(tab, page, zpos, op); });
}

void ConvertWhiteBoardCallback::onSetHotspot(const Bridgeon::TabID& tab, int page, int x, int y, short op) {
    deliver(
        tab, [=](IWhiteBoardListener* l) { l->onSetHotspot(fromSdkTab(tab), page, x, y, member(op)); },
        [=](IWhiteBoardCallback* c) { c->onSetHotspot(tab, page, x, y, op); });
}

void ConvertWhiteBoardCallback::onSetMarkTerms(const Bridgeon::TabID& tab, bool all,
                                               const ZArray<short>& terms) {
    // Only the listener hears of this; the terminal ids are converted as a list by
    // fromSdkTerminals.
    deliver(
        tab,
        [=](IWhiteBoardListener* l) { l->onSetMarkTerms(fromSdkTab(tab), all, fromSdkTerminals(terms)); },
        kNoBoard);
}

void ConvertWhiteBoardCallback::onInitAllBoardList(const ZArray<Bridgeon::WhiteBoardDescribe>& boards) {
    ZArray<Bridgeon::WhiteBoardDescribe> copy(boards);
    if (!handleHereOrPost([this, copy] { onInitAllBoardList(copy); }))
        return;
    if (m_listener)
        m_listener->onInitAllBoardList(
            fromSdkArray<IWhiteBoardManager::WhiteBoardDescribe>(boards, fromSdkBoard));
    // The document demonstrations get the list after the listener, and also when there is none.
    // Unlike onCreate, this leaves the demonstrating flag as it is.
    DocDemoManager::instance().onWhiteBoardList(boards);
}

void ConvertWhiteBoardCallback::onInitElementForPageIDs(const Bridgeon::TabID& tab,
                                                        const ZArray<Bridgeon::PageData>& pages) {
    // This event names no operator, so no member is looked up.
    deliver(
        tab,
        [=](IWhiteBoardListener* l) {
            l->onInitElementForPageIDs(fromSdkTab(tab),
                                       fromSdkArray<IWhiteBoardManager::PageData>(pages, fromSdkPage));
        },
        [=](IWhiteBoardCallback* c) { c->onInitElementForPageIDs(tab, pages); });
}

void ConvertWhiteBoardCallback::onQueryPageElementByIDs(Bridgeon::TabID tab, int page,
                                                        const ZArray<Bridgeon::ElementData>& elements) {
    // The elements reach only the listener, whereas onInitElementForPageIDs also tells the board's
    // callback.
    deliver(
        tab,
        [=](IWhiteBoardListener* l) {
            l->onQueryPageElementByIDs(
                fromSdkTab(tab), page,
                fromSdkArray<IWhiteBoardManager::ElementData>(elements, fromSdkElement));
        },
        kNoBoard);
}
