// The chat input's content: faces, pictures and tokens inserted, read back as message sections,
// and pictures fitted to a bubble's width.
#include <QTextEdit>

#include "Face/RichEditUtil.h"
#include "Face/Utils.h"
#include "LogFile/LogFile.h"
#include "LogFile/LogLevel.h"
#include "FaceTestUtil.h"
#include "testing/EventLoop.h"

using namespace facetest;

namespace {

// Fills the input through its insertion calls and compares what can be read back: message
// sections, plain text, objects, rectangles, HTML and log lines. An object takes up one character
// in the text, U+FFFC, so the text shows where objects stand and Objects shows what they are.
// Rectangles are mostly read through DrawnRect or after pumping events, because an object's place
// is known only once it has been painted. Where one test goes through several cases, it empties
// the input before each.
class RichEditContentTest : public InputFixture {};

TEST_F(RichEditContentTest, SectionsOfTheInput) {
    const std::string photo = Picture("photo.png", 30, 20);
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::string sections;
    };
    // Sections writes each section as type:content, joined by |, with 0 for text, 1 for a picture
    // and 2 for a mention. A picture stands on a line of its own, so ab, picture, cd gives a line
    // break at the end of the first text and another at the start of the last. An empty input
    // still gives one empty text section, but two adjacent mentions have none between them.
    const Case cases[] = {
        {"empty input", [] {}, "0:"},
        {"ab, picture, cd",
         [&] {
             input->ReplaceSel("ab", false);
             SIZE none{};
             input->InsertImage(photo, none);
             input->ReplaceSel("cd", false);
         },
         "0:ab\n|1:" + photo + "|0:\ncd"},
        {"picture at the end",
         [&] {
             input->ReplaceSel("ab", false);
             SIZE none{};
             input->InsertImage(photo, none);
         },
         "0:ab\n|1:" + photo},
        {"adjacent tokens",
         [&] {
             input->InsertMention("u1@z", "u1");
             input->InsertMention("all@z", "");
         },
         "2:u1@z|2:all@z"},
        {"faces as their names", [&] { input->AppendFaceText("hi [微笑]/s[\"2\"]!", "", true); },
         "0:hi [微笑][大笑]!"},
    };
    for (const Case& c : cases) {
        // The cases share one input, so what the earlier case left must go first.
        input->SetText("");
        c.fill();
        stMsgToSend msg;
        input->GetMsgToSend(msg);
        EXPECT_EQ(Sections(msg), c.sections) << c.name;
    }
}

// Known names in square brackets become faces whatever the flag says; the /s and /c codes are
// turned into objects only when codes is true.
TEST_F(RichEditContentTest, AppendFaceTextTurnsCodesIntoObjects) {
    const std::string photo = Picture("p.png", 16, 16);
    const auto smile = g_faceList.FindFaceInfoById(1);
    ASSERT_NE(smile, nullptr);
    struct Case {
        std::string text;
        bool codes;
        std::string plain;  // the text with each object as U+FFFC
        std::vector<std::string> objects;
    };
    const std::string obj = "\xEF\xBF\xBC";
    // A face is listed as id and index, so /s["3"] gives face:3:2. An unknown name or a code with
    // an empty path stays as typed. An address needs no file on disk, and its scheme may be in
    // capitals.
    const Case cases[] = {
        {"a[微笑]b", false, "a" + obj + "b", {"face:1:0"}},
        {"[nope]", false, "[nope]", {}},
        {"/s[\"3\"]", false, "/s[\"3\"]", {}},
        {"/s[\"3\"]", true, obj, {"face:3:2"}},
        {"x/c[\"" + photo + "\"]y", true, "x" + obj + "y", {"pic:" + photo}},
        {"x/c[\"\"]y", true, "x/c[\"\"]y", {}},
        {"x/c[\"/no/such.png\"]y", true, "xy", {}},  // a missing file: the code goes, nothing comes
        {"/c[\"HTTP://host/a.png\"]", true, obj, {"pic:HTTP://host/a.png"}},
    };
    for (const Case& c : cases) {
        input->SetText("");
        input->AppendFaceText(c.text, "", c.codes);
        EXPECT_EQ(input->GetText(), c.plain) << c.text;
        EXPECT_EQ(Objects(input), c.objects) << c.text;
    }

    // Insertion goes to the selection.
    input->SetText("[]");
    // The caret is put between the brackets, so a face added at the end would give a different
    // text.
    input->SetSel(1, 1);
    input->AppendFaceText("[微笑]", "", false);
    EXPECT_EQ(input->GetText(), "[" + obj + "]");

    // An address shows the loading picture at 40 x 40 pixels.
    input->SetText("");
    input->AppendFaceText("/c[\"http://host/x.gif\"]", "", true);
    // the rectangle is known once the object has been painted
    RECT loading{};
    EXPECT_TRUE(vt::test::PumpUntil([&] {
        loading = DrawnRect(input, 0);
        return loading.right > loading.left;
    }));
    EXPECT_EQ(loading.right - loading.left, 40);
    EXPECT_EQ(loading.bottom - loading.top, 40);
}

TEST_F(RichEditContentTest, KeywordsAreHighlightedAndBracesKept) {
    input->SetText("");
    // Braces and backslashes are control characters in RTF, so the text has to come back with them
    // unchanged.
    input->AppendFaceText("Find {me} and FIND \\ it", "find", false);
    EXPECT_EQ(input->GetText(), "Find {me} and FIND \\ it");
    const DuiLib::TCharFormat plain = input->GetCharFormatAt(7);
    const QString html = QString::fromStdString(input->GetHtml());
    // Case is ignored in the search: the keyword find marks both Find and FIND, which makes two
    // yellow spans.
    EXPECT_EQ(html.count("background-color:#ffff00"), 2) << html.toStdString();
    (void)plain;
}

TEST_F(RichEditContentTest, MentionsCarryTheProfileIdAndTheirName) {
    input->SetText("");
    EXPECT_TRUE(input->InsertMention("all@z", ""));
    // The part of the id from the @ on is cut, so all@z is kept as all, and the empty name is
    // replaced by the one for everybody.
    EXPECT_EQ(Objects(input), std::vector<std::string>{"at:all:@全体成员"});
    RECT rc{};
    ASSERT_TRUE(input->GetObjectRect(0, &rc));
    // The width depends on the font, so it has only a lower bound, while the height is exact.
    EXPECT_GT(rc.right - rc.left, 20);
    EXPECT_EQ(rc.bottom - rc.top, 26);
}

TEST_F(RichEditContentTest, PictureFilesAndObjectsUnderThePoint) {
    const std::string a = Picture("a.png", 30, 30);
    const std::string b = Picture("b.png", 20, 20);
    input->SetText("");
    input->AppendFaceText("/c[\"" + a + "\"][微笑]/c[\"" + b + "\"]", "", true);
    std::vector<std::string> files;
    input->GetImageFiles(files);
    // Only pictures are listed, in text order; the face between them is passed over.
    EXPECT_EQ(files, (std::vector<std::string>{a, b}));

    const RECT rc = DrawnRect(input, 0);
    ASSERT_GT(rc.right, rc.left);
    std::string path;
    EXPECT_TRUE(input->GetOleObjectText(rc.left + 2, rc.top + 2, path));
    EXPECT_EQ(path, a);
    const RECT face = DrawnRect(input, 1);
    // Cleared so that the first picture's path can't be mistaken for an answer about the face.
    path.clear();
    // The result tells whether an object was hit and the path whether it has a file, so a face
    // gives true with an empty path.
    EXPECT_TRUE(input->GetOleObjectText(face.left + 1, face.top + 1, path));
    EXPECT_EQ(path, "");  // a face names no file
    EXPECT_FALSE(input->GetOleObjectText(rc.left, rc.bottom + 60, path));

    // Selects one character, which is the whole first object.
    input->SetSel(0, 1);
    DuiLib::REOBJECT reo;
    EXPECT_EQ(input->GetOleObjectAtPoint(rc.left + 2, rc.top + 2, &reo), S_OK);
    ASSERT_NE(reo.poleobj, nullptr);
    // A successful call hands over a reference, which the caller must release.
    reo.poleobj->Release();
    input->SetSel(0, 3);
    // With all three objects selected the call returns 1 instead of S_OK, although the point is
    // still on the first.
    EXPECT_EQ(input->GetOleObjectAtPoint(rc.left + 2, rc.top + 2, &reo), 1);
}

TEST_F(RichEditContentTest, PicturesAreFittedToTheBubble) {
    const std::string big = Picture("big.png", 1000, 500);
    const std::string small = Picture("small.png", 100, 50);
    input->SetText("");
    input->AppendFaceText("/c[\"" + big + "\"]x/c[\"" + small + "\"]", "", true);
    // Scaled to 40 pixels on insertion.
    RECT rc = DrawnRect(input, 0);
    EXPECT_EQ(rc.right - rc.left, 40);

    input->FitImagesToWidth(500, 355);  // too low: nothing
    rc = DrawnRect(input, 0);
    EXPECT_EQ(rc.right - rc.left, 40);

    input->FitImagesToWidth(500, 1000);
    EXPECT_EQ(Objects(input), (std::vector<std::string>{"pic:" + big, "pic:" + small}));
    rc = DrawnRect(input, 0);
    // The size is worked out from the picture itself, not from the 40 pixels shown before: 1000 x
    // 500 fitted to 500 gives 250 in height. The small picture goes back to its own 100 x 50 and
    // is not stretched.
    EXPECT_EQ(rc.right - rc.left, 500);
    EXPECT_EQ(rc.bottom - rc.top, 250);
    rc = DrawnRect(input, 1);
    EXPECT_EQ(rc.right - rc.left, 100);
    EXPECT_EQ(rc.bottom - rc.top, 50);
    // Fitting must leave the text alone: one character per picture, with the x still between them.
    EXPECT_EQ(input->GetText(), "\xEF\xBF\xBCx\xEF\xBF\xBC");

    // Already at their fitted size: left as they are.
    DuiLib::REOBJECT before;
    ASSERT_EQ(input->GetObject(0, &before, DuiLib::REO_GETOBJ_POLEOBJ), S_OK);
    input->FitImagesToWidth(500, 1000);
    DuiLib::REOBJECT after;
    ASSERT_EQ(input->GetObject(0, &after, DuiLib::REO_GETOBJ_POLEOBJ), S_OK);
    // The first reference is still held here, so a new object couldn't have taken the old one's
    // address, and equal pointers mean the same object.
    EXPECT_EQ(before.poleobj, after.poleobj);
    before.poleobj->Release();
    after.poleobj->Release();
}

TEST_F(RichEditContentTest, HelpersRefuseWhatTheyCannotInsert) {
    // The refusal of a missing file is logged at info level, so that level has to be on before the
    // calls.
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_INFO);
    input->SetText("ab");
    input->SetSel(2, 2);
    RichEditUI_InsertFace(nullptr, Picture("x.png", 8, 8), -1, -1, TRUE);
    RichEditUI_InsertFace(input, "", -1, -1, TRUE);
    RichEdit_InsertFace(input, input, "/no/such/file.png", -1, -1, 0xFFFFFF, TRUE, 40);
    EXPECT_EQ(input->GetObjectCount(), 0);
    RichEdit_InsertFace(nullptr, input, "/x.png", -1, -1, 0xFFFFFF, TRUE, 40);
    // A missing file is refused with an info line naming the path's start; a null control or an
    // empty path says nothing; missing text services are an error.
    const std::string log = vt::test::ReadFile(vtlog::CLogFile::GetInstance()->GetPath());
    EXPECT_NE(log.find("RichEdit_InsertFace(RichEditUtil.cpp"), std::string::npos) << log;
    EXPECT_NE(log.find("[info]cProtocol = /no/suc"), std::string::npos) << log;
    EXPECT_NE(log.find("[error]pTextServices = 0"), std::string::npos) << log;
    EXPECT_EQ(log.find("pTextServices = 0x"), std::string::npos) << log;
    std::string text;
    // An empty range is valid and yields no text. The end is exclusive: 0 to 2 covers both
    // letters.
    EXPECT_EQ(RichEdit_GetTextRange(input, 1, 1, text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(RichEdit_GetTextRange(input, 0, 2, text), 2);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(RichEdit_GetTextLength(input), 2);
}

}  // namespace

namespace {

TEST_F(RichEditContentTest, AFilledInput) {
    const std::string photo = Picture("photo.png", 60, 40, Qt::darkGreen);
    input->SetText("");
    input->AppendFaceText("下午好[微笑]，", "", false);
    input->InsertMention("all@z", "");
    input->AppendFaceText(" 请看这张图：/c[\"" + photo + "\"]\n收到请回复[强][爱心]/s[\"5\"]", "", true);
    stMsgToSend msg;
    input->GetMsgToSend(msg);
    // The line break typed after the picture is not doubled by the one that sets a picture apart,
    // and the code /s["5"] reads back as the face's name.
    EXPECT_EQ(Sections(msg),
              "0:下午好[微笑]，|2:all@z|0: 请看这张图：\n|1:" + photo + "|0:\n收到请回复[强][爱心][爱心眼]");
    // Gives the input time to paint before the screenshot is taken.
    DuiLib::CTestDriver::Pump(std::chrono::milliseconds(30));
    SaveScreenshot(*drv, "chat-input");
}

}  // namespace

namespace {

TEST_F(RichEditContentTest, WithoutTheObjectLibrariesOnlyTheTextGoesIn) {
    // Points the input at a folder without the object libraries, so no face, picture or mention
    // object can be made.
    input->SetObjectLibraryFolder(env.root().string() + "/");
    input->SetText("");
    input->AppendFaceText("a[微笑]b/c[\"" + Picture("x.png", 8, 8) + "\"]c", "", true);
    // The call still returns true here, so its result does not prove that an object was inserted.
    EXPECT_TRUE(input->InsertMention("all@z", ""));
    input->SetObjectLibraryFolder("");
    // Codes that could not become objects leave neither their own text nor a U+FFFC behind.
    EXPECT_EQ(input->GetText(), "abc");
    EXPECT_EQ(input->GetObjectCount(), 0);
}

}  // namespace
