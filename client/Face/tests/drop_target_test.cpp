// The input's drop target: files always reach the rich edit; other data only on the input itself.
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTextEdit>
#include <QUrl>

#include "Face/RicheditDropTarget.h"
#include "FaceTestUtil.h"

using namespace facetest;
using namespace DuiLib;

namespace {

// Drops Qt mime data on the test window and its input, and checks the effect or acceptance that
// comes back. The first test calls the drop target directly with a table of points and allowed
// effects, then sends Qt events to the window's widget and to the text view's viewport. The second
// drops text after the registered control was deleted, and the third records the paths given to
// the input's files handler. The tests work on the input, window, driver and folder they get from
// InputFixture.
class DropTargetTest : public InputFixture {};

TEST_F(DropTargetTest, FilesReachTheRichEditOtherDataOnlyOnIt) {
    input->RegisterDropTarget(*wnd);
    input->RegisterDropTarget(*wnd);  // again: the stale registration is replaced
    CRicheditDropTarget target(input);

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(Picture("drop.png", 8, 8)))});
    QMimeData text;
    text.setText("words");
    const RECT in = drv->GetPos("input");
    const RECT area = drv->GetPos("area");
    const POINT inside{in.left + 10, in.top + 10};
    const POINT outside{area.left + 10, area.top + 10};
    const DWORD both = DROPEFFECT_COPY | DROPEFFECT_MOVE;

    struct Case {
        const char* name;
        const QMimeData* data;
        POINT at;
        DWORD allowed;
        DWORD effect;
    };
    // The effect comes out of the allowed mask: with copy and move both allowed, copy wins; with
    // move alone the text gives move; with an empty mask the result is none, even on the input.
    const Case cases[] = {
        {"files on the input", &files, inside, both, DROPEFFECT_COPY},
        {"files outside it", &files, outside, both, DROPEFFECT_COPY},
        {"text on the input", &text, inside, both, DROPEFFECT_COPY},
        {"text outside it", &text, outside, both, DROPEFFECT_NONE},
        {"text that may only move", &text, inside, DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {"nothing allowed", &text, inside, DROPEFFECT_NONE, DROPEFFECT_NONE},
    };
    for (const Case& c : cases) {
        CDropData data(c.data);
        EXPECT_EQ(target.Drop(data, c.at, c.allowed), c.effect) << c.name;
    }

    // Through the window: text dropped on the plain area is refused; a file dropped on the
    // input's text view reaches the rich edit.
    QWidget* host = wnd->GetWidget();
    QDropEvent refused(QPoint(outside.x, outside.y), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host, &refused);
    // A refusal may show as an event left unaccepted or as one accepted with IgnoreAction, so only
    // acceptance with a real action fails.
    EXPECT_FALSE(refused.isAccepted() && refused.dropAction() != Qt::IgnoreAction);

    // Start from empty text, so that anything found after the drop must have come from it.
    input->SetText("");
    QTextEdit* te = input->GetTextEdit();
    const QPoint at = te->cursorRect().center();
    // A real drag enters a widget before it drops there, so the enter event goes first. The point
    // is in viewport coordinates, as cursorRect gives them.
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(te->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(te->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_NE(input->GetText(), "");
}

TEST_F(DropTargetTest, AControlThatIsGoneLeavesATargetThatTakesFilesOnly) {
    auto* edit = new CRichEditEx;
    edit->RegisterDropTarget(*wnd);
    // Deleted while its registration was made and not withdrawn here, so the drop below runs
    // without the control.
    delete edit;
    QMimeData text;
    text.setText("words");
    QDropEvent drop(QPoint(20, 20), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(wnd->GetWidget(), &drop);
    EXPECT_FALSE(drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction);
}

TEST_F(DropTargetTest, DroppedFilesAreSentWhereverTheyLandInTheWindow) {
    input->SetOleCallbackEx(*wnd);
    input->RegisterDropTarget(*wnd);
    std::vector<std::vector<std::string>> given;
    // Each call adds one list, so the expected {{a, b}} checks both the paths and that the handler
    // ran once.
    input->SetFilesHandler([&](const std::vector<std::string>& paths) { given.push_back(paths); });
    const std::string a = Picture("a.png", 8, 8);
    const std::string b = Picture("b.png", 8, 8);
    QMimeData files;
    // The folder between the two files must be left out without ending the list: a and b still
    // arrive, in that order.
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(a)), QUrl::fromLocalFile(dir.path()),
                   QUrl::fromLocalFile(QString::fromStdString(b))});

    // on the input: its callback takes them, the text stays as it was
    input->SetText("draft");
    QTextEdit* te = input->GetTextEdit();
    const QPoint at = te->cursorRect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(te->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(te->viewport(), &drop);
    EXPECT_EQ(given, (std::vector<std::vector<std::string>>{{a, b}}));
    EXPECT_EQ(input->GetText(), "draft");

    // elsewhere in the window: the drop target hands them over
    given.clear();
    // Clearing the record first keeps the drop on the input from counting for this one.
    const RECT area = drv->GetPos("area");
    const QPoint onAreaAt(area.left + 10, area.top + 10);
    QDragEnterEvent enterArea(onAreaAt, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(wnd->GetWidget(), &enterArea);
    QDropEvent onArea(onAreaAt, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(wnd->GetWidget(), &onArea);
    EXPECT_TRUE(onArea.isAccepted());
    EXPECT_EQ(given, (std::vector<std::vector<std::string>>{{a, b}}));
    EXPECT_EQ(input->GetText(), "draft");
}

}  // namespace
