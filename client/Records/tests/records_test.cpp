/*
 * Checks the record types on their own, without a store or a service. Tables of cases cover
 * address splitting and the chat filter; the other tests build single records and check their
 * defaults, the silent announcement rule and how callback arguments treat null texts.
 */
#include <memory>

#include <gtest/gtest.h>

#include "Records/CallbackArgs.h"
#include "Records/Jid.h"
#include "Records/MessageStruct.h"
#include "Records/SessionStruct.h"

namespace {

TEST(JidTest, PartsOfTheText) {
    struct Case {
        const char* text;
        const char* bare;
        const char* username;
        const char* resource;
        const char* full;
    } const cases[] = {
        {"a@z/pc_win", "a@z", "a", "pc_win", "a@z/pc_win"},
        {"a@z", "a@z", "a", "", "a@z"},
        {"sec.z", "sec.z", "", "", "sec.z"},
        {"room@group.z/nick/with/slashes", "room@group.z", "room", "nick/with/slashes",
         "room@group.z/nick/with/slashes"},
        {"a@z/", "a@z", "a", "", "a@z"},
        {"z/res@x", "z/res@x", "z/res", "", "z/res@x"},  // the resource starts after the '@'
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        // Names the failing address in the output, since all cases share the same expectations.
        SCOPED_TRACE(c.text);
        CJid jid(c.text);
        EXPECT_EQ(jid.bare(), c.bare);
        EXPECT_EQ(jid.username(), c.username);
        EXPECT_EQ(jid.resource(), c.resource);
        EXPECT_EQ(jid.full(), c.full);
        // Only the empty text may give an empty address; one without an '@' still counts as
        // filled.
        EXPECT_EQ(jid.empty(), std::string(c.text).empty());
    }
    EXPECT_EQ(CJid("a@z/pc"), CJid("a@z/pc"));
    // Equality takes the resource into account, so two addresses with the same bare part can
    // differ.
    EXPECT_FALSE(CJid("a@z/pc") == CJid("a@z"));
    EXPECT_TRUE(CJid().empty());
}

TEST(MessageRecordTest, NewRecordsAndChatFilter) {
    CSessionStruct s;
    // -1 means unknown here, which keeps a new record apart from a real count or sequence of 0.
    EXPECT_EQ(s.unreadCount, -1);
    EXPECT_EQ(s.lastSequence, -1);
    EXPECT_EQ(s.atSequence, -1);
    EXPECT_EQ(s.msgType, ConversationKind::Error);
    EXPECT_EQ(s.contentType, ContentType::Text);
    EXPECT_EQ(s.notify, 1);
    EXPECT_TRUE(s.atSender.empty());

    // Type 64 fails in states 1 and 3, where type 1 passes, so there the type alone decides.
    // States 2, 6, 10 and 11 fail for an ordinary type.
    struct Case {
        int contentType, state;
        bool passes;
    } const cases[] = {{64, 1, false}, {64, 3, false}, {1, 1, true}, {1, 2, false}, {3, 6, false},
                       {3, 10, false}, {3, 11, false}, {1, 3, true}, {1, 0, true}};
    for (const auto& c : cases) {
        CMessageStruct m;
        m.contentType = static_cast<ContentType>(c.contentType);
        m.state = static_cast<MessageState>(c.state);
        EXPECT_EQ(m.PassesChatFilter(), c.passes) << c.contentType << "/" << c.state;
    }
}

TEST(SessionRecordTest, SilentAnnouncement) {
    auto session = [](int contentType, int notify) {
        CSessionStruct s;
        s.contentType = static_cast<ContentType>(contentType);
        s.notify = notify;
        return s;
    };
    EXPECT_TRUE(session(6, 0).IsSilentAnnouncement());
    EXPECT_FALSE(session(6, 1).IsSilentAnnouncement());
    EXPECT_FALSE(session(1, 0).IsSilentAnnouncement());
    // A default session fails both conditions: its type is text and its notify is 1.
    EXPECT_FALSE(CSessionStruct().IsSilentAnnouncement());
}

TEST(CallbackArgTest, NullTextsAreEmpty) {
    stCallbackArg one(7, nullptr);
    EXPECT_EQ(one.value, 7);
    EXPECT_EQ(one.text, "");

    // The first text lands in text2 and the last in text, so each position is tried with null
    // once.
    stCallbackArg2 two(nullptr, 8, "first");
    EXPECT_EQ(two.text, "first");
    EXPECT_EQ(two.text2, "");
    stCallbackArg2 twoOther("second", 8, nullptr);
    EXPECT_EQ(twoOther.text, "");
    EXPECT_EQ(twoOther.text2, "second");

    // a local search: (keyword, page, window, null), owned and freed through the base
    std::unique_ptr<stCallbackArg> owned(new stCallbackArg3("keyword", 3, 0x1234, nullptr));
    // The cast is valid because the object was made as stCallbackArg3; the pointer only borrows
    // it, and owned deletes it through the base.
    auto* three = static_cast<stCallbackArg3*>(owned.get());
    EXPECT_EQ(three->text2, "keyword");
    EXPECT_EQ(three->number, 3);
    EXPECT_EQ(three->value, 0x1234);
    EXPECT_EQ(three->text, "");
}

}  // namespace
