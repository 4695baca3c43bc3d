// A library with one class, made through its exported DllGetClassObject: an embeddable object
// whose view fills its rectangle with one colour.
#include <atomic>

#include <QColor>
#include <QPainter>

#include "com/ComImpl.h"

namespace {

const CLSID kClsid = {0x6A1F3C20, 0x51B2, 0x4C3D, {0x9E, 0x11, 0x20, 0x33, 0x44, 0x55, 0x66, 0x77}};
std::atomic<int> g_objects{0};

class Object final : public OleObjectImpl<> {
public:
    // 40 x 30 pixels at 96 dpi
    Object() : OleObjectImpl(kClsid, {PixelsToHimetric(40, 96), PixelsToHimetric(30, 96)}) { ++g_objects; }
    ~Object() override { --g_objects; }

    HRESULT SetExtent(DWORD aspect, const SIZEL* size) override {
        if (aspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        if (!size)
            return E_POINTER;
        extent_ = *size;
        if (site_)
            site_->RequestNewObjectLayout();
        return S_OK;
    }
    HRESULT Draw(DWORD aspect, QPainter* painter, const RECT* bounds) override {
        if (aspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        if (!painter || !bounds)
            return E_POINTER;
        painter->fillRect(bounds->left, bounds->top, bounds->right - bounds->left,
                          bounds->bottom - bounds->top, QColor(32, 128, 192));
        return S_OK;
    }
};

class Factory final : public ComObjectImpl<IClassFactory> {
public:
    HRESULT QueryInterface(const IID& riid, void** ppv) override {
        return QueryFromTable(riid, ppv,
                              {{IID_IUnknown, static_cast<IClassFactory*>(this)},
                               {IID_IClassFactory, static_cast<IClassFactory*>(this)}});
    }
    HRESULT CreateInstance(IUnknown* outer, const IID& riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* o = new Object;
        HRESULT hr = o->QueryInterface(riid, ppv);
        o->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, const IID& riid,
                                                                            void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!(clsid == kClsid))
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* f = new Factory;
    HRESULT hr = f->QueryInterface(riid, ppv);
    f->Release();
    return hr;
}

// Objects alive now (for the test's leak check).
extern "C" __attribute__((visibility("default"))) int TestObjectCount() { return g_objects; }
