// The sections a message body gets from the chat input.
#include <gtest/gtest.h>

#include "FaceLogic/MsgSections.h"
#include "FaceLogicTestUtil.h"
#include "testing/TempEnv.h"

namespace {

// The four helpers mirror the aggregate InputItem: kind, then text or path or id, then face id.
// Items that are not faces carry -1 as face id, and a face carries an empty string.
InputItem Text(const char* t) { return {InputItem::kText, t, -1}; }
InputItem Picture(const char* path) { return {InputItem::kPicture, path, -1}; }
InputItem Face(int id) { return {InputItem::kFace, "", id}; }
InputItem Mention(const char* id) { return {InputItem::kMention, id, -1}; }

// The fixture loads a small face list from a temporary folder, because AppendInputSections turns
// face ids into their bracketed names by looking them up there.
class MsgSectionsTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        vt::test::WriteFile(env.path("Face/FaceConfig.xml"), facetest::SmallFaceConfig());
        // Stop here if the list does not load; otherwise the face cases would fail for a reason
        // unrelated to sections.
        ASSERT_TRUE(faces.LoadFaceList("Face/FaceConfig.xml", env.root().string() + "/"));
    }
    // Sections as "kind:text" (pictures "1:text:file") joined by "|".
    std::string Sections(const std::vector<InputItem>& items, bool hasObjects = true) {
        stMsgToSend msg;
        AppendInputSections(items, hasObjects, faces, msg);
        std::string out;
        for (const auto& s : msg.sections) {
            if (!out.empty())
                out += "|";
            // The kind number leads, so a text holding the same characters as a path still
            // compares as different: text gives "0:ab", a picture "1:/p/a.png:a.png".
            out += std::to_string(s->kind) + ":" + s->text;
            if (s->kind == 1)
                out += ":" + s->fileName;
        }
        return out;
    }
    CFaceList faces;
};

TEST_F(MsgSectionsTest, TextPicturesFacesAndMentions) {
    struct Case {
        const char* name;
        std::vector<InputItem> items;
        bool hasObjects;
        const char* sections;
    };
    // Text and picture are kept on separate lines: "ab" before a picture gains a trailing line
    // break and "cd" after it a leading one, while a break already there is not doubled. Mentions
    // get no such break. Empty input still yields one empty text section, and a face id missing
    // from the list, such as 77, adds nothing.
    const Case cases[] = {
        {"empty input", {}, false, "0:"},
        {"plain text", {Text("hi\nthere")}, false, "0:hi\nthere"},
        {"ab, picture, cd",
         {Text("ab"), Picture("/p/a.png"), Text("cd")},
         true,
         "0:ab\n|1:/p/a.png:a.png|0:\ncd"},
        {"picture at the end", {Text("ab"), Picture("/p/a.png")}, true, "0:ab\n|1:/p/a.png:a.png"},
        {"picture then a line break",
         {Text("ab\n"), Picture("/p/a.png"), Text("\ncd")},
         true,
         "0:ab\n|1:/p/a.png:a.png|0:\ncd"},
        {"picture alone", {Picture("/p/文.png")}, true, "1:/p/文.png:文.png"},
        {"adjacent tokens", {Mention("u1"), Mention("u2")}, true, "2:u1@z|2:u2@z"},
        {"text, token, text", {Text("hi "), Mention("all"), Text(" go")}, true, "0:hi |2:all@z|0: go"},
        {"faces stay in the text", {Text("a"), Face(1), Face(12), Text("b")}, true, "0:a[微笑][大笑]b"},
        {"a face no longer listed", {Text("a"), Face(77), Text("b")}, true, "0:ab"},
        {"other objects are skipped", {Text("a"), {InputItem::kOther, "", -1}, Text("b")}, true, "0:ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sections(c.items, c.hasObjects), c.sections) << c.name;
}

}  // namespace
