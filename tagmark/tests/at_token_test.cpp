// The token's identities, data, size rule and the library's entry points.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "TagmarkTestUtil.h"

using namespace tagmark_test;

namespace {

class CountingSink : public IAdviseSink {
public:
    HRESULT QueryInterface(const IID& riid, void** ppv) override {
        if (riid == IID_IUnknown || riid == IID_IAdviseSink) {
            *ppv = this;
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    void OnViewChange(DWORD aspect, LONG) override { changes += aspect == DVASPECT_CONTENT; }
    int changes = 0;
};

}  // namespace

TEST(AtTokenTest, IdentitiesAreTheLibrarysOwn) {
    EXPECT_EQ(GuidToString(LIBID_TagmarkLib), "{DBDEBE80-458A-447E-B6C3-8081283FD9E9}");
    EXPECT_EQ(GuidToString(CLSID_AtToken), "{09A1F398-7A54-4ED8-BD27-A59E43E073A2}");
    EXPECT_EQ(GuidToString(IID_IAtToken), "{98A55E91-3816-47D9-B690-4F8D4FF390A7}");
    EXPECT_EQ(GuidToString(DIID__IAtTokenEvents), "{6AD887B6-89CA-4A60-A6F8-D08385FD6B32}");

    Ref<IAtToken> token(MakeToken());
    ASSERT_TRUE(token.get());
    Ref<IOleObject> ole = Query<IOleObject>(token.get(), IID_IOleObject);
    CLSID clsid;
    ASSERT_EQ(ole->GetUserClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_AtToken);
    Query<IViewObject>(token.get(), IID_IViewObject);
    Query<IUnknown>(ole.get(), IID_IAtToken);
}

TEST(AtTokenTest, ExtentIsTwoInchesUntilALengthIsSet) {
    ASSERT_EQ(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()), 96);
    Ref<IAtToken> token(MakeToken());
    Ref<IOleObject> ole = Query<IOleObject>(token.get(), IID_IOleObject);
    SIZEL size;
    ASSERT_EQ(ole->GetExtent(DVASPECT_CONTENT, &size), S_OK);
    EXPECT_EQ(size.cx, 5080);
    EXPECT_EQ(size.cy, 5080);

    struct Case {
        LONG length;
        LONG cx;
    };
    for (const Case c : {Case{60, 1588}, Case{1, 26}, Case{0, 0}, Case{96, 2540}}) {
        EXPECT_EQ(token->SetLength(c.length), S_OK);
        ASSERT_EQ(ole->GetExtent(DVASPECT_CONTENT, &size), S_OK);
        EXPECT_EQ(size.cx, c.cx) << c.length;
        EXPECT_EQ(size.cy, 688) << c.length;
    }
}

TEST(AtTokenTest, TextKeepsTheLastCopyAndAsksForARedraw) {
    Ref<IAtToken> token(MakeToken());
    Ref<IViewObject> view = Query<IViewObject>(token.get(), IID_IViewObject);
    CountingSink sink;
    view->SetAdvise(DVASPECT_CONTENT, 0, &sink);

    BSTR out = nullptr;
    EXPECT_EQ(token->get_Text(nullptr), E_POINTER);
    EXPECT_EQ(token->get_Text(&out), S_OK);
    EXPECT_EQ(out, nullptr);

    BSTR first = Bstr(u"@Alice");
    BSTR second = Bstr(u"@\u5f20\u4e09");
    EXPECT_EQ(token->put_Text(first), S_OK);
    EXPECT_EQ(token->put_Text(second), S_OK);
    SysFreeString(first);
    SysFreeString(second);  // the token keeps its own copies
    EXPECT_EQ(token->get_Text(&out), S_OK);
    EXPECT_EQ(Take(out), u"@\u5f20\u4e09");
    EXPECT_EQ(sink.changes, 2);
    view->SetAdvise(DVASPECT_CONTENT, 0, nullptr);
}

TEST(AtTokenTest, ProfileIdIsEmptyUntilSetAndNullClearsIt) {
    Ref<IAtToken> token(MakeToken());
    BSTR out = nullptr;
    EXPECT_EQ(token->get_ProfileID(nullptr), E_POINTER);
    EXPECT_EQ(token->get_ProfileID(&out), S_OK);
    EXPECT_EQ(Take(out), u"");

    BSTR id = Bstr(u"p-1001");
    EXPECT_EQ(token->put_ProfileID(id), S_OK);
    SysFreeString(id);
    ASSERT_EQ(token->get_ProfileID(&out), S_OK);
    BSTR held = out;
    EXPECT_EQ(token->put_ProfileID(held), S_OK);  // an equal text from the caller
    EXPECT_EQ(Take(held), u"p-1001");
    ASSERT_EQ(token->get_ProfileID(&out), S_OK);
    EXPECT_EQ(Take(out), u"p-1001");

    EXPECT_EQ(token->put_ProfileID(nullptr), S_OK);
    ASSERT_EQ(token->get_ProfileID(&out), S_OK);
    EXPECT_EQ(Take(out), u"");
}

TEST(AtTokenTest, EntryPointsMakeTokensOnlyAndTellWhenTheLibraryIsUnused) {
    Ref<IAtToken> token(MakeToken());
    auto canUnload = Entry<HRESULT (*)()>("DllCanUnloadNow");
    auto getClassObject = Entry<DllGetClassObjectFn>("DllGetClassObject");
    ASSERT_TRUE(canUnload && getClassObject);
    EXPECT_EQ(canUnload(), S_FALSE);

    IClassFactory* factory = nullptr;
    EXPECT_EQ(getClassObject(IID_IAtToken, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
              CLASS_E_CLASSNOTAVAILABLE);
    ASSERT_EQ(getClassObject(CLSID_AtToken, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    void* made = nullptr;
    EXPECT_EQ(factory->CreateInstance(token.get(), IID_IAtToken, &made), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IAdviseSink, &made), E_NOINTERFACE);
    EXPECT_EQ(made, nullptr);
    factory->LockServer(TRUE);
    factory->Release();
    token->Release();
    *token.out() = nullptr;
    EXPECT_EQ(canUnload(), S_FALSE);  // locked
    ASSERT_EQ(getClassObject(CLSID_AtToken, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    factory->LockServer(FALSE);
    factory->Release();
    EXPECT_EQ(canUnload(), S_OK);

    for (const char* name : {"DllRegisterServer", "DllUnregisterServer"})
        EXPECT_EQ(Entry<HRESULT (*)()>(name)(), E_NOTIMPL) << name;
    EXPECT_NE(Entry<void*>("DllInstall"), nullptr);
}
