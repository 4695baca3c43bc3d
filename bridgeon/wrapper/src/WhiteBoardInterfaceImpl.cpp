#include "WhiteBoardInterfaceImpl.h"

#include "bridgeon/WhiteBoardConversion.h"
#include "plenova/Plenova.h"

using bridgeon::SdkAsk;
using bridgeon::SdkCall;
using bridgeon::ToZ;
using C = IWhiteBoardCallback;

namespace {

WhiteBoardMgr* Mgr() { return getWhiteBoardMgrInstance(); }

// What differs between the engine's records and the wrapper's: element bytes go whole, texts up to
// their first zero byte.
struct EngineLeaf {
    void operator()(const Plenova::ByteSeq& from, ZString& to) const {
        to = ZString(reinterpret_cast<const char*>(from.data()), int(from.size()));
    }
    void operator()(const ZString& from, Plenova::ByteSeq& to) const { to = bridgeon::ToBytes(from); }
    void operator()(const std::string& from, ZString& to) const { to = ToZ(from); }
    void operator()(const ZString& from, std::string& to) const { to = bridgeon::ToStd(from); }
};

template <class To, class From>
To As(const From& from) {
    return Bridgeon::ConvertedRecord<To>(from, EngineLeaf());
}

Plenova::TabID Engine(Bridgeon::TabID tab) { return As<Plenova::TabID>(tab); }
Bridgeon::TabID Wrapper(Plenova::TabID tab) { return As<Bridgeon::TabID>(tab); }
Bridgeon::ElementData Wrapper(const Plenova::ElementData& e) { return As<Bridgeon::ElementData>(e); }

}  // namespace

WhiteBoardInterfaceImpl::WhiteBoardInterfaceImpl() {
    WhiteBoardMgr* m = Mgr();
    using Tab = Plenova::TabID;
    OnEvent(m, &WhiteBoardMgr::s_create, "WhiteBoardInterfaceImpl::slot_onCreate",
            [this](const Plenova::WhiteBoardDescribe& d, short id) {
                Notify([&](C* c) { c->onCreate(As<Bridgeon::WhiteBoardDescribe>(d), id); });
            });
    OnEvent(
        m, &WhiteBoardMgr::s_importPage, "WhiteBoardInterfaceImpl::slot_onImportPage",
        [this](Tab tab, const Plenova::PageDataSeq& pages, short id) {
            Notify([&](C* c) { c->onImportPage(Wrapper(tab), As<ZArray<Bridgeon::PageData>>(pages), id); });
        });
    OnEvent(m, &WhiteBoardMgr::s_close, "WhiteBoardInterfaceImpl::slot_onClose",
            [this](Tab tab, short id) { Notify([&](C* c) { c->onClose(Wrapper(tab), id); }); });
    OnEvent(m, &WhiteBoardMgr::s_changeName, "WhiteBoardInterfaceImpl::slot_onChangeName",
            [this](Tab tab, const QString& name, short id) {
                Notify([&](C* c) { c->onChangeName(Wrapper(tab), ToZ(name), id); });
            });
    OnEvent(m, &WhiteBoardMgr::s_changeScale, "WhiteBoardInterfaceImpl::slot_onChangeScale",
            [this](Tab tab, Plenova::WB_SCALE_TYPE scale, short id) {
                Notify([&](C* c) { c->onChangeScale(Wrapper(tab), scale, id); });
            });
    OnEvent(m, &WhiteBoardMgr::s_changeRotate, "WhiteBoardInterfaceImpl::slot_onChangeRotate",
            [this](Tab tab, Plenova::WB_ROTATE_TYPE rotate, short id) {
                Notify([&](C* c) { c->onChangeRotate(Wrapper(tab), rotate, id); });
            });
    OnEvent(m, &WhiteBoardMgr::s_setCurrentPage, "WhiteBoardInterfaceImpl::slot_onSetCurrentPage",
            [this](Tab tab, int page, int a, int b, short id) {
                Notify([&](C* c) { c->onSetCurrentPage(Wrapper(tab), page, a, b, id); });
            });
    OnEvent(m, &WhiteBoardMgr::s_showThumPage, "WhiteBoardInterfaceImpl::slot_onShowThumPage",
            [this](Tab tab, bool show, short id) {
                Notify([&](C* c) { c->onShowThumPage(Wrapper(tab), show, id); });
            });
    OnEvent(m, &WhiteBoardMgr::s_addElement, "WhiteBoardInterfaceImpl::slot_onAddElement",
            [this](Tab tab, int page, const Plenova::ElementData& e, short id) {
                Notify([&](C* c) { c->onAddElement(Wrapper(tab), page, Wrapper(e), id); });
            });
    OnEvent(m, &WhiteBoardMgr::s_moveElement, "WhiteBoardInterfaceImpl::slot_onMoveElement",
            [this](Tab tab, int page, const Plenova::ElementPosSeq& positions, short id) {
                Notify([&](C* c) {
                    c->onMoveElement(Wrapper(tab), page, As<ZArray<Bridgeon::ElementPos>>(positions), id);
                });
            });
    OnEvent(m, &WhiteBoardMgr::s_modifyElement, "WhiteBoardInterfaceImpl::slot_onModifyElement",
            [this](Tab tab, int page, const Plenova::ElementData& e, short id) {
                Notify([&](C* c) { c->onModifyElement(Wrapper(tab), page, Wrapper(e), id); });
            });
    OnEvent(m, &WhiteBoardMgr::s_delElement, "WhiteBoardInterfaceImpl::slot_onDelElement",
            [this](Tab tab, int page, const Plenova::ElementIDSeq& ids, short id) {
                Notify([&](C* c) {
                    c->onDelElement(Wrapper(tab), page, As<ZArray<Bridgeon::ElementID>>(ids), id);
                });
            });
    OnEvent(m, &WhiteBoardMgr::s_setElementZPos, "WhiteBoardInterfaceImpl::slot_onSetElementZPos",
            [this](Tab tab, int page, Plenova::WB_ELEMENT_ZPOS zpos, short id) {
                Notify([&](C* c) { c->onSetElementZPos(Wrapper(tab), page, zpos, id); });
            });
    OnEvent(m, &WhiteBoardMgr::s_setHotspot, "WhiteBoardInterfaceImpl::slot_onSetHotspot",
            [this](Tab tab, int page, int x, int y, short id) {
                Notify([&](C* c) { c->onSetHotspot(Wrapper(tab), page, x, y, id); });
            });
    OnEvent(
        m, &WhiteBoardMgr::s_initAllBoardList, "WhiteBoardInterfaceImpl::slot_onInitAllBoardList",
        [this](const Plenova::WhiteBoardDescribeSeq& boards) {
            Notify([&](C* c) { c->onInitAllBoardList(As<ZArray<Bridgeon::WhiteBoardDescribe>>(boards)); });
        });
    OnEvent(m, &WhiteBoardMgr::s_initElementForPageIDs,
            "WhiteBoardInterfaceImpl::slot_onInitElementForPageIDs",
            [this](Tab tab, const QList<Plenova::PageData>& pages) {
                Notify([&](C* c) {
                    c->onInitElementForPageIDs(Wrapper(tab), As<ZArray<Bridgeon::PageData>>(pages));
                });
            });
    OnEvent(
        m, &WhiteBoardMgr::s_queryPageElementByIDs, "WhiteBoardInterfaceImpl::slot_onQueryPageElementByIDs",
        [this](Tab tab, int page, const Plenova::ElementSeq& elements) {
            Notify([&](C* c) {
                c->onQueryPageElementByIDs(Wrapper(tab), page, As<ZArray<Bridgeon::ElementData>>(elements));
            });
        });
}

void WhiteBoardInterfaceImpl::setCallback(IWhiteBoardCallback* callback) { StoreCallback(callback); }

Bridgeon::TabID WhiteBoardInterfaceImpl::createTabID() {
    return Wrapper(SdkAsk(this, "WhiteBoardInterfaceImpl::createTabID", Plenova::TabID(),
                          [] { return getSyncMgrInstance()->createTabID(); }));
}

void WhiteBoardInterfaceImpl::createWhiteBoard(const Bridgeon::WhiteBoardDescribe& board) {
    const auto record = As<Plenova::WhiteBoardDescribe>(board);
    SdkCall(this, "WhiteBoardInterfaceImpl::createWhiteBoard", [&] { Mgr()->createWhiteBoard(record); });
}

void WhiteBoardInterfaceImpl::setMarkTerms(Bridgeon::TabID tab, bool on, const ZArray<short>& terms) {
    const auto list = As<Plenova::ShortSeq>(terms);
    SdkCall(this, "WhiteBoardInterfaceImpl::setMarkTerms",
            [&] { Mgr()->setMarkTerms(Engine(tab), on, list); });
}

void WhiteBoardInterfaceImpl::importPage(Bridgeon::TabID tab, const ZArray<Bridgeon::PageData>& pages) {
    const Plenova::PageDataSeq list = As<std::vector<Plenova::PageData>>(pages);
    SdkCall(this, "WhiteBoardInterfaceImpl::importPage", [&] { Mgr()->importPage(Engine(tab), list); });
}

void WhiteBoardInterfaceImpl::close(Bridgeon::TabID tab) {
    SdkCall(this, "WhiteBoardInterfaceImpl::close", [&] { Mgr()->close(Engine(tab)); });
}

void WhiteBoardInterfaceImpl::changeName(Bridgeon::TabID tab, const char* name) {
    const QString text = QString::fromUtf8(name ? name : "");
    SdkCall(this, "WhiteBoardInterfaceImpl::changeName", [&] { Mgr()->changeName(Engine(tab), text); });
}

void WhiteBoardInterfaceImpl::changeScale(Bridgeon::TabID tab, Bridgeon::WB_SCALE_TYPE scale) {
    SdkCall(this, "WhiteBoardInterfaceImpl::changeScale",
            [&] { Mgr()->changeScale(Engine(tab), Plenova::WB_SCALE_TYPE(scale)); });
}

void WhiteBoardInterfaceImpl::changeRatote(Bridgeon::TabID tab, Bridgeon::WB_ROTATE_TYPE rotate) {
    SdkCall(this, "WhiteBoardInterfaceImpl::changeRatote",
            [&] { Mgr()->changeRatote(Engine(tab), Plenova::WB_ROTATE_TYPE(rotate)); });
}

void WhiteBoardInterfaceImpl::setCurrentPage(Bridgeon::TabID tab, int page, int a, int b) {
    SdkCall(this, "WhiteBoardInterfaceImpl::setCurrentPage",
            [&] { Mgr()->setCurrentPage(Engine(tab), page, a, b); });
}

void WhiteBoardInterfaceImpl::showThumbnailPage(Bridgeon::TabID tab, bool show) {
    SdkCall(this, "WhiteBoardInterfaceImpl::showThumbnailPage",
            [&] { Mgr()->showThumbnailPage(Engine(tab), show); });
}

void WhiteBoardInterfaceImpl::addElement(Bridgeon::TabID tab, int page,
                                         const Bridgeon::ElementData& element) {
    const auto record = As<Plenova::ElementData>(element);
    SdkCall(this, "WhiteBoardInterfaceImpl::addElement",
            [&] { Mgr()->addElement(Engine(tab), page, record); });
}

void WhiteBoardInterfaceImpl::deleteElement(Bridgeon::TabID tab, int page,
                                            const ZArray<Bridgeon::ElementID>& ids) {
    const Plenova::ElementIDSeq list = As<std::vector<Plenova::ElementID>>(ids);
    SdkCall(this, "WhiteBoardInterfaceImpl::deleteElement",
            [&] { Mgr()->deleteElement(Engine(tab), page, list); });
}

void WhiteBoardInterfaceImpl::moveElement(Bridgeon::TabID tab, int page,
                                          const ZArray<Bridgeon::ElementPos>& positions) {
    const Plenova::ElementPosSeq list = As<std::vector<Plenova::ElementPos>>(positions);
    SdkCall(this, "WhiteBoardInterfaceImpl::moveElement",
            [&] { Mgr()->moveElement(Engine(tab), page, list); });
}

void WhiteBoardInterfaceImpl::modifyElement(Bridgeon::TabID tab, int page,
                                            const Bridgeon::ElementData& element) {
    const auto record = As<Plenova::ElementData>(element);
    SdkCall(this, "WhiteBoardInterfaceImpl::modifyElement",
            [&] { Mgr()->modifyElement(Engine(tab), page, record); });
}

void WhiteBoardInterfaceImpl::setHotspot(Bridgeon::TabID tab, int page, int x, int y) {
    SdkCall(this, "WhiteBoardInterfaceImpl::setHotspot", [&] { Mgr()->setHotspot(Engine(tab), page, x, y); });
}

void WhiteBoardInterfaceImpl::queryPageElementByIDs(Bridgeon::TabID tab, int page,
                                                    const ZArray<Bridgeon::ElementID>& ids) {
    const Plenova::ElementIDSeq list = As<std::vector<Plenova::ElementID>>(ids);
    SdkCall(this, "WhiteBoardInterfaceImpl::queryPageElementByIDs",
            [&] { Mgr()->queryPageElementByIDs(Engine(tab), page, list); });
}

Bridgeon::ElementID WhiteBoardInterfaceImpl::createElementID() {
    return As<Bridgeon::ElementID>(SdkAsk(this, "WhiteBoardInterfaceImpl::createElementID",
                                          Plenova::ElementID(), [] { return Mgr()->createElementID(); }));
}
