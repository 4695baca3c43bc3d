// The white-board manager behind getWhiteBoardManager: every operation goes to the SDK's white-board
// interface with member ids turned into terminal ids; the listener is kept by the converter.
#pragma once

#include "kernova/IWhiteBoardListener.h"
#include "kernova/IWhiteBoardManager.h"

class WhiteBoardManager : public IWhiteBoardManager {
public:
    static WhiteBoardManager& instance();

    void setListener(IWhiteBoardListener* listener) override;
    TabID createTabID() override;
    void createWhiteBoard(const WhiteBoardDescribe& wbDesc) override;
    void setMarkTerms(const TabID& wbId, bool bAll, const std::vector<std::string>& terms) override;
    void importPage(const TabID& wbId, const std::vector<PageData>& pageDatas) override;
    void close(const TabID& wbId) override;
    void changeName(const TabID& wbId, const char* newName) override;
    void changeScale(const TabID& wbId, int st) override;
    void changeRatote(const TabID& wbId, int rt) override;
    void setCurrentPage(const TabID& wbId, int iPage, int ainmID, int ainmFrames) override;
    void showThumbnailPage(const TabID& wbId, bool b) override;
    void addElement(const TabID& wbId, int iPage, const ElementData& element) override;
    void deleteElement(const TabID& wbId, int iPage, const std::vector<ElementID>& elementIds) override;
    void moveElement(const TabID& wbId, int iPage, const std::vector<ElementPos>& epos) override;
    void modifyElement(const TabID& wbId, int iPage, const ElementData& element) override;
    void setHotspot(const TabID& wbId, int iPage, int x, int y) override;
    void queryPageElementByIDs(const TabID& wbId, int page, const std::vector<ElementID>& eIds) override;
    ElementID createElementID() override;

private:
    WhiteBoardManager() = default;
};
