#include "CTagmarkModule.h"

#include <atomic>

#include "CAtToken.h"

namespace {

std::atomic<long> g_objects{0};  // living tokens and factories
std::atomic<long> g_locks{0};

}  // namespace

void CTagmarkModule::ObjectCreated() { ++g_objects; }
void CTagmarkModule::ObjectDestroyed() { --g_objects; }

void CTagmarkModule::Lock(bool lock) {
    if (lock)
        ++g_locks;
    else if (g_locks > 0)
        --g_locks;
}

bool CTagmarkModule::CanUnload() { return g_objects == 0 && g_locks == 0; }

CAtTokenFactory::CAtTokenFactory() { CTagmarkModule::ObjectCreated(); }
CAtTokenFactory::~CAtTokenFactory() { CTagmarkModule::ObjectDestroyed(); }

HRESULT CAtTokenFactory::QueryInterface(const IID& riid, void** ppv) {
    return QueryFromTable(riid, ppv,
                          {{IID_IUnknown, static_cast<IClassFactory*>(this)},
                           {IID_IClassFactory, static_cast<IClassFactory*>(this)}});
}

HRESULT CAtTokenFactory::CreateInstance(IUnknown* outer, const IID& riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    auto* token = new CAtToken;
    HRESULT hr = token->QueryInterface(riid, ppv);
    token->Release();
    return hr;
}

HRESULT CAtTokenFactory::LockServer(BOOL lock) {
    CTagmarkModule::Lock(lock != FALSE);
    return S_OK;
}

#define TAGMARK_ENTRY extern "C" __attribute__((visibility("default")))

TAGMARK_ENTRY HRESULT DllGetClassObject(REFCLSID clsid, const IID& riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (!(clsid == CLSID_AtToken))
        return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new CAtTokenFactory;
    HRESULT hr = factory->QueryInterface(riid, ppv);
    factory->Release();
    return hr;
}

TAGMARK_ENTRY HRESULT DllCanUnloadNow() { return CTagmarkModule::CanUnload() ? S_OK : S_FALSE; }

// There is no class registry here: hosts create the token through DllGetClassObject only.
TAGMARK_ENTRY HRESULT DllRegisterServer() { return E_NOTIMPL; }

TAGMARK_ENTRY HRESULT DllUnregisterServer() { return E_NOTIMPL; }

TAGMARK_ENTRY HRESULT DllInstall(BOOL, const OLECHAR*) { return E_NOTIMPL; }
