// Receives the SDK's white-board events on the SDK thread and hands each, on the platform thread,
// to the white-board listener (core values, member ids) and to the callback registered for its
// board (SDK values). A board's creation marks the meeting as demonstrating, its closing clears the
// mark and drops the board's callback. Every announced board also reaches the document
// demonstrations. Board callbacks are held weakly and kept alive while they are called. Registered
// with the SDK when it starts.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "bridgeon/IWhiteBoardCallback.h"
#include "kernova/IWhiteBoardListener.h"

class ConvertWhiteBoardCallback : public IWhiteBoardCallback {
public:
    static ConvertWhiteBoardCallback& instance();

    // Platform thread (or before it runs).
    void setListener(IWhiteBoardListener* listener) { m_listener = listener; }
    // Any thread; a board keeps its first callback.
    void addBoardCallback(const Bridgeon::TabID& tab, std::weak_ptr<IWhiteBoardCallback> callback);
    void clearBoardCallbacks();

    void onCreate(const Bridgeon::WhiteBoardDescribe& board, short idOperator) override;
    void onImportPage(const Bridgeon::TabID& tab, const ZArray<Bridgeon::PageData>& pages,
                      short idOperator) override;
    void onClose(const Bridgeon::TabID& tab, short idOperator) override;
    void onChangeName(const Bridgeon::TabID& tab, const ZString& name, short idOperator) override;
    void onChangeScale(Bridgeon::TabID tab, Bridgeon::WB_SCALE_TYPE scale, short idOperator) override;
    void onChangeRotate(Bridgeon::TabID tab, Bridgeon::WB_ROTATE_TYPE rotate, short idOperator) override;
    void onSetCurrentPage(Bridgeon::TabID tab, int page, int action, int frames, short idOperator) override;
    void onShowThumPage(Bridgeon::TabID tab, bool show, short idOperator) override;
    void onAddElement(const Bridgeon::TabID& tab, int page, const Bridgeon::ElementData& element,
                      short idOperator) override;
    void onMoveElement(const Bridgeon::TabID& tab, int page, const ZArray<Bridgeon::ElementPos>& positions,
                       short idOperator) override;
    void onModifyElement(const Bridgeon::TabID& tab, int page, const Bridgeon::ElementData& element,
                         short idOperator) override;
    void onDelElement(const Bridgeon::TabID& tab, int page, const ZArray<Bridgeon::ElementID>& ids,
                      short idOperator) override;
    void onSetElementZPos(Bridgeon::TabID tab, int page, Bridgeon::WB_ELEMENT_ZPOS zpos,
                          short idOperator) override;
    void onSetHotspot(const Bridgeon::TabID& tab, int page, int x, int y, short idOperator) override;
    void onSetMarkTerms(const Bridgeon::TabID& tab, bool all, const ZArray<short>& terms) override;
    void onInitAllBoardList(const ZArray<Bridgeon::WhiteBoardDescribe>& boards) override;
    void onInitElementForPageIDs(const Bridgeon::TabID& tab,
                                 const ZArray<Bridgeon::PageData>& pages) override;
    void onQueryPageElementByIDs(Bridgeon::TabID tab, int page,
                                 const ZArray<Bridgeon::ElementData>& elements) override;

private:
    ConvertWhiteBoardCallback() = default;
    // On the platform thread: toListener(listener) when one is set, then toBoard(callback) when
    // the board has one. Off that thread the call is posted with the copies the functions hold.
    template <class L, class B>
    void deliver(const Bridgeon::TabID& tab, L toListener, B toBoard);
    std::shared_ptr<IWhiteBoardCallback> boardCallback(const Bridgeon::TabID& tab);

    IWhiteBoardListener* m_listener = nullptr;
    std::mutex m_mutex;  // the board callbacks
    std::map<std::pair<short, short>, std::weak_ptr<IWhiteBoardCallback>> m_boardCallbacks;
};
