#include "WhiteBoardInterfaceImpl.h"

#include "plenova/Plenova.h"

using bridgeon::SdkAsk;
using bridgeon::SdkCall;
using bridgeon::ToZ;
using C = IWhiteBoardCallback;

namespace {

WhiteBoardMgr* Mgr() { return getWhiteBoardMgrInstance(); }

Plenova::TabID Engine(Bridgeon::TabID tab) { return {tab.id1, tab.id2}; }
Bridgeon::TabID Wrapper(Plenova::TabID tab) { return {tab.id1, tab.id2}; }
Plenova::ElementID Engine(Bridgeon::ElementID id) { return {id.id1, id.id2}; }
Bridgeon::ElementID Wrapper(Plenova::ElementID id) { return {id.id1, id.id2}; }

Plenova::ElementData Engine(const Bridgeon::ElementData& e) {
    Plenova::ElementData out;
    out.id = Engine(e.id);
    std::copy(std::begin(e.values), std::end(e.values), std::begin(out.values));
    out.data = bridgeon::ToBytes(e.data);
    return out;
}

Bridgeon::ElementData Wrapper(const Plenova::ElementData& e) {
    Bridgeon::ElementData out;
    out.id = Wrapper(e.id);
    std::copy(std::begin(e.values), std::end(e.values), std::begin(out.values));
    out.data = ZString(reinterpret_cast<const char*>(e.data.data()), int(e.data.size()));
    return out;
}

Plenova::PageData Engine(const Bridgeon::PageData& p) {
    Plenova::PageData out;
    out.index = p.index;
    out.kind = p.kind;
    out.text = bridgeon::ToStd(p.text);
    for (int i = 0; i < p.elements.size(); ++i)
        out.elements.push_back(Engine(p.elements[i]));
    return out;
}

Bridgeon::PageData Wrapper(const Plenova::PageData& p) {
    Bridgeon::PageData out;
    out.index = p.index;
    out.kind = p.kind;
    out.text = ToZ(p.text);
    for (const Plenova::ElementData& e : p.elements)
        out.elements.push_back(Wrapper(e));
    return out;
}

Bridgeon::ElementPos Wrapper(const Plenova::ElementPos& p) { return {Wrapper(p.id), p.x, p.y}; }
Plenova::ElementPos Engine(const Bridgeon::ElementPos& p) { return {Engine(p.id), p.x, p.y}; }

Plenova::WhiteBoardDescribe Engine(const Bridgeon::WhiteBoardDescribe& d) {
    Plenova::WhiteBoardDescribe out;
    out.id = Engine(d.id);
    out.i1 = d.i1;
    out.i2 = d.i2;
    out.name = bridgeon::ToStd(d.name);
    out.text = bridgeon::ToStd(d.text);
    std::copy(std::begin(d.values), std::end(d.values), std::begin(out.values));
    out.b1 = d.b1;
    out.b2 = d.b2;
    for (int i = 0; i < d.terms.size(); ++i)
        out.terms.push_back(d.terms[i]);
    return out;
}

Bridgeon::WhiteBoardDescribe Wrapper(const Plenova::WhiteBoardDescribe& d) {
    Bridgeon::WhiteBoardDescribe out;
    out.id = Wrapper(d.id);
    out.i1 = d.i1;
    out.i2 = d.i2;
    out.name = ToZ(d.name);
    out.text = ToZ(d.text);
    std::copy(std::begin(d.values), std::end(d.values), std::begin(out.values));
    out.b1 = d.b1;
    out.b2 = d.b2;
    for (short t : d.terms)
        out.terms.push_back(t);
    return out;
}

// Every element of a sequence converted, in order.
template <class To, class Seq>
ZArray<To> WrapperArray(const Seq& from) {
    ZArray<To> out;
    for (const auto& item : from)
        out.push_back(Wrapper(item));
    return out;
}

template <class To, class T>
std::vector<To> EngineSeq(const ZArray<T>& from) {
    std::vector<To> out;
    out.reserve(size_t(from.size()));
    for (int i = 0; i < from.size(); ++i)
        out.push_back(Engine(from[i]));
    return out;
}

}  // namespace

WhiteBoardInterfaceImpl::WhiteBoardInterfaceImpl() {
    WhiteBoardMgr* m = Mgr();
    using Tab = Plenova::TabID;
    OnEvent(m, &WhiteBoardMgr::s_create, "WhiteBoardInterfaceImpl::slot_onCreate",
            [this](const Plenova::WhiteBoardDescribe& d, short id) {
                Notify([&](C* c) { c->onCreate(Wrapper(d), id); });
            });
    OnEvent(
        m, &WhiteBoardMgr::s_importPage, "WhiteBoardInterfaceImpl::slot_onImportPage",
        [this](Tab tab, const Plenova::PageDataSeq& pages, short id) {
            Notify([&](C* c) { c->onImportPage(Wrapper(tab), WrapperArray<Bridgeon::PageData>(pages), id); });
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
                    c->onMoveElement(Wrapper(tab), page, WrapperArray<Bridgeon::ElementPos>(positions), id);
                });
            });
    OnEvent(m, &WhiteBoardMgr::s_modifyElement, "WhiteBoardInterfaceImpl::slot_onModifyElement",
            [this](Tab tab, int page, const Plenova::ElementData& e, short id) {
                Notify([&](C* c) { c->onModifyElement(Wrapper(tab), page, Wrapper(e), id); });
            });
    OnEvent(m, &WhiteBoardMgr::s_delElement, "WhiteBoardInterfaceImpl::slot_onDelElement",
            [this](Tab tab, int page, const Plenova::ElementIDSeq& ids, short id) {
                Notify([&](C* c) {
                    c->onDelElement(Wrapper(tab), page, WrapperArray<Bridgeon::ElementID>(ids), id);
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
            Notify([&](C* c) { c->onInitAllBoardList(WrapperArray<Bridgeon::WhiteBoardDescribe>(boards)); });
        });
    OnEvent(m, &WhiteBoardMgr::s_initElementForPageIDs,
            "WhiteBoardInterfaceImpl::slot_onInitElementForPageIDs",
            [this](Tab tab, const QList<Plenova::PageData>& pages) {
                Notify([&](C* c) {
                    c->onInitElementForPageIDs(Wrapper(tab), WrapperArray<Bridgeon::PageData>(pages));
                });
            });
    OnEvent(
        m, &WhiteBoardMgr::s_queryPageElementByIDs, "WhiteBoardInterfaceImpl::slot_onQueryPageElementByIDs",
        [this](Tab tab, int page, const Plenova::ElementSeq& elements) {
            Notify([&](C* c) {
                c->onQueryPageElementByIDs(Wrapper(tab), page, WrapperArray<Bridgeon::ElementData>(elements));
            });
        });
}

void WhiteBoardInterfaceImpl::setCallback(IWhiteBoardCallback* callback) { StoreCallback(callback); }

Bridgeon::TabID WhiteBoardInterfaceImpl::createTabID() {
    return Wrapper(SdkAsk(this, "WhiteBoardInterfaceImpl::createTabID", Plenova::TabID(),
                          [] { return getSyncMgrInstance()->createTabID(); }));
}

void WhiteBoardInterfaceImpl::createWhiteBoard(const Bridgeon::WhiteBoardDescribe& board) {
    const Plenova::WhiteBoardDescribe record = Engine(board);
    SdkCall(this, "WhiteBoardInterfaceImpl::createWhiteBoard", [&] { Mgr()->createWhiteBoard(record); });
}

void WhiteBoardInterfaceImpl::setMarkTerms(Bridgeon::TabID tab, bool on, const ZArray<short>& terms) {
    Plenova::ShortSeq list;
    for (int i = 0; i < terms.size(); ++i)
        list.push_back(terms[i]);
    SdkCall(this, "WhiteBoardInterfaceImpl::setMarkTerms",
            [&] { Mgr()->setMarkTerms(Engine(tab), on, list); });
}

void WhiteBoardInterfaceImpl::importPage(Bridgeon::TabID tab, const ZArray<Bridgeon::PageData>& pages) {
    const Plenova::PageDataSeq list = EngineSeq<Plenova::PageData>(pages);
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
    const Plenova::ElementData record = Engine(element);
    SdkCall(this, "WhiteBoardInterfaceImpl::addElement",
            [&] { Mgr()->addElement(Engine(tab), page, record); });
}

void WhiteBoardInterfaceImpl::deleteElement(Bridgeon::TabID tab, int page,
                                            const ZArray<Bridgeon::ElementID>& ids) {
    const Plenova::ElementIDSeq list = EngineSeq<Plenova::ElementID>(ids);
    SdkCall(this, "WhiteBoardInterfaceImpl::deleteElement",
            [&] { Mgr()->deleteElement(Engine(tab), page, list); });
}

void WhiteBoardInterfaceImpl::moveElement(Bridgeon::TabID tab, int page,
                                          const ZArray<Bridgeon::ElementPos>& positions) {
    const Plenova::ElementPosSeq list = EngineSeq<Plenova::ElementPos>(positions);
    SdkCall(this, "WhiteBoardInterfaceImpl::moveElement",
            [&] { Mgr()->moveElement(Engine(tab), page, list); });
}

void WhiteBoardInterfaceImpl::modifyElement(Bridgeon::TabID tab, int page,
                                            const Bridgeon::ElementData& element) {
    const Plenova::ElementData record = Engine(element);
    SdkCall(this, "WhiteBoardInterfaceImpl::modifyElement",
            [&] { Mgr()->modifyElement(Engine(tab), page, record); });
}

void WhiteBoardInterfaceImpl::setHotspot(Bridgeon::TabID tab, int page, int x, int y) {
    SdkCall(this, "WhiteBoardInterfaceImpl::setHotspot", [&] { Mgr()->setHotspot(Engine(tab), page, x, y); });
}

void WhiteBoardInterfaceImpl::queryPageElementByIDs(Bridgeon::TabID tab, int page,
                                                    const ZArray<Bridgeon::ElementID>& ids) {
    const Plenova::ElementIDSeq list = EngineSeq<Plenova::ElementID>(ids);
    SdkCall(this, "WhiteBoardInterfaceImpl::queryPageElementByIDs",
            [&] { Mgr()->queryPageElementByIDs(Engine(tab), page, list); });
}

Bridgeon::ElementID WhiteBoardInterfaceImpl::createElementID() {
    return Wrapper(SdkAsk(this, "WhiteBoardInterfaceImpl::createElementID", Plenova::ElementID(),
                          [] { return Mgr()->createElementID(); }));
}
