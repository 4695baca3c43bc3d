// IWhiteBoard over the engine's WhiteBoardMgr (and SyncMgr for board ids); the manager's events
// reach the registered IWhiteBoardCallback.
#pragma once

#include "InterfaceObject.h"
#include "bridgeon/IWhiteBoard.h"

class WhiteBoardInterfaceImpl : public bridgeon::InterfaceObject<IWhiteBoardCallback>, public IWhiteBoard {
public:
    WhiteBoardInterfaceImpl();

    void setCallback(IWhiteBoardCallback* callback) override;
    Bridgeon::TabID createTabID() override;
    void createWhiteBoard(const Bridgeon::WhiteBoardDescribe& board) override;
    void setMarkTerms(Bridgeon::TabID tab, bool on, const ZArray<short>& terms) override;
    void importPage(Bridgeon::TabID tab, const ZArray<Bridgeon::PageData>& pages) override;
    void close(Bridgeon::TabID tab) override;
    void changeName(Bridgeon::TabID tab, const char* name) override;
    void changeScale(Bridgeon::TabID tab, Bridgeon::WB_SCALE_TYPE scale) override;
    void changeRatote(Bridgeon::TabID tab, Bridgeon::WB_ROTATE_TYPE rotate) override;
    void setCurrentPage(Bridgeon::TabID tab, int page, int a, int b) override;
    void showThumbnailPage(Bridgeon::TabID tab, bool show) override;
    void addElement(Bridgeon::TabID tab, int page, const Bridgeon::ElementData& element) override;
    void deleteElement(Bridgeon::TabID tab, int page, const ZArray<Bridgeon::ElementID>& ids) override;
    void moveElement(Bridgeon::TabID tab, int page, const ZArray<Bridgeon::ElementPos>& positions) override;
    void modifyElement(Bridgeon::TabID tab, int page, const Bridgeon::ElementData& element) override;
    void setHotspot(Bridgeon::TabID tab, int page, int x, int y) override;
    void queryPageElementByIDs(Bridgeon::TabID tab, int page,
                               const ZArray<Bridgeon::ElementID>& ids) override;
    Bridgeon::ElementID createElementID() override;
};
