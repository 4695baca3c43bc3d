// The add window's decisions over a recording organisation service and window factory.
#include <gtest/gtest.h>

#include "ContactsLogic/AddContact.h"
#include "Services/ClientWindows.h"
#include "testing/FakeServices.h"
#include "testing/FakeWindows.h"

namespace {

class CardWindows : public CFakeClientWindows {
public:
    void ShowMemberCard(const std::string& id, bool byProfileId) override {
        cards.push_back(id + (byProfileId ? " profile" : " mobile"));
    }
    std::vector<std::string> cards;
};

TEST(AddContact, MobilePrefixes) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {{"", true},   {"1", true},          {"12", false},         {"13", true},
                 {"15", true}, {"16", false},        {"17", true},          {"18", true},
                 {"19", true}, {"1381234567", true}, {"13812345678", true}, {"138123456789", false},
                 {"2", false}, {"13a", false},       {"11", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsMobilePrefix(c.text), c.ok) << c.text;
}

class AddContactModelTest : public ::testing::Test {
protected:
    FakeOrgService org;
    CardWindows windows;
    CAddContactModel model{org, windows, nullptr};
};

TEST_F(AddContactModelTest, TypingAndSearching) {
    using O = CAddContactModel::Outcome;
    const struct {
        const char* text;
        bool submit;
        O outcome;
        const char* tip;
    } cases[] = {{"12", false, O::Tip, kBadMobileTip},
                 {"13", false, O::Tip, ""},
                 {"", false, O::Tip, ""},
                 {kMobilePlaceholder, false, O::Tip, ""},
                 {"1381234567", true, O::Tip, kBadMobileTip},  // Enter on 10 digits
                 {"138123456789", false, O::Tip, kBadMobileTip},
                 {"", true, O::Tip, kBadMobileTip},
                 {"13812345678", true, O::Sent, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(model.Search(c.text, c.submit, true), c.outcome) << c.text << c.submit;
        EXPECT_EQ(model.Tip(), c.tip) << c.text << c.submit;
    }
    EXPECT_EQ(org.asked, (std::vector<std::string>{"mobile 13812345678"}));
}

TEST_F(AddContactModelTest, OfflineSendsNothing) {
    EXPECT_EQ(model.Search("13", false, false), CAddContactModel::Outcome::Offline);
    EXPECT_EQ(model.Search("13812345678", true, false), CAddContactModel::Outcome::Offline);
    EXPECT_TRUE(org.asked.empty());
}

TEST_F(AddContactModelTest, AnswerOpensTheCardByMobileOrTellsNothingWasFound) {
    model.Search("13812345678", true, true);
    model.OnAnswer(false);
    EXPECT_EQ(model.Tip(), kNoResultTip);
    EXPECT_TRUE(windows.cards.empty());
    model.OnAnswer(true);
    EXPECT_EQ(windows.cards, (std::vector<std::string>{"13812345678 mobile"}));
}

TEST(AddContact, SearchPageAddressOnlyFromAnAuthorisedHost) {
    auto authorised = [](const std::string& url) { return url.rfind("http://ok.example/", 0) == 0; };
    const std::string base = "http://web.example/";
    EXPECT_EQ(SearchPageAddress("", authorised, base), base + kSearchTavloPath);
    EXPECT_EQ(SearchPageAddress("http://ok.example/s", authorised, base), "http://ok.example/s");
    EXPECT_EQ(SearchPageAddress("http://evil.example/s", authorised, base), base + kSearchTavloPath);
    EXPECT_EQ(SearchPageAddress("http://ok.example/s", nullptr, base), base + kSearchTavloPath);
    EXPECT_EQ(AddWindowPage("1"), 1);
    EXPECT_EQ(AddWindowPage("0"), 0);
    EXPECT_EQ(AddWindowPage(""), 0);
}

}  // namespace
