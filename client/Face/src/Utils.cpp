#include "Face/Utils.h"

#include <filesystem>

#include "Common/AppFolders.h"
#include "LogFile/LogLine.h"
#include "picvane/Picvane.h"
#include "tagmark/AtToken.h"

namespace {

std::string g_folder;

std::string LibraryPath(const char* file) {
    // The libraries lie beside the platform's own, in the program folder.
    const std::string folder =
        g_folder.empty() ? GetModuleDir(reinterpret_cast<const void*>(&CreateInstanceFromLibrary)) : g_folder;
    return folder + file;
}

}  // namespace

void SetObjectLibraryFolder(const std::string& folder) { g_folder = folder; }

HRESULT GetImageOleInstance(const IID& riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    const std::string path = LibraryPath("libPicvane.so");
    if (!std::filesystem::exists(path))
        return E_FAIL;
    HRESULT hr = CreateInstanceFromLibrary(path, CLSID_PicvaneObject, riid, ppv);
    return *ppv ? hr : (FAILED(hr) ? hr : E_FAIL);
}

HRESULT GetAtTokenOleInstance(const IID& riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    const std::string path = LibraryPath("libtagmark.so");
    if (!std::filesystem::exists(path)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        VT_LOG_DEBUG("dwErr = " << GetLastError());
        return E_FAIL;
    }
    HRESULT hr = CreateInstanceFromLibrary(path, CLSID_AtToken, riid, ppv);
    return *ppv ? hr : (FAILED(hr) ? hr : E_FAIL);
}
