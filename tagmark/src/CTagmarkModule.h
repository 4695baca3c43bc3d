// The library as an in-process server: the count of living objects and server locks that tells
// whether it may be unloaded, and its class factory.
#pragma once

#include "com/ComImpl.h"

class CTagmarkModule {
public:
    static void ObjectCreated();
    static void ObjectDestroyed();
    static void Lock(bool lock);
    static bool CanUnload();
};

class CAtTokenFactory final : public ComObjectImpl<IClassFactory> {
public:
    CAtTokenFactory();
    HRESULT QueryInterface(const IID& riid, void** ppv) override;
    HRESULT CreateInstance(IUnknown* outer, const IID& riid, void** ppv) override;
    HRESULT LockServer(BOOL lock) override;

private:
    ~CAtTokenFactory() override;
};
