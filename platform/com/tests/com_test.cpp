// GUID text forms, BSTR strings and objects made from a library's DllGetClassObject.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "com/Com.h"

namespace {

const CLSID kClsid = {0x6A1F3C20, 0x51B2, 0x4C3D, {0x9E, 0x11, 0x20, 0x33, 0x44, 0x55, 0x66, 0x77}};

TEST(Guid, TextFormRoundTripsAndRejectsMalformedText) {
    EXPECT_EQ(GuidToString(kClsid), "{6A1F3C20-51B2-4C3D-9E11-203344556677}");
    GUID g;
    ASSERT_TRUE(GuidFromString("{6a1f3c20-51b2-4c3d-9e11-203344556677}", &g));
    EXPECT_EQ(g, kClsid);
    ASSERT_TRUE(GuidFromString("6A1F3C20-51B2-4C3D-9E11-203344556677", &g));
    EXPECT_EQ(g, kClsid);
    for (const char* bad : {"", "{6A1F3C20-51B2-4C3D-9E11-20334455667}", "{6A1F3C20-51B2-4C3D-9E11-2033445566ZZ}",
                            "{6A1F3C20551B2-4C3D-9E11-203344556677}", "6A1F3C2051B24C3D9E11203344556677"})
        EXPECT_FALSE(GuidFromString(bad, &g)) << bad;
    EXPECT_EQ(GuidToString(IID_IUnknown), "{00000000-0000-0000-C000-000000000046}");
}

TEST(Bstr, KeepsLengthEmbeddedZerosAndUtf8) {
    const char16_t raw[] = {u'a', 0, u'b'};
    BSTR s = SysAllocStringLen(raw, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SysStringLen(s), 3u);
    EXPECT_EQ(s[1], 0);
    EXPECT_EQ(s[3], 0);   // terminated
    SysFreeString(s);

    const std::string text = "Grüße \xF0\x9F\x98\x80 ok";
    BSTR u = SysAllocStringUtf8(text);
    EXPECT_EQ(SysStringLen(u), 11u);   // the emoji takes two units
    EXPECT_EQ(BstrToUtf8(u), text);
    SysFreeString(u);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
}

TEST(Library, CreatesTheObjectThroughItsClassFactory) {
    IUnknown* obj = nullptr;
    ASSERT_EQ(CreateInstanceFromLibrary(VTCOM_TESTOBJ, kClsid, IID_IUnknown, reinterpret_cast<void**>(&obj)), S_OK);
    ASSERT_NE(obj, nullptr);
    void* handle = dlopen(VTCOM_TESTOBJ, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);   // still loaded
    auto count = reinterpret_cast<int (*)()>(dlsym(handle, "TestObjectCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count(), 1);
    void* again = nullptr;
    EXPECT_EQ(obj->QueryInterface(IID_IClassFactory, &again), E_NOINTERFACE);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(obj->Release(), 0u);
    EXPECT_EQ(count(), 0);
    dlclose(handle);   // balances the RTLD_NOLOAD reference only

    struct Case { const char* path; CLSID clsid; HRESULT want; };
    const Case cases[] = {
        {VTCOM_TESTOBJ, IID_IUnknown, CLASS_E_CLASSNOTAVAILABLE},         // unknown class
        {"libvtcom_testobj.so", kClsid, CLASS_E_CLASSNOTAVAILABLE},        // not a full path
        {"/nonexistent/libnothing.so", kClsid, CLASS_E_CLASSNOTAVAILABLE},
    };
    for (const auto& c : cases) {
        void* p = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateInstanceFromLibrary(c.path, c.clsid, IID_IUnknown, &p), c.want) << c.path;
        EXPECT_EQ(p, nullptr);
    }
    EXPECT_EQ(CreateInstanceFromLibrary(VTCOM_TESTOBJ, kClsid, IID_IUnknown, nullptr), E_POINTER);
}

}  // namespace
