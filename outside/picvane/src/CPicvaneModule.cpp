/*
 * Creates the library's COM objects and tells the loader when the library may go.
 * DllGetClassObject hands out a factory, whose CreateInstance makes a picture or a callback. Each
 * of these objects, the factory included, reports its construction and destruction to the shared
 * counters that DllCanUnloadNow reads.
 */
#include "CPicvaneModule.h"

#include <atomic>

#include "CPicvaneCallback.h"
#include "CPicvaneObject.h"

namespace {

std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};

}  // namespace

void CPicvaneModule::ObjectCreated() { ++g_objects; }
void CPicvaneModule::ObjectDestroyed() { --g_objects; }

// An unlock at zero is ignored, because a negative count would never equal zero in CanUnload
// again.
void CPicvaneModule::Lock(bool lock) {
    if (lock)
        ++g_locks;
    else if (g_locks > 0)
        --g_locks;
}

bool CPicvaneModule::CanUnload() { return g_objects == 0 && g_locks == 0; }

CPicvaneFactory::CPicvaneFactory() { CPicvaneModule::ObjectCreated(); }
CPicvaneFactory::~CPicvaneFactory() { CPicvaneModule::ObjectDestroyed(); }

HRESULT CPicvaneFactory::QueryInterface(const IID& riid, void** ppv) {
    return QueryFromTable(riid, ppv,
                          {{IID_IUnknown, static_cast<IClassFactory*>(this)},
                           {IID_IClassFactory, static_cast<IClassFactory*>(this)}});
}

HRESULT CPicvaneFactory::CreateInstance(IUnknown* outer, const IID& riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    HRESULT hr;
    // One class id serves both kinds, so only this exact interface id selects the callback; asking
    // for IID_IUnknown yields a picture.
    if (riid == IID_IPicvaneCallback) {
        auto* callback = new CPicvaneCallback;
        hr = callback->QueryInterface(riid, ppv);
        // Drops the creation reference: after a successful query the caller holds the sole one,
        // after a failed query the object is destroyed.
        callback->Release();
    } else {
        auto* picture = new CPicvaneObject;
        hr = picture->QueryInterface(riid, ppv);
        picture->Release();
    }
    return hr;
}

HRESULT CPicvaneFactory::LockServer(BOOL lock) {
    CPicvaneModule::Lock(lock != FALSE);
    return S_OK;
}

#define PICVANE_ENTRY extern "C" __attribute__((visibility("default")))

PICVANE_ENTRY HRESULT DllGetClassObject(REFCLSID clsid, const IID& riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!(clsid == CLSID_PicvaneObject))
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new CPicvaneFactory;
    HRESULT hr = factory->QueryInterface(riid, ppv);
    factory->Release();
    return hr;
}

PICVANE_ENTRY HRESULT DllCanUnloadNow() { return CPicvaneModule::CanUnload() ? S_OK : S_FALSE; }
