// Embedded objects and the owner's callback of the rich edit (CRichEditUI): the object record,
// the selection types, and the hooks through which the owner accepts or transforms what is pasted
// or dropped and what is copied.
#pragma once

#include "com/Ole.h"
#include "dui/UIDefine.h"
#include "vtdui_export.h"

class QMimeData;

namespace DuiLib {

// Where an object goes / which object is meant.
enum : LONG { REO_CP_SELECTION = -1, REO_IOB_SELECTION = -1, REO_IOB_USE_CP = -2 };
// What GetObject hands out (with a reference the caller releases).
enum : DWORD {
    REO_GETOBJ_NO_INTERFACES = 0,
    REO_GETOBJ_POLEOBJ = 1,
    REO_GETOBJ_POLESITE = 4,
    REO_GETOBJ_ALL_INTERFACES = 7
};
// Object flags: REO_BELOWBASELINE puts the object's bottom on the line's bottom, not on the baseline.
enum : DWORD { REO_BELOWBASELINE = 0x00000002, REO_SELECTED = 0x08000000 };
// GetSelectionType bits.
enum : WORD {
    SEL_EMPTY = 0x0000,
    SEL_TEXT = 0x0001,
    SEL_OBJECT = 0x0002,
    SEL_MULTICHAR = 0x0004,
    SEL_MULTIOBJECT = 0x0008
};
// What the callback is asked about.
enum : DWORD { RECO_PASTE = 0, RECO_DROP = 1, RECO_COPY = 2, RECO_CUT = 3, RECO_DRAG = 4 };
// Drop effects.
enum : DWORD { DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2, DROPEFFECT_LINK = 4 };

// The character that stands for an object in the text.
constexpr char16_t WCH_EMBEDDING = 0xFFFC;

struct REOBJECT {
    DWORD cbStruct = sizeof(REOBJECT);
    LONG cp = REO_CP_SELECTION;
    CLSID clsid{};
    IOleObject* poleobj = nullptr;
    IOleClientSite* polesite = nullptr;
    SIZEL sizel{};  // HIMETRIC; 0 x 0: the object's own extent
    DWORD dvaspect = DVASPECT_CONTENT;
    DWORD dwFlags = 0;
    DWORD dwUser = 0;
};

struct CHARRANGE {
    LONG cpMin = 0;
    LONG cpMax = 0;
};

// The owner's hooks, installed with CRichEditUI::SetOleCallback (the rich edit keeps a reference).
// Called on the UI thread.
class IRichEditOleCallback : public IUnknown {
public:
    // Data about to be pasted (RECO_PASTE) or dropped (RECO_DROP); really is FALSE when the rich edit
    // only asks whether it would take it (a drag over it). S_OK: the rich edit inserts the data
    // itself; S_FALSE: the callback has dealt with it, nothing more is inserted; a failure: refused.
    virtual HRESULT QueryAcceptData(const QMimeData* data, DWORD reco, BOOL really) = 0;
    // The range is being copied (RECO_COPY), cut (RECO_CUT) or dragged (RECO_DRAG). S_OK with a new
    // QMimeData in *data (the rich edit takes it) replaces the rich edit's own data; E_NOTIMPL: the
    // rich edit's own data; another failure: nothing is copied.
    virtual HRESULT GetClipboardData(const CHARRANGE& range, DWORD reco, QMimeData** data) = 0;
    // Adjusts the effect of a drop (drag FALSE) from what the keys allow.
    virtual HRESULT GetDragDropEffect(BOOL drag, DWORD keyState, DWORD* effect) = 0;

protected:
    ~IRichEditOleCallback() = default;
};

VTDUI_API extern const IID IID_IRichEditOleCallback;

// The embedded-object side of a rich edit, as CRichEditUI::GetRichEditOle hands it out. Each call
// does what the CRichEditUI method of the same name does. Once the rich edit is gone, a held
// interface answers E_FAIL (counts: 0).
class IRichEditOle : public IUnknown {
public:
    virtual HRESULT GetClientSite(IOleClientSite** site) = 0;
    virtual LONG GetObjectCount() = 0;
    virtual LONG GetLinkCount() = 0;  // always 0: no linked objects
    virtual HRESULT GetObject(LONG iob, REOBJECT* reo, DWORD flags) = 0;
    virtual HRESULT InsertObject(REOBJECT* reo) = 0;

protected:
    ~IRichEditOle() = default;
};

VTDUI_API extern const IID IID_IRichEditOle;

}  // namespace DuiLib
