// The main window's moments part over the fake services: the unread counts are asked on a
// signed-in connection only, and again on each new connection; the forward menu's second row
// publishes a chat's link card once confirmed.
#include <gtest/gtest.h>

#include <QObject>

#include <algorithm>
#include <string>

#include "Bodies/Bodies.h"
#include "Common/MsgDefine.h"
#include "Common/MsgPayloads.h"
#include "Records/MenuRecords.h"
#include "Records/MomentRecords.h"
#include "Moments/MomentsPage.h"
#include "WindowParts/PageHost.h"
#include "dui/UIlib.h"
#include "testing/EventLoop.h"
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

// The forward menu's rows reach the page through a real queue: the second row asks first and
// publishes the card's seven texts, answered no it publishes nothing; the first row is the chat's.
TEST(MomentsPageTest, TheForwardMenusSecondRowPublishesTheLinkCardOnceConfirmed) {
    CRichTextBody card;
    card.title = "T <1>";
    card.abstract = "A";
    card.iconUrl = "http://h/i.png";
    card.url = "http://h/p";
    card.fromUrl = "http://h";
    card.from = "F";
    card.serviceName = "S";
    struct Case {
        int index;
        int answer;
        size_t asked, published;
    };
    for (const Case& c : {Case{1, 1, 1, 1}, Case{1, 2, 1, 0}, Case{0, 1, 0, 0}}) {
        SCOPED_TRACE("row " + std::to_string(c.index) + " answer " + std::to_string(c.answer));
        FakeServices fakes;
        const ClientServices services = fakes.Bundle();
        QObject context;
        std::unique_ptr<CPageHost> host;
        bool reached = false;
        HWND hwnd = RegisterWindowHandle(&context, [&](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
            LRESULT result = 0;
            host->Dispatch(msg, w, l, &result);
            reached = reached || msg == MSG_MENU_FORWARD;
            return result;
        });
        DuiLib::CPaintManagerUI pm;
        host = std::make_unique<CPageHost>(hwnd, &pm, [](const std::string&) {});
        auto page = std::make_unique<CMomentsPage>(*host, services);
        std::vector<std::string> asked;
        page->SetPrompt([&](HWND, const std::string& text, const std::string&, uint32_t) {
            asked.push_back(text);
            return c.answer;
        });
        page->InitPage();
        ASSERT_TRUE(PostPayloadMessage<MSG_MENU_FORWARD>(
            hwnd,
            std::make_unique<stMenuIndexText>(stMenuIndexText{c.index, services.bodies->BodyXml(card)})));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return reached; }));
        EXPECT_EQ(asked.size(), c.asked);
        ASSERT_EQ(fakes.moments.published.size(), c.published);
        if (c.published) {
            const stMomentPublish& p = fakes.moments.published[0];
            ASSERT_TRUE(p.richText);
            EXPECT_EQ(p.richText->title, "T <1>");
            EXPECT_EQ(p.richText->abstract, "A");
            EXPECT_EQ(p.richText->iconUrl, "http://h/i.png");
            EXPECT_EQ(p.richText->url, "http://h/p");
            EXPECT_EQ(p.richText->fromUrl, "http://h");
            EXPECT_EQ(p.richText->from, "F");
            EXPECT_TRUE(p.text.empty());
            EXPECT_TRUE(p.receivers.empty());
        }
        page.reset();
        DestroyWindowHandle(hwnd);
    }
}

}  // namespace
