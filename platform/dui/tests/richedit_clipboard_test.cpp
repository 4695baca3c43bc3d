// Copy, cut, paste and drops of the rich edit through the real clipboard, with an owner callback
// that puts a private format on the clipboard and takes it in again.
#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextEdit>

#include "RichEditFixture.h"
#include "com/ComImpl.h"
#include "dui/Clipboard.h"
#include "dui/PictureObject.h"

using namespace DuiLib;

namespace {

// Private format items: "T" + UTF-8 text, or "O" (a picture object of the given path), each item
// as one line "kind<TAB>value".
class TestCallback final : public ComObjectImpl<IRichEditOleCallback> {
public:
    explicit TestCallback(CRichEditUI* edit) : edit_(edit) {}

    struct Call {
        DWORD reco;
        BOOL really;
    };
    // Holds trial queries (really is FALSE) as well as real ones, in order of arrival; the tests
    // look at the last.
    std::vector<Call> accepts;
    std::vector<DWORD> copies;
    std::function<HRESULT(const QMimeData*, BOOL)> accept;  // null: the private format, else S_OK
    HRESULT copyResult = S_OK;
    DWORD dropEffect = DROPEFFECT_COPY;
    // While false, GetDragDropEffect answers E_NOTIMPL and the rich edit decides on the effect
    // itself.
    bool effectImplemented = false;

    HRESULT QueryInterface(const IID& riid, void** ppv) override {
        // Both interface ids get this same pointer, so that the object keeps a single COM
        // identity.
        auto* self = static_cast<IRichEditOleCallback*>(this);
        return QueryFromTable(riid, ppv, {{IID_IUnknown, self}, {IID_IRichEditOleCallback, self}});
    }

    // The result steers the rich edit: S_OK lets it insert the data itself, S_FALSE says the
    // callback has dealt with the data, and a failure refuses it.
    HRESULT QueryAcceptData(const QMimeData* data, DWORD reco, BOOL really) override {
        accepts.push_back({reco, really});
        if (accept)
            return accept(data, really);
        std::string bytes;
        if (!GetMimeFormatData(data, Format(), &bytes))
            return S_OK;
        // A trial query must leave the text alone, but gives the same answer as the real one will.
        if (!really)
            return S_FALSE;
        size_t at = 0;
        while (at < bytes.size()) {
            size_t end = bytes.find('\n', at);
            std::string line = bytes.substr(at, end == std::string::npos ? std::string::npos : end - at);
            // A last line without a line break takes the rest of the bytes, and moving to the end
            // stops the loop.
            at = end == std::string::npos ? bytes.size() : end + 1;
            // A malformed line ends the reading; the items before it stay inserted.
            if (line.size() < 2 || line[1] != '\t')
                break;
            if (line[0] == 'T') {
                edit_->ReplaceSel(line.substr(2));
            } else if (line[0] == 'O') {
                IOleObject* ole = nullptr;
                if (SUCCEEDED(CreatePictureObject(line.substr(2), IID_IOleObject,
                                                  reinterpret_cast<void**>(&ole)))) {
                    REOBJECT reo;
                    reo.poleobj = ole;
                    edit_->InsertObject(&reo);
                    // The rich edit holds its own reference after InsertObject, so this drops only
                    // the one from creation.
                    ole->Release();
                }
            }
        }
        return S_FALSE;
    }

    HRESULT GetClipboardData(const CHARRANGE& range, DWORD reco, QMimeData** data) override {
        // Noted before any return, so that refused and plain text copies are recorded too.
        copies.push_back(reco);
        if (FAILED(copyResult))
            return copyResult;
        // GetSelectionType only knows the current selection, so the range is selected first. This
        // leaves the selection of the edit on that range.
        edit_->SetSel(range.cpMin, range.cpMax);
        if (!(edit_->GetSelectionType() & SEL_OBJECT))
            return E_NOTIMPL;  // plain text: the rich edit's own
        // An object takes up exactly one character here, so positions in the rich edit index this
        // string directly.
        QString text = edit_->GetTextEdit()->toPlainText();
        std::string items;
        LONG last = range.cpMin;
        // Writes the text between the last object and upTo. Two objects side by side give no empty
        // item.
        auto flushText = [&](LONG upTo) {
            if (upTo > last)
                items += "T\t" + text.mid(last, upTo - last).toStdString() + "\n";
        };
        // Example: "ab", an object and " cd" with the range 0 to 6. At 2 the text "ab" is flushed,
        // the object's path follows and last becomes 3; the flush after the loop adds " cd".
        for (LONG p = range.cpMin; p < range.cpMax; ++p) {
            REOBJECT reo;
            reo.cp = p;
            // Succeeds only where an object stands, so this is also the test for one.
            if (edit_->GetObject(REO_IOB_USE_CP, &reo, REO_GETOBJ_POLEOBJ) != S_OK)
                continue;
            flushText(p);
            last = p + 1;
            IPictureObject* pic = nullptr;
            if (SUCCEEDED(reo.poleobj->QueryInterface(IID_IPictureObject, reinterpret_cast<void**>(&pic)))) {
                items += "O\t" + pic->GetPath() + "\n";
                pic->Release();
            }
            // GetObject handed out a reference, which is due back whether or not the object was a
            // picture.
            reo.poleobj->Release();
        }
        flushText(range.cpMax);
        auto* out = new QMimeData;
        SetMimeFormatData(out, Format(), items);
        // For receivers that do not know the private format: the same range as text, without the
        // placeholder characters of the objects.
        out->setText(
            text.mid(range.cpMin, range.cpMax - range.cpMin).remove(QChar::ObjectReplacementCharacter));
        *data = out;
        return S_OK;
    }

    HRESULT GetDragDropEffect(BOOL, DWORD, DWORD* effect) override {
        if (!effectImplemented)
            return E_NOTIMPL;
        *effect = dropEffect;
        return S_OK;
    }

    static UINT Format() { return RegisterClipboardFormat("veltis.test-oleimage"); }

private:
    // Private, so that an instance can only live on the heap and go through Release; one on the
    // stack would not compile.
    ~TestCallback() override = default;
    // Not owned and not counted: the edit must outlive the use of this callback.
    CRichEditUI* edit_;
};

class RichEditClipboard : public duitest::RichEditFixture {
protected:
    void SetUp() override {
        RichEditFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        picture = dir.filePath("face.png").toStdString();
        QImage img(9, 9, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        ASSERT_TRUE(img.save(QString::fromStdString(picture)));
    }
    void TearDown() override {
        // The callbacks come off while both edits still exist. The tests have released their own
        // reference by then, so this may be the end of a callback.
        rich->SetOleCallback(nullptr);
        rich2->SetOleCallback(nullptr);
        RichEditFixture::TearDown();
    }
    void InsertPicture(CRichEditUI* edit, LONG cp) {
        IOleObject* ole = nullptr;
        ASSERT_EQ(CreatePictureObject(picture, IID_IOleObject, reinterpret_cast<void**>(&ole)), S_OK);
        REOBJECT reo;
        reo.cp = cp;
        reo.poleobj = ole;
        ASSERT_EQ(edit->InsertObject(&reo), S_OK);
        ole->Release();
    }
    // Gives an empty string when there is no object i or it is not a picture.
    std::string PathOfObject(CRichEditUI* edit, LONG i) {
        REOBJECT reo;
        if (edit->GetObject(i, &reo, REO_GETOBJ_POLEOBJ) != S_OK)
            return {};
        IPictureObject* pic = nullptr;
        std::string path;
        if (SUCCEEDED(reo.poleobj->QueryInterface(IID_IPictureObject, reinterpret_cast<void**>(&pic)))) {
            path = pic->GetPath();
            pic->Release();
        }
        reo.poleobj->Release();
        return path;
    }
    // Drops data on the text view of edit at the start of its text.
    void Drop(CRichEditUI* edit, QMimeData* data, Qt::DropAction action = Qt::CopyAction) {
        QTextEdit* te = edit->GetTextEdit();
        // The rectangle of a cursor at position 0 is in viewport coordinates, which is what the
        // events to the viewport expect.
        QPoint at = te->cursorRect(QTextCursor(te->document())).center();
        // Enter, move and drop in the order of a real drag. sendEvent returns after delivery, so
        // data may live on the caller's stack.
        QDragEnterEvent enter(at, action, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(te->viewport(), &enter);
        QDragMoveEvent move(at, action, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(te->viewport(), &move);
        QDropEvent drop(at, action, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(te->viewport(), &drop);
    }
    QTemporaryDir dir;
    std::string picture;
};

TEST_F(RichEditClipboard, PrivateFormatRoundTripsBetweenTwoRichEdits) {
    // The test keeps the creation reference until its end, so the recorded calls can be read at
    // any time.
    auto* source = new TestCallback(rich);
    auto* target = new TestCallback(rich2);
    rich->SetOleCallback(source);
    rich2->SetOleCallback(target);

    rich->SetText("ab cd");
    InsertPicture(rich, 2);
    rich->SetSel(0, -1);
    rich->Copy();
    ASSERT_EQ(source->copies, std::vector<DWORD>{RECO_COPY});
    EXPECT_TRUE(IsClipboardFormatAvailable(TestCallback::Format()));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("application/x-veltis.test-oleimage"));
    EXPECT_EQ(GetClipboardText(), "ab cd");

    rich2->SetText("");
    rich2->Paste();
    ASSERT_FALSE(target->accepts.empty());
    // The last entry is the real insertion; trial queries may stand before it.
    EXPECT_EQ(target->accepts.back().reco, DWORD(RECO_PASTE));
    EXPECT_TRUE(target->accepts.back().really);
    // The three bytes are U+FFFC in UTF-8, the character that holds the place of an object.
    EXPECT_EQ(rich2->GetText(), "ab\xEF\xBF\xBC cd");
    ASSERT_EQ(rich2->GetObjectCount(), 1);
    EXPECT_EQ(PathOfObject(rich2, 0), picture);

    // Text alone: the rich edit copies it itself. Cut tells the callback so.
    rich->SetText("plain words");
    rich->SetSel(0, 5);
    rich->Cut();
    EXPECT_EQ(source->copies.back(), DWORD(RECO_CUT));
    EXPECT_EQ(rich->GetText(), " words");
    EXPECT_EQ(GetClipboardText(), "plain");
    // The cut replaced the whole clipboard, so the private data of the earlier copy is gone with
    // it.
    EXPECT_FALSE(IsClipboardFormatAvailable(TestCallback::Format()));
    rich2->SetText("");
    rich2->Paste();
    EXPECT_EQ(rich2->GetText(), "plain");

    // A refused copy puts nothing out.
    source->copyResult = E_FAIL;
    rich->SetSel(0, 3);
    rich->Copy();
    // The "plain" of the cut before does not survive either.
    EXPECT_EQ(GetClipboardText(), "");
    source->Release();
    target->Release();
}

TEST_F(RichEditClipboard, WithoutCallbackObjectsLeaveAsTextOnly) {
    rich->SetText("x y");
    InsertPicture(rich, 1);
    rich->SetSel(0, -1);
    rich->Copy();
    EXPECT_EQ(GetClipboardText(), "x y");
    rich2->SetText("");
    rich2->Paste();
    EXPECT_EQ(rich2->GetText(), "x y");
    EXPECT_EQ(rich2->GetObjectCount(), 0);
}

TEST_F(RichEditClipboard, DropsAreOfferedToTheCallbackWhichMayRefuseOrTransformThem) {
    auto* cb = new TestCallback(rich2);
    rich2->SetOleCallback(cb);
    struct Case {
        const char* name;
        std::function<HRESULT(const QMimeData*, BOOL)> accept;
        bool effectNone;
        std::string want;
    };
    const Case cases[] = {
        {"accepted", nullptr, false, "droppedtail"},
        {"refused", [](const QMimeData*, BOOL) { return E_FAIL; }, false, "tail"},
        {"no effect", nullptr, true, "tail"},
        {"transformed",
         [this](const QMimeData* d, BOOL really) {
             if (really)
                 rich2->ReplaceSel(d->text().toUpper().toStdString() + "!");
             return S_FALSE;
         },
         false, "DROPPED!tail"},
    };
    for (const auto& c : cases) {
        rich2->SetText("tail");
        cb->accept = c.accept;
        // The effect is set to none in every round, but reported only in the "no effect" case.
        cb->effectImplemented = c.effectNone;
        cb->dropEffect = DROPEFFECT_NONE;
        cb->accepts.clear();
        QMimeData data;
        data.setText("dropped");
        Drop(rich2, &data);
        EXPECT_EQ(rich2->GetText(), c.want) << c.name;
        // Without an effect the drag may end before the data is offered, so nothing is expected of
        // the queries there.
        if (!c.effectNone) {
            ASSERT_FALSE(cb->accepts.empty()) << c.name;
            EXPECT_EQ(cb->accepts.back().reco, DWORD(RECO_DROP)) << c.name;
        }
    }

    // A file list: the owner inserts the picture it names.
    rich2->SetText("");
    cb->effectImplemented = false;
    cb->accept = [this](const QMimeData* d, BOOL really) -> HRESULT {
        std::vector<std::string> files = GetMimeFiles(d);
        if (files.empty())
            return E_FAIL;
        // The query may come more than once for a drop; inserting only on the real one leaves the
        // single object counted below.
        if (really)
            InsertPicture(rich2, REO_CP_SELECTION);
        return S_FALSE;
    };
    QMimeData files;
    SetMimeFiles(&files, {picture});
    Drop(rich2, &files);
    EXPECT_EQ(rich2->GetObjectCount(), 1);
    cb->Release();
}

}  // namespace
