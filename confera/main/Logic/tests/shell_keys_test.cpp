/*
 * Compares the string constants of ShellKeys.h with literal text, so that a changed spelling fails
 * here and not in code that compares the values. One table covers the plain keys; two more checks
 * fill the HTML templates with sample arguments.
 */
#include "confera_logic/ShellKeys.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellKeys, ValuesTheEngineSpeaks) {
    const struct {
        // A reference member has to be bound when the row is made, so the table is built in one go
        // and then only read.
        const std::string& key;
        const char* value;
    } cases[] = {
        {confera::MEETOPT_WHITEBOARD, "whiteboard"},
        {confera::MEETOPT_DOCUMENT_SHOW, "document_show"},
        {confera::MEETOPT_SCREEN_SHARE, "screen_share"},
        {confera::MEETOPT_MEDIA_PLAY, "media_play"},
        {confera::MEETOPT_VIDEOWALL, "videowall"},
        {confera::MEETOPT_FILE_SHARE, "file_share"},
        {confera::MEETOPT_ANSWER_QUESTION, "answer_question"},
        {confera::MEETOPT_MEETING_INFO, "meeting_info"},
        {confera::MEETOPT_USE_PHONE, "use_phone"},
        {confera::MEETOPT_MEETING_MODE, "meeting_mode"},
        {confera::MEETOPT_VLIST, "vlist"},
        {confera::MEETINFO_HOTLINE, "hotline"},
        {confera::MEETMODE_CONSULTATION, "consultation"},
        {confera::MEMPROP_BRIDGE_TYPE, "bridgeType"},
        {confera::BRIDGE_TYPE_MEETING, "meeting"},
        {confera::BRIDGE_TYPE_MONITOR, "monitor"},
        {confera::MEMPROP_WDTXD_TYPE, "WDTXDType"},
        {confera::LEAVE_REASON_REENTER, "reenter"},
        {confera::LEAVE_REASON_BALANCE_LESS, "balance_less"},
        {confera::END_REASON_AUTO, "auto"},
        {confera::END_REASON_NETWORK, "aaa"},
        {confera::END_REASON_HOST_OFFLINE, "host_offline"},
        {confera::KICK_REASON_EXTRUDE, "extrude"},
        {confera::KICK_REASON_SEAT, "seat"},
        {confera::MEETINFO_SUBJECT, "subject"},
        {confera::MEETINFO_SCHEDULE_TIME, "scheduletime"},
        {confera::ENGINE_KIND_NET, "net"},
        {confera::ENGINE_KIND_LIVE, "live"},
        {confera::ENGINE_PLATFORM_PC, "pc"},
        {confera::ENGINE_BRIDGE_NONE, ""},
    };
    // A std::string compared with a C string goes by content, not by address. Case counts:
    // "bridgetype" would not match "bridgeType".
    for (const auto& c : cases)
        EXPECT_EQ(c.key, c.value);
    // The arguments go in as link target, colour and visible text. The blank after the opening
    // quote of style is part of the expected text.
    EXPECT_EQ(confera::HTML_LINK_FMT.arg("u", "red", "t"),
              "<a href=\"u\"><span style=\" color:red;\">t</span></a>");
    // Without the anchor around it the template takes one argument less, and the colour comes
    // first.
    EXPECT_EQ(confera::HTML_COLOR_FMT.arg("red", "t"), "<span style=\" color:red;\">t</span>");
}

}  // namespace
