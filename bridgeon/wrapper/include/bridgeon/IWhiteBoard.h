// White boards, their pages and drawing elements (getWhiteBoardInterface). Any thread; calls run on
// the SDK thread while the caller waits. Before initialize or after uninit a call does nothing (the
// id makers answer {0, 0}). Changes come back as IWhiteBoardCallback events. Pages count from 0.
#pragma once

#include "bridgeon/IWhiteBoardCallback.h"
#include "bridgeon/WhiteBoardRecords.h"

class IWhiteBoard {
public:
    virtual void setCallback(IWhiteBoardCallback* callback) = 0;
    virtual Bridgeon::TabID createTabID() = 0;
    virtual void createWhiteBoard(const Bridgeon::WhiteBoardDescribe& board) = 0;
    virtual void setMarkTerms(Bridgeon::TabID tab, bool on, const ZArray<short>& terms) = 0;
    virtual void importPage(Bridgeon::TabID tab, const ZArray<Bridgeon::PageData>& pages) = 0;
    virtual void close(Bridgeon::TabID tab) = 0;
    // name: UTF-8.
    virtual void changeName(Bridgeon::TabID tab, const char* name) = 0;
    virtual void changeScale(Bridgeon::TabID tab, Bridgeon::WB_SCALE_TYPE scale) = 0;
    virtual void changeRatote(Bridgeon::TabID tab, Bridgeon::WB_ROTATE_TYPE rotate) = 0;
    virtual void setCurrentPage(Bridgeon::TabID tab, int page, int a, int b) = 0;
    virtual void showThumbnailPage(Bridgeon::TabID tab, bool show) = 0;
    virtual void addElement(Bridgeon::TabID tab, int page, const Bridgeon::ElementData& element) = 0;
    virtual void deleteElement(Bridgeon::TabID tab, int page, const ZArray<Bridgeon::ElementID>& ids) = 0;
    virtual void moveElement(Bridgeon::TabID tab, int page,
                             const ZArray<Bridgeon::ElementPos>& positions) = 0;
    virtual void modifyElement(Bridgeon::TabID tab, int page, const Bridgeon::ElementData& element) = 0;
    virtual void setHotspot(Bridgeon::TabID tab, int page, int x, int y) = 0;
    // The elements come as IWhiteBoardCallback::onQueryPageElementByIDs.
    virtual void queryPageElementByIDs(Bridgeon::TabID tab, int page,
                                       const ZArray<Bridgeon::ElementID>& ids) = 0;
    virtual Bridgeon::ElementID createElementID() = 0;

protected:
    ~IWhiteBoard() = default;
};
