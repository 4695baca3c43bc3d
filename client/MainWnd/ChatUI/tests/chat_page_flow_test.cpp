// Opening conversations in the real main window, sending from a page and messages arriving in it,
// against the scripted service.
#include <atomic>
#include <mutex>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <gtest/gtest.h>

#include "ChatUITestUtil.h"
#include "Common/MsgPayloads.h"
#include "MainWnd/FileTransUI.h"
#include "SessionList/SessionList.h"
#include "ChatUI/ChatLayout.h"
#include "Face/FaceCtrl.h"
#include "Face/FaceSelDlg.h"
#include "Face/RichEditEx.h"
#include "FaceLogic/FaceList.h"
#include "Codec/BodyXml.h"
#include "Bodies/Bodies.h"
#include "Bodies/NormalBody.h"
#include "picvane/Picvane.h"
#include "Logic/OrgCache.h"
#include "Records/RoomRecords.h"
#include "Bodies/ServerMessage.h"
#include "service/Pushes.h"
#include "testing/FileDialogs.h"
#include "testing/FakeServices.h"
#include "testing/HttpServer.h"
#include "folvane/FileDetail.h"

namespace {

using namespace chattest;
using DuiLib::CControlUI;

class ChatFlowTest : public ChatPageTest {
protected:
    // The pages here are the chat slot's own: the builder's bare page for the peer, named as the
    // peer's, goes first.
    void SetUp() override {
        ChatPageTest::SetUp();
        if (HasFatalFailure())
            return;
        auto* pages = static_cast<DuiLib::CContainerUI*>(wnd->GetPaintManager()->FindControl("personChat"));
        CControlUI* bare = list;
        while (bare && bare->GetParent() != pages)
            bare = bare->GetParent();
        ASSERT_NE(bare, nullptr);
        pages->Remove(bare);
        list = nullptr;
    }
    CControlUI* Open(const std::string& id, ConversationKind kind) {
        wnd->ChatPages()->UpdateChatLayout(id, "Peer", static_cast<ConversationKind>(kind));
        return wnd->ChatPages()->FindChatPage(id);
    }
    // The highest sequence the conversation's page has shown.
    int64_t ShownSequence(const std::string& id) {
        return wnd->ChatPages()->Conversations().Pages().NewestSequence(id);
    }
    // The sequences of the list's message elements, top down, as the page's model holds them.
    std::vector<int64_t> ListedSequences(const std::string& id, COutputLayout* out) {
        std::vector<int64_t> sequences;
        const CChatPageModel& pages = wnd->ChatPages()->Conversations().Pages();
        for (int i = 0; i < out->GetCount(); ++i)
            if (const stShownMessage* m = pages.Find(id, out->GetItemAt(i)->GetName()))
                sequences.push_back(m->sequence);
        return sequences;
    }
    COutputLayout* OutputOf(CControlUI* page) {
        auto* box = static_cast<DuiLib::CContainerUI*>(page->GetInterface("Container"));
        return dynamic_cast<COutputLayout*>(box->FindSubControl("richeditOutputMsg"));
    }
    CControlUI* SubOf(CControlUI* page, const char* name) {
        return static_cast<DuiLib::CContainerUI*>(page->GetInterface("Container"))->FindSubControl(name);
    }
    // Elements of the list other than the older-messages row.
    int Messages(COutputLayout* out) {
        int n = 0;
        for (int i = 0; i < out->GetCount(); ++i)
            if (out->GetItemAt(i)->GetName() != "LoadControl" && out->GetItemAt(i)->GetName() != "__TimeItem")
                ++n;
        return n;
    }
    // A message from the peer, numbered, as the service delivers it.
    void Receive(const std::string& text, int64_t sequence) {
        const std::string me = core->GetClientJid();
        ASSERT_TRUE(svc.Push(CJid(me).bare(), vt::svc::ServiceChatPush(std::string(kPeer) + "/pc_win", me,
                                                                       TextBody(text), sequence)));
    }
    // A person's session in the list, as a stored one comes.
    CSessionList* ListSession(const std::string& id) {
        CSessionStruct listed;
        listed.conversation = CJid(id);
        listed.msgType = ConversationKind::Chat;
        listed.time = m_time;
        wnd->ChatPages()->HandleRecvMessage_Session(listed);
        return wnd->ChatPages()->GetSessionList();
    }
    // The same message handed to the window as it would arrive (no service round trip).
    void Arrive(CMessageStruct m) { wnd->ChatPages()->HandleRecvMessage(Shown(m)); }
};

TEST_F(ChatFlowTest, OpeningTwiceBuildsOnePageAndRestoresTheDraftOnce) {
    CSessionStruct s;
    s.conversation = CJid("3003@z");
    s.msgType = ConversationKind::Chat;
    s.time = 100;
    s.draft = TextBody("draft text");
    core->Store().SaveDraft({});
    wnd->ChatPages()->GetSessionList()->UpdateSessionItem(s);
    CControlUI* page = Open("3003@z", ConversationKind::Chat);
    ASSERT_NE(page, nullptr);
    auto* input = dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg"));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetText(), "draft text");
    input->SetText("");
    CControlUI* again = Open("3003@z", ConversationKind::Chat);
    EXPECT_EQ(again, page);
    EXPECT_EQ(input->GetText(), "");  // restored once only
    auto* pages = static_cast<DuiLib::CContainerUI*>(wnd->GetPaintManager()->FindControl("personChat"));
    int count = 0;
    for (int i = 0; i < pages->GetCount(); ++i)
        count += pages->GetItemAt(i)->GetName() == "3003@z";
    EXPECT_EQ(count, 1);
    // an emptied input stores an empty draft
    CSessionStruct stored = s;
    CDataMgr::GetInstance()->Sessions().AddOrUpdateSession(&stored);
    wnd->ChatPages()->SaveChatDrafts();
    ASSERT_NE(core->Store().GetSession("3003@z"), nullptr);
    EXPECT_EQ(core->Store().GetSession("3003@z")->draft, "");
}

TEST_F(ChatFlowTest, AnOpenChatRequestSelectsThePersonsSessionAndShowsItsPage) {
    CSessionList* sessions = ListSession("4004@z");
    ASSERT_NE(sessions, nullptr);
    auto selectedId = [&] {
        CControlUI* element = sessions->GetItemAt(sessions->GetCurSel());
        return element ? element->GetUserData() : std::string();
    };
    auto elementsOf = [&](const std::string& id) {
        int n = 0;
        for (int i = 0; i < sessions->GetCount(); ++i)
            n += sessions->GetItemAt(i)->GetUserData() == id;
        return n;
    };
    const struct {
        const char* target;  // as the member menu or the personal card posts it
        const char* sessionId;
    } requests[] = {
        {"3003", "3003@z"},    // a member id: the session is added
        {"4004@z", "4004@z"},  // a listed session is selected, not added again
        {"3003@z", "3003@z"},  // and again for one just added
    };
    for (const auto& r : requests) {
        SCOPED_TRACE(r.target);
        ASSERT_TRUE(notify->PostToMainWnd<MSG_OPEN_CHAT>(std::make_unique<std::string>(r.target), 0));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return wnd->ChatPages()->GetCurSessionId() == r.sessionId; }));
        EXPECT_EQ(selectedId(), r.sessionId);
        EXPECT_EQ(elementsOf(r.sessionId), 1);
        CControlUI* page = wnd->ChatPages()->FindChatPage(r.sessionId);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(wnd->ChatPages()->Conversations().PageKind(r.sessionId), ConversationKind::Chat);
        CControlUI* title = wnd->GetPaintManager()->FindControl("chatDialogTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->IsVisible());
        EXPECT_EQ(wnd->ChatPages()->Conversations().Header(), r.sessionId);
    }
    // no chat with oneself: the open one stays
    ASSERT_TRUE(notify->PostToMainWnd<MSG_OPEN_CHAT>(std::make_unique<std::string>("1001"), 0));
    ASSERT_TRUE(notify->PostToMainWnd<MSG_OPEN_CHAT>(std::make_unique<std::string>("4004"), 0));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return wnd->ChatPages()->GetCurSessionId() == "4004@z"; }));
    EXPECT_EQ(elementsOf("1001@z"), 0);
    EXPECT_EQ(wnd->ChatPages()->FindChatPage("1001@z"), nullptr);
}

// A conversation opened from the store (as after a restart) paints its newest messages at the
// bottom of the page at once, and scrolled up each text bubble still shows its text where it stands.
TEST_F(ChatFlowTest, AReopenedHistoryPaintsAndKeepsItsTextWhenScrolled) {
    const std::string peer = "3003@z";
    ASSERT_NE(ListSession(peer), nullptr);
    for (int i = 1; i <= 14; ++i) {
        CMessageStruct m = Msg(ContentType::Text, i % 3 == 0, false, MessageState::Read,
                               TextBody("stored line " + std::to_string(i)), i);
        m.conversation = CJid(peer);
        if (i % 3 != 0)
            m.sender = CJid(peer + "/pc_win");
        ASSERT_EQ(StoreMessage(m), 1);
    }
    CControlUI* page = Open(peer, ConversationKind::Chat);
    ASSERT_NE(page, nullptr);
    COutputLayout* out = OutputOf(page);
    ASSERT_EQ(Messages(out), 14);
    DuiLib::CTestDriver driver(hwnd);
    DuiLib::CTestDriver::Pump(50ms);
    QImage grab = driver.Grab();
    std::vector<CControlUI*> inside = BubblesInView(out);
    ASSERT_GE(inside.size(), 3u) << "the page shows no message";
    EXPECT_EQ(inside.back()->GetName(), out->GetItemAt(out->GetCount() - 1)->GetName())
        << "not at the bottom";
    for (CControlUI* e : inside)
        EXPECT_TRUE(BubbleShowsText(e, grab)) << e->GetName();
    if (const char* dir = getenv("VT_SCREENSHOT_DIR"); dir && *dir)
        EXPECT_TRUE(grab.save(QString::fromStdString(std::string(dir) + "/chat-history-reopened.png")));

    ASSERT_TRUE(driver.Wheel(inside.front()->GetName(), 3));
    DuiLib::CTestDriver::Pump(50ms);
    grab = driver.Grab();
    const std::vector<CControlUI*> after = BubblesInView(out);
    ASSERT_GE(after.size(), 3u);
    EXPECT_NE(after.back(), inside.back()) << "the wheel did not scroll";
    for (CControlUI* e : after)
        EXPECT_TRUE(BubbleShowsText(e, grab)) << e->GetName();
}

// Back on the session list from another tab, the selected conversation shows again, and a click on
// it keeps it shown.
TEST_F(ChatFlowTest, TheSelectedConversationShowsAgainAfterAnotherTab) {
    ASSERT_NE(ListSession("3003@z"), nullptr);
    DuiLib::CTestDriver driver(hwnd);
    auto* right = static_cast<DuiLib::CTabLayoutUI*>(driver.Find("right"));
    auto* pages = static_cast<DuiLib::CTabLayoutUI*>(driver.Find("personChat"));
    ASSERT_TRUE(right && pages);
    auto shown = [&] {
        CControlUI* page = pages->GetItemAt(pages->GetCurSel());
        return right->GetCurSel() == 0 && page && page->GetName() == "3003@z" &&
               driver.GetText("chatDialogTitle") != "" && driver.IsVisible("richeditInputMsg");
    };
    ASSERT_TRUE(driver.Click("3003@z"));
    ASSERT_TRUE(vt::test::PumpUntil(shown));
    for (const char* other : {"group", "service", "group"}) {
        SCOPED_TRACE(other);
        ASSERT_TRUE(driver.Click(other));
        ASSERT_TRUE(vt::test::PumpUntil([&] { return right->GetCurSel() == 3; }));
        ASSERT_TRUE(driver.Click("message"));
        EXPECT_TRUE(vt::test::PumpUntil(shown)) << "right page " << right->GetCurSel();
        ASSERT_TRUE(driver.Click("3003@z"));
        EXPECT_TRUE(vt::test::PumpUntil(shown)) << "right page " << right->GetCurSel();
    }
}

TEST_F(ChatFlowTest, SendingShowsTheBubbleAndTheEchoUpdatesItInPlace) {
    CControlUI* page = Open(kPeer, ConversationKind::Chat);
    ASSERT_NE(page, nullptr);
    auto* layout = dynamic_cast<CChatLayout*>(page);
    auto* input = dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg"));
    COutputLayout* out = OutputOf(page);
    // blank: neither sent nor cleared
    input->SetText("  \n ");
    std::string error;
    EXPECT_TRUE(layout->SendInputMessage(&error));
    EXPECT_EQ(input->GetText(), "  \n ");
    input->SetText("hello there");
    EXPECT_TRUE(layout->SendInputMessage(&error));
    EXPECT_EQ(input->GetText(), "");
    // the client's echo shows the bubble at once
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Messages(out) >= 1; }));
    CControlUI* bubble = nullptr;
    for (int i = 0; i < out->GetCount() && !bubble; ++i)
        if (!out->GetItemAt(i)->GetName().empty() && out->GetItemAt(i)->GetName() != "LoadControl" &&
            out->GetItemAt(i)->GetName() != "__TimeItem")
            bubble = out->GetItemAt(i);
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(vt::test::PumpUntil(
        [&] { return wnd->ChatPages()->GetSessionList()->FindSessionItem(kPeer) != nullptr; }));
    EXPECT_EQ(Messages(out), 1);  // each window gets a copy of the echo; the page shows one
    // the server's copy with its sequence updates that bubble in place
    CMessageStruct copy = Msg(ContentType::Text, true, false, MessageState::Sent, TextBody("hello there"), 1);
    copy.stanzaId = bubble->GetName();
    Arrive(copy);
    EXPECT_EQ(Messages(out), 1);
    EXPECT_EQ(ShownSequence(kPeer), 1);
    auto* box = static_cast<DuiLib::CContainerUI*>(bubble->GetInterface("Container"));
    EXPECT_EQ(ListedSequences(kPeer, out), std::vector<int64_t>{1});
    EXPECT_TRUE(wnd->ChatPages()->Conversations().Pages().Delivered(kPeer, bubble->GetName()));
    if (auto* state = dynamic_cast<DuiLib::CTabLayoutUI*>(box->FindSubControl("chatSendStatus")))
        EXPECT_EQ(state->GetCurSel(), 0);
    // an own echo below the shown ones keeps its bubble too
    Arrive(Msg(ContentType::Text, false, false, MessageState::Read, TextBody("peer"), 5));
    copy.sequence = 0;
    Arrive(copy);
    EXPECT_NE(out->FindSubControl(copy.stanzaId), nullptr);
}

// Return sends the input and Ctrl+Return breaks the line; the send-key menu of the page turns it
// round.
TEST_F(ChatFlowTest, ReturnSendsOrBreaksTheLineAsTheSendKeyMenuSets) {
    CControlUI* page = Open(kPeer, ConversationKind::Chat);
    ASSERT_NE(page, nullptr);
    COutputLayout* out = OutputOf(page);
    DuiLib::CTestDriver driver(hwnd);
    auto* input = dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg"));
    ASSERT_NE(input, nullptr);
    // key: the Qt modifiers of the Return pressed after "one"; sends: whether the text went
    auto press = [&](int key, bool sends) {
        input->SetText("");
        ASSERT_TRUE(driver.Type("richeditInputMsg", "one"));
        const int before = Messages(out);
        ASSERT_TRUE(driver.SendKey(VK_RETURN, key));
        if (sends) {
            EXPECT_EQ(input->GetText(), "");
            EXPECT_TRUE(vt::test::PumpUntil([&] { return Messages(out) == before + 1; }));
        } else {
            ASSERT_TRUE(driver.Type("richeditInputMsg", "two"));
            EXPECT_EQ(input->GetText(), "one\ntwo");
            EXPECT_EQ(Messages(out), before);
        }
    };
    press(0, true);
    press(Qt::ControlModifier, false);

    ASSERT_TRUE(driver.Click("sendHotKeyBtn"));
    HWND menu = nullptr;
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return (menu = FindWindow("VeltisSENDMSGMENU", nullptr)) != nullptr; }));
    {
        DuiLib::CTestDriver menuDriver(menu);
        EXPECT_TRUE(menuDriver.IsSelected("EnterSendOpt"));
        SaveWithPopup(hwnd, menu, "chat-send-key-menu");
        ASSERT_TRUE(menuDriver.Click("CtrlEnterBtn"));
    }
    ASSERT_TRUE(vt::test::PumpUntil([] { return FindWindow("VeltisSENDMSGMENU", nullptr) == nullptr; }));
    press(Qt::ControlModifier, true);
    press(0, false);
}

// A message that comes into the page in front of the user is read: its stored session says so
// (the service counted it unread), so it is not unread after a restart. One that comes while
// another tab shows stays unread.
TEST_F(ChatFlowTest, AMessageIntoThePageInFrontOfTheUserIsStoredRead) {
    CControlUI* page = Open(kPeer, ConversationKind::Chat);
    ASSERT_NE(page, nullptr);
    COutputLayout* out = OutputOf(page);
    auto storedUnread = [&] {
        std::shared_ptr<CSessionStruct> s = core->Store().GetSession(kPeer);
        return s ? s->unreadCount : -2;
    };
    Receive("seen", 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ShownSequence(kPeer) == 1; }));
    EXPECT_EQ(storedUnread(), 0);
    DuiLib::CTestDriver driver(hwnd);
    ASSERT_TRUE(driver.Click("group"));
    Receive("not seen", 2);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ShownSequence(kPeer) == 2; }));
    EXPECT_EQ(storedUnread(), 1);
}

TEST_F(ChatFlowTest, ArrivalsAppendAskForGapsAndDropRepeats) {
    CControlUI* page = Open(kPeer, ConversationKind::Chat);
    COutputLayout* out = OutputOf(page);
    Receive("one", 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ShownSequence(kPeer) == 1; }));
    Receive("two", 2);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ShownSequence(kPeer) == 2; }));
    EXPECT_EQ(Messages(out), 2);
    // a repeat of the highest shown sequence is ignored
    CMessageStruct again = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("two"), 2);
    Arrive(again);
    EXPECT_EQ(Messages(out), 2);
    // a jump by 3 adds nothing now and holds the next consecutive message
    Arrive(Msg(ContentType::Text, false, false, MessageState::Read, TextBody("five"), 5));
    EXPECT_EQ(Messages(out), 2);
    Arrive(Msg(ContentType::Text, false, false, MessageState::Read, TextBody("six"), 6));
    EXPECT_EQ(Messages(out), 2);
    // the history answer brings the range
    MessageList history;
    for (int64_t seq : {6, 5, 4, 3}) {
        auto m = std::make_shared<CMessageStruct>(
            Msg(ContentType::Text, false, false, MessageState::Read, TextBody("h"), seq));
        history.push_back(m);
    }
    wnd->ChatPages()->HandleRecvHistoryMessage(history, 2);
    EXPECT_EQ(Messages(out), 6);
    EXPECT_EQ(ShownSequence(kPeer), 6);
    // a jump above 15 clears the list down to the older-messages row
    Arrive(Msg(ContentType::Text, false, false, MessageState::Read, TextBody("far"), 40));
    EXPECT_EQ(Messages(out), 0);
    EXPECT_NE(out->FindSubControl("LoadControl"), nullptr);
}

// The older-messages row brings what lies above the first shown message: the service's history
// for what the store lacks, one ask at a time, a page of 20; at the first message nothing more. What
// came is stored (the history panel reads it).
// A gap's history answer fills the page below the newest in sequence order, whichever way the
// service lists it.
TEST_F(ChatFlowTest, AGapsAnswerIsShownInSequenceOrderWhicheverWayItIsListed) {
    for (const bool newestFirst : {true, false}) {
        SCOPED_TRACE(newestFirst ? "newest first" : "oldest first");
        const std::string peer = newestFirst ? "3006@z" : "3007@z";
        COutputLayout* out = OutputOf(Open(peer, ConversationKind::Chat));
        ASSERT_NE(out, nullptr);
        auto arrive = [&](int64_t sequence) {
            CMessageStruct m = Msg(ContentType::Text, false, false, MessageState::Read,
                                   TextBody("m" + std::to_string(sequence)), sequence);
            m.conversation = CJid(peer);
            m.sender = CJid(peer + "/pc_win");
            Arrive(m);
        };
        arrive(1);
        arrive(2);
        arrive(6);  // a gap: held
        MessageList history;
        for (int64_t seq : {3, 4, 5, 6}) {
            auto m = std::make_shared<CMessageStruct>(
                Msg(ContentType::Text, false, false, MessageState::Read, TextBody("h"), seq));
            m->conversation = CJid(peer);
            m->sender = CJid(peer + "/pc_win");
            m->stanzaId = peer + "-" + std::to_string(seq);
            history.insert(newestFirst ? history.begin() : history.end(), m);
        }
        wnd->ChatPages()->HandleRecvHistoryMessage(history, 2);
        EXPECT_EQ(ListedSequences(peer, out), (std::vector<int64_t>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(ShownSequence(peer), 6);
    }
}

TEST_F(ChatFlowTest, TheOlderMessagesRowBringsThePagesAboveTheFirstShownMessageOneAskAtATime) {
    // the store holds the newest message only, as after the session list's sync; the service's
    // history holds the 69 before it
    const std::string peer = "3005@z";
    const std::string me = core->GetClientJid();
    for (int64_t s = 1; s < 70; ++s)
        svc.StoreMessage(
            CJid(me).bare(), peer, s,
            vt::svc::ServiceChatPush(peer + "/pc_win", me, TextBody("old " + std::to_string(s)), s));
    CMessageStruct newest = Msg(ContentType::Text, false, false, MessageState::Read, TextBody("newest"), 70);
    newest.conversation = CJid(peer);
    newest.sender = CJid(peer + "/pc_win");
    ASSERT_GT(core->Store().Messages().AddMessage(&newest), 0);
    CControlUI* page = Open(peer, ConversationKind::Chat);
    ASSERT_NE(page, nullptr);
    COutputLayout* out = OutputOf(page);
    ASSERT_EQ(Messages(out), 1);
    CControlUI* button = SubOf(page, "loadMoreMsgBtn");
    ASSERT_NE(button, nullptr);
    auto shown = [&] { return ListedSequences(peer, out); };
    auto expected = [](int64_t from) {
        std::vector<int64_t> sequences;
        for (int64_t s = from; s <= 70; ++s)
            sequences.push_back(s);
        return sequences;
    };
    // a page of 20 (what the service gives for one ask) each click; a second click while the first
    // is asked adds no ask
    for (int64_t top : {50, 30, 10, 1}) {
        SCOPED_TRACE("down to " + std::to_string(top));
        wnd->GetPaintManager()->SendNotify(button, "click");
        EXPECT_TRUE(wnd->ChatPages()->Conversations().Pages().HistoryAsked(peer));
        wnd->GetPaintManager()->SendNotify(button, "click");
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !shown().empty() && shown().front() <= top; }));
        DuiLib::CTestDriver::Pump(std::chrono::milliseconds(100));
        EXPECT_EQ(shown(), expected(top));
    }
    // at the first message: nothing asked, nothing added
    wnd->GetPaintManager()->SendNotify(button, "click");
    DuiLib::CTestDriver::Pump(std::chrono::milliseconds(200));
    EXPECT_EQ(shown(), expected(1));
    EXPECT_FALSE(wnd->ChatPages()->Conversations().Pages().HistoryAsked(peer));
    // all stored (the history panel's pages read them): the run below 71 comes whole from the store
    bool asked = true;
    EXPECT_EQ(services->Bundle().chat->LoadOlderMessages(peer, 71, 100, &asked).size(), 70u);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(svc.Violations().empty()) << svc.Violations().front();
}

TEST_F(ChatFlowTest, AFileLeftToTheTransferPanelStaysStoredAndKeepsTheSequencesWhole) {
    CControlUI* page = Open(kPeer, ConversationKind::Chat);
    COutputLayout* out = OutputOf(page);
    Receive("one", 1);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ShownSequence(kPeer) == 1; }));
    // an offline file, not yet handled (state 0): the file-transfer panel's, not the message list's
    CFileBody file;
    file.fileName = "report.pdf";
    file.fileSize = 2048;
    file.fileUrl = "http://127.0.0.1:9/files/report.pdf";
    std::string xml = vt::svc::ServiceChatPush(std::string(kPeer) + "/pc_win", core->GetClientJid(),
                                               BodyXml(file), 2, "file2");
    const std::string textBody = "<body type='1'>";
    ASSERT_NE(xml.find(textBody), std::string::npos);
    xml.replace(xml.find(textBody), textBody.size(), "<body type='3'>");
    ASSERT_TRUE(svc.Push(CJid(core->GetClientJid()).bare(), xml));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return ShownSequence(kPeer) == 2; }));
    EXPECT_EQ(out->FindSubControl("file2"), nullptr);
    EXPECT_EQ(Messages(out), 1);
    CControlUI* session = wnd->ChatPages()->GetSessionList()->FindSessionItem(kPeer);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(SubOf(session, "message")->GetText(), "[文件]");
    std::unique_ptr<CMessageStruct> stored = core->Store().Messages().FindMessage(kPeer, 2);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->stanzaId, "file2");
    EXPECT_EQ(stored->contentType, ContentType::File);
    EXPECT_EQ(stored->state, MessageState::Unhandled);
    EXPECT_NE(stored->content.find("report.pdf"), std::string::npos);
    // the next message follows without a gap
    Receive("three", 3);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return Messages(out) == 2; }));
    EXPECT_EQ(ShownSequence(kPeer), 3);
    // a page built again later: the file still stored, the sequences still whole
    wnd->ChatPages()->RemoveSessionItemHelper(kPeer);
    page = Open(kPeer, ConversationKind::Chat);
    ASSERT_NE(page, nullptr);
    out = OutputOf(page);
    EXPECT_EQ(Messages(out), 2);
    EXPECT_EQ(ShownSequence(kPeer), 3);
    EXPECT_EQ(out->FindSubControl("file2"), nullptr);
    EXPECT_NE(core->Store().Messages().FindMessage(kPeer, 2), nullptr);
}

TEST_F(ChatFlowTest, MentionOfAllIsRefusedWhenTheAllowanceIsUsedUp) {
    CControlUI* page = Open(kRoom, ConversationKind::GroupChat);
    ASSERT_NE(page, nullptr);
    core->OrgCache().SetCanAtAllInRoom(kRoom, false);
    auto* input = dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg"));
    input->SetText("hi ");
    ASSERT_TRUE(input->InsertMention("all@z", ""));
    std::string error;
    EXPECT_FALSE(dynamic_cast<CChatLayout*>(page)->SendInputMessage(&error));
    EXPECT_EQ(error, "您在该群组当月的@所有人已没有剩余次数了。");
    EXPECT_NE(input->GetTextLength(), 0);
    core->OrgCache().SetCanAtAllInRoom(kRoom, true);
}

TEST_F(ChatFlowTest, SmsWithoutAnswerShowsTheFailureAndRestoresTheInput) {
    CControlUI* page = Open("4004@z", ConversationKind::Sms);
    ASSERT_NE(page, nullptr);
    CControlUI* sms = SubOf(page, "richeditInputSM");
    ASSERT_NE(sms, nullptr);
    sms->SetText("sms text");
    dynamic_cast<CChatLayout*>(page)->SendSmsInput(*timers);
    EXPECT_EQ(sms->GetText(), "");
    timers->Advance(CChatLayout::kSmsTimeoutMs);
    EXPECT_TRUE(SubOf(page, "Error")->IsVisible());
    EXPECT_EQ(SubOf(page, "ErrorInfo")->GetText(), "发送失败，服务器没有响应！");
    EXPECT_EQ(sms->GetText(), "sms text");
}

// The picture control's paste and the face chooser both write into the selected page's input.
TEST_F(ChatFlowTest, PastedFaceCodesAndChosenFacesGoIntoTheSelectedInput) {
    ASSERT_GE(g_faceList.faces.size(), 4u);  // loaded when the window started
    CControlUI* page = Open(kPeer, ConversationKind::Chat);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(wnd->ChatPages()->GetCurSessionId(), kPeer);
    auto* input = dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg"));
    ASSERT_NE(input, nullptr);
    auto sections = [&] {
        stMsgToSend msg;
        input->GetMsgToSend(msg);
        std::string out;
        for (const auto& s : msg.sections)
            out += std::to_string(s->kind) + ":" + s->text + "|";
        return out;
    };
    const auto& face = g_faceList.faces[3];
    const std::string code = "/s[\"" + std::to_string(face->id) + "\"]";
    auto paste = [&](const std::string& text, UINT_PTR from) {
        NMPICVANETEXT note{};
        note.hdr.hwndFrom = hwnd;
        note.hdr.idFrom = from;
        note.hdr.code = kPicvaneNotifyPaste;
        note.text = text.c_str();
        ::SendMessage(hwnd, WM_NOTIFY, from, reinterpret_cast<LPARAM>(&note));
    };
    const auto self = reinterpret_cast<UINT_PTR>(static_cast<ITextServices*>(input));

    input->SetText("");
    paste("a//b " + code, self);  // slashes come doubled when a face code is present
    EXPECT_EQ(sections(), "0:a/b [" + face->name + "]|");
    input->SetText("");
    paste("a//b", self);  // no code: the text is taken as it is
    EXPECT_EQ(sections(), "0:a//b|");
    input->SetText("");
    paste("x " + code, self + 1);  // another edit's notification is not this input's
    EXPECT_EQ(input->GetText(), "");

    // The chooser's click stores the face and posts WM_USER + 1 to the window.
    CFaceSelDlg* chooser = wnd->ChatPages()->GetFaceChooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(chooser->GetFaceCtrl(), nullptr);
    DuiLib::TNotifyUI click;
    click.sType = "click";
    click.pSender = chooser->GetFaceCtrl();
    click.lParam = 3;
    chooser->Notify(click);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return sections().find("[") != std::string::npos; }));
    EXPECT_EQ(sections(), "0:[" + face->name + "]|");
}

// The member strip orders owner, administrators, then the rest by name, and counts the rows.
TEST_F(ChatFlowTest, MemberStripRanksOrdersAndCountsTheRows) {
    CControlUI* page = Open("5005@conference.z", ConversationKind::GroupChat);
    ASSERT_NE(page, nullptr);
    auto* list = dynamic_cast<DuiLib::CListUI*>(SubOf(page, "listGroupMembers"));
    ASSERT_NE(list, nullptr);
    const struct {
        const char *jid, *name;
        int affiliation;
    } rows[] = {{"9101@z", "bob", 2},
                {"9102@z", "Alice", 2},
                {"9103@z", "zed", 3},
                {"9104@z", "4u", 2},
                {"9105@z", "carol", 4}};
    stMUCRoomMembers members;
    members.roomJid = "5005@conference.z";
    for (const auto& r : rows) {
        auto member = std::make_shared<stMUCRoomMember>();
        member->jid = r.jid;
        member->affiliation = r.affiliation;
        members.members.push_back(member);
    }
    ASSERT_EQ(dynamic_cast<CChatLayout*>(page)->ShowGroupMembers(members, 0), 1);
    ASSERT_EQ(list->GetCount(), 5);
    // the names the rows show, none with a phonetic key
    for (int i = 0; i < list->GetCount(); ++i)
        static_cast<DuiLib::CContainerUI*>(list->GetItemAt(i))
            ->FindSubControl("groupMemberName")
            ->SetText(rows[i].name);
    dynamic_cast<CChatLayout*>(page)->FillGroupMemberList();
    std::string order;
    for (int i = 0; i < list->GetCount(); ++i)
        order += static_cast<DuiLib::CContainerUI*>(list->GetItemAt(i))
                     ->FindSubControl("groupMemberName")
                     ->GetText() +
                 ",";
    EXPECT_EQ(order, "zed,carol,4u,Alice,bob,");
    if (CControlUI* info = SubOf(page, "groupMemberInfo"))
        EXPECT_EQ(info->GetText(), "     成员 : 5 人");
}

}  // namespace

namespace {

// A file server that takes uploads and keeps the names of the files it got.
class ChatFilesTest : public ChatFlowTest {
protected:
    void AddDeps(stClientDeps&) override {
        // the answers of the service's file server: nothing resumed, every upload taken
        files.server().Get("/preupload", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"status\":200,\"fastUpload\":false,\"cursor\":0}", "application/json");
        });
        files.server().Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
            if (m_refuseUploads) {
                res.status = 500;
                return;
            }
            const std::string name = req.get_file_value("file").filename;
            {
                std::lock_guard lock(m_mutex);
                m_uploaded.push_back(name);
            }
            res.set_content("{\"status\":200,\"url\":\"" + files.base() + "/up/" + name + "\"}",
                            "application/json");
        });
        files.Start();
        svc.SetFileServer(vt::svc::ServerAddr{"127.0.0.1", files.port()});
    }
    // Whether a file whose name starts with the text reached the file server.
    bool Uploaded(const std::string& prefix) {
        std::lock_guard lock(m_mutex);
        for (const std::string& name : m_uploaded)
            if (name.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    // The file bubbles of the list showing the file name.
    std::vector<CControlUI*> FileBubbles(COutputLayout* out, const std::string& fileName) {
        std::vector<CControlUI*> found;
        for (int i = 0; i < out->GetCount(); ++i) {
            auto* box = static_cast<DuiLib::CContainerUI*>(out->GetItemAt(i)->GetInterface("Container"));
            CControlUI* info = box ? box->FindSubControl("fileinfo") : nullptr;
            if (info && info->GetText() == fileName)
                found.push_back(out->GetItemAt(i));
        }
        return found;
    }
    static std::string FilePrompt(CControlUI* bubble) {
        auto* box = static_cast<DuiLib::CContainerUI*>(bubble->GetInterface("Container"));
        CControlUI* prompt = box->FindSubControl("chat_filetrans_prompt");
        return prompt ? prompt->GetText() : std::string("(no prompt)");
    }
    static int TabPage(CControlUI* bubble, const char* name) {
        auto* box = static_cast<DuiLib::CContainerUI*>(bubble->GetInterface("Container"));
        auto* tab = dynamic_cast<DuiLib::CTabLayoutUI*>(box->FindSubControl(name));
        return tab && tab->IsVisible() ? tab->GetCurSel() : -1;
    }

    vt::test::HttpServer files;
    std::mutex m_mutex;
    std::vector<std::string> m_uploaded;
    std::atomic<bool> m_refuseUploads{false};
};

TEST_F(ChatFilesTest, ASentFileEndsSentAndARefusedUploadFailsAtOnceAndIsSentAgain) {
    svc.AddAccount({"peer2002", "pw2002", "2002"});  // the service numbers what goes to a known user
    core->OrgCache().AddContactId("2002");           // a contact, not online: his files go offline at once
    CControlUI* page = Open(kPeer, ConversationKind::Chat);
    ASSERT_NE(page, nullptr);
    COutputLayout* out = OutputOf(page);
    auto* rows = dynamic_cast<DuiLib::CContainerUI*>(SubOf(page, "vecFileTrans"));
    ASSERT_NE(rows, nullptr);

    // the upload's row stands in the page's panel until the file is on the file server
    const std::string plan = env.path("plan.txt").string();
    vt::test::WriteFile(plan, "the plan");
    wnd->ChatPages()->SendFilesToPage(kPeer, {plan});
    ASSERT_EQ(rows->GetCount(), 1);
    EXPECT_EQ(rows->GetItemAt(0)->GetUserData(), plan);
    EXPECT_TRUE(SubOf(page, "tabHistoryAndFile")->IsVisible());
    // uploaded and numbered by the server: the bubble says so and offers the file
    CControlUI* sent = nullptr;
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        std::vector<CControlUI*> found = FileBubbles(out, "plan.txt");
        sent = found.empty() ? nullptr : found.front();
        return sent && FilePrompt(sent) == "离线文件发送成功" && rows->GetCount() == 0;
    })) << (sent ? FilePrompt(sent) : std::string("no bubble"));
    EXPECT_TRUE(Uploaded("plan.txt"));
    EXPECT_EQ(TabPage(sent, "filetrans_btnTab"), 1);
    EXPECT_EQ(TabPage(sent, "chatSendStatus"), 0);
    EXPECT_FALSE(SubOf(page, "tabHistoryAndFile")->IsVisible());

    // the file server refuses: the bubble fails at once, without the send wait
    m_refuseUploads = true;
    const std::string refused = env.path("refused.txt").string();
    vt::test::WriteFile(refused, "refused once");
    wnd->ChatPages()->SendFilesToPage(kPeer, {refused});
    CControlUI* failed = nullptr;
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        std::vector<CControlUI*> found = FileBubbles(out, "refused.txt");
        failed = found.empty() ? nullptr : found.front();
        return failed != nullptr && rows->GetCount() == 0;
    }));
    EXPECT_EQ(FilePrompt(failed), "发送失败，请检查网络");
    EXPECT_EQ(TabPage(failed, "chatSendStatus"), 2);
    EXPECT_FALSE(Uploaded("refused.txt"));

    // sent again from its menu: the file goes up and one bubble shows it sent
    m_refuseUploads = false;
    PostPayloadMessage<MSG_MENU_RESEND_MESSAGE>(hwnd, std::make_unique<std::string>(failed->GetName()));
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        std::vector<CControlUI*> found = FileBubbles(out, "refused.txt");
        return found.size() == 1 && FilePrompt(found.front()) == "离线文件发送成功";
    }));
    EXPECT_TRUE(Uploaded("refused.txt"));
}

TEST_F(ChatFilesTest, APastedPictureAndAFileFromTheFileButtonGoToTheFileServer) {
    CControlUI* page = Open(kPeer, ConversationKind::Chat);
    ASSERT_NE(page, nullptr);
    auto* input = dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg"));
    ASSERT_NE(input, nullptr);
    DuiLib::CTestDriver driver(hwnd);

    // a picture pasted from the clipboard goes out as a picture
    QImage shot(160, 90, QImage::Format_RGB32);
    shot.fill(QColor(40, 150, 130));
    QApplication::clipboard()->setImage(shot);
    input->SetFocus();
    input->Paste();
    ASSERT_EQ(input->GetObjectCount(), 1);
    ASSERT_TRUE(driver.Click("btnSend"));
    EXPECT_TRUE(vt::test::PumpUntil([&] { return Uploaded("paste-"); }));

    // the file button's menu: "send a local file" opens the file dialog; the chosen file goes out
    const std::string report = env.path("report.txt").string();
    vt::test::WriteFile(report, "the quarterly report");
    vt::test::WhenFileDialogShown([report](QFileDialog* dialog) {
        vt::test::TypeFileName(dialog, QString::fromStdString(report));
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    ASSERT_TRUE(driver.Click("btnSendFile"));
    HWND menu = nullptr;
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return (menu = FindWindow("VeltisSendFileMenu", nullptr)) != nullptr; }));
    DuiLib::CTestDriver menuDriver(menu);
    ASSERT_TRUE(menuDriver.Click("f0"));
    EXPECT_TRUE(vt::test::PumpUntil([&] { return Uploaded("report.txt"); }));

    // both bubbles stand in the page
    COutputLayout* out = OutputOf(page);
    EXPECT_TRUE(vt::test::PumpUntil([&] { return Messages(out) >= 2; }));
    if (const char* dir = getenv("VT_SCREENSHOT_DIR"); dir && *dir) {
        out->EndDown();
        DuiLib::CTestDriver::Pump(100ms);
        EXPECT_TRUE(driver.SaveGrab(std::string(dir) + "/chat-sent-picture-file.png"));
    }
}

// The file button's "local files" row sends what the chooser gives: the file goes up to the file
// server and its message to the peer; a choice of nothing sends nothing.
TEST_F(ChatFilesTest, TheFileButtonSendsTheChosenFilesToThePeer) {
    CControlUI* page = Open(kPeer, ConversationKind::Chat);
    ASSERT_NE(page, nullptr);
    const std::string plan = env.path("plan.txt").string();
    vt::test::WriteFile(plan, "the plan");
    std::vector<std::string> choice{plan};
    int asked = 0;
    wnd->ChatPages()->SetLocalFileChooser([&](HWND) {
        ++asked;
        return choice;
    });
    DuiLib::CTestDriver driver(hwnd);
    auto chooseLocalFiles = [&] {
        if (!driver.Click("btnSendFile"))
            return false;
        HWND menu = nullptr;
        if (!vt::test::PumpUntil(
                [&] { return (menu = FindWindow("VeltisSendFileMenu", nullptr)) != nullptr; }))
            return false;
        DuiLib::CTestDriver menuDriver(menu);
        return menuDriver.Click("f0") &&
               vt::test::PumpUntil([] { return FindWindow("VeltisSendFileMenu", nullptr) == nullptr; });
    };
    auto toPeerWith = [&](const std::string& text) {
        size_t n = 0;
        for (const vt::svc::Received& r : svc.AllReceived())
            n += r.name == "message" && r.tag && r.tag->findAttribute("to").rfind(kPeer, 0) == 0 &&
                 r.raw.find(text) != std::string::npos;
        return n;
    };

    ASSERT_TRUE(chooseLocalFiles());
    EXPECT_TRUE(vt::test::PumpUntil([&] { return Uploaded("plan.txt"); }));
    EXPECT_TRUE(vt::test::PumpUntil([&] { return toPeerWith("plan.txt") == 1; }));
    COutputLayout* out = OutputOf(page);
    EXPECT_TRUE(vt::test::PumpUntil([&] { return FileBubbles(out, "plan.txt").size() == 1; }));

    choice.clear();
    ASSERT_TRUE(chooseLocalFiles());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(FileBubbles(out, "plan.txt").size(), 1u);
    EXPECT_EQ(toPeerWith("plan.txt"), 1u);
}

TEST_F(ChatFilesTest, CopiedFilesPastedIntoTheInputGoOutAsFiles) {
    CControlUI* page = Open(kPeer, ConversationKind::Chat);
    ASSERT_NE(page, nullptr);
    auto* input = dynamic_cast<CRichEditEx*>(SubOf(page, "richeditInputMsg"));
    ASSERT_NE(input, nullptr);
    const std::string notes = env.path("notes.txt").string();
    vt::test::WriteFile(notes, "notes");
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(QString::fromStdString(notes)),
                   QUrl::fromLocalFile(QString::fromStdString(env.root().string()))});
    QApplication::clipboard()->setMimeData(mime);
    input->SetText("");
    input->SetFocus();
    input->Paste();
    EXPECT_EQ(input->GetText(), "");  // sent, not pasted as its address
    EXPECT_TRUE(vt::test::PumpUntil([&] { return Uploaded("notes.txt"); }));
}

}  // namespace

namespace {

// The send-file menu's "cloud document" row and the files the document module hands back.
class ChatCloudFilesTest : public ChatFilesTest {
protected:
    void AddServices(CCoreServices& bundle) override { bundle.SetDocuments(&documents); }
    FakeDocumentsService documents;
};

TEST_F(ChatCloudFilesTest, TheCloudRowOpensThePickerForTheChatAndForwardedFilesGoOutWithTheirIcons) {
    CControlUI* page = Open(kPeer, ConversationKind::Chat);
    ASSERT_NE(page, nullptr);
    DuiLib::CTestDriver driver(hwnd);
    ASSERT_TRUE(driver.Click("btnSendFile"));
    HWND menu = nullptr;
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return (menu = FindWindow("VeltisSendFileMenu", nullptr)) != nullptr; }));
    DuiLib::CTestDriver menuDriver(menu);
    ASSERT_TRUE(menuDriver.Click("f1"));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !documents.picks.empty(); }));
    EXPECT_EQ(documents.picks[0].first, hwnd);
    EXPECT_EQ(documents.picks[0].second, (std::multimap<int, std::string>{{1, kPeer}}));

    // what the picker forwarded: a cloud file goes as its link, a received file from its copy
    const std::string link = files.base() + "/download?fileId=F7";
    auto cloud = std::make_shared<CFileDetail>(CategoryCloudDoc);
    cloud->SetName("plan.pdf");
    cloud->SetSize(2048);
    cloud->SetRemotePath(link);
    auto received = std::make_shared<CFileDetail>(CategoryReceived);
    received->SetName("got.txt");
    const std::string local = env.path("got.txt").string();
    vt::test::WriteFile(local, "received once");
    received->SetLocalPath(local);
    auto forwarded = std::make_unique<stModuleFileList>();
    forwarded->targets = {{1, kPeer}};
    forwarded->files = {cloud, received};
    ASSERT_TRUE(notify->PostToMainWnd<MSG_MODULE_FORWARDED_FILES>(std::move(forwarded)));

    COutputLayout* out = OutputOf(page);
    CControlUI* sent = nullptr;
    ASSERT_TRUE(vt::test::PumpUntil([&] {
        std::vector<CControlUI*> found = FileBubbles(out, "plan.pdf");
        sent = found.empty() ? nullptr : found.front();
        return sent != nullptr && Uploaded("got.txt");
    }));
    auto* box = static_cast<DuiLib::CContainerUI*>(sent->GetInterface("Container"));
    EXPECT_EQ(box->FindSubControl("fileBkImage")->GetBkImage(), "icon of plan.pdf");
    EXPECT_FALSE(Uploaded("plan.pdf"));
    std::unique_ptr<CMessageStruct> stored =
        CDataMgr::GetInstance()->Messages().GetMessageByStanzaId(sent->GetName());
    ASSERT_NE(stored, nullptr);
    CFileBody body;
    ReadBody(body, stored->content);
    EXPECT_EQ(body.fileUrl, link);
    EXPECT_EQ(body.fileSize, 2048);
    // the received file went up from its local copy
    EXPECT_TRUE(vt::test::PumpUntil([&] { return !FileBubbles(out, "got.txt").empty(); }));

    // a transfer row shows the icon of its file's type too
    CControlUI* row = wnd->ChatPages()->GetFileTransUI()->AddFileTransItem(page, "key", "report.PDF", 10);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(static_cast<DuiLib::CContainerUI*>(row->GetInterface("Container"))
                  ->FindSubControl("fileicon")
                  ->GetBkImage(),
              "icon of report.PDF");
}

}  // namespace
