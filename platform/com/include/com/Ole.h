// The OLE subset the rich edit uses for embedded objects: the object (IOleObject), its view
// (IViewObject, drawing with a QPainter into a rectangle), the container's site and the advise
// sink through which a view asks to be drawn again. Extents are in HIMETRIC (0.01 mm).
#pragma once

#include "com/Com.h"

class QPainter;

struct SIZEL {
    LONG cx = 0;
    LONG cy = 0;
};

enum : DWORD { DVASPECT_CONTENT = 1, DVASPECT_THUMBNAIL = 2, DVASPECT_ICON = 4, DVASPECT_DOCPRINT = 8 };
enum : DWORD { OLECLOSE_SAVEIFDIRTY = 0, OLECLOSE_NOSAVE = 1, OLECLOSE_PROMPTSAVE = 2 };

constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = HRESULT(0x80040003u);
constexpr HRESULT OLE_E_BLANK = HRESULT(0x80040007u);
constexpr HRESULT DV_E_DVASPECT = HRESULT(0x8004006Bu);

// Tells the container about the object. Called on the UI thread.
class IOleClientSite : public IUnknown {
public:
    virtual HRESULT ShowObject() = 0;
    // The object's extent changed: the container lays it out again.
    virtual HRESULT RequestNewObjectLayout() = 0;

protected:
    ~IOleClientSite() = default;
};

// Receives view changes of an object (IViewObject::SetAdvise). Called on the UI thread.
class IAdviseSink : public IUnknown {
public:
    // The object looks different now: the container draws its rectangle again.
    virtual void OnViewChange(DWORD aspect, LONG lindex) = 0;

protected:
    ~IAdviseSink() = default;
};

class IOleObject : public IUnknown {
public:
    // The object keeps a reference to the site until it gets another one (or null) or is closed.
    virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
    virtual HRESULT GetClientSite(IOleClientSite** site) = 0;
    virtual HRESULT GetUserClassID(CLSID* clsid) = 0;
    virtual HRESULT SetExtent(DWORD aspect, const SIZEL* size) = 0;
    virtual HRESULT GetExtent(DWORD aspect, SIZEL* size) = 0;
    // The container is done with the object: it drops its site and stops what it runs.
    virtual HRESULT Close(DWORD saveOption) = 0;

protected:
    ~IOleObject() = default;
};

class IViewObject : public IUnknown {
public:
    // Draws the aspect into bounds (the painter's coordinates). The painter is only borrowed.
    virtual HRESULT Draw(DWORD aspect, QPainter* painter, const RECT* bounds) = 0;
    // One sink per object; null removes it. The object keeps a reference to the sink.
    virtual HRESULT SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* sink) = 0;
    virtual HRESULT GetAdvise(DWORD* aspects, DWORD* advf, IAdviseSink** sink) = 0;

protected:
    ~IViewObject() = default;
};

VTCOM_API extern const IID IID_IOleObject;
VTCOM_API extern const IID IID_IViewObject;
VTCOM_API extern const IID IID_IOleClientSite;
VTCOM_API extern const IID IID_IAdviseSink;

// round(px * 2540 / dpi); 0 for a dpi of 0 or less.
VTCOM_API LONG PixelsToHimetric(int px, int dpi);
// round(himetric * dpi / 2540).
VTCOM_API int HimetricToPixels(LONG himetric, int dpi);
