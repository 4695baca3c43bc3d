// Copy and paste through the real X clipboard: tokens travel in the client's format, faces and
// pictures without a token in the picture control's text format (pasted back through WM_NOTIFY
// 0x800 to the host window), plain text in the rich edit's own.
#include <filesystem>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QUrl>

#include "Common/AppFolders.h"
#include "Common/ClientText.h"
#include "Face/RichEditCallback.h"
#include "FaceLogic/OleImageBlock.h"
#include "FaceTestUtil.h"
#include "dui/Clipboard.h"

using namespace facetest;
using namespace DuiLib;

namespace {

// Copies from one input and pastes into the other. The notices counter shows which way a paste
// took: it rises only when the text came back through the host window.
class ClipboardTest : public InputFixture {
protected:
    void SetUp() override {
        // The base comes first, since it creates the window and both inputs used below.
        InputFixture::SetUp();
        input->SetOleCallbackEx(*wnd);
        other->SetOleCallbackEx(*wnd);
        // The host's part, as the chat window does it: the text goes into the input it came from.
        wnd->custom = [this](UINT m, WPARAM w, LPARAM l, BOOL& handled) -> LRESULT {
            // Stays FALSE for whatever is not a paste notice, so the window handles those messages
            // as usual.
            handled = FALSE;
            if (m != WM_NOTIFY)
                return 0;
            const auto* nm = reinterpret_cast<const NMPICVANETEXT*>(l);
            if (nm->hdr.code != kPicvaneNotifyPaste || w != nm->hdr.idFrom)
                return 0;
            ++notices;
            std::string text = nm->text;
            // The same halving of slashes as in PastedTextOf, and under the same condition: the
            // step past the kept slash prevents it from being paired again.
            if (ContainsFaceCode(text, [](int id) { return g_faceList.FindFaceInfoById(id) != nullptr; })) {
                for (size_t at = 0; (at = text.find("//", at)) != std::string::npos; ++at)
                    text.replace(at, 2, "/");
            }
            auto* target = reinterpret_cast<CRichEditEx*>(nm->hdr.idFrom);
            // With codes set, the faces and pictures written as codes in the text become objects
            // again.
            target->AppendFaceText(text, "", true);
            handled = TRUE;
            return 0;
        };
    }
    void CopyAll(CRichEditEx* from) {
        // 0 to -1 selects everything, objects included.
        from->SetSel(0, -1);
        from->Copy();
    }
    void PasteInto(CRichEditEx* to) {
        // Emptied first, so that the checks see only what the paste brought.
        to->SetText("");
        to->SetFocus();
        to->Paste();
    }
    int notices = 0;
};

TEST_F(ClipboardTest, TextTokenTextPastesAsPlainText) {
    input->SetText("");
    input->ReplaceSel("see ", false);
    // The name may be empty here, because the mention of all brings its own label.
    input->InsertMention("all@z", "");
    input->ReplaceSel(" now/ok", false);
    CopyAll(input);

    std::string block;
    // The token makes the copy use the client's format. The block keeps text, token, text as three
    // items in order, and the slash in " now/ok" is not doubled in it.
    ASSERT_TRUE(GetClipboardData(GetOleImageClipboardFormat(), &block));
    const auto items = ReadOleImageBlock(block);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].key, "text");
    EXPECT_EQ(items[0].values[0], "see ");
    EXPECT_EQ(items[1].key, "attoken");
    EXPECT_EQ(items[1].values[0], "@全体成员");
    EXPECT_EQ(items[2].key, "text");
    EXPECT_EQ(items[2].values[0], " now/ok");

    PasteInto(other);
    // The token arrives as its label in plain text and no longer as an object.
    EXPECT_EQ(other->GetText(), "see @全体成员 now/ok");
    EXPECT_EQ(other->GetObjectCount(), 0);
    // The client's format is read directly, without the detour through the host window.
    EXPECT_EQ(notices, 0);
}

TEST_F(ClipboardTest, FaceCopiedWithATokenPastesAsTheSameFace) {
    input->SetText("");
    input->AppendFaceText("[大笑]", "", false);
    // The token is what brings the face and the picture into the client's format; without one they
    // would take the picture control's way.
    input->InsertMention("all@z", "");
    const std::string photo = Picture("photo.png", 12, 12);
    input->AppendFaceText("/c[\"" + photo + "\"]", "", true);
    CopyAll(input);

    PasteInto(other);
    EXPECT_EQ(Objects(other), (std::vector<std::string>{"face:2:1", "pic:" + photo}));
    // These three bytes are U+FFFC in UTF-8, the character that stands for an embedded object in
    // the text.
    EXPECT_EQ(other->GetText(), "\xEF\xBF\xBC@全体成员\xEF\xBF\xBC");
}

TEST_F(ClipboardTest, ForgedFacePathsAreNotUsed) {
    // Any program may put the format on the clipboard: a face is taken from the face list by id.
    const std::string elsewhere = Picture("elsewhere.png", 10, 10);
    // The first item has a listed id but a foreign path, the second an id the list does not know.
    // One face comes out, so the second item is dropped altogether.
    SetClipboardData(GetOleImageClipboardFormat(), WriteOleImageBlock({{"image", {"1", "0", elsewhere}},
                                                                       {"image", {"999", "5", elsewhere}}}));
    PasteInto(other);
    ASSERT_EQ(Objects(other), std::vector<std::string>{"face:1:0"});
    EXPECT_EQ(other->GetText(), "\xEF\xBF\xBC");  // pasted once only
}

TEST_F(ClipboardTest, PicturesAndFacesWithoutATokenGoThroughThePictureControl) {
    const std::string photo = Picture("one.png", 14, 14);
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> objects;
        std::string plain;
    };
    const std::string obj = "\xEF\xBF\xBC";
    // The slash in a/b and the letter c behind the picture check that ordinary characters next to
    // codes survive the round trip.
    const Case cases[] = {
        {"one picture alone", "/c[\"" + photo + "\"]", {"pic:" + photo}, obj},
        {"text, face, picture and slashes",
         "a/b[微笑]/c[\"" + photo + "\"]c",
         {"face:1:0", "pic:" + photo},
         "a/b" + obj + obj + "c"},
    };
    for (const Case& c : cases) {
        input->SetText("");
        input->AppendFaceText(c.text, "", true);
        CopyAll(input);
        // With no token in the selection the client's format must be absent; if it were there, the
        // paste would not go through the host.
        EXPECT_FALSE(IsClipboardFormatAvailable(GetOleImageClipboardFormat())) << c.name;
        EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormat(kPicvaneTextFormat))) << c.name;
        // The counter runs on over the cases, so only its rise by one is checked.
        const int before = notices;
        PasteInto(other);
        EXPECT_EQ(notices, before + 1) << c.name;
        EXPECT_EQ(Objects(other), c.objects) << c.name;
        EXPECT_EQ(other->GetText(), c.plain) << c.name;
    }
}

TEST_F(ClipboardTest, PlainTextUsesTheRichEditsOwnCopy) {
    input->SetText("just text");
    CopyAll(input);
    // Text without objects needs neither special format.
    EXPECT_FALSE(IsClipboardFormatAvailable(GetOleImageClipboardFormat()));
    EXPECT_EQ(GetClipboardText(), "just text");
    PasteInto(other);
    EXPECT_EQ(other->GetText(), "just text");
}

TEST_F(ClipboardTest, PastedPictureDataIsStoredAndInsertedAsAPicture) {
    QImage shot(30, 20, QImage::Format_RGB32);
    shot.fill(Qt::darkMagenta);
    QApplication::clipboard()->setImage(shot);
    PasteInto(other);
    const std::vector<std::string> objects = Objects(other);
    ASSERT_EQ(objects.size(), 1u);
    // Stops the test before the prefix is cut off; substr(4) below relies on "pic:" being there.
    ASSERT_EQ(objects[0].rfind("pic:", 0), 0u) << objects[0];
    const std::string path = objects[0].substr(4);
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(GetImageDir()));
    EXPECT_EQ(std::filesystem::path(path).extension(), ".png");
    QImage stored(QString::fromStdString(path));
    // Reading the file back shows that the picture was really written, and in its full size.
    EXPECT_EQ(stored.size(), shot.size());
    stMsgToSend msg;
    other->GetMsgToSend(msg);
    // Sending treats the pasted picture like any other: one section with its path, and no empty
    // text around it.
    EXPECT_EQ(Sections(msg), "1:" + path);

    // a second paste gets a file of its own
    other->Paste();
    const std::vector<std::string> twice = Objects(other);
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_NE(twice[0], twice[1]);
}

TEST_F(ClipboardTest, CopiedFilesGoToTheFilesHandlerNotIntoTheText) {
    std::vector<std::vector<std::string>> given;
    // Only this input gets a handler; the other one serves for the last check.
    other->SetFilesHandler([&](const std::vector<std::string>& paths) { given.push_back(paths); });
    const std::string report = Picture("report.png", 6, 6);
    const std::string folder = dir.filePath("folder").toStdString();
    // The folder must really exist, so that it is turned down for being a folder and not for being
    // absent.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const auto url = [](const std::string& p) { return QUrl::fromLocalFile(QString::fromStdString(p)); };

    struct Case {
        const char* name;
        QList<QUrl> urls;
        std::string text;
        std::vector<std::vector<std::string>> given;
        std::string left;  // the input's text after the paste
    };
    // A folder is left out, and if nothing else remains the handler is not called at all. Text
    // made up only of file addresses counts as copied files, while a word in front of the address
    // makes it ordinary text.
    const Case cases[] = {
        {"a copied file and a folder",
         {url(report), url(folder)},
         url(report).toString().toStdString(),
         {{report}},
         ""},
        {"only a folder", {url(folder)}, url(folder).toString().toStdString(), {}, ""},
        {"file addresses as text", {}, url(report).toString().toStdString() + "\n", {{report}}, ""},
        {"other text",
         {},
         "see " + url(report).toString().toStdString(),
         {},
         "see " + url(report).toString().toStdString()},
    };
    for (const Case& c : cases) {
        given.clear();
        auto* mime = new QMimeData;
        // Without addresses the clipboard holds text alone, which is how the last two cases reach
        // the text branch.
        if (!c.urls.isEmpty())
            mime->setUrls(c.urls);
        mime->setText(QString::fromStdString(c.text));
        // The clipboard takes ownership of the data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(mime);
        PasteInto(other);
        EXPECT_EQ(given, c.given) << c.name;
        // Files that were handed over, or turned down, must not show up as text as well.
        EXPECT_EQ(other->GetText(), c.left) << c.name;
        EXPECT_EQ(other->GetObjectCount(), 0) << c.name;
    }

    // an input that sends no files takes none
    auto* mime = new QMimeData;
    mime->setUrls({url(report)});
    QApplication::clipboard()->setMimeData(mime);
    PasteInto(input);
    EXPECT_EQ(input->GetText(), "");
}

}  // namespace
