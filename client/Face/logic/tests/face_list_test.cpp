// Loading the face list and finding faces by id and name.
#include <filesystem>

#include <gtest/gtest.h>

#include "FaceLogicTestUtil.h"
#include "testing/TempEnv.h"

namespace {

class FaceListTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        folder = env.root().string() + "/";
        std::filesystem::create_directories(folder + "Face");
    }
    std::string folder;
};

TEST_F(FaceListTest, ReadsGridAndFacesInFileOrder) {
    vt::test::WriteFile(folder + "Face/FaceConfig.xml", facetest::SmallFaceConfig());
    CFaceList list;
    ASSERT_TRUE(list.LoadFaceList("Face\\FaceConfig.xml", folder));
    EXPECT_EQ(list.itemWidth, 28);
    EXPECT_EQ(list.itemHeight, 28);
    EXPECT_EQ(list.zoomWidth, 84);
    EXPECT_EQ(list.zoomHeight, 84);
    EXPECT_EQ(list.row, 8);
    EXPECT_EQ(list.col, 15);
    ASSERT_EQ(list.faces.size(), 3u);
    const auto& laugh = list.faces[2];
    EXPECT_EQ(laugh->id, 12);
    EXPECT_EQ(laugh->index, 2);
    EXPECT_EQ(laugh->name, "大笑");
    EXPECT_EQ(laugh->file, folder + "Face/laugh.gif");
    EXPECT_EQ(laugh->pngFile, folder + "FacePng/laugh.png");

    EXPECT_EQ(list.FindFaceInfoById(2), list.faces[1]);
    EXPECT_EQ(list.FindFaceInfoById(3), nullptr);
    EXPECT_EQ(list.FindFaceInfoByName("Cry"), list.faces[1]);
    EXPECT_EQ(list.FindFaceInfoByName("cry"), nullptr);  // case counts
}

TEST_F(FaceListTest, MissingEmptyOrBrokenFilesLeaveAnEmptyList) {
    struct Case {
        const char* name;
        const char* content;  // null: no file
    };
    const Case cases[] = {{"missing", nullptr}, {"empty", ""}, {"broken", "<faces row=\"8\"><face id=\"1\""}};
    for (const Case& c : cases) {
        std::filesystem::remove(folder + "Face/FaceConfig.xml");
        if (c.content)
            vt::test::WriteFile(folder + "Face/FaceConfig.xml", c.content);
        CFaceList list;
        list.row = 3;
        list.faces.push_back(std::make_shared<CFaceInfo>());
        EXPECT_FALSE(list.LoadFaceList("Face/FaceConfig.xml", folder)) << c.name;
        EXPECT_TRUE(list.faces.empty()) << c.name;
        EXPECT_EQ(list.row, 0) << c.name;
    }
}

}  // namespace
