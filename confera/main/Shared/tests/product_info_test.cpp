#include "confera_shared/CProductInfo.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include "plugin_api/LaunchetModule.h"
#include "qtutil/AppFolder.h"
#include "qtutil/NBIniDatFile.h"
#include "testing/TempEnv.h"

namespace {

class ProductInfo : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        launcher_ = env.path("app/launchet").string();
        module_.magic = LAUNCHET_MODULE_MAGIC;
        module_.size = sizeof(LaunchetModule);
        module_.path = launcher_.c_str();
        for (auto& s : module_.strings)
            s = "";
        module_.strings[0] = "@:Veltis Live|zh_CN:Weiting";
        module_.strings[1] = "Nimbrel";
        module_.strings[2] = "http://web.example";
        module_.strings[3] = "brand";
        module_.strings[5] = "svr1.example:80;svr2.example:80";
        module_.strings[9] = "MEET_InfoPswd=hide;MEET_InfoURL=Hide;MEET_InfoHotline=show,hide;Multi_Meet=1";
        module_.strings[10] = "@:Client|zh_CN:Kehu";
        module_.strings[13] = "NBMeeting";
        qtutil::setModuleHandle(&module_);
        ini_ = env.path("app/UserCfg.ini");
        qtutil::NBIniDatFile::instance().setFile(QString::fromStdString(ini_.string()));
    }
    void TearDown() override { qtutil::setModuleHandle(nullptr); }

    void writeSettings(const std::string& cfg) { vt::test::WriteFile(ini_, "[CFG]\n" + cfg); }
    QString setting(const char* key) { return qtutil::NBIniDatFile::instance().readString(key, "CFG"); }

    std::string launcher_;
    std::filesystem::path ini_;
    LaunchetModule module_{};
};

TEST_F(ProductInfo, TextsByLanguage) {
    const struct {
        const char* language;
        const char* product;
        const char* client;
    } cases[] = {
        {"zh_CN", "Weiting", "Kehu"},
        {"en_US", "Veltis Live", "Client"},
        {"", "Veltis Live", "Client"},
    };
    for (const auto& c : cases) {
        writeSettings(std::string("Language=") + c.language + "\n");
        confera::CProductInfo info;
        EXPECT_EQ(info.productName(), c.product) << c.language;
        EXPECT_EQ(info.clientName(), c.client) << c.language;
        EXPECT_EQ(info.companyName(), "Nimbrel");
        EXPECT_EQ(info.skinKey(), "brand");
        EXPECT_TRUE(info.isBrandCode("brand"));
        EXPECT_FALSE(info.isBrandCode("Brand"));
    }
    EXPECT_EQ(confera::CProductInfo::urlProtocol(), "nbmeeting:");
}

TEST_F(ProductInfo, WebUrlAndConfiguredServers) {
    const struct {
        const char* cfg;
        const char* webBase;
        const char* useAfter;
        const char* meetSvr;
    } cases[] = {
        {"", "http://web.example", "", "svr1.example:80;svr2.example:80"},
        {"useCfgMeetSvr=1\ncfgMeetSvr=;;\n", "http://web.example", "0", "svr1.example:80;svr2.example:80"},
        {"useCfgMeetSvr=1\ncfgMeetSvr=http://a.example;http://b.example\n", "http://a.example", "1",
         "http://a.example;http://b.example"},
        {"useCfgMeetSvr=0\ncfgMeetSvr=http://a.example\n", "http://web.example", "0",
         "svr1.example:80;svr2.example:80"},
    };
    for (const auto& c : cases) {
        writeSettings(c.cfg);
        confera::CProductInfo info;
        EXPECT_EQ(info.webBase(), c.webBase) << c.cfg;
        EXPECT_EQ(info.webUrl("help"), QString(c.webBase) + "/help") << c.cfg;
        EXPECT_EQ(info.webUrl("/help"), QString(c.webBase) + "/help") << c.cfg;
        EXPECT_EQ(setting("useCfgMeetSvr"), c.useAfter) << c.cfg;
        EXPECT_EQ(info.defaultMeetSvrs(), "svr1.example:80;svr2.example:80");
        EXPECT_EQ(info.meetSvr(), c.meetSvr) << c.cfg;
    }
}

TEST_F(ProductInfo, SetMeetSvrSwitchesBetweenTheListAndTheDefaults) {
    writeSettings("");
    confera::CProductInfo info;
    info.setMeetSvr("m1.example:81;m2.example:82");
    EXPECT_EQ(info.meetSvr(), "m1.example:81;m2.example:82");
    EXPECT_EQ(info.webBase(), "m1.example:81");
    EXPECT_EQ(setting("cfgMeetSvr"), "m1.example:81;m2.example:82");
    EXPECT_EQ(setting("useCfgMeetSvr"), "1");
    for (const char* off : {"", ";"}) {
        info.setMeetSvr(off);
        EXPECT_EQ(info.meetSvr(), "svr1.example:80;svr2.example:80") << off;
        EXPECT_EQ(info.webBase(), "http://web.example") << off;
        EXPECT_EQ(setting("useCfgMeetSvr"), "0") << off;
    }
}

TEST_F(ProductInfo, CompanyWebFallsBackToTheWebDomain) {
    writeSettings("");
    const struct {
        const char* value;
        const char* web;
    } cases[] = {
        {"", "http://web.example"}, {";", "http://web.example"}, {"http://co.example", "http://co.example"}};
    for (const auto& c : cases) {
        module_.strings[12] = c.value;
        confera::CProductInfo info;
        EXPECT_EQ(info.companyWeb(), c.web) << c.value;
    }
}

TEST_F(ProductInfo, StartupSwitches) {
    writeSettings("");
    confera::CProductInfo info;
    EXPECT_TRUE(info.isItemHidden("MEET_InfoPswd"));
    EXPECT_FALSE(info.isItemHidden("MEET_InfoURL"));
    EXPECT_TRUE(info.isItemHidden("MEET_InfoHotline"));
    EXPECT_FALSE(info.isItemHidden("MEET_InfoMeetID"));
    EXPECT_EQ(info.startupValue("Multi_Meet"), "1");
    EXPECT_EQ(info.startupValue("none"), "");
    EXPECT_FALSE(info.isItemDisabled("MEET_InfoPswd"));
    EXPECT_FALSE(info.isItemDisabled("none"));
}

TEST_F(ProductInfo, DisabledSwitches) {
    module_.strings[9] = "MGR_MainUsrIcon=disable;MGR_AcntMgrBtn=hide;MGR_Other=Disable";
    writeSettings("");
    confera::CProductInfo info;
    EXPECT_TRUE(info.isItemDisabled("MGR_MainUsrIcon"));
    EXPECT_FALSE(info.isItemDisabled("MGR_Other"));
    EXPECT_TRUE(info.isItemHidden("MGR_AcntMgrBtn"));
    EXPECT_FALSE(info.isItemDisabled("MGR_AcntMgrBtn"));
}

TEST_F(ProductInfo, TheIconIsThePictureBesideTheLauncher) {
    writeSettings("");
    EXPECT_TRUE(confera::CProductInfo().iconImage().isNull());
    QImage picture(48, 40, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30));
    ASSERT_TRUE(picture.save(QString::fromStdString(launcher_ + ".png")));
    confera::CProductInfo info;
    EXPECT_EQ(info.iconImage().size(), QSize(48, 40));
    EXPECT_EQ(QColor(info.iconImage().pixel(5, 5)), QColor(10, 20, 30));
}

TEST_F(ProductInfo, MissingStringIsEmpty) {
    EXPECT_EQ(confera::loadResString(1004), "");
    EXPECT_EQ(confera::loadResString(999), "");
    EXPECT_EQ(confera::loadResStringByKey(1000, "zh_CN"), "Weiting");
}

}  // namespace
