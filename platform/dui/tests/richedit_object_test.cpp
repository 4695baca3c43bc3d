// Objects embedded in the rich edit: made through a library's DllGetClassObject, enumerated by
// position, drawn into their rectangle at their extent, hit-tested, and let go when removed.
#include <dlfcn.h>

#include <cstdlib>

#include <QCoreApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "RichEditFixture.h"

using namespace DuiLib;

namespace {

// Has to match the class the test library offers, or Make gets no object.
const CLSID kClsid = {0x6A1F3C20, 0x51B2, 0x4C3D, {0x9E, 0x11, 0x20, 0x33, 0x44, 0x55, 0x66, 0x77}};
// Drawn looks for exactly this colour, so the object must paint it unblended.
const QColor kObjectColor(32, 128, 192);

std::string TestObjectLibrary() {
    // The environment variable wins; without it the library is expected in the bin directory next
    // to that of the executable.
    const char* bin = std::getenv("VT_BIN_DIR");
    std::string dir = bin ? bin : (QCoreApplication::applicationDirPath() + "/../bin").toStdString();
    return dir + "/libvtcom_testobj.so";
}

int LiveTestObjects() {
    // RTLD_NOLOAD finds the library only if it is already loaded, so counting never loads it. -1
    // means that there is nothing to ask, unlike 0 for no live objects.
    void* h = dlopen(TestObjectLibrary().c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h)
        return -1;
    auto count = reinterpret_cast<int (*)()>(dlsym(h, "TestObjectCount"));
    int n = count ? count() : -1;
    // Gives back the handle count that the dlopen above added; the library stays loaded for its
    // other users.
    dlclose(h);
    return n;
}

class RichEditObjects : public duitest::RichEditFixture {
protected:
    // The caller owns the returned reference. On failure the test is marked failed and the result
    // is null, which Insert checks.
    IOleObject* Make() {
        IOleObject* ole = nullptr;
        EXPECT_EQ(CreateInstanceFromLibrary(TestObjectLibrary(), kClsid, IID_IOleObject,
                                            reinterpret_cast<void**>(&ole)),
                  S_OK);
        return ole;
    }
    // Inserts a new object at cp and drops the creation reference.
    void Insert(LONG cp, SIZEL size = {}) {
        IOleObject* ole = Make();
        ASSERT_NE(ole, nullptr);
        IOleClientSite* site = nullptr;
        ASSERT_EQ(rich->GetClientSite(&site), S_OK);
        ole->SetClientSite(site);
        REOBJECT reo;
        reo.cp = cp;
        reo.clsid = kClsid;
        reo.poleobj = ole;
        reo.polesite = site;
        // Left at zero, the size is taken from the object itself.
        reo.sizel = size;
        reo.dwFlags = REO_BELOWBASELINE;
        EXPECT_EQ(rich->InsertObject(&reo), S_OK);
        // GetClientSite returned a counted reference; it is given back once the insertion is done.
        // From here on the edit alone keeps the object alive.
        site->Release();
        ole->Release();
    }
    // Bounding box of the object's colour in a grab of the rich edit, in window coordinates.
    QRect Drawn() {
        // Without alpha every pixel is opaque and compares equal to kObjectColor by its RGB values
        // alone.
        QImage img = drv->GrabControl("rich").convertToFormat(QImage::Format_RGB32);
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == kObjectColor)
                    box |= QRect(x, y, 1, 1);
        // The grab starts at the control's own corner, while GetObjectRect counts from the window.
        // An object that was not drawn gives an empty box.
        RECT pos = rich->GetPos();
        return box.translated(pos.left, pos.top);
    }
};

TEST_F(RichEditObjects, TextAndObjectsEnumerateByPositionAndReadBackAsText) {
    // Step by step, with # for an object: "ab", "a#b", "a#bcd", "a#bcd#", "#a#bcd#". The objects
    // end up at 0, 2 and 6, although the one at 0 was inserted last.
    rich->SetText("ab");
    rich->SetSel(1, 1);
    Insert(REO_CP_SELECTION);
    rich->AppendText("cd");
    Insert(rich->GetTextLength());
    Insert(0);
    EXPECT_EQ(rich->GetText(),
              "\xEF\xBF\xBC"
              "a\xEF\xBF\xBC"
              "bcd\xEF\xBF\xBC");
    ASSERT_EQ(rich->GetObjectCount(), 3);

    // The content again, from the objects found by position.
    std::string rebuilt;
    QString text = rich->GetTextEdit()->toPlainText();
    for (int p = 0; p < text.size(); ++p) {
        REOBJECT reo;
        reo.cp = p;
        // Fails at ordinary characters, which are then copied as text.
        if (rich->GetObject(REO_IOB_USE_CP, &reo, REO_GETOBJ_POLEOBJ) == S_OK) {
            EXPECT_EQ(reo.cp, p);
            EXPECT_EQ(reo.clsid, kClsid);
            EXPECT_EQ(reo.dwFlags & REO_BELOWBASELINE, DWORD(REO_BELOWBASELINE));
            ASSERT_NE(reo.poleobj, nullptr);
            CLSID c;
            reo.poleobj->GetUserClassID(&c);
            EXPECT_EQ(c, kClsid);
            reo.poleobj->Release();
            rebuilt += "[obj]";
        } else {
            rebuilt += text.mid(p, 1).toStdString();
        }
    }
    EXPECT_EQ(rebuilt, "[obj]a[obj]bcd[obj]");
    std::vector<LONG> order;
    for (LONG i = 0; i < rich->GetObjectCount(); ++i) {
        REOBJECT reo;
        // Without interfaces poleobj stays null and there is no reference to release. The index
        // follows the position, not the order of insertion.
        ASSERT_EQ(rich->GetObject(i, &reo, REO_GETOBJ_NO_INTERFACES), S_OK);
        EXPECT_EQ(reo.poleobj, nullptr);
        order.push_back(reo.cp);
    }
    EXPECT_EQ(order, (std::vector<LONG>{0, 2, 6}));
    REOBJECT none;
    // Three objects have the indices 0 to 2. Position 1 below holds the letter a and is refused in
    // the same way.
    EXPECT_EQ(rich->GetObject(3, &none, 0), E_INVALIDARG);
    none.cp = 1;
    EXPECT_EQ(rich->GetObject(REO_IOB_USE_CP, &none, 0), E_INVALIDARG);
    REOBJECT empty;
    EXPECT_EQ(rich->InsertObject(&empty), E_INVALIDARG);

    struct Case {
        long start, end;
        WORD type;
    };
    // Ranges in "#a#bcd#". The MULTI flags need more than one of a kind: 1 to 3 is one letter and
    // one object and has neither, 3 to 6 is three letters, 0 to 7 has several of both.
    const Case cases[] = {
        {1, 1, SEL_EMPTY},
        {1, 2, SEL_TEXT},
        {2, 3, SEL_OBJECT},
        {1, 3, SEL_TEXT | SEL_OBJECT},
        {3, 6, SEL_TEXT | SEL_MULTICHAR},
        {0, 7, SEL_TEXT | SEL_MULTICHAR | SEL_OBJECT | SEL_MULTIOBJECT},
    };
    for (const auto& c : cases) {
        rich->SetSel(c.start, c.end);
        EXPECT_EQ(rich->GetSelectionType(), c.type) << c.start << "-" << c.end;
    }
    rich->SetSel(2, 3);
    REOBJECT sel;
    ASSERT_EQ(rich->GetObject(REO_IOB_SELECTION, &sel, 0), S_OK);
    EXPECT_EQ(sel.cp, 2);
    EXPECT_TRUE(sel.dwFlags & REO_SELECTED);

    // A detected link stops at an object and leaves it an object.
    rich->SetAutoURLDetect(true);
    // The text is 18 characters long, so the object goes to 18 and the "y" to 19.
    rich->SetText("go http://a.test/x");
    Insert(rich->GetTextLength());
    rich->AppendText("y");
    EXPECT_EQ(rich->GetCharFormatAt(18).sLink, "http://a.test/x");
    EXPECT_EQ(rich->GetCharFormatAt(20).sLink, "");
    EXPECT_EQ(rich->GetObjectCount(), 1);
    QTextCursor after(rich->GetTextEdit()->document());
    // QTextCursor reports the format of the character before its position, so 20 describes the "y"
    // at 19.
    after.setPosition(20);
    EXPECT_EQ(after.charFormat().objectType(), int(QTextFormat::NoObject));  // "y" is text
    rich->SetAutoURLDetect(false);
}

TEST_F(RichEditObjects, ObjectDrawsAtItsExtentAndIsHitWhereItIsDrawn) {
    rich->SetText("before  after");
    // Position 7 lies between the two spaces, so the object has text on both sides.
    Insert(7);
    int dpi = rich->GetTextEdit()->logicalDpiX();
    RECT rc;
    ASSERT_TRUE(rich->GetObjectRect(7, &rc));
    // Extents are kept in HIMETRIC, hundredths of a millimetre. The object is 40 by 30 pixels at
    // 96 DPI; the expected value takes the same way through HIMETRIC so that rounding agrees.
    EXPECT_EQ(rc.right - rc.left, HimetricToPixels(PixelsToHimetric(40, 96), dpi));
    EXPECT_EQ(rc.bottom - rc.top,
              HimetricToPixels(PixelsToHimetric(30, 96), rich->GetTextEdit()->logicalDpiY()));
    QRect drawn = Drawn();
    EXPECT_EQ(drawn, QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top));
    EXPECT_EQ(rich->GetObjectAtPoint(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}), 7);
    EXPECT_EQ(rich->GetObjectAtPoint(POINT{rc.right + 2, rc.top + 2}), -1);
    // Position 6 is a space, and only objects have a rectangle.
    EXPECT_FALSE(rich->GetObjectRect(6, &rc));

    // A given extent wins over the object's own; an extent change lays it out again.
    int before = rich->GetNaturalHeight(300);
    rich->SetText("x");
    Insert(1, SIZEL{PixelsToHimetric(60, dpi), PixelsToHimetric(120, dpi)});
    ASSERT_TRUE(rich->GetObjectRect(1, &rc));
    EXPECT_EQ(rc.right - rc.left, 60);
    EXPECT_EQ(rc.bottom - rc.top, 120);
    EXPECT_GE(rich->GetNaturalHeight(300), 120);
    EXPECT_GT(rich->GetNaturalHeight(300), before);
    REOBJECT reo;
    reo.cp = 1;
    ASSERT_EQ(rich->GetObject(REO_IOB_USE_CP, &reo, REO_GETOBJ_POLEOBJ), S_OK);
    SIZEL wide{PixelsToHimetric(90, dpi), PixelsToHimetric(20, dpi)};
    const unsigned revision = rich->GetContentRevision();
    // The change is made on the object and not through the edit; it is the site set in Insert that
    // carries it back.
    reo.poleobj->SetExtent(DVASPECT_CONTENT, &wide);  // the object tells its site
    reo.poleobj->Release();
    EXPECT_GT(rich->GetContentRevision(), revision);  // a kept measure is stale
    ASSERT_TRUE(rich->GetObjectRect(1, &rc));
    EXPECT_EQ(rc.right - rc.left, 90);
    EXPECT_EQ(rc.bottom - rc.top, 20);
    EXPECT_EQ(Drawn().size(), QSize(90, 20));
}

// The content revision grows with what may change the shown size, and not with a trial width.
TEST_F(RichEditObjects, ContentRevisionFollowsTextFormatsObjectsAndTheDefaultFont) {
    rich->SetText("hello");
    QTextDocument* doc = rich->GetTextEdit()->document();
    unsigned revision = rich->GetContentRevision();
    const auto grew = [&] {
        // Compares with the last value seen and then moves the mark, so each check covers only the
        // edits since the previous one.
        const bool more = rich->GetContentRevision() > revision;
        revision = rich->GetContentRevision();
        return more;
    };
    // A new width lays the document out again but changes no content, as when a height is tried
    // out.
    doc->setTextWidth(50);
    doc->setTextWidth(500);
    EXPECT_FALSE(grew());
    QTextCursor c(doc);
    c.insertText("more ");
    EXPECT_TRUE(grew());
    c.select(QTextCursor::Document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);
    EXPECT_TRUE(grew());
    Insert(2);
    EXPECT_TRUE(grew());
    TCharFormat cf;
    // The mask names the fields that count; here only the size does.
    cf.dwMask = CFM_SIZE;
    cf.nPointSize = 30;
    rich->SetDefaultCharFormat(cf);
    EXPECT_TRUE(grew());
}

TEST_F(RichEditObjects, RemovedObjectsLoseTheirSiteComeBackOnUndoAndAreFreedWithTheHistory) {
    rich->SetText("a");
    Insert(1);
    ASSERT_EQ(LiveTestObjects(), 1);
    REOBJECT reo;
    reo.cp = 1;
    ASSERT_EQ(rich->GetObject(REO_IOB_USE_CP, &reo, REO_GETOBJ_POLEOBJ), S_OK);
    // The test holds on to this reference to watch the object after it has left the document.
    IOleObject* ole = reo.poleobj;
    auto site = [&] {
        IOleClientSite* s = nullptr;
        ole->GetClientSite(&s);
        bool has = s != nullptr;
        // The probe must not keep the site alive, so its reference goes back at once.
        if (s)
            s->Release();
        return has;
    };
    EXPECT_TRUE(site());
    rich->SetSel(1, 2);
    rich->ReplaceSel("");
    EXPECT_EQ(rich->GetObjectCount(), 0);
    // The undo history still holds the object, but without a place in the document it has no site.
    EXPECT_FALSE(site());
    rich->Undo();
    EXPECT_EQ(rich->GetObjectCount(), 1);
    EXPECT_TRUE(site());
    // Must come before the count below, or the test's own reference would keep the object alive.
    ole->Release();
    rich->SetText("");  // no history left
    EXPECT_EQ(LiveTestObjects(), 0);

    // A limit that cuts the object away refuses the insertion.
    rich->LimitText(1);
    // The text fills the limit of 1 already, so an object at position 1 would be the second
    // character.
    rich->SetText("z");
    IOleObject* other = Make();
    REOBJECT cut;
    cut.cp = 1;
    cut.poleobj = other;
    EXPECT_EQ(rich->InsertObject(&cut), E_FAIL);
    EXPECT_EQ(rich->GetText(), "z");
    other->Release();
    rich->SetText("");
    // Zero after the test's own release shows that the refused insertion kept no reference.
    EXPECT_EQ(LiveTestObjects(), 0);
}

}  // namespace
