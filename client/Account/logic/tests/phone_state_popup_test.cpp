// The phone-state popup's text and place.
#include <gtest/gtest.h>

#include "AccountLogic/PhoneStatePopup.h"

namespace {

TEST(PhoneStatePopup, TextsFollowDeviceKindAndSettings) {
    struct Case {
        const char* resource;
        int kind;
        bool loginTip, logoutTip;
        const char* text;  // null: no popup
    };
    const Case cases[] = {
        {"android", kPresenceAvailable, true, true, "Veltis for Android登录"},
        {"android", kPresenceUnavailable, true, true, "Veltis for Android下线"},
        {"iOS", kPresenceAvailable, true, false, "Veltis for iPhone登录"},
        {"iOS", kPresenceUnavailable, false, true, "Veltis for iPhone下线"},
        {"android", kPresenceAvailable, false, true, nullptr},
        {"iOS", kPresenceUnavailable, true, false, nullptr},
        {"pc_win", kPresenceAvailable, true, true, nullptr},
        {"android", 3, true, true, nullptr},  // away
    };
    for (const Case& c : cases) {
        const std::optional<std::string> text = PhoneStateText(c.resource, c.kind, c.loginTip, c.logoutTip);
        if (c.text)
            EXPECT_EQ(text, c.text) << c.resource << " " << c.kind;
        else
            EXPECT_FALSE(text) << c.resource << " " << c.kind;
    }
}

TEST(PhoneStatePopup, PlacedBesideTheTaskBar) {
    struct Case {
        const char* what;
        RECT screen, available;
        POINT at;
    };
    const Case cases[] = {
        {"bottom bar of 40", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {1650, 890}},
        {"left bar of 60", {0, 0, 1920, 1080}, {60, 0, 1920, 1080}, {70, 1080 - 150}},
        {"top bar of 30", {0, 0, 1920, 1080}, {0, 30, 1920, 1080}, {1650, 40}},
        {"right bar of 50", {0, 0, 1920, 1080}, {0, 0, 1870, 1080}, {1610, 930}},
        {"no bar", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {1650, 930}},
        {"small screen, bottom bar", {0, 0, 1024, 768}, {0, 0, 1024, 728}, {754, 578}},
        // screens that do not start at 0,0: a second one to the right, one to the left and above
        {"right screen, bottom bar", {1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}, {1920 + 1650, 890}},
        {"right screen, left bar", {1920, 0, 3840, 1080}, {1980, 0, 3840, 1080}, {1990, 930}},
        {"right screen, right bar", {1920, 0, 3840, 1080}, {1920, 0, 3790, 1080}, {1920 + 1610, 930}},
        {"left screen, top bar", {-1280, -200, 0, 824}, {-1280, -170, 0, 824}, {-270, -160}},
        {"left screen, no bar", {-1280, -200, 0, 824}, {-1280, -200, 0, 824}, {-270, 674}},
    };
    for (const Case& c : cases) {
        const POINT at = PlaceAboveTaskbar(c.screen, c.available);
        EXPECT_EQ(at.x, c.at.x) << c.what;
        EXPECT_EQ(at.y, c.at.y) << c.what;
    }
}

}  // namespace
