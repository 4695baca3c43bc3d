// The COM subset the client uses: result codes, IUnknown, IClassFactory, GUID text forms,
// BSTR strings and objects made from a library's exported DllGetClassObject.
#pragma once

#include <cstdint>
#include <string>

#include "vtcom_export.h"
#include "win/Guid.h"

typedef int32_t HRESULT;
typedef GUID IID;
typedef GUID CLSID;
typedef const IID& REFIID;
typedef uint32_t ULONG;
typedef const CLSID& REFCLSID;
typedef char16_t OLECHAR;
typedef OLECHAR* BSTR;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u);
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002u);
constexpr HRESULT E_POINTER = HRESULT(0x80004003u);
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = HRESULT(0x80040111u);
constexpr HRESULT CLASS_E_NOAGGREGATION = HRESULT(0x80040110u);
inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline bool FAILED(HRESULT hr) { return hr < 0; }

class IUnknown {
public:
    virtual HRESULT QueryInterface(const IID& riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
public:
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& riid, void** ppv) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

VTCOM_API extern const IID IID_IUnknown;
VTCOM_API extern const IID IID_IClassFactory;

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper case).
VTCOM_API std::string GuidToString(const GUID& g);
// Reads the braced form (braces optional, any case); false when it is not one.
VTCOM_API bool GuidFromString(const std::string& text, GUID* out);

// Strings with a length prefix: UTF-16, terminated, freed only by SysFreeString.
VTCOM_API BSTR SysAllocString(const OLECHAR* text);
VTCOM_API BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
VTCOM_API BSTR SysAllocStringUtf8(const std::string& text);
VTCOM_API void SysFreeString(BSTR text);
VTCOM_API UINT SysStringLen(BSTR text);
VTCOM_API std::string BstrToUtf8(BSTR text);

// The signature a library exports as "DllGetClassObject".
typedef HRESULT (*DllGetClassObjectFn)(REFCLSID clsid, const IID& riid, void** ppv);

// Loads the library at its full path (kept loaded for the life of the process), asks its
// DllGetClassObject for the class factory and creates the object with the interface riid.
VTCOM_API HRESULT CreateInstanceFromLibrary(const std::string& libraryPath, REFCLSID clsid, const IID& riid,
                                            void** ppv);
