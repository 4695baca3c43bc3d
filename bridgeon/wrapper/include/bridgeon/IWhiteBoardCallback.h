// White-board events, called on the SDK thread while registered (IWhiteBoard::setCallback); the
// last short is the terminal that made the change. Records and arrays passed by reference live only
// during the call.
#pragma once

#include "bridgeon/WhiteBoardRecords.h"

class IWhiteBoardCallback {
public:
    virtual void onCreate(const Bridgeon::WhiteBoardDescribe& /*board*/, short /*termId*/) {}
    virtual void onImportPage(const Bridgeon::TabID& /*tab*/, const ZArray<Bridgeon::PageData>& /*pages*/,
                              short /*termId*/) {}
    virtual void onClose(const Bridgeon::TabID& /*tab*/, short /*termId*/) {}
    // name: UTF-8.
    virtual void onChangeName(const Bridgeon::TabID& /*tab*/, const ZString& /*name*/, short /*termId*/) {}
    virtual void onChangeScale(Bridgeon::TabID /*tab*/, Bridgeon::WB_SCALE_TYPE /*scale*/, short /*termId*/) {
    }
    virtual void onChangeRotate(Bridgeon::TabID /*tab*/, Bridgeon::WB_ROTATE_TYPE /*rotate*/,
                                short /*termId*/) {}
    virtual void onSetCurrentPage(Bridgeon::TabID /*tab*/, int /*page*/, int /*a*/, int /*b*/,
                                  short /*termId*/) {}
    virtual void onShowThumPage(Bridgeon::TabID /*tab*/, bool /*show*/, short /*termId*/) {}
    virtual void onAddElement(const Bridgeon::TabID& /*tab*/, int /*page*/,
                              const Bridgeon::ElementData& /*element*/, short /*termId*/) {}
    virtual void onMoveElement(const Bridgeon::TabID& /*tab*/, int /*page*/,
                               const ZArray<Bridgeon::ElementPos>& /*positions*/, short /*termId*/) {}
    virtual void onModifyElement(const Bridgeon::TabID& /*tab*/, int /*page*/,
                                 const Bridgeon::ElementData& /*element*/, short /*termId*/) {}
    virtual void onDelElement(const Bridgeon::TabID& /*tab*/, int /*page*/,
                              const ZArray<Bridgeon::ElementID>& /*ids*/, short /*termId*/) {}
    virtual void onSetElementZPos(Bridgeon::TabID /*tab*/, int /*page*/, Bridgeon::WB_ELEMENT_ZPOS /*zpos*/,
                                  short /*termId*/) {}
    virtual void onSetHotspot(const Bridgeon::TabID& /*tab*/, int /*page*/, int /*x*/, int /*y*/,
                              short /*termId*/) {}
    // Never called.
    virtual void onSetMarkTerms(const Bridgeon::TabID& /*tab*/, bool /*on*/, const ZArray<short>& /*terms*/) {
    }
    // Every board of the meeting, in the engine's order.
    virtual void onInitAllBoardList(const ZArray<Bridgeon::WhiteBoardDescribe>& /*boards*/) {}
    virtual void onInitElementForPageIDs(const Bridgeon::TabID& /*tab*/,
                                         const ZArray<Bridgeon::PageData>& /*pages*/) {}
    // The answer to IWhiteBoard::queryPageElementByIDs.
    virtual void onQueryPageElementByIDs(Bridgeon::TabID /*tab*/, int /*page*/,
                                         const ZArray<Bridgeon::ElementData>& /*elements*/) {}

protected:
    ~IWhiteBoardCallback() = default;
};
