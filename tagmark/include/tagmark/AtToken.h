// The mention token that Tagmark makes: its interface and the identities to create it by. A host
// loads the library by full path and creates the object through its DllGetClassObject (platform/com
// CreateInstanceFromLibrary) with CLSID_AtToken and IID_IAtToken; it needs no link to the library.
// UI thread only.
#pragma once

#include "com/Ole.h"

class IAtToken : public IUnknown {
public:
    // The token as shown (an at sign and the member's name); a copy is kept and the view redrawn.
    virtual HRESULT put_Text(BSTR text) = 0;
    // A new copy the caller frees (null while no text is set).
    virtual HRESULT get_Text(BSTR* text) = 0;
    // A new copy the caller frees; empty while unset.
    virtual HRESULT get_ProfileID(BSTR* profileId) = 0;
    // Keeps a copy; null clears it.
    virtual HRESULT put_ProfileID(BSTR profileId) = 0;
    // The token's width in pixels: the extent becomes length x 26 pixels at the screen's DPI.
    virtual HRESULT SetLength(LONG length) = 0;

protected:
    ~IAtToken() = default;
};

inline constexpr GUID LIBID_TagmarkLib = {
    0xDBDEBE80, 0x458A, 0x447E, {0xB6, 0xC3, 0x80, 0x81, 0x28, 0x3F, 0xD9, 0xE9}};
inline constexpr CLSID CLSID_AtToken = {
    0x09A1F398, 0x7A54, 0x4ED8, {0xBD, 0x27, 0xA5, 0x9E, 0x43, 0xE0, 0x73, 0xA2}};
inline constexpr IID IID_IAtToken = {
    0x98A55E91, 0x3816, 0x47D9, {0xB6, 0x90, 0x4F, 0x8D, 0x4F, 0xF3, 0x90, 0xA7}};
// The token's event interface: it has no members and nothing is ever fired.
inline constexpr IID DIID__IAtTokenEvents = {
    0x6AD887B6, 0x89CA, 0x4A60, {0xA6, 0xF8, 0xD0, 0x83, 0x85, 0xFD, 0x6B, 0x32}};

// Until SetLength: two inches square, in HIMETRIC.
inline constexpr LONG kAtTokenDefaultExtent = 5080;
// The token's height in pixels.
inline constexpr int kAtTokenHeight = 26;
