// Face codes in text: names always, id and path codes only when asked for.
#include <gtest/gtest.h>

#include "FaceLogic/FaceText.h"
#include "FaceLogicTestUtil.h"
#include "testing/TempEnv.h"

namespace {

class FaceTextTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        vt::test::WriteFile(env.path("Face/FaceConfig.xml"), facetest::SmallFaceConfig());
        ASSERT_TRUE(faces.LoadFaceList("Face/FaceConfig.xml", env.root().string() + "/"));
    }
    // Pieces as "t:run", "n:id", "i:id", "p:path".
    std::string Split(const std::string& text, bool codes) {
        std::string out;
        for (const FaceTextPiece& p : SplitFaceText(text, codes, faces)) {
            if (!out.empty())
                out += "|";
            switch (p.kind) {
            case FaceTextPiece::kText: out += "t:" + p.text; break;
            case FaceTextPiece::kFaceByName: out += "n:" + std::to_string(p.face->id); break;
            case FaceTextPiece::kFaceById: out += "i:" + std::to_string(p.face->id); break;
            case FaceTextPiece::kPicture: out += "p:" + p.text; break;
            }
        }
        return out;
    }
    CFaceList faces;
};

TEST_F(FaceTextTest, CodesBecomeObjects) {
    struct Case {
        const char* text;
        bool codes;
        const char* pieces;
    };
    const Case cases[] = {
        {"", false, ""},
        {"hello", true, "t:hello"},
        {"a[微笑]b", false, "t:a|n:1|t:b"},
        {"[Cry][cry]", false, "n:2|t:[cry]"},  // names match exactly, case included
        {"[nope][Cry", false, "t:[nope][Cry"},
        {"[[Cry]", false, "t:[|n:2"},
        {"x/s[\"12\"]y", true, "t:x|i:12|t:y"},
        {"x/s[\"12\"]y", false, "t:x/s[\"12\"]y"},  // id codes only with the flag
        {"/s[\"99\"]", true, "t:/s[\"99\"]"},       // not in the list
        {"/s[\"1a\"]", true, "t:/s[\"1a\"]"},
        {"/s[\"\"]", true, "t:/s[\"\"]"},
        {"/c[\"/tmp/a.png\"]!", true, "p:/tmp/a.png|t:!"},
        {"/c[\"\"]", true, "t:/c[\"\"]"},  // an empty path stays text
        {"/c[\"http://h/x.gif\"][大笑]", true, "p:http://h/x.gif|n:12"},
        {"a/b /x", true, "t:a/b /x"},
        {"/s[\"1\"", true, "t:/s[\"1\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split(c.text, c.codes), c.pieces) << c.text;
}

TEST_F(FaceTextTest, CodesOfFacesAndPictures) {
    EXPECT_EQ(FaceIdCode(12), "/s[\"12\"]");
    EXPECT_EQ(PicturePathCode("/p/a b.png"), "/c[\"/p/a b.png\"]");
    EXPECT_EQ(Split(FaceIdCode(12) + PicturePathCode("/p/x.png"), true), "i:12|p:/p/x.png");
}

}  // namespace
