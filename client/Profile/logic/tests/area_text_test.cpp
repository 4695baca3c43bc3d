// Area texts: composing from the combos (the profile's and the complete-profile window's rules),
// the labels of stored texts, and what a stored text selects in the linked combos.
#include <gtest/gtest.h>

#include "ProfileLogic/AreaText.h"

namespace {

// A small list of the committed file's shape.
AreaList SampleAreas() {
    return {{"北京市", {{"北京市", {"东城区", "海淀区"}}}},
            {"浙江省", {{"杭州市", {"上城区", "西湖区"}}, {"宁波市", {"海曙区", "江北区"}}}},
            {"香港", {{"香港", {"中西区", "湾仔区"}}}},
            {"钓鱼岛", {{"钓鱼岛", {"钓鱼岛"}}}}};
}

TEST(AreaText, ProvinceNamesKeepTheListsOrder) {
    EXPECT_EQ(ProvinceNames(SampleAreas()), (std::vector<std::string>{"北京市", "浙江省", "香港", "钓鱼岛"}));
    EXPECT_TRUE(ProvinceNames({}).empty());
}

TEST(AreaText, PiecesSplitAtEverySeparatorCharacterAndStopAtFour) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", {}},
        {"北京市@/海淀区@/中关村大街1号", {"北京市", "海淀区", "中关村大街1号"}},
        {"浙江省@/杭州市@/西湖区@/文三路@/3号", {"浙江省", "杭州市", "西湖区", "文三路"}},
        {"香港@/德辅道/中@1号", {"香港", "德辅道", "中", "1号"}},
        {"@/@/上海市", {"上海市"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AreaTextPieces(c.text), c.pieces) << c.text;
}

TEST(AreaText, ComposeLeavesOutTheMunicipalitiesCityAndTheRegionsNames) {
    struct Case {
        const char *province, *city, *area;
        std::optional<std::string> detail;
        const char *profile, *complete;
    } cases[] = {
        {"北京市", "北京市", "海淀区", std::string("中关村"), "北京市@/海淀区@/中关村",
         "北京市@/海淀区@/中关村"},
        {"北京市", "北京市", "海淀区", std::string(), "北京市@/海淀区", "北京市@/海淀区@/"},
        {"北京市", "北京市", "海淀区", std::nullopt, "北京市@/海淀区", "北京市@/海淀区"},
        {"浙江省", "杭州市", "西湖区", std::string("文三路"), "浙江省@/杭州市@/西湖区@/文三路",
         "浙江省@/杭州市@/西湖区@/文三路"},
        {"浙江省", "杭州市", "西湖区", std::nullopt, "浙江省@/杭州市@/西湖区", "浙江省@/杭州市@/西湖区"},
        {"香港", "香港", "中西区", std::string(), "香港", "香港@/"},
        {"香港", "香港", "中西区", std::string("德辅道"), "香港@/德辅道", "香港@/德辅道"},
        {"钓鱼岛", "钓鱼岛", "钓鱼岛", std::nullopt, "钓鱼岛", "钓鱼岛"},
        // a province combo without a selection
        {"", "", "", std::string(), "@/@/", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComposeAreaText(c.province, c.city, c.area, c.detail), c.profile) << c.province << c.area;
        EXPECT_EQ(ComposeCompleteAreaText(c.province, c.city, c.area, c.detail), c.complete)
            << c.province << c.area;
    }
}

TEST(AreaText, LabelsShowTheNamesEachFollowedByABlankAndTheDetailApart) {
    struct Case {
        const char *stored, *area, *detail;
    } cases[] = {
        {"", "", ""},
        {"北京市@/海淀区@/中关村", "北京市 海淀区 ", "中关村"},
        {"北京市@/海淀区", "北京市 海淀区 ", ""},
        {"香港@/德辅道", "香港", "德辅道"},
        {"澳门", "澳门", ""},
        {"浙江省@/杭州市@/西湖区@/文三路", "浙江省 杭州市 西湖区 ", "文三路"},
        {"浙江省@/杭州市@/西湖区@/文三路/8号", "浙江省 杭州市 西湖区 ", "文三路"},
    };
    for (const Case& c : cases) {
        const AddressLabels labels = AddressDisplay(c.stored);
        EXPECT_EQ(labels.area, c.area) << c.stored;
        EXPECT_EQ(labels.detail, c.detail) << c.stored;
    }
    EXPECT_EQ(HometownDisplay("浙江省@/杭州市@/西湖区"), "浙江省 杭州市 西湖区 ");
    EXPECT_EQ(HometownDisplay(""), "");
}

TEST(AreaText, AStoredTextSelectsTheCombosAndTheRestGoesToTheDetail) {
    const AreaList areas = SampleAreas();
    struct Case {
        const char* stored;
        bool hometown;
        int province, city, area;
        std::optional<std::string> detail;
    } cases[] = {
        // a municipality: its only city, the district found among the areas, then the detail
        {"北京市@/海淀区@/中关村", false, 0, 0, 1, std::string("中关村")},
        {"北京市@/海淀区", false, 0, 0, 1, std::nullopt},
        // a region: its only city and first area; the detail goes to the editor
        {"香港@/德辅道", false, 2, 0, 0, std::string("德辅道")},
        {"浙江省@/宁波市@/江北区@/人民路", false, 1, 1, 1, std::string("人民路")},
        {"浙江省@/宁波市@/江北区", true, 1, 1, 1, std::nullopt},
        // an area of another city: the first city stays, the piece goes to the detail
        {"浙江省@/西湖区@/文三路", false, 1, 0, 1, std::string("文三路")},
        {"浙江省@/火星区", false, 1, 0, 0, std::string("火星区")},
        // no such province: the address's detail gets the first piece, the combos stay
        {"火星@/一号基地", false, -1, -1, -1, std::string("火星")},
        {"火星@/一号基地", true, -1, -1, -1, std::nullopt},
        {"", false, -1, -1, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        const AreaSelection s = SelectAreaText(areas, c.stored, c.hometown);
        EXPECT_EQ(s.province, c.province) << c.stored;
        EXPECT_EQ(s.city, c.city) << c.stored;
        EXPECT_EQ(s.area, c.area) << c.stored;
        EXPECT_EQ(s.detail, c.detail) << c.stored;
    }
    // a home town without a known province goes on in the combos as they are
    const AreaSelection current = SelectAreaText(areas, "杭州@/西湖区", true, 1, 1);
    EXPECT_EQ(current.province, -1);
    EXPECT_EQ(current.city, 0);
    EXPECT_EQ(current.area, 1);
}

}  // namespace
