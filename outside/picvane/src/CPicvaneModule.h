// The library's object count and its class factory.
#pragma once

#include "com/ComImpl.h"

class CPicvaneModule {
public:
    static void ObjectCreated();
    static void ObjectDestroyed();
    static void Lock(bool lock);
    static bool CanUnload();
};

// Makes a picture object, or the rich-edit callback when IID_IPicvaneCallback is asked for.
class CPicvaneFactory final : public ComObjectImpl<IClassFactory> {
public:
    CPicvaneFactory();
    HRESULT QueryInterface(const IID& riid, void** ppv) override;
    HRESULT CreateInstance(IUnknown* outer, const IID& riid, void** ppv) override;
    HRESULT LockServer(BOOL lock) override;

private:
    ~CPicvaneFactory() override;
};
