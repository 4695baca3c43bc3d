// Drops on windows: files accepted with DragAcceptFiles arrive as WM_DROPFILES; a registered drop
// target sees every drag in the window (hosted edits included) and accepts, refuses or changes it.
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

#include "DuiTestUtil.h"
#include "dui/DropTarget.h"
#include "dui/EditUI.h"
#include "dui/TestDriver.h"

using namespace DuiLib;
using duitest::TestWnd;

namespace {

// Tests send Qt drag-enter and drop events straight to a shown window, or to the line edit it
// hosts, and check who received the data and what the source is told. The fixture's window hook
// collects the paths that WM_DROPFILES brings, while a RecordingTarget registered with
// RegisterDragDrop keeps what it was shown and answers with a drop effect. The two ways compete on
// one window: a registered target takes the drop, and after RevokeDragDrop the DragAcceptFiles
// setting works again. The last test uses CDropData alone, without a window.
const char* kSkin = R"(<Window size="300,200"><VerticalLayout>
  <Edit name="input" height="30"/><Control name="area"/></VerticalLayout></Window>)";

// Sends a drag over the widget at pos and drops it there; true when the drop was accepted.
struct DragResult {
    bool enterAccepted = false;
    bool dropAccepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// The drop is sent whatever the answer to the enter was, so a test can check the two refusals
// apart. No move or leave event is sent, which is why the recorded calls are "enter" and "drop"
// with no "over" between them. The events do not own the mime data, so the caller must keep it
// alive until the call returns.
DragResult DragAndDrop(QWidget* w, QPoint pos, const QMimeData* mime,
                       Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
    DragResult r;
    QDragEnterEvent enter(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    r.enterAccepted = enter.isAccepted();
    QDropEvent drop(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    r.dropAccepted = drop.isAccepted();
    r.action = drop.dropAction();
    return r;
}

// Of the three URLs two are local files; the web address between them must not come out as a path,
// so a file drop of this data yields two paths. A test that needs plain text sets it on the
// result.
std::unique_ptr<QMimeData> FilesAndText() {
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls({QUrl::fromLocalFile("/tmp/a b.txt"), QUrl("https://example.test/x"),
                   QUrl::fromLocalFile(QString::fromUtf8("/tmp/文件.png"))});
    return mime;
}

class DroppingTest : public ::testing::Test {
protected:
    void SetUp() override {
        wnd = new TestWnd(kSkin, "DropWnd");
        ASSERT_NE(wnd->Create(nullptr, "drop", UI_WNDSTYLE_DIALOG, 0, 100, 100, 300, 200), nullptr);
        wnd->ShowWindow(true, false);
        CTestDriver drv(*wnd);
        edit = static_cast<CEditUI*>(drv.Find("input"))->GetEdit();
        // The hook runs inside the drop event, so dropped and droppedAt are filled by the time
        // DragAndDrop returns.
        wnd->custom = [this](UINT m, WPARAM w, LPARAM, BOOL& handled) -> LRESULT {
            if (m == WM_DROPFILES) {
                auto drop = reinterpret_cast<HDROP>(w);
                // The index 0xFFFFFFFF asks for the number of files instead of a name.
                UINT n = DragQueryFile(drop, 0xFFFFFFFF, nullptr);
                for (UINT i = 0; i < n; ++i) {
                    std::string p;
                    // The length counts bytes of UTF-8: for "/tmp/文件.png" it is 5 + 6 + 4 = 15.
                    UINT len = DragQueryFile(drop, i, &p);
                    EXPECT_EQ(len, p.size());
                    dropped.push_back(p);
                }
                EXPECT_EQ(DragQueryFile(drop, n, nullptr), 0u);
                DragQueryPoint(drop, &droppedAt);
                // This releases the drop handle, so the paths and the point have to be read first.
                DragFinish(drop);
            }
            handled = FALSE;
            return 0;
        };
    }
    void TearDown() override {
        // RegistrationEndsWithTheWindow destroys the window itself, and creation may have failed
        // in SetUp; the C++ object is deleted here either way.
        if (::IsWindow(*wnd))
            wnd->DestroyWindow();
        delete wnd;
    }
    TestWnd* wnd = nullptr;
    QLineEdit* edit = nullptr;
    std::vector<std::string> dropped;
    // In the window's client coordinates, the same as the position given to DragAndDrop on the
    // host widget.
    POINT droppedAt{};
};

// The point (40, 120) lies below the edit, which takes the top 30 pixels, so these drops land on
// the window itself.
TEST_F(DroppingTest, AcceptedFilesArriveAsDropFiles) {
    QWidget* host = wnd->GetWidget();
    auto files = FilesAndText();
    EXPECT_FALSE(DragAndDrop(host, QPoint(40, 120), files.get()).dropAccepted);
    EXPECT_TRUE(dropped.empty());

    DragAcceptFiles(*wnd, TRUE);
    EXPECT_TRUE(host->acceptDrops());
    DragResult r = DragAndDrop(host, QPoint(40, 120), files.get());
    EXPECT_TRUE(r.enterAccepted);
    EXPECT_TRUE(r.dropAccepted);
    // The source offers copy and move, and accepted files are taken as a copy; that is why a
    // source with move alone is refused below.
    EXPECT_EQ(r.action, Qt::CopyAction);
    EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/a b.txt", "/tmp/文件.png"}));
    EXPECT_EQ(droppedAt.x, 40);
    EXPECT_EQ(droppedAt.y, 120);

    // Text alone, or a source that cannot copy, is refused.
    QMimeData text;
    text.setText("hello");
    dropped.clear();
    EXPECT_FALSE(DragAndDrop(host, QPoint(40, 120), &text).enterAccepted);
    EXPECT_FALSE(DragAndDrop(host, QPoint(40, 120), files.get(), Qt::MoveAction).dropAccepted);
    EXPECT_TRUE(dropped.empty());

    DragAcceptFiles(*wnd, FALSE);
    EXPECT_FALSE(host->acceptDrops());
    EXPECT_FALSE(DragAndDrop(host, QPoint(40, 120), files.get()).dropAccepted);
    EXPECT_TRUE(dropped.empty());
}

// Records what it is shown; refuses in the bottom 10 pixels (or everywhere), upper-cases dropped
// text when asked, and answers with the effect it is given.
class RecordingTarget : public IDropTargetUI {
public:
    // The answer is masked with what the source offers: with effect set to link and a source of
    // copy and move, no bit is left, which means DROPEFFECT_NONE.
    DWORD DragEnter(const CDropData& data, POINT pt, DWORD allowed) override {
        calls.push_back("enter");
        formats = data.GetFormats();
        return Refuses(pt) ? DROPEFFECT_NONE : (effect & allowed);
    }
    DWORD DragOver(const CDropData&, POINT, DWORD allowed) override {
        calls.push_back("over");
        return effect & allowed;
    }
    void DragLeave() override { calls.push_back("leave"); }
    // Everything is recorded before the answer is chosen, so a refused drop can be inspected too,
    // and text keeps the words as they came, before the upper-casing.
    DWORD Drop(CDropData& data, POINT pt, DWORD allowed) override {
        calls.push_back("drop");
        at = pt;
        text = data.GetText();
        files = data.GetFiles();
        priv = data.GetPrivate("nimbrel.oleimage");
        image = data.GetImage();
        if (Refuses(pt))
            return DROPEFFECT_NONE;
        if (upper && data.HasText())
            data.SetText(QString::fromStdString(text).toUpper().toStdString());
        return effect & allowed;
    }
    // The window is 200 high, so y = 195 is refused and y = 150 is not. The edit at the top does
    // not reach this strip, so refusing a drop there takes refuseAll.
    bool Refuses(POINT pt) const { return refuseAll || pt.y >= 190; }
    DWORD effect = DROPEFFECT_MOVE;
    bool upper = false;
    bool refuseAll = false;
    std::vector<std::string> calls, formats, files;
    std::string text;
    QByteArray priv;
    QImage image;
    POINT at{};
};

TEST_F(DroppingTest, RegisteredTargetSeesAndAnswersEveryFormat) {
    auto target = std::make_shared<RecordingTarget>();
    ASSERT_TRUE(RegisterDragDrop(*wnd, target));
    // A window holds one target at a time: the second registration fails and the first goes on
    // receiving the drags.
    EXPECT_FALSE(RegisterDragDrop(*wnd, std::shared_ptr<IDropTargetUI>(new RecordingTarget)));
    // It wins over DragAcceptFiles: no WM_DROPFILES.
    DragAcceptFiles(*wnd, TRUE);

    auto mime = FilesAndText();
    mime->setText("plain");
    QImage img(4, 3, QImage::Format_ARGB32);
    img.fill(Qt::red);
    mime->setImageData(img);
    // The length is given because the bytes contain zeros; without it QByteArray would stop at the
    // first zero and hold one byte.
    mime->setData("application/x-nimbrel.oleimage", QByteArray("\x04\0\0\0", 4));
    QWidget* host = wnd->GetWidget();
    DragResult r = DragAndDrop(host, QPoint(50, 150), mime.get());
    EXPECT_TRUE(r.enterAccepted);
    EXPECT_TRUE(r.dropAccepted);
    // The target's own choice of effect reaches the source, unlike the copy that accepted files
    // get.
    EXPECT_EQ(r.action, Qt::MoveAction);
    EXPECT_EQ(target->calls, (std::vector<std::string>{"enter", "drop"}));
    EXPECT_NE(std::find(target->formats.begin(), target->formats.end(), "application/x-nimbrel.oleimage"),
              target->formats.end());
    EXPECT_EQ(target->text, "plain");
    EXPECT_EQ(target->files, (std::vector<std::string>{"/tmp/a b.txt", "/tmp/文件.png"}));
    EXPECT_EQ(target->priv, QByteArray("\x04\0\0\0", 4));
    EXPECT_EQ(target->image.size(), QSize(4, 3));
    EXPECT_EQ(target->at.x, 50);
    EXPECT_EQ(target->at.y, 150);
    EXPECT_TRUE(dropped.empty());

    // Refused by the hook: neither the window nor the edit takes it.
    target->calls.clear();
    r = DragAndDrop(host, QPoint(50, 195), mime.get());
    EXPECT_FALSE(r.enterAccepted);
    EXPECT_FALSE(r.dropAccepted);
    // An effect the source does not offer counts as a refusal.
    target->effect = DROPEFFECT_LINK;
    EXPECT_FALSE(DragAndDrop(host, QPoint(50, 150), mime.get()).dropAccepted);

    ASSERT_TRUE(RevokeDragDrop(*wnd));
    EXPECT_FALSE(RevokeDragDrop(*wnd));
    // Back to the accepted files.
    EXPECT_TRUE(DragAndDrop(host, QPoint(50, 150), mime.get()).dropAccepted);
    // DragAcceptFiles was called while the target was registered and has stayed in force; dropped
    // was empty until now, so both paths come from this drop.
    EXPECT_EQ(dropped.size(), 2u);
}

TEST_F(DroppingTest, DropsOnAHostedEditPassThroughTheHook) {
    auto target = std::make_shared<RecordingTarget>();
    target->effect = DROPEFFECT_COPY;
    ASSERT_TRUE(RegisterDragDrop(*wnd, target));
    QMimeData text;
    text.setText("abc");
    // The edit inserts what the hook made of the text.
    target->upper = true;
    DragResult r = DragAndDrop(edit, QPoint(5, 5), &text);
    EXPECT_TRUE(r.dropAccepted);
    EXPECT_EQ(edit->text().toStdString(), "ABC");
    EXPECT_EQ(target->calls, (std::vector<std::string>{"enter", "drop"}));
    EXPECT_EQ(target->at.y, 5);  // the edit is at the top of the window

    // Unchanged data reaches the edit as it is; a refusal keeps it from the edit.
    target->upper = false;
    // Cleared so that the next check sees one drop alone. The same QMimeData is dropped again and
    // still says "abc", since the upper-casing did not touch the source's data.
    edit->clear();
    EXPECT_TRUE(DragAndDrop(edit, QPoint(5, 15), &text).dropAccepted);
    EXPECT_EQ(edit->text().toStdString(), "abc");
    edit->clear();
    target->refuseAll = true;
    EXPECT_FALSE(DragAndDrop(edit, QPoint(5, 5), &text).dropAccepted);
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(DroppingTest, RegistrationEndsWithTheWindow) {
    auto target = std::make_shared<RecordingTarget>();
    std::weak_ptr<RecordingTarget> weak = target;
    EXPECT_FALSE(RegisterDragDrop(nullptr, target));
    // The only strong reference moves into the registration, so the weak pointer expires when the
    // window lets the target go. The call with a null window comes first, while target still holds
    // the object, and it must not have kept a reference either.
    ASSERT_TRUE(RegisterDragDrop(*wnd, std::shared_ptr<IDropTargetUI>(std::move(target))));
    // Taken while the window exists, so that the revoke at the end can still name it.
    HWND h = *wnd;
    wnd->DestroyWindow();
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(RevokeDragDrop(h));
}

TEST(DropData, ChangesGoToACopy) {
    QMimeData original;
    original.setText("t");
    original.setData("application/x-custom", "c");
    CDropData data(&original);
    EXPECT_FALSE(data.IsChanged());
    EXPECT_EQ(CDropData::PrivateMimeType("nimbrel.oleimage"), "application/x-nimbrel.oleimage");
    // A name that cannot be a MIME type names no format.
    EXPECT_EQ(CDropData::PrivateMimeType("bad name;x"), "");
    // Setting data under such a name does nothing, so the data still counts as unchanged.
    data.SetPrivate("bad name;x", "q");
    EXPECT_FALSE(data.IsChanged());
    data.SetFiles({"/tmp/x"});
    data.SetPrivate("nimbrel.oleimage", "z");
    EXPECT_TRUE(data.IsChanged());
    EXPECT_EQ(original.urls().size(), 0);
    // The copy carries over the formats that were not set, here the text and application/x-custom.
    EXPECT_EQ(data.GetText(), "t");
    EXPECT_EQ(data.GetMimeData()->data("application/x-custom"), QByteArray("c"));
    EXPECT_EQ(data.GetFiles(), std::vector<std::string>{"/tmp/x"});
    EXPECT_TRUE(data.HasPrivate("nimbrel.oleimage"));
}

}  // namespace
