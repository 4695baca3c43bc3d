// The client's receiver of white-board events; every call comes on the platform thread. opId is
// the member whose terminal caused the event. Arguments are valid only during the call.
#pragma once

#include <string>
#include <vector>

#include "kernova/IWhiteBoardManager.h"

class IWhiteBoardListener {
public:
    typedef IWhiteBoardManager W;

    virtual void onCreate(const W::WhiteBoardDescribe& wbDesc, const std::string& opId) = 0;
    virtual void onImportPage(const W::TabID& wbId, const std::vector<W::PageData>& pages,
                              const std::string& opId) = 0;
    virtual void onClose(const W::TabID& wbId, const std::string& opId) = 0;
    virtual void onChangeName(const W::TabID& wbId, const char* newName, const std::string& opId) = 0;
    virtual void onChangeScale(const W::TabID& wbId, int scType, const std::string& opId) = 0;
    virtual void onChangeRotate(const W::TabID& wbId, int roType, const std::string& opId) = 0;
    virtual void onSetCurrentPage(const W::TabID& wbId, int iPage, int iAction, int iFrames,
                                  const std::string& opId) = 0;
    virtual void onShowThumPage(const W::TabID& wbId, bool b, const std::string& opId) = 0;
    virtual void onAddElement(const W::TabID& wbId, int iPage, const W::ElementData& e,
                              const std::string& opId) = 0;
    virtual void onMoveElement(const W::TabID& wbId, int iPage, const std::vector<W::ElementPos>& ePos,
                               const std::string& opId) = 0;
    virtual void onModifyElement(const W::TabID& wbId, int iPage, const W::ElementData& e,
                                 const std::string& opId) = 0;
    virtual void onDelElement(const W::TabID& wbId, int iPage, const std::vector<W::ElementID>& eIds,
                              const std::string& opId) = 0;
    virtual void onSetElementZPos(const W::TabID& wbId, int iPage, int ztb, const std::string& opId) = 0;
    virtual void onSetHotspot(const W::TabID& wbId, int iPage, int x, int y, const std::string& opId) = 0;
    virtual void onSetMarkTerms(const W::TabID& wbId, bool bAll, const std::vector<std::string>& terms) = 0;
    virtual void onInitAllBoardList(const std::vector<W::WhiteBoardDescribe>& boards) = 0;
    virtual void onInitElementForPageIDs(const W::TabID& wbId, const std::vector<W::PageData>& ptds) = 0;
    virtual void onQueryPageElementByIDs(const W::TabID& wbId, int iPage,
                                         const std::vector<W::ElementData>& esData) = 0;

protected:
    ~IWhiteBoardListener() = default;
};
