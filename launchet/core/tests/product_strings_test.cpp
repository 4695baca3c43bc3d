// The product string table beside the launcher: its file, the shipped values, the bounded and
// the localized reads.
#include <gtest/gtest.h>

#include <string>

#include "TraceCapture.h"
#include "core/ProductStrings.h"
#include "testing/TempEnv.h"

using namespace launchet;
using launchet::test::TraceCapture;

class ProductStringsTest : public vt::test::TempEnvTest {};

TEST_F(ProductStringsTest, ShippedTable) {
    CProductStrings s;
    ASSERT_TRUE(s.LoadFile(LAUNCHET_STRINGS_FILE));
    EXPECT_EQ(s.LoadString(IDS_PLUGIN_MAP),
              "MAIN:Confera.dll;MEET:Confera.dll;PSTN:Dialvane.dll;MEETMGR:Moderon.dll;");
    EXPECT_EQ(s.LoadString(IDS_URL_PROTOCOL), "NBLV.Tavlo");
    EXPECT_EQ(s.LoadString(IDS_PRODUCT_ID), "live");
    EXPECT_EQ(s.LoadString(IDS_OEM_NAME), "Tavlo");
    EXPECT_EQ(s.LoadString(IDS_WEB_ENTRY), ";");
    EXPECT_EQ(s.LoadString(IDS_DIALOG_COLOURS),
              "Caption1=83,138,216;Caption2=99,147,247;Client=225,233,236;Border=97,152,225;");
    EXPECT_EQ(s.GetLocalizedResString(IDS_PRODUCT_NAME, "@"), "Tavlo");
    EXPECT_EQ(s.GetLocalizedResString(IDS_PRODUCT_NAME, "en_US"), "Tavlo");
    EXPECT_EQ(s.GetLocalizedResString(IDS_PRODUCT_NAME, "zh_CN"), "塔沃直播");
    EXPECT_EQ(s.GetLocalizedResString(IDS_COMPANY_NAME, "zh_CN"), "Kesmar教育");
    int servers = 0;
    for (char c : s.LoadString(IDS_SERVERS))
        servers += c == ';';
    EXPECT_EQ(servers, 9);
    for (unsigned id = 1000; id <= 1015; ++id)
        EXPECT_FALSE(s.LoadString(id).empty()) << id;
}

TEST_F(ProductStringsTest, FileFormat) {
    auto path = env.path("app/launchet.strings");
    vt::test::WriteFile(path,
                        "\xEF\xBB\xBF# comment\r\n"
                        "1000=@:A|zh_CN:甲\r\n"
                        "\n"
                        "1008=-fromDesktop=defweb;\r\n"
                        "1013= spaced text \n"
                        "x1009=ignored\n"
                        "=ignored\n"
                        "1010\n"
                        "1011=last");
    CProductStrings s;
    ASSERT_TRUE(s.LoadFile(path.string()));
    EXPECT_EQ(s.LoadString(1000), "@:A|zh_CN:甲");
    EXPECT_EQ(s.LoadString(1008), "-fromDesktop=defweb;");
    EXPECT_EQ(s.LoadString(1013), " spaced text ");
    EXPECT_EQ(s.LoadString(1009), "");
    EXPECT_EQ(s.LoadString(1010), "");
    EXPECT_EQ(s.LoadString(1011), "last");
    EXPECT_EQ(CProductStrings::PathFor("/opt/x/launchet"), "/opt/x/launchet.strings");
}

TEST_F(ProductStringsTest, LocalizedTextFallsBackToDefault) {
    CProductStrings s;
    s.Set(1000, "@:Tavlo|zh_CN:塔沃");
    s.Set(1001, "zh_CN:只有中文");
    EXPECT_EQ(s.GetLocalizedResString(1000, "zh_CN"), "塔沃");
    EXPECT_EQ(s.GetLocalizedResString(1000, "fr_FR"), "Tavlo");
    EXPECT_EQ(s.GetLocalizedResString(1001, "en_US"), "");
    EXPECT_EQ(s.GetLocalizedResString(1002, "zh_CN"), "");
}

TEST_F(ProductStringsTest, BoundedReadCutsAndLogsMissingStrings) {
    CProductStrings s;
    std::string longText;
    for (int i = 0; i < 300; ++i)
        longText += "字";
    s.Set(1005, longText);
    s.Set(1006, "");
    TraceCapture capture(env.path("app"));
    ASSERT_TRUE(capture.started());
    std::string cut = s.LoadResString(1005);
    EXPECT_EQ(cut.size(), 255u * 3);  // 255 characters of 3 bytes
    EXPECT_EQ(s.LoadString(1005), longText);
    EXPECT_EQ(s.LoadResString(1011), "");
    EXPECT_EQ(s.LoadResString(1006), "");
    EXPECT_EQ(s.LoadString(1012), "");  // the unbounded read does not log

    CProductStrings noFile;
    EXPECT_FALSE(noFile.LoadFile(env.path("missing.strings").string()));
    EXPECT_EQ(noFile.LoadResString(1013), "");

    std::string log = capture.StopAndRead();
    EXPECT_NE(log.find("[ERR][AgentMain:"), std::string::npos);
    EXPECT_NE(log.find("] Get resouce(1011) failed! (err:1814)\n"), std::string::npos);
    EXPECT_NE(log.find("] Get resouce(1006) failed! (err:1814)\n"), std::string::npos);
    EXPECT_NE(log.find("] Get resouce(1013) failed! (err:2)\n"), std::string::npos);
    EXPECT_EQ(log.find("1012"), std::string::npos);
}
