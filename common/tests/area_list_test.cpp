// The area list: the committed file's structure (35 provinces in order; municipalities and the
// special regions one city named like them; every city an area) and the reader's handling of the
// byte-order mark, a missing and a malformed file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "testing/TempEnv.h"
#include "utilix/AreaList.h"

namespace {

std::string CommittedAreaList() {
    return std::string(std::getenv("VT_SOURCE_DIR")) + "/common/Res/area_list.xml";
}

TEST(AreaList, CommittedFileHoldsTheProvincesInOrderAndEveryCityAnArea) {
    const AreaList list = ReadAreaList(CommittedAreaList());
    const std::vector<std::string> expected = {
        "北京市", "天津市", "河北省", "山西省", "内蒙古", "辽宁省", "吉林省", "黑龙江省", "上海市",
        "江苏省", "浙江省", "安徽省", "福建省", "江西省", "山东省", "河南省", "湖北省",   "湖南省",
        "广东省", "广西",   "海南省", "重庆市", "四川省", "贵州省", "云南省", "西藏",     "陕西省",
        "甘肃省", "青海省", "宁夏",   "新疆",   "香港",   "澳门",   "台湾",   "钓鱼岛"};
    std::vector<std::string> names;
    for (const AreaProvince& province : list)
        names.push_back(province.name);
    EXPECT_EQ(names, expected);
    for (const AreaProvince& province : list) {
        EXPECT_FALSE(province.cities.empty()) << province.name;
        for (const AreaCity& city : province.cities)
            EXPECT_FALSE(city.areas.empty()) << province.name << " " << city.name;
    }
    for (const char* single : {"北京市", "天津市", "上海市", "重庆市", "香港", "澳门", "台湾", "钓鱼岛"}) {
        const auto it =
            std::find_if(list.begin(), list.end(), [&](const AreaProvince& p) { return p.name == single; });
        ASSERT_NE(it, list.end());
        ASSERT_EQ(it->cities.size(), 1u) << single;
        EXPECT_EQ(it->cities[0].name, single);
    }
    // 重庆市 holds its districts and its counties in one city
    const AreaCity& chongqing = list[21].cities[0];
    EXPECT_NE(std::find(chongqing.areas.begin(), chongqing.areas.end(), "渝中区"), chongqing.areas.end());
    EXPECT_NE(std::find(chongqing.areas.begin(), chongqing.areas.end(), "巫山县"), chongqing.areas.end());
    EXPECT_EQ(list[34].cities[0].areas, std::vector<std::string>{"钓鱼岛"});
}

TEST(AreaList, ReaderSkipsTheMarkAndRefusesBrokenFiles) {
    vt::test::TempEnv env;
    const auto good = env.path("good.xml");
    vt::test::WriteFile(good,
                        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<root name=\"中国\"><province name=\"甲省\" index=\"0\">"
                        "<city name=\"乙市\" index=\"0\"><area name=\"丙区\" index=\"0\"/>"
                        "<area name=\"丁县\" index=\"1\"/></city></province></root>");
    const AreaList list = ReadAreaList(good.string());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "甲省");
    ASSERT_EQ(list[0].cities.size(), 1u);
    EXPECT_EQ(list[0].cities[0].name, "乙市");
    EXPECT_EQ(list[0].cities[0].areas, (std::vector<std::string>{"丙区", "丁县"}));

    EXPECT_TRUE(ReadAreaList(env.path("missing.xml").string()).empty());
    const auto broken = env.path("broken.xml");
    vt::test::WriteFile(broken, "<root><province name=\"甲省\"><city name=\"乙市\">");
    EXPECT_TRUE(ReadAreaList(broken.string()).empty());
}

}  // namespace
