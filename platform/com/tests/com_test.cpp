// GUID text forms, BSTR strings and objects made from a library's DllGetClassObject.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "com/Com.h"
#include "com/Ole.h"

namespace {

const CLSID kClsid = {0x6A1F3C20, 0x51B2, 0x4C3D, {0x9E, 0x11, 0x20, 0x33, 0x44, 0x55, 0x66, 0x77}};

TEST(Guid, TextFormRoundTripsAndRejectsMalformedText) {
    EXPECT_EQ(GuidToString(kClsid), "{6A1F3C20-51B2-4C3D-9E11-203344556677}");
    GUID g;
    ASSERT_TRUE(GuidFromString("{6a1f3c20-51b2-4c3d-9e11-203344556677}", &g));
    EXPECT_EQ(g, kClsid);
    ASSERT_TRUE(GuidFromString("6A1F3C20-51B2-4C3D-9E11-203344556677", &g));
    EXPECT_EQ(g, kClsid);
    for (const char* bad :
         {"", "{6A1F3C20-51B2-4C3D-9E11-20334455667}", "{6A1F3C20-51B2-4C3D-9E11-2033445566ZZ}",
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
    EXPECT_EQ(s[3], 0);  // terminated
    SysFreeString(s);

    const std::string text = "Grüße \xF0\x9F\x98\x80 ok";
    BSTR u = SysAllocStringUtf8(text);
    EXPECT_EQ(SysStringLen(u), 11u);  // the emoji takes two units
    EXPECT_EQ(BstrToUtf8(u), text);
    SysFreeString(u);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
}

TEST(Library, CreatesTheObjectThroughItsClassFactory) {
    IUnknown* obj = nullptr;
    ASSERT_EQ(CreateInstanceFromLibrary(VTCOM_TESTOBJ, kClsid, IID_IUnknown, reinterpret_cast<void**>(&obj)),
              S_OK);
    ASSERT_NE(obj, nullptr);
    void* handle = dlopen(VTCOM_TESTOBJ, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);  // still loaded
    auto count = reinterpret_cast<int (*)()>(dlsym(handle, "TestObjectCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count(), 1);
    void* again = nullptr;
    EXPECT_EQ(obj->QueryInterface(IID_IClassFactory, &again), E_NOINTERFACE);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(obj->Release(), 0u);
    EXPECT_EQ(count(), 0);
    dlclose(handle);  // balances the RTLD_NOLOAD reference only

    struct Case {
        const char* path;
        CLSID clsid;
        HRESULT want;
    };
    const Case cases[] = {
        {VTCOM_TESTOBJ, IID_IUnknown, CLASS_E_CLASSNOTAVAILABLE},    // unknown class
        {"libvtcom_testobj.so", kClsid, CLASS_E_CLASSNOTAVAILABLE},  // not a full path
        {"/nonexistent/libnothing.so", kClsid, CLASS_E_CLASSNOTAVAILABLE},
    };
    for (const auto& c : cases) {
        void* p = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateInstanceFromLibrary(c.path, c.clsid, IID_IUnknown, &p), c.want) << c.path;
        EXPECT_EQ(p, nullptr);
    }
    EXPECT_EQ(CreateInstanceFromLibrary(VTCOM_TESTOBJ, kClsid, IID_IUnknown, nullptr), E_POINTER);
}

TEST(Ole, HimetricFollowsTheLogicalDpi) {
    struct Case {
        int px;
        int dpi;
        LONG him;
    };
    const Case cases[] = {{40, 96, 1058}, {30, 96, 794},    {1, 96, 26},    {100, 120, 2117},
                          {0, 96, 0},     {-40, 96, -1058}, {96, 96, 2540}, {10, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PixelsToHimetric(c.px, c.dpi), c.him) << c.px << " at " << c.dpi;
        if (c.dpi > 0)
            EXPECT_EQ(HimetricToPixels(c.him, c.dpi), c.px) << c.him << " at " << c.dpi;
    }
    EXPECT_EQ(GuidToString(IID_IOleObject), "{00000112-0000-0000-C000-000000000046}");
    EXPECT_EQ(GuidToString(IID_IViewObject), "{0000010D-0000-0000-C000-000000000046}");
}

// A container site that counts what the object asks of it.
class CountingSite final : public IOleClientSite {
public:
    HRESULT QueryInterface(const IID& riid, void** ppv) override {
        if (riid == IID_IUnknown || riid == IID_IOleClientSite) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT ShowObject() override { return S_OK; }
    HRESULT RequestNewObjectLayout() override {
        ++layouts;
        return S_OK;
    }
    ULONG refs = 1;
    int layouts = 0;
};

TEST(Ole, LibraryObjectDrawsIntoItsExtentAndHoldsItsSite) {
    IOleObject* ole = nullptr;
    ASSERT_EQ(
        CreateInstanceFromLibrary(VTCOM_TESTOBJ, kClsid, IID_IOleObject, reinterpret_cast<void**>(&ole)),
        S_OK);
    SIZEL ext;
    ASSERT_EQ(ole->GetExtent(DVASPECT_CONTENT, &ext), S_OK);
    EXPECT_EQ(ext.cx, 1058);
    EXPECT_EQ(ext.cy, 794);
    EXPECT_EQ(ole->GetExtent(DVASPECT_ICON, &ext), DV_E_DVASPECT);
    CLSID clsid;
    ASSERT_EQ(ole->GetUserClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, kClsid);

    IViewObject* view = nullptr;
    ASSERT_EQ(ole->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view)), S_OK);
    QImage img(100, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        RECT rc{10, 20, 10 + HimetricToPixels(1058, 96), 20 + HimetricToPixels(794, 96)};
        EXPECT_EQ(view->Draw(DVASPECT_CONTENT, &p, &rc), S_OK);
        EXPECT_EQ(view->Draw(DVASPECT_CONTENT, nullptr, &rc), E_POINTER);
    }
    EXPECT_EQ(img.pixelColor(10, 20), QColor(32, 128, 192));
    EXPECT_EQ(img.pixelColor(49, 49), QColor(32, 128, 192));
    EXPECT_EQ(img.pixelColor(50, 49), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(49, 50), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(9, 20), QColor(Qt::white));

    CountingSite site;
    ASSERT_EQ(ole->SetClientSite(&site), S_OK);
    EXPECT_EQ(site.refs, 2u);
    SIZEL bigger{2540, 2540};
    ASSERT_EQ(ole->SetExtent(DVASPECT_CONTENT, &bigger), S_OK);
    EXPECT_EQ(site.layouts, 1);
    ASSERT_EQ(ole->Close(OLECLOSE_NOSAVE), S_OK);
    EXPECT_EQ(site.refs, 1u);
    view->Release();
    EXPECT_EQ(ole->Release(), 0u);
}

}  // namespace
