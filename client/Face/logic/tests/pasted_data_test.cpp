// What a paste or a drop into the chat input becomes.
#include <gtest/gtest.h>

#include "FaceLogic/PastedData.h"
#include "testing/TempEnv.h"

TEST(PastedDataTest, LocalPathsOfFileAddresses) {
    struct Case {
        const char* uri;
        const char* path;
    };
    // An empty path means the address names no local file. Any host other than none or localhost
    // is refused, as are other schemes and bare paths. A cut escape (%2), one without hex digits
    // (%zz) and an encoded zero byte (%00) refuse the whole address instead of giving a shortened
    // path. The query after "?" is not part of the path.
    const Case cases[] = {
        {"file:///tmp/a.txt", "/tmp/a.txt"},
        {"FILE:///tmp/a.txt", "/tmp/a.txt"},
        {"file://localhost/tmp/a%20b.png", "/tmp/a b.png"},
        {"file:///tmp/%E6%96%87%E4%BB%B6.doc", "/tmp/文件.doc"},
        {"file:///tmp/a.txt?x=1", "/tmp/a.txt"},
        {"file:///tmp/bad%2", ""},
        {"file:///tmp/bad%zz", ""},
        {"file:///tmp/nul%00x", ""},
        {"file://host/tmp/a.txt", ""},
        {"http://example.org/a.png", ""},
        {"/tmp/a.txt", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalPathOfFileUri(c.uri), c.path) << c.uri;
}

class PasteDecisionTest : public vt::test::TempEnvTest {
protected:
    std::string Uri(const std::string& rel) { return "file://" + env.path(rel).string(); }
};

TEST_F(PasteDecisionTest, WhatTheDataBecomes) {
    // The files and the folder must really exist, since the decision depends on what is on disk:
    // docs/gone.txt is deliberately never created.
    vt::test::WriteFile(env.path("docs/report.pdf"), "pdf");
    vt::test::WriteFile(env.path("docs/shot.png"), "png");
    std::filesystem::create_directories(env.path("docs/folder"));
    const std::string report = env.path("docs/report.pdf").string();
    const std::string shot = env.path("docs/shot.png").string();

    struct Case {
        const char* name;
        // The braces in the table fill this in the order own block, picture codes, addresses, has
        // picture, has text, text.
        stPastedData data;
        PasteKind kind;
        std::vector<std::string> files;
    };
    // The cases fix an order of precedence: own block, picture codes, files, then text or picture.
    // Between those two, text with visible characters wins, and blank text such as " \n" leaves
    // the picture. A list holding just a folder gives Nothing even with text beside it, whereas
    // plain text naming a missing file is still pasted as text. Text counts as files when its
    // lines are file addresses; with words around an address it stays text.
    const Case cases[] = {
        {"own block first", {true, true, {Uri("docs/report.pdf")}, true, true, "x"}, PasteKind::OwnBlock, {}},
        {"picture codes", {false, true, {}, false, true, "a/c[\"p\"]"}, PasteKind::PictureCodes, {}},
        {"copied files with their text",
         {false, false, {Uri("docs/report.pdf"), Uri("docs/shot.png")}, false, true, Uri("docs/report.pdf")},
         PasteKind::Files,
         {report, shot}},
        {"a file with its picture data is sent as a file",
         {false, false, {Uri("docs/shot.png")}, true, false, ""},
         PasteKind::Files,
         {shot}},
        {"folders and missing files are left out",
         {false, false, {Uri("docs/folder"), Uri("docs/gone.txt"), Uri("docs/report.pdf")}, false, false, ""},
         PasteKind::Files,
         {report}},
        {"only a folder pastes nothing",
         {false, false, {Uri("docs/folder")}, false, true, "x"},
         PasteKind::Nothing,
         {}},
        {"file addresses as plain text",
         {false, false, {}, false, true, Uri("docs/report.pdf") + "\r\n" + Uri("docs/shot.png") + "\n"},
         PasteKind::Files,
         {report, shot}},
        {"file address text of a missing file stays text",
         {false, false, {}, false, true, Uri("docs/gone.txt")},
         PasteKind::Text,
         {}},
        {"text naming a file among words stays text",
         {false, false, {}, false, true, "see " + Uri("docs/report.pdf")},
         PasteKind::Text,
         {}},
        {"picture data", {false, false, {}, true, false, ""}, PasteKind::Picture, {}},
        {"picture data with a web address",
         {false, false, {"http://x.org/a.png"}, true, false, ""},
         PasteKind::Picture,
         {}},
        {"picture data with blank text", {false, false, {}, true, true, " \n"}, PasteKind::Picture, {}},
        {"copied text with a picture of it", {false, false, {}, true, true, "a line"}, PasteKind::Text, {}},
        {"web addresses are text",
         {false, false, {"http://x.org/"}, false, true, "http://x.org/"},
         PasteKind::Text,
         {}},
        {"text", {false, false, {}, false, true, "hello"}, PasteKind::Text, {}},
        {"empty", {}, PasteKind::Nothing, {}},
    };
    for (const Case& c : cases) {
        const stPasteDecision d = DecidePaste(c.data);
        EXPECT_EQ(d.kind, c.kind) << c.name;
        // The list is compared for the other kinds too, where it must be empty, so a decision for
        // Text or Picture cannot carry leftover paths.
        EXPECT_EQ(d.files, c.files) << c.name;
    }
}
