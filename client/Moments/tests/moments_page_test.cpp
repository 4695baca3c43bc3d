// The main window's moments part over the fake services: the unread counts are asked on a
// signed-in connection only, and again on each new connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Common/MsgDefine.h"
#include "Moments/MomentsPage.h"
#include "WindowParts/PageHost.h"
#include "dui/UIlib.h"
#include "testing/FakeServices.h"

namespace {

int UnreadAsked(const FakeMomentsService& moments) {
    return static_cast<int>(
        std::count_if(moments.requests.begin(), moments.requests.end(),
                      [](const std::string& line) { return line.rfind("unread", 0) == 0; }));
}

TEST(MomentsPageTest, UnreadCountsAreAskedOnASignedInConnectionOnly) {
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "opened online" : "opened while signing in again");
        FakeServices fakes;
        fakes.account.online = online;
        const ClientServices services = fakes.Bundle();
        DuiLib::CPaintManagerUI pm;
        CPageHost host(nullptr, &pm, [](const std::string&) {});
        CMomentsPage page(host, services);
        page.InitPage();
        EXPECT_EQ(UnreadAsked(fakes.moments), online ? 1 : 0);
        LRESULT result = 0;
        // a lost connection asks nothing and leaves the message to the main window
        EXPECT_FALSE(host.Dispatch(MSG_CONNECT_STATE, 0, 7, &result));
        EXPECT_EQ(UnreadAsked(fakes.moments), online ? 1 : 0);
        EXPECT_FALSE(host.Dispatch(MSG_CONNECT_STATE, 0, 0, &result));
        EXPECT_EQ(UnreadAsked(fakes.moments), online ? 2 : 1);
    }
}

}  // namespace
