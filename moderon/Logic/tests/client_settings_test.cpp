#include "moderon_logic/ClientSettings.h"

#include <gtest/gtest.h>

#include "qtutil/NBIniDatFile.h"
#include "testing/TempEnv.h"

namespace {

class ClientSettingsFile : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        ini_ = env.path("app/UserCfg.ini");
        vt::test::WriteFile(ini_, "");
        qtutil::NBIniDatFile::instance().setFile(QString::fromStdString(ini_.string()));
    }
    QString stored(const char* key) { return qtutil::NBIniDatFile::instance().readString(key, "CFG"); }
    std::filesystem::path ini_;
};

TEST_F(ClientSettingsFile, HttpProxyRoundTripKeepsPasswordOutOfClearText) {
    moderon::ClientSettings s;
    s.proxyType = 2;
    s.proxyHost = "proxy.example";
    s.proxyPort = "3128";
    s.proxyUser = "user";
    s.proxyPassword = "p@ss";
    s.netProtocol = 2;
    moderon::saveClientNetSettings(s);
    EXPECT_EQ(stored("cfgProxy"), "2;proxy.example;3128;dXNlcg==;cEBzcw==;");
    EXPECT_EQ(stored("netProtocol"), "2");
    EXPECT_EQ(vt::test::ReadFile(ini_).find("p@ss"), std::string::npos);

    moderon::ClientSettings back;
    moderon::loadClientSettings(back);
    EXPECT_EQ(back.proxyType, 2);
    EXPECT_EQ(back.proxyHost, "proxy.example");
    EXPECT_EQ(back.proxyPort, "3128");
    EXPECT_EQ(back.proxyUser, "user");
    EXPECT_EQ(back.proxyPassword, "p@ss");
    EXPECT_EQ(back.netProtocol, 2);
    EXPECT_FALSE(moderon::netSettingsChanged(s, back));
}

TEST_F(ClientSettingsFile, ServerAndDefaults) {
    moderon::ClientSettings empty;
    moderon::loadClientSettings(empty);
    EXPECT_EQ(empty.proxyType, 0);
    EXPECT_FALSE(empty.useCfgMeetSvr);
    EXPECT_EQ(empty.netProtocol, 0);
    EXPECT_TRUE(empty.mgrDlgPos.isNull());

    vt::test::WriteFile(ini_, "[CFG]\nuseCfgMeetSvr=1\ncfgMeetSvr=a.example:80;b.example:80\n");
    moderon::ClientSettings s;
    moderon::loadClientSettings(s);
    EXPECT_TRUE(s.useCfgMeetSvr);
    EXPECT_EQ(s.cfgMeetSvr, "a.example:80;b.example:80");
}

TEST(ClientSettingsChange, WhatAsksForNewLogin) {
    moderon::ClientSettings base;
    base.proxyType = 2;
    base.proxyHost = "h";
    const struct {
        const char* name;
        void (*edit)(moderon::ClientSettings&);
        bool changed;
    } cases[] = {
        {"nothing", [](moderon::ClientSettings&) {}, false},
        {"protocol only", [](moderon::ClientSettings& s) { s.netProtocol = 1; }, false},
        {"place only", [](moderon::ClientSettings& s) { s.mgrDlgPos = QPoint(3, 4); }, false},
        {"type", [](moderon::ClientSettings& s) { s.proxyType = 1; }, true},
        {"host", [](moderon::ClientSettings& s) { s.proxyHost = "g"; }, true},
        {"port", [](moderon::ClientSettings& s) { s.proxyPort = "1"; }, true},
        {"user", [](moderon::ClientSettings& s) { s.proxyUser = "u"; }, true},
        {"password", [](moderon::ClientSettings& s) { s.proxyPassword = "p"; }, true},
        {"server switch", [](moderon::ClientSettings& s) { s.useCfgMeetSvr = true; }, true},
        {"server text", [](moderon::ClientSettings& s) { s.cfgMeetSvr = "x"; }, true},
    };
    for (const auto& c : cases) {
        moderon::ClientSettings after = base;
        c.edit(after);
        EXPECT_EQ(moderon::netSettingsChanged(base, after), c.changed) << c.name;
    }
}

TEST(ClientSettingsChange, ServerChoice) {
    auto choice = moderon::serverChoice("default server", "default server");
    EXPECT_FALSE(choice.useCfgMeetSvr);
    EXPECT_TRUE(choice.cfgMeetSvr.isEmpty());
    choice = moderon::serverChoice("a:1;b:2", "default server");
    EXPECT_TRUE(choice.useCfgMeetSvr);
    EXPECT_EQ(choice.cfgMeetSvr, "a:1;b:2");
}

TEST(ClientSettingsChange, OneProcessWideRecord) {
    EXPECT_EQ(&moderon::clientSettings(), &moderon::clientSettings());
}

}  // namespace
