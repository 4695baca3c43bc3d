// A file bubble's states while its message goes out and when a transfer ends; a row's numbers.
#include <gtest/gtest.h>

#include "ChatUILogic/FileTransRules.h"

TEST(FileTransRulesTest, OwnFileMessagesFailOnlyWhenTheyNeverReachedTheFileServer) {
    using S = OwnFileSend;
    const struct {
        bool own;
        int contentType, state;
        bool local;
        S shown;
    } cases[] = {
        {true, 3, 2, false, S::Sending},  // uploaded, waiting for the server's numbered copy
        {true, 3, 2, true, S::Failed},    // the upload failed: the path stayed the address
        {true, 3, 6, true, S::Failed},    // cancelled while uploading
        {true, 3, 10, true, S::Failed},   // the file could not be opened
        {true, 3, 3, false, S::NotOwnSend},  {true, 3, 1, false, S::NotOwnSend},
        {true, 1, 2, false, S::NotOwnSend},  // text messages keep their sending mark
        {false, 3, 2, false, S::NotOwnSend}, {false, 3, 0, true, S::NotOwnSend},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OwnFileSendOf(c.own, static_cast<ContentType>(c.contentType),
                                static_cast<MessageState>(c.state), c.local),
                  c.shown)
            << c.own << " " << c.contentType << " " << c.state << " " << c.local;
}

TEST(FileTransRulesTest, AFinishedTransferSelectsTheBubblesPage) {
    const struct {
        int contentType, state, page;
    } cases[] = {
        {3, 1, 1},   // received
        {3, 4, 2},   // cancelled by the user
        {3, 7, 3},   // network failure
        {3, 3, 3},   // any other state
        {64, 1, 3},  // a peer-to-peer file
        {64, 4, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FinishedFileBubblePage(static_cast<ContentType>(c.contentType),
                                         static_cast<MessageState>(c.state)),
                  c.page)
            << c.contentType << " " << c.state;
}

TEST(FileTransRulesTest, PercentAndSpeedOfARow) {
    EXPECT_EQ(TransferPercent(0, 0, 0), 0);
    EXPECT_EQ(TransferPercent(0, 50, 200), 25);
    EXPECT_EQ(TransferPercent(100, 50, 100), 75);  // resumed: the offset counts as done
    EXPECT_EQ(TransferPercent(0, 300, 200), 100);
    EXPECT_EQ(TransferSpeed(0, 512, 999), -1);  // below a second the text stays
    EXPECT_EQ(TransferSpeed(0, 512, 1000), 512);
    EXPECT_EQ(TransferSpeed(1000, 4072, 2000), 1536);
    EXPECT_EQ(TransferSpeedText(512), "512B/S");
    EXPECT_EQ(TransferSpeedText(1536), "1.50KB/S");
}

// 760 of the skin and a panel of 320: 1080 where the screen has room, else as far as its edge.
TEST(FileTransRulesTest, TheSidePanelWidensTheWindowOnlyWithinTheScreen) {
    const struct {
        int panel, room, expected;
    } cases[] = {
        {320, 1410, 1080},                   // centred on a wide screen
        {320, 1080, 1080}, {320, 930, 930},  // the right column of two side by side: up to the screen's edge
        {320, 700, 760},                     // already past it: never below the skin's
        {0, 1410, 760},                      // no panel shown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.panel) + " " + std::to_string(c.room));
        EXPECT_EQ(SidePanelMinWidth(760, c.panel, c.room), c.expected);
    }
}

TEST(FileTransRulesTest, ALongNameIsShortenedFromTheMiddleKeepingItsEnd) {
    const auto bytes = [](const std::string& s) { return static_cast<int>(s.size()); };
    EXPECT_EQ(FileRowName("report.txt", "1.00K", 100, bytes), "report.txt（1.00K）");
    EXPECT_EQ(FileRowTail("quarterly-report.txt", "1.00K"), "...rt.txt（1.00K）");
    const std::string shortened = FileRowName("quarterly-report.txt", "1.00K", 30, bytes);
    EXPECT_EQ(shortened, "quarterly-...rt.txt（1.00K）");
    // a name of wide characters is never cut inside one
    EXPECT_EQ(FileRowName("季度报告文件.txt", "2B", 29, bytes), "季...文件.txt（2B）");
}
