// The picture control of the rich edits: an embedded picture (a face or any picture file, an
// "http://" address while it loads) and the rich-edit callback that copies and pastes faces and
// pictures as text. Hosts load "libPicvane.so" by path and create both through its
// DllGetClassObject (platform/com CreateInstanceFromLibrary); they need no link to the library.
// UI thread only.
#pragma once

#include "com/Ole.h"
#include "dui/RichEditOle.h"
#include "win/WinUser.h"
#include "win/WinDef.h"

namespace DuiLib {
class CRichEditUI;
}

// The rich edit's text services and its host are the toolkit's rich edit itself.
typedef DuiLib::CRichEditUI ITextServices;
typedef DuiLib::CRichEditUI ITextHost;

class IPicvaneObject : public IUnknown {
public:
    // The rich edit the object is drawn in (not owned; null unbinds).
    virtual HRESULT BindTextServices(ITextServices* services) = 0;
    virtual HRESULT BindTextHost(ITextHost* host) = 0;
    virtual HRESULT PutFaceId(int id) = 0;  // -1: a picture that is no face
    virtual HRESULT FetchFaceId(int* id) = 0;
    virtual HRESULT PutFaceIndex(int index) = 0;
    virtual HRESULT FetchFaceIndex(int* index) = 0;
    // A new copy of the path or address given to OpenPicture; the caller frees it.
    virtual HRESULT FetchPath(BSTR* path) = 0;
    // Where the object is drawn, in the window's client coordinates; E_FAIL while it is not in a
    // bound rich edit.
    virtual HRESULT FetchRect(RECT* rect) = 0;
    virtual HRESULT PutBackColour(COLORREF colour) = 0;
    // scale set: the picture is shrunk to fit size x size pixels; clear: it keeps its own size.
    virtual HRESULT PutScaleHint(BOOL scale, int size) = 0;
    // Loads a picture file (animated ones play while the rich edit shows them) or shows the
    // loading picture for an "http://" address. E_FAIL for a file that is no picture; the object
    // then draws its background.
    virtual HRESULT OpenPicture(BSTR path) = 0;

protected:
    ~IPicvaneObject() = default;
};

// The rich-edit callback: copying a selection with faces or pictures puts it on the clipboard as
// text with slash codes (kPicvaneTextFormat); pasting that format sends the host window
// WM_NOTIFY (kPicvaneNotifyPaste, NMPICVANETEXT) so the host inserts it.
class IPicvaneCallback : public DuiLib::IRichEditOleCallback {
public:
    virtual HRESULT BindHostWindow(HWND host) = 0;
    virtual HRESULT BindTextServices(ITextServices* services) = 0;

protected:
    ~IPicvaneCallback() = default;
};

inline constexpr CLSID CLSID_PicvaneObject = {
    0xC5B3A481, 0x21E3, 0x4CAB, {0x8A, 0xBD, 0x3C, 0x6A, 0x85, 0x89, 0x2A, 0xD2}};
inline constexpr IID IID_IPicvaneObject = {
    0xE41FE3BB, 0x7218, 0x423D, {0x95, 0x2E, 0x96, 0xE5, 0x56, 0xAE, 0xE3, 0x0F}};
inline constexpr IID IID_IPicvaneCallback = {
    0x89FC1386, 0x91E5, 0x415F, {0xAD, 0x8F, 0x04, 0x41, 0x5C, 0x15, 0xF8, 0xF5}};

// The clipboard format of copied faces and pictures: UTF-8 text in which a face is written as
// /s["id"], a picture as /c["path"], and each other slash twice.
inline constexpr char kPicvaneTextFormat[] = "Picvane.RichText";
inline constexpr UINT kPicvaneNotifyPaste = 0x800;

// Sent (WM_NOTIFY, wParam = hdr.idFrom) to the bound host window; idFrom is the bound text
// services. The text is valid while the message is handled.
struct NMPICVANETEXT {
    NMHDR hdr;
    const char* text;  // UTF-8
};
