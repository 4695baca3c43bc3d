#include <gtest/gtest.h>

#include "plugin_api/LaunchetModule.h"
#include "qtutil/AppFolder.h"
#include "qtutil/CustomTextTable.h"

using namespace qtutil;

namespace {

const char* const kEdition =
    "MEETING=@:Live;zh_CN:直播|INMEETING=@:In living;zh_CN:直播中|HOST=@:Host;zh_CN:主持人|"
    "DEMO=@:Presenter;zh_CN:演示者|ASSISTANT=@:Assistant;zh_CN:助理|NORMALACTOR=@:Guest;zh_CN:嘉宾|"
    "AGENDA=@:Live description;zh_CN:直播简介|PARTICIPANT=@:Participants;zh_CN:参加者|"
    "ENTERBYURL=@:Join by URL;zh_CN:链接进入|IM=@:IM;zh_CN:聊天";

class CustomTextTest : public ::testing::Test {
protected:
    void TearDown() override {
        CustomTextTable::setResStringLoader(nullptr);
        CustomTextTable::instance().initFromText("", "");
    }
    void useEdition(const QString& language) {
        CustomTextTable::setResStringLoader(
            [](int id) { return id == 1006 ? QString::fromUtf8(kEdition) : QString(); });
        initCustomTexts(language);
    }
};

TEST_F(CustomTextTest, EditionTextsByLanguage) {
    using Fn = QString (*)();
    struct Case {
        Fn fn;
        const char* english;
        const char* chinese;
    } cases[] = {
        {getLiveRoleName, "Live", "直播"},
        {getInMeetingText, "In living", "直播中"},
        {getHostRoleName, "Host", "主持人"},
        {getNormalRoleName, "Guest", "嘉宾"},
        {getAgendaText, "Live description", "直播简介"},
        {getEnterByUrlText, "Join by URL", "链接进入"},
        {getMeetingRoomText, "Meeting Room", "Meeting Room"},  // no entry: the default
        {getUserIdText, "NimbrelID", "NimbrelID"},
        {getContactsText, "zuruv Contacts", "zuruv Contacts"},
    };
    useEdition("en_US");
    for (const Case& c : cases)
        EXPECT_EQ(c.fn(), QString::fromUtf8(c.english)) << c.english;
    useEdition("zh_CN");
    for (const Case& c : cases)
        EXPECT_EQ(c.fn(), QString::fromUtf8(c.chinese)) << c.chinese;
}

TEST_F(CustomTextTest, DefaultsWithoutEdition) {
    initCustomTexts("en_US");  // no loader: an empty table
    EXPECT_EQ(getLiveRoleName(), "Live");
    EXPECT_EQ(getInMeetingText(), "In Meeting");
    EXPECT_EQ(getNormalRoleName(), "General Attendee");
    EXPECT_EQ(getAgendaText(), "Meeting Agenda");
    EXPECT_EQ(getEnterByUrlText(), "Join by Meeting URL");
    EXPECT_EQ(getCompanyMemberText(), "Company Member");
    EXPECT_EQ(getCompanyText(), "Company");
    EXPECT_EQ(getJoinText(), "Join Meeting");
    EXPECT_EQ(getAssistantRoleName(), "Assistant");
    EXPECT_EQ(getDemoRoleName(), "Presenter");
    EXPECT_EQ(getParticipantText(), "Participants");
}

TEST_F(CustomTextTest, EmptyLanguageTextFallsBackToTheDefaultNotToAt) {
    CustomTextTable::instance().initFromText("en_US", "HOST=@:Chair;en_US:|MEETING=;:x;bad;@:Session");
    EXPECT_EQ(getHostRoleName(), "Host");
    EXPECT_EQ(getLiveRoleName(), "Session");  // malformed items ignored
    EXPECT_EQ(CustomTextTable::instance().getCustomText("NONE"), "");
}

}  // namespace

TEST_F(CustomTextTest, ALaunchersModuleHandleGivesItsFolderAndItsTable) {
    LaunchetModule module{};
    module.magic = LAUNCHET_MODULE_MAGIC;
    module.size = sizeof module;
    module.path = "/opt/veltis/launchet";
    for (auto& s : module.strings)
        s = "";
    module.strings[1006 - LAUNCHET_FIRST_STRING] = kEdition;
    const void* before = moduleHandle();
    setModuleHandle(&module);
    initCustomTexts("zh_CN");
    EXPECT_EQ(getAppDirPath(), "/opt/veltis/");
    EXPECT_EQ(CustomTextTable::instance().getCustomText("HOST"), QString::fromUtf8("主持人"));
    setModuleHandle(before);
}
