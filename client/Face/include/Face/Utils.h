// Making the rich edits' objects without registration: the picture control (libPicvane.so) and the
// mention token (libtagmark.so), both loaded from the program folder through their
// DllGetClassObject. UI thread only.
#pragma once

#include <string>

#include "com/Com.h"

// folder: where the libraries are looked for (ends with "/"); empty: the program folder.

// The picture control's class with the interface riid; E_FAIL when the library, its entry or the
// factory is missing.
HRESULT GetImageOleInstance(const std::string& folder, const IID& riid, void** ppv);
// The mention token with the interface riid.
HRESULT GetAtTokenOleInstance(const std::string& folder, const IID& riid, void** ppv);
