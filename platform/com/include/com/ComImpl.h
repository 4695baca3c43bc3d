// Implementation helpers for objects written in C++: reference counting with QueryInterface from a
// table, and the common part of an embeddable object (IOleObject + IViewObject). Header only.
#pragma once

#include <atomic>
#include <initializer_list>

#include "com/Ole.h"

// Holds p in slot instead of what it held: p gets a reference first, so p may be the one held.
template <class T>
void ReplaceRef(T*& slot, T* p) {
    if (p)
        p->AddRef();
    if (slot)
        slot->Release();
    slot = p;
}

// One row of a QueryInterface table: the IID and the object's pointer of that interface.
struct ComInterfaceEntry {
    const IID& iid;
    void* itf;
};

// Implements AddRef and Release (delete at zero) for an object with the given interfaces. The
// object starts with one reference, its creator's.
template <class... Interfaces>
class ComObjectImpl : public Interfaces... {
public:
    ComObjectImpl(const ComObjectImpl&) = delete;
    ComObjectImpl& operator=(const ComObjectImpl&) = delete;

    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        ULONG n = --refs_;
        if (n == 0)
            delete this;
        return n;
    }

protected:
    ComObjectImpl() = default;
    virtual ~ComObjectImpl() = default;

    // Answers the first row whose IID is riid, with a reference added; E_NOINTERFACE otherwise.
    HRESULT QueryFromTable(const IID& riid, void** ppv, std::initializer_list<ComInterfaceEntry> table) {
        if (!ppv)
            return E_POINTER;
        for (const ComInterfaceEntry& e : table) {
            if (e.iid == riid) {
                *ppv = e.itf;
                AddRef();
                return S_OK;
            }
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }

private:
    std::atomic<ULONG> refs_{1};
};

// An embeddable object: holds its client site, its advise sink, its class and its extent (which
// SetExtent stores for the content aspect). The object supplies Draw, and overrides QueryInterface
// when it has more interfaces.
template <class... Extra>
class OleObjectImpl : public ComObjectImpl<IOleObject, IViewObject, Extra...> {
public:
    HRESULT QueryInterface(const IID& riid, void** ppv) override {
        return this->QueryFromTable(riid, ppv,
                                    {{IID_IUnknown, static_cast<IOleObject*>(this)},
                                     {IID_IOleObject, static_cast<IOleObject*>(this)},
                                     {IID_IViewObject, static_cast<IViewObject*>(this)}});
    }

    // IOleObject
    HRESULT SetClientSite(IOleClientSite* site) override {
        ReplaceRef(site_, site);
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
        *clsid = clsid_;
        return S_OK;
    }
    HRESULT SetExtent(DWORD aspect, const SIZEL* size) override {
        if (aspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        if (!size)
            return E_POINTER;
        extent_ = *size;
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
        SetAdvise(0, 0, nullptr);
        SetClientSite(nullptr);
        return S_OK;
    }

    // IViewObject
    HRESULT SetAdvise(DWORD, DWORD, IAdviseSink* sink) override {
        ReplaceRef(sink_, sink);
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

protected:
    explicit OleObjectImpl(const CLSID& clsid, SIZEL extent = {}) : clsid_(clsid), extent_(extent) {}
    ~OleObjectImpl() override {
        if (sink_)
            sink_->Release();
        if (site_)
            site_->Release();
    }

    CLSID clsid_;
    SIZEL extent_;
    IOleClientSite* site_ = nullptr;
    IAdviseSink* sink_ = nullptr;
};
