// The rich edit's IRichEditOle: objects inserted through it read back by position and by index,
// its reference counting, and an interface held past the end of its rich edit.
#include <QPainter>

#include "RichEditFixture.h"
#include "com/ComImpl.h"

using namespace DuiLib;

namespace {

const CLSID kClsid = {0x2B7D4E91, 0x0C3A, 0x4F6E, {0x81, 0x5D, 0x3A, 0x6B, 0x20, 0x94, 0xC7, 0x0E}};

int g_live = 0;

class Box final : public OleObjectImpl<> {
public:
    Box() : OleObjectImpl(kClsid, SIZEL{400, 300}) { ++g_live; }
    HRESULT SetExtent(DWORD, const SIZEL* size) override {
        if (!size)
            return E_POINTER;
        extent_ = *size;
        return S_OK;
    }
    HRESULT Draw(DWORD, QPainter* painter, const RECT* rc) override {
        painter->fillRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, Qt::darkCyan);
        return S_OK;
    }

private:
    ~Box() override { --g_live; }
};

ULONG Refs(IUnknown* p) {
    p->AddRef();
    return p->Release();
}

class RichEditOleItf : public duitest::RichEditFixture {
protected:
    void SetUp() override {
        duitest::RichEditFixture::SetUp();
        ASSERT_EQ(rich->GetRichEditOle(&ole), S_OK);
        ASSERT_NE(ole, nullptr);
    }
    void TearDown() override {
        if (ole)
            ole->Release();
        duitest::RichEditFixture::TearDown();
        EXPECT_EQ(g_live, 0);
    }
    // Inserts a new object at cp the way the client does: site first, then the object.
    HRESULT Insert(LONG cp, IOleObject** made = nullptr) {
        IOleClientSite* site = nullptr;
        HRESULT hr = ole->GetClientSite(&site);
        EXPECT_EQ(hr, S_OK);
        if (FAILED(hr))
            return hr;
        IOleObject* obj = new Box;
        obj->SetClientSite(site);
        REOBJECT reo;
        reo.cp = cp;
        reo.clsid = kClsid;
        reo.poleobj = obj;
        reo.polesite = site;
        hr = ole->InsertObject(&reo);
        site->Release();
        if (made)
            *made = obj;
        else
            obj->Release();
        return hr;
    }
    // Takes the rich edit out of its window and deletes it.
    void DeleteControl() {
        auto* parent = static_cast<CContainerUI*>(rich->GetParent());
        ASSERT_TRUE(parent->Remove(rich, true));
        delete rich;
        rich = nullptr;
    }
    IRichEditOle* ole = nullptr;
};

TEST_F(RichEditOleItf, InsertedObjectsReadBackByPositionAndByIndex) {
    rich->SetText("abc");
    IOleObject* first = nullptr;
    ASSERT_EQ(Insert(1, &first), S_OK);  // a<obj>bc
    rich->SetSel(4, 4);
    ASSERT_EQ(Insert(REO_CP_SELECTION), S_OK);  // a<obj>bc<obj>
    EXPECT_EQ(ole->GetObjectCount(), 2);
    EXPECT_EQ(rich->GetObjectCount(), 2);
    EXPECT_EQ(ole->GetLinkCount(), 0);

    // The rich edit gave the object its own site.
    IOleClientSite* site = nullptr;
    ASSERT_EQ(first->GetClientSite(&site), S_OK);
    EXPECT_NE(site, nullptr);
    if (site)
        site->Release();

    struct Case {
        LONG iob;
        LONG cp;  // in: for REO_IOB_USE_CP
        HRESULT hr;
        LONG foundCp;
    };
    const Case cases[] = {
        {0, 0, S_OK, 1},
        {1, 0, S_OK, 4},
        {2, 0, E_INVALIDARG, -1},
        {REO_IOB_USE_CP, 1, S_OK, 1},
        {REO_IOB_USE_CP, 4, S_OK, 4},
        {REO_IOB_USE_CP, 0, E_INVALIDARG, -1},
        {REO_IOB_USE_CP, 2, E_INVALIDARG, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "iob " << c.iob << " cp " << c.cp);
        REOBJECT reo;
        reo.cp = c.cp;
        ASSERT_EQ(ole->GetObject(c.iob, &reo, REO_GETOBJ_POLEOBJ | REO_GETOBJ_POLESITE), c.hr);
        if (FAILED(c.hr))
            continue;
        EXPECT_EQ(reo.cp, c.foundCp);
        EXPECT_EQ(reo.clsid, kClsid);
        ASSERT_NE(reo.poleobj, nullptr);
        ASSERT_NE(reo.polesite, nullptr);
        if (c.foundCp == 1)
            EXPECT_EQ(reo.poleobj, first);
        else
            EXPECT_NE(reo.poleobj, first);
        reo.poleobj->Release();
        reo.polesite->Release();
    }
    // Text around the objects is untouched.
    EXPECT_EQ(rich->GetTextLength(), 5);
    first->Release();
}

TEST_F(RichEditOleItf, ReferencesBalanceAndOnlyItsInterfacesAnswer) {
    // One reference is the rich edit's, one ours; the same object every time.
    EXPECT_EQ(Refs(ole), 2u);
    IRichEditOle* again = nullptr;
    ASSERT_EQ(rich->GetRichEditOle(&again), S_OK);
    EXPECT_EQ(again, ole);
    EXPECT_EQ(Refs(ole), 3u);
    EXPECT_EQ(again->Release(), 2u);
    EXPECT_EQ(rich->GetRichEditOle(nullptr), E_POINTER);
    EXPECT_EQ(Refs(ole), 2u);

    struct Case {
        const IID& iid;
        HRESULT hr;
    };
    const Case cases[] = {
        {IID_IUnknown, S_OK},
        {IID_IRichEditOle, S_OK},
        {IID_IOleObject, E_NOINTERFACE},
        {IID_IOleClientSite, E_NOINTERFACE},
        {IID_IRichEditOleCallback, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        void* p = reinterpret_cast<void*>(1);
        ASSERT_EQ(ole->QueryInterface(c.iid, &p), c.hr);
        if (c.hr == S_OK) {
            EXPECT_EQ(p, static_cast<IUnknown*>(ole));
            EXPECT_EQ(Refs(ole), 3u);
            static_cast<IUnknown*>(p)->Release();
        } else {
            EXPECT_EQ(p, nullptr);
        }
        EXPECT_EQ(Refs(ole), 2u);
    }
    EXPECT_EQ(ole->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(RichEditOleItf, InterfaceHeldPastItsRichEditFailsWithoutTouchingIt) {
    rich->SetText("xy");
    IOleObject* obj = nullptr;
    ASSERT_EQ(Insert(1, &obj), S_OK);
    IOleClientSite* site = nullptr;
    ASSERT_EQ(ole->GetClientSite(&site), S_OK);

    DeleteControl();
    // The rich edit let go of its object and of its reference to the interface.
    EXPECT_EQ(Refs(obj), 1u);
    EXPECT_EQ(Refs(ole), 1u);

    EXPECT_EQ(ole->GetObjectCount(), 0);
    EXPECT_EQ(ole->GetLinkCount(), 0);
    REOBJECT reo;
    reo.poleobj = obj;
    EXPECT_EQ(ole->GetObject(0, &reo, REO_GETOBJ_ALL_INTERFACES), E_FAIL);
    EXPECT_EQ(reo.poleobj, nullptr);
    IOleClientSite* late = reinterpret_cast<IOleClientSite*>(1);
    EXPECT_EQ(ole->GetClientSite(&late), E_FAIL);
    EXPECT_EQ(late, nullptr);

    // An object offered now is not kept.
    REOBJECT ins;
    ins.cp = 0;
    ins.poleobj = obj;
    EXPECT_EQ(ole->InsertObject(&ins), E_FAIL);
    EXPECT_EQ(Refs(obj), 1u);

    // A site handed out before the end stays harmless too.
    EXPECT_EQ(site->RequestNewObjectLayout(), S_OK);
    site->Release();
    obj->Release();
    EXPECT_EQ(g_live, 0);
    IUnknown* unk = nullptr;
    ASSERT_EQ(ole->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unk)), S_OK);
    unk->Release();
}

}  // namespace
