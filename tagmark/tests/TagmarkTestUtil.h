// Making tokens as the client does: through the library's DllGetClassObject.
#pragma once

#include <dlfcn.h>

#include <string>

#include <gtest/gtest.h>

#include "tagmark/AtToken.h"

namespace tagmark_test {

inline IAtToken* MakeToken() {
    IAtToken* token = nullptr;
    EXPECT_EQ(CreateInstanceFromLibrary(TAGMARK_LIBRARY, CLSID_AtToken, IID_IAtToken,
                                        reinterpret_cast<void**>(&token)),
              S_OK);
    return token;
}

// An entry point of the library, which stays loaded once a token was made.
template <class Fn>
Fn Entry(const char* name) {
    void* lib = dlopen(TAGMARK_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(lib, nullptr);
    Fn fn = lib ? reinterpret_cast<Fn>(dlsym(lib, name)) : nullptr;
    if (lib)
        dlclose(lib);
    return fn;
}

inline BSTR Bstr(const char16_t* text) { return SysAllocString(text); }

inline std::u16string Take(BSTR text) {
    std::u16string out = text ? std::u16string(text, SysStringLen(text)) : u"(null)";
    SysFreeString(text);
    return out;
}

// Holds a reference and releases it at the end of the scope.
template <class T>
class Ref {
public:
    explicit Ref(T* p = nullptr) : m_p(p) {}
    ~Ref() {
        if (m_p)
            m_p->Release();
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    T* operator->() const { return m_p; }
    T* get() const { return m_p; }
    T** out() { return &m_p; }

private:
    T* m_p;
};

template <class T>
Ref<T> Query(IUnknown* from, const IID& iid) {
    T* p = nullptr;
    EXPECT_EQ(from->QueryInterface(iid, reinterpret_cast<void**>(&p)), S_OK);
    return Ref<T>(p);
}

}  // namespace tagmark_test
