#include <gtest/gtest.h>

#include "folvane/windowlogic/DocWndRules.h"

using namespace FolvaneWndLogic;

TEST(DocWndRulesTest, ModesShowTheirButtonsAndToolPage) {
    struct Case {
        int mode;
        bool send, select, operations;
        int toolPageOfCloud;
    } cases[] = {
        {ModeNormal, false, false, true, 1},
        {ModeForward, true, false, false, 3},
        {ModeShare, false, true, false, 3},
        {ModeGetFile, false, true, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(ShowsSendButton(c.mode), c.send);
        EXPECT_EQ(ShowsSelectButton(c.mode), c.select);
        EXPECT_EQ(ShowsOperations(c.mode), c.operations);
        EXPECT_EQ(ToolPanelFor(c.mode, 1), c.toolPageOfCloud);
    }
}

TEST(DocWndRulesTest, CategoryItemsMapToPagesAndBack) {
    struct Case {
        const char* item;
        int category, toolPage, filePage;
    } cases[] = {
        {"receivedFile", 1, 0, 1},   {"sentFile", 2, 0, 2},           {"cloudDocFile", 3, 1, 3},
        {"cloudImageFile", 4, 1, 4}, {"cloudImportantFile", 5, 1, 5}, {"cloudOtherFile", 6, 1, 6},
        {"orgDocFile", 7, 2, -1},    {"orgOfficeFile", 8, 2, -1},     {"orgOtherFile", 9, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        CategoryChoice choice;
        ASSERT_TRUE(CategoryOfItem(c.item, choice));
        EXPECT_EQ(choice.category, c.category);
        EXPECT_EQ(choice.toolPage, c.toolPage);
        EXPECT_EQ(choice.filePage, c.filePage);
        EXPECT_EQ(CategoryItemName(c.category), c.item);
    }
    CategoryChoice none;
    EXPECT_FALSE(CategoryOfItem("orgNode", none));
    EXPECT_EQ(CategoryItemName(10), "");
    EXPECT_EQ(PageKey(7, "42"), "742");
    EXPECT_EQ(PageKey(3, ""), "3");
}

TEST(DocWndRulesTest, FormatSizeSteps) {
    struct Case {
        uint64_t size;
        const char* text;
    } cases[] = {
        {0, "0B"},          {1023, "1023B"},       {1024, "1.00K"},       {1536, "1.50K"},
        {1048576, "1.00M"}, {1073741824, "1.00G"}, {5ULL << 30, "5.00G"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatSize(c.size), c.text) << c.size;
}

TEST(DocWndRulesTest, FileIconsAndTypes) {
    struct Case {
        const char* name;
        const char* icon;
        bool document, image;
        int keptBy;  // the type filter selection that keeps it besides "all"
    } cases[] = {
        {"report.PDF", "Folvane/PDF.png", true, false, 1},
        {"archive.tar.gz", "Folvane/unknown.png", false, false, 3},
        {"README", "Folvane/unknown.png", false, false, 3},
        {"/tmp/a.b/notes", "Folvane/unknown.png", false, false, 3},
        {"photo.JPeg", "Folvane/image.png", false, true, 2},
        {"talk.mp4", "Folvane/video.png", false, false, 3},
        {"sheet.xlsx", "Folvane/excel.png", true, false, 1},
        {"pack.7z", "Folvane/ZIP.png", false, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(FindFileIcon(c.name), c.icon);
        EXPECT_EQ(IsDocumentName(c.name), c.document);
        EXPECT_EQ(IsImageName(c.name), c.image);
        for (int selection = 0; selection <= 4; ++selection)
            EXPECT_EQ(TypeFilterKeeps(selection, c.name),
                      selection == 0 || selection == 4 || selection == c.keptBy)
                << selection;
    }
}

TEST(DocWndRulesTest, SourceLabels) {
    struct Case {
        FileCategoryID category;
        FileSourceType source;
        const char* name;
        const char* label;
    } cases[] = {
        {CategoryReceived, SourceMessage, "Ann", "来自：消息-Ann"},
        {CategoryReceived, SourceUnknown, "Ann", "来自：消息-Ann"},
        {CategoryReceived, SourceMoments, "Ann", "来自：文化墙-Ann"},
        {CategoryReceived, SourceMail, "Ann", "来自：邮件-Ann"},
        {CategoryReceived, SourceMessage, "", "来自：消息-"},
        {CategorySent, SourceMessage, "Bo", "发给：消息-Bo"},
        {CategorySent, SourceMessage, "", "发给：消息-Veltis用户"},
        {CategorySent, SourceMail, "", "发给：邮件-Veltis用户"},
        {CategorySent, SourceMoments, "Bo", "分享：文化墙"},
        {CategoryCloudDoc, SourceMessage, "Bo", ""},
    };
    for (const auto& c : cases) {
        CFileDetail file(c.category);
        file.SetSourceType(c.source);
        EXPECT_EQ(SourceLabel(file, c.name), c.label) << c.category << "/" << c.source << "/" << c.name;
    }
}

TEST(DocWndRulesTest, CloudFolderChooserItemsAndTexts) {
    const struct {
        const char* item;
        bool known;
        int category;
    } cases[] = {{"ComboDoc", true, 3},   {"ComboImage", true, 4}, {"ComboImportant", true, 5},
                 {"ComboOther", true, 6}, {"comboDoc", false, 7},  {"", false, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        int category = 7;  // unknown names leave it as it was
        EXPECT_EQ(FolvaneWndLogic::SaveAsCategoryOfItem(c.item, category), c.known);
        EXPECT_EQ(category, c.category);
    }
    EXPECT_EQ(FolvaneWndLogic::SaveAsFilesText(1), "1个文件");
    EXPECT_EQ(FolvaneWndLogic::SaveAsFilesText(3), "等3个文件");
    EXPECT_EQ(FolvaneWndLogic::SaveAsFilesText(0), "等0个文件");
    EXPECT_FALSE(FolvaneWndLogic::MoveChangesFolder(4, 4));
    EXPECT_TRUE(FolvaneWndLogic::MoveChangesFolder(5, 4));
}

TEST(DocWndRulesTest, MoreMenuItemsAndSkins) {
    const std::pair<const char*, unsigned> items[] = {
        {"uploadToCloud", 0x140C}, {"shareToWorkshop", 0x140D}, {"transmitTo", 0x140E},
        {"openDirectory", 0x140F}, {"delete", 0x1410},          {"download", 0x1411},
        {"move", 0x1412},          {"orderbytime", 0},          {"", 0}};
    for (const auto& [item, command] : items)
        EXPECT_EQ(MoreMenuCommandOf(item), command) << item;
    const std::pair<int, const char*> skins[] = {{1, "skin\\MoreMenu_Received.xml"},
                                                 {2, "skin\\MoreMenu_Received.xml"},
                                                 {3, "skin\\MoreMenu_Cloud.xml"},
                                                 {6, "skin\\MoreMenu_Cloud.xml"},
                                                 {7, nullptr},
                                                 {9, nullptr},
                                                 {0, "skin\\MoreMenu_Received.xml"}};
    for (const auto& [category, skin] : skins) {
        SCOPED_TRACE(category);
        const char* got = MoreMenuSkinFor(category);
        EXPECT_EQ(got ? std::string(got) : std::string("none"),
                  skin ? std::string(skin) : std::string("none"));
    }
}

TEST(DocWndRulesTest, OrderMenuItemsAndArrows) {
    EXPECT_EQ(OrderMenuCommandOf("orderbytime"), 0x140Au);
    EXPECT_EQ(OrderMenuCommandOf("orderbysize"), 0x140Bu);
    EXPECT_EQ(OrderMenuCommandOf("delete"), 0u);
    const std::string down = "file='Folvane/order_down.png' source='0,0,8,10' dest='8,7,16,17'";
    const std::string up = "file='Folvane/order_up.png' source='0,0,8,10' dest='8,7,16,17'";
    const struct {
        int order;
        std::string time, size;
    } cases[] = {{0, up, ""}, {1, down, ""}, {2, "", up}, {3, "", down}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        const OrderMenuIcons icons = OrderMenuIconsFor(c.order);
        EXPECT_EQ(icons.time, c.time);
        EXPECT_EQ(icons.size, c.size);
    }
}

// A local file the desktop's opener could not open: a sentence that says why, never a code.
TEST(DocWndRules, OpenFailuresSayWhy) {
    using FolvaneWndLogic::OpenFailure;
    const struct {
        OpenFailure why;
        const char* text;
    } cases[] = {
        {OpenFailure::OpenerMissing, "打开本地文件失败：没有找到打开文件的程序，请安装 xdg-utils 后再试"},
        {OpenFailure::OpenerDenied, "打开本地文件失败：没有权限运行打开文件的程序"},
        {OpenFailure::Other, "打开本地文件失败：请确认电脑上有可以打开此类文件的程序"},
    };
    for (const auto& c : cases) {
        const std::string text = FolvaneWndLogic::OpenFailureText(c.why);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(text.find("0x"), std::string::npos);
    }
}

// "save as" proposes the name in the folder of received files, a file with a copy here already in
// the home folder (not over its copy), never in the program's working folder unless neither is
// known.
TEST(DocWndRulesTest, SaveAsProposesTheFolderOfReceivedFilesOrTheHomeFolder) {
    const struct {
        bool hasCopy;
        std::string received, home, proposed;
    } cases[] = {
        {false, "/recv", "/home/u", "/recv/a.txt"},
        {true, "/recv", "/home/u", "/home/u/a.txt"},
        {false, "", "/home/u", "a.txt"},
        {true, "/recv", "", "a.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveProposal(c.hasCopy, c.received, c.home, "a.txt"), c.proposed)
            << c.hasCopy << " | " << c.received << " | " << c.home;
}

// The type filter reloads the local pages only when what they keep changes; the window's first
// selection of all files does not.
TEST(DocWndRulesTest, TheTypeFilterChangesOnlyBetweenDifferentFilters) {
    const struct {
        int from, to;
        bool changes;
    } cases[] = {{-1, kTypeFilterAll, false},
                 {0, 0, false},
                 {0, 1, true},
                 {1, 2, true},
                 {3, 0, true},
                 {2, 2, false},
                 {-1, 2, true}};
    for (const auto& c : cases)
        EXPECT_EQ(TypeFilterChanges(c.from, c.to), c.changes) << c.from << " -> " << c.to;
}

// The folder chooser shows each cloud folder by its item, and only those.
TEST(DocWndRulesTest, EachCloudFolderHasItsChooserItem) {
    for (int category : {3, 4, 5, 6}) {
        int back = 0;
        ASSERT_TRUE(SaveAsCategoryOfItem(SaveAsItemOfCategory(category), back)) << category;
        EXPECT_EQ(back, category);
    }
    EXPECT_EQ(SaveAsItemOfCategory(1), "");
    EXPECT_EQ(SaveAsItemOfCategory(7), "");
}

TEST(DocWndRulesTest, ARightsReplyRefusesWhenNoRecordHasAnEmptyId) {
    using Rights = std::vector<std::pair<std::string, std::string>>;
    const struct {
        Rights rights;
        bool refused;
    } cases[] = {
        {{}, true},
        {{{"31", "Teachers"}}, true},
        {{{"31", "Teachers"}, {"", "all"}}, false},
        {{{"", ""}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolvaneWndLogic::RightsRefused(c.rights), c.refused) << c.rights.size();
}
