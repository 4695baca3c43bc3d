// A library with one class, made through its exported DllGetClassObject: an embeddable object
// whose view fills its rectangle with one colour.
#include <atomic>

#include <QColor>
#include <QPainter>

#include "com/Ole.h"

namespace {

const CLSID kClsid = {0x6A1F3C20, 0x51B2, 0x4C3D, {0x9E, 0x11, 0x20, 0x33, 0x44, 0x55, 0x66, 0x77}};
std::atomic<int> g_objects{0};

class Object final : public IOleObject, public IViewObject {
public:
    Object() { ++g_objects; }
    ~Object() {
        Close(OLECLOSE_NOSAVE);
        --g_objects;
    }
    HRESULT QueryInterface(const IID& riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IOleObject)
            *ppv = static_cast<IOleObject*>(this);
        else if (riid == IID_IViewObject)
            *ppv = static_cast<IViewObject*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        ULONG n = --refs_;
        if (n == 0)
            delete this;
        return n;
    }

    HRESULT SetClientSite(IOleClientSite* site) override {
        if (site)
            site->AddRef();
        if (site_)
            site_->Release();
        site_ = site;
        return S_OK;
    }
    HRESULT GetClientSite(IOleClientSite** site) override {
        if (!site)
            return E_POINTER;
        *site = site_;
        if (site_)
            site_->AddRef();
        return S_OK;
    }
    HRESULT GetUserClassID(CLSID* clsid) override {
        if (!clsid)
            return E_POINTER;
        *clsid = kClsid;
        return S_OK;
    }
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
    HRESULT GetExtent(DWORD aspect, SIZEL* size) override {
        if (aspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        if (!size)
            return E_POINTER;
        *size = extent_;
        return S_OK;
    }
    HRESULT Close(DWORD) override {
        SetClientSite(nullptr);
        SetAdvise(0, 0, nullptr);
        return S_OK;
    }

    HRESULT Draw(DWORD aspect, QPainter* painter, const RECT* bounds) override {
        if (aspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        if (!painter || !bounds)
            return E_POINTER;
        painter->fillRect(bounds->left, bounds->top, bounds->right - bounds->left, bounds->bottom - bounds->top,
                          QColor(32, 128, 192));
        return S_OK;
    }
    HRESULT SetAdvise(DWORD, DWORD, IAdviseSink* sink) override {
        if (sink)
            sink->AddRef();
        if (sink_)
            sink_->Release();
        sink_ = sink;
        return S_OK;
    }
    HRESULT GetAdvise(DWORD* aspects, DWORD* advf, IAdviseSink** sink) override {
        if (aspects)
            *aspects = DVASPECT_CONTENT;
        if (advf)
            *advf = 0;
        if (sink) {
            *sink = sink_;
            if (sink_)
                sink_->AddRef();
        }
        return S_OK;
    }

private:
    std::atomic<ULONG> refs_{1};
    IOleClientSite* site_ = nullptr;
    IAdviseSink* sink_ = nullptr;
    SIZEL extent_{PixelsToHimetric(40, 96), PixelsToHimetric(30, 96)};   // 40 x 30 pixels at 96 dpi
};

class Factory final : public IClassFactory {
public:
    HRESULT QueryInterface(const IID& riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *ppv = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        ULONG n = --refs_;
        if (n == 0)
            delete this;
        return n;
    }
    HRESULT CreateInstance(IUnknown* outer, const IID& riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* o = new Object;
        HRESULT hr = static_cast<IOleObject*>(o)->QueryInterface(riid, ppv);
        static_cast<IOleObject*>(o)->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }

private:
    std::atomic<ULONG> refs_{1};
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
