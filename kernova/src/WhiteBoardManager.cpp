#include "WhiteBoardManager.h"

#include "kernova_data/KernovaLog.h"
#include "PlatformHop.h"
#include "Plenova/ConvertWhiteBoardCallback.h"
#include "Plenova/WhiteBoardValues.h"
#include "bridgeon/Bridgeon.h"
#include "bridgeon/IWhiteBoard.h"

using namespace kernova::media;

namespace {
IWhiteBoard& sdk() { return getWhiteBoardInterface(); }
}  // namespace

WhiteBoardManager& WhiteBoardManager::instance() {
    static WhiteBoardManager manager;
    return manager;
}

void WhiteBoardManager::setListener(IWhiteBoardListener* listener) {
    KLOG(1, "listener = " << static_cast<const void*>(listener));
    kernova::runOnPlatformThread([listener] { ConvertWhiteBoardCallback::instance().setListener(listener); },
                                 false);
}

IWhiteBoardManager::TabID WhiteBoardManager::createTabID() { return fromSdkTab(sdk().createTabID()); }
void WhiteBoardManager::createWhiteBoard(const WhiteBoardDescribe& wbDesc) {
    sdk().createWhiteBoard(toSdkBoard(wbDesc));
}
void WhiteBoardManager::setMarkTerms(const TabID& wbId, bool bAll, const std::vector<std::string>& terms) {
    sdk().setMarkTerms(toSdkTab(wbId), bAll, toSdkTerminals(terms));
}
void WhiteBoardManager::importPage(const TabID& wbId, const std::vector<PageData>& pageDatas) {
    sdk().importPage(toSdkTab(wbId), toSdkArray<Bridgeon::PageData>(pageDatas, toSdkPage));
}
void WhiteBoardManager::close(const TabID& wbId) { sdk().close(toSdkTab(wbId)); }
void WhiteBoardManager::changeName(const TabID& wbId, const char* newName) {
    sdk().changeName(toSdkTab(wbId), newName);
}
void WhiteBoardManager::changeScale(const TabID& wbId, int st) { sdk().changeScale(toSdkTab(wbId), st); }
void WhiteBoardManager::changeRatote(const TabID& wbId, int rt) { sdk().changeRatote(toSdkTab(wbId), rt); }
void WhiteBoardManager::setCurrentPage(const TabID& wbId, int iPage, int ainmID, int ainmFrames) {
    sdk().setCurrentPage(toSdkTab(wbId), iPage, ainmID, ainmFrames);
}
void WhiteBoardManager::showThumbnailPage(const TabID& wbId, bool b) {
    sdk().showThumbnailPage(toSdkTab(wbId), b);
}
void WhiteBoardManager::addElement(const TabID& wbId, int iPage, const ElementData& element) {
    sdk().addElement(toSdkTab(wbId), iPage, toSdkElement(element));
}
void WhiteBoardManager::deleteElement(const TabID& wbId, int iPage,
                                      const std::vector<ElementID>& elementIds) {
    sdk().deleteElement(toSdkTab(wbId), iPage, toSdkArray<Bridgeon::ElementID>(elementIds, toSdkElementId));
}
void WhiteBoardManager::moveElement(const TabID& wbId, int iPage, const std::vector<ElementPos>& epos) {
    sdk().moveElement(toSdkTab(wbId), iPage, toSdkArray<Bridgeon::ElementPos>(epos, toSdkPos));
}
void WhiteBoardManager::modifyElement(const TabID& wbId, int iPage, const ElementData& element) {
    sdk().modifyElement(toSdkTab(wbId), iPage, toSdkElement(element));
}
void WhiteBoardManager::setHotspot(const TabID& wbId, int iPage, int x, int y) {
    sdk().setHotspot(toSdkTab(wbId), iPage, x, y);
}
void WhiteBoardManager::queryPageElementByIDs(const TabID& wbId, int page,
                                              const std::vector<ElementID>& eIds) {
    sdk().queryPageElementByIDs(toSdkTab(wbId), page, toSdkArray<Bridgeon::ElementID>(eIds, toSdkElementId));
}
IWhiteBoardManager::ElementID WhiteBoardManager::createElementID() {
    return fromSdkElementId(sdk().createElementID());
}
