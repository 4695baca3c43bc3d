/*
 * Creates picture and mention objects from libraries found on disk. Both functions clear the
 * result first and fail when the library file is absent.
 */
#include "Face/Utils.h"

#include <filesystem>

#include "Common/AppFolders.h"
#include "LogFile/LogLine.h"
#include "picvane/Picvane.h"
#include "tagmark/AtToken.h"

namespace {

// The file name is appended as it is, so a given folder must end with a slash. The address of a
// function in this program serves to find the default folder.
std::string LibraryPath(const std::string& folder, const char* file) {
    // The libraries lie beside the platform's own, in the program folder.
    return (folder.empty() ? GetModuleDir(reinterpret_cast<const void*>(&CreateInstanceFromLibrary))
                           : folder) +
           file;
}

}  // namespace

HRESULT GetImageOleInstance(const std::string& folder, const IID& riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    const std::string path = LibraryPath(folder, "libPicvane.so");
    if (!std::filesystem::exists(path))
        return E_FAIL;
    HRESULT hr = CreateInstanceFromLibrary(path, CLSID_PicvaneObject, riid, ppv);
    // A success code with a null object becomes E_FAIL, so a caller can rely on the code alone. A
    // real failure code is passed on unchanged.
    return *ppv ? hr : (FAILED(hr) ? hr : E_FAIL);
}

HRESULT GetAtTokenOleInstance(const std::string& folder, const IID& riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    const std::string path = LibraryPath(folder, "libtagmark.so");
    if (!std::filesystem::exists(path)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        VT_LOG_DEBUG("dwErr = " << GetLastError());
        return E_FAIL;
    }
    HRESULT hr = CreateInstanceFromLibrary(path, CLSID_AtToken, riid, ppv);
    return *ppv ? hr : (FAILED(hr) ? hr : E_FAIL);
}
