// The chat pages' and the session list's menu commands in the real main window over a signed-in
// core: each menu entry posts what its menu posts (the menus' own command table) and the test
// watches the effect in the store, the pages, the session list and what the service received; the
// menus opened from a message, and the read-message hot key over the same sessions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QTextEdit>

#include <atomic>
#include <filesystem>
#include <set>

#include "Common/MsgPayloads.h"
#include "Records/MenuRecords.h"
#include "AuxWindows/CommonWindows.h"
#include "AuxWindowsLogic/MenuCommands.h"
#include "Codec/BodyXml.h"
#include "Bodies/Bodies.h"
#include "ChatUITestUtil.h"
#include "Common/ProcessValues.h"
#include "Face/RichEditEx.h"
#include "Services/SessionService.h"
#include "SessionList/SessionList.h"
#include "testing/HttpServer.h"
#include "testing/FakeWindows.h"

namespace {

using namespace chattest;
using DuiLib::CControlUI;

constexpr char kOther[] = "3003@z";

// What a menu entry leads to.
enum class Effect {
    MessageGone,      // the store's row and the page's element of the failed message go
    MessageResent,    // the failed row goes and the service receives the message again
    RecallSent,       // the service receives the recall command of the message
    SessionGone,      // the session leaves the list and the store
    SessionPinned,    // the session moves first and its pin is stored
    SessionUnpinned,  // the pinned session goes back below the pinned block
    SessionIgnored,   // its unread count goes and it alerts no more
    InfoShown,        // the person's card is asked for
    PictureCopied,    // the clipboard holds the picture
    TextCopied,       // the clipboard holds the bubble's text
};

struct Case {
    MenuKind menu;
    const char* item;
    Effect effect;
};

// The common windows, with the member cards asked for recorded instead of opened.
class CardRecordingWindows : public CFakeWindowsBesideCommon, public CCommonWindows {
public:
    void ShowMemberCard(const std::string& userId, bool) override { cardsAsked.push_back(userId); }
    std::vector<std::string> cardsAsked;
};

class MenuCommandsTest : public ChatPageTest, public ::testing::WithParamInterface<Case> {
protected:
    ClientWindows& Windows() override { return recording; }

    void SetUp() override {
        ChatPageTest::SetUp();
        if (HasFatalFailure())
            return;
        sessions = wnd->ChatPages()->GetSessionList();
        ASSERT_NE(sessions, nullptr);
        // the peer's session shown under another, newer one
        sessions->UpdateSessionItem(Store(kPeer, 100, 3));
        sessions->UpdateSessionItem(Store(kOther, 200, 0));
        ASSERT_EQ(Order(), (std::vector<std::string>{kOther, kPeer}));
        // the selected session opens its page; the session menu's commands act on it
        sessions->SelectItem(sessions->FindListIndexByUserData(kPeer));
        CControlUI* page = nullptr;
        ASSERT_TRUE(vt::test::PumpUntil([&] { return (page = wnd->ChatPages()->FindChatPage(kPeer)); }));
        auto* box = static_cast<DuiLib::CContainerUI*>(page->GetInterface("Container"));
        list = dynamic_cast<COutputLayout*>(box->FindSubControl("richeditOutputMsg"));
        ASSERT_NE(list, nullptr);
        // an own message that failed, stored and shown on the peer's page
        failed = Msg(ContentType::Text, true, false, MessageState::Sending, TextBody("did not go"));
        failed.sender = CJid(core->GetClientJid());
        failed.recipient = CJid(kPeer);
        ASSERT_EQ(StoreMessage(failed), 1);
        chat->CreateChatItem(list, failed, false, false, "", -1);
        ASSERT_NE(list->FindSubControl(failed.stanzaId), nullptr);
    }

    CSessionStruct Store(const std::string& jid, int32_t time, int unread) {
        CSessionStruct s;
        s.conversation = CJid(jid);
        s.msgType = ConversationKind::Chat;
        s.time = time;
        s.unreadCount = unread;
        s.stanzaId = "s" + std::to_string(time);
        s.lastSequence = time;
        s.contentType = ContentType::Text;
        s.content = TextBody("hello " + jid);
        s.sender = CJid(jid);
        StoreSession(s);
        return s;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> ids;
        for (int i = 0; i < sessions->GetCount(); ++i)
            ids.push_back(sessions->GetItemAt(i)->GetUserData());
        return ids;
    }
    // Posts what the menu posts for the entry, with the payload it holds.
    void Choose(MenuKind menu, const std::string& item) {
        const stMenuCommand cmd = FindMenuCommand(menu, item, "itemclick");
        ASSERT_TRUE(cmd.found) << item;
        switch (cmd.arg) {
        case MenuArg::None: PostMessage(hwnd, cmd.msg, cmd.wParam, cmd.lParam); break;
        case MenuArg::Text:
            if (cmd.msg == MSG_MENU_COPY_PICTURE)
                PostPayloadMessage<MSG_MENU_COPY_PICTURE>(hwnd, std::make_unique<std::string>(picture));
            else if (cmd.msg == MSG_MENU_RESEND_MESSAGE)
                PostPayloadMessage<MSG_MENU_RESEND_MESSAGE>(hwnd,
                                                            std::make_unique<std::string>(failed.stanzaId));
            else
                PostPayloadMessage<MSG_MENU_DELETE_MESSAGE>(hwnd,
                                                            std::make_unique<std::string>(failed.stanzaId));
            break;
        case MenuArg::Control:
            PostMessage(hwnd, cmd.msg, 0, reinterpret_cast<LPARAM>(Bubble(failed.stanzaId)));
            break;
        case MenuArg::Recall: {
            // the check allowed it: the menu hands over the message it was opened on
            stMenuMsgInfo info{failed.stanzaId, core->GetClientJid(), kPeer, 0};
            PostPayloadMessage<MSG_MENU_RECALL>(hwnd, std::make_unique<stMenuMsgInfo>(info));
            break;
        }
        default: FAIL() << "no such entry in this test";
        }
    }
    CControlUI* Bubble(const std::string& id) {
        auto* e = Element(id);
        return e ? e->FindSubControl("chatcontent") : nullptr;
    }
    // The service received an element of that name holding the text (the window's loop runs
    // meanwhile).
    bool ServiceGot(const std::string& name, const std::string& text) {
        return vt::test::PumpUntil([&] {
            for (const vt::svc::Received& r : svc.AllReceived())
                if (r.name == name && r.raw.find(text) != std::string::npos)
                    return true;
            return false;
        });
    }

    CardRecordingWindows recording;
    CSessionList* sessions = nullptr;
    CMessageStruct failed;
    std::string picture;
};

TEST_P(MenuCommandsTest, EachEntryActs) {
    const Case c = GetParam();
    const std::vector<std::string>& infoAsked = recording.cardsAsked;
    if (c.effect == Effect::PictureCopied) {
        picture = env.path("pic.png").string();
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString(picture)));
        QApplication::clipboard()->clear();
    }
    if (c.effect == Effect::SessionUnpinned) {
        sessions->PinSession(sessions->FindListIndexByUserData(kPeer));
        ASSERT_EQ(Order()[0], kPeer);
    }
    if (c.effect == Effect::TextCopied) {
        QApplication::clipboard()->clear();
        ASSERT_NE(Bubble(failed.stanzaId), nullptr);
    }

    Choose(c.menu, c.item);

    const std::string id = failed.stanzaId;
    switch (c.effect) {
    case Effect::MessageGone:
        ASSERT_TRUE(vt::test::PumpUntil([&] { return list->FindSubControl(id) == nullptr; }));
        EXPECT_EQ(core->Store().Messages().GetMessageByStanzaId(id), nullptr);
        break;
    case Effect::MessageResent:
        ASSERT_TRUE(vt::test::PumpUntil([&] { return list->FindSubControl(id) == nullptr; }));
        EXPECT_TRUE(ServiceGot("message", "did not go"));
        EXPECT_EQ(core->Store().Messages().GetMessageByStanzaId(id), nullptr)
            << "the failed row gave way to the new one";
        break;
    case Effect::RecallSent:
        EXPECT_TRUE(ServiceGot("iq", id));
        EXPECT_TRUE(ServiceGot("iq", "message-recall"));
        break;
    case Effect::SessionGone:
        ASSERT_TRUE(vt::test::PumpUntil([&] { return sessions->FindSessionItem(kPeer) == nullptr; }));
        EXPECT_EQ(core->Store().GetSession(kPeer), nullptr);
        EXPECT_EQ(Order(), std::vector<std::string>{kOther});
        break;
    case Effect::SessionPinned:
        ASSERT_TRUE(vt::test::PumpUntil([&] { return Order()[0] == kPeer; }));
        EXPECT_EQ(sessions->GetPinnedCount(), 1);
        EXPECT_GE(core->Store().GetSession(kPeer)->weight, 1);
        break;
    case Effect::SessionUnpinned:
        ASSERT_TRUE(vt::test::PumpUntil([&] { return Order()[0] == kOther; }));
        EXPECT_EQ(sessions->GetPinnedCount(), 0);
        EXPECT_EQ(core->Store().GetSession(kPeer)->weight, 0);
        break;
    case Effect::SessionIgnored:
        ASSERT_TRUE(vt::test::PumpUntil([&] { return services->Bundle().sessions->IsIgnored(kPeer); }));
        EXPECT_EQ(sessions->GetUnreadNum(sessions->FindSessionItem(kPeer)), 0u);
        EXPECT_EQ(sessions->GetTotalUnreadCount(), 0);
        break;
    case Effect::InfoShown:
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !infoAsked.empty(); }));
        EXPECT_EQ(infoAsked, std::vector<std::string>{"2002"});
        break;
    case Effect::PictureCopied:
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !QApplication::clipboard()->image().isNull(); }));
        EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(8, 6));
        break;
    case Effect::TextCopied:
        ASSERT_TRUE(vt::test::PumpUntil([&] { return !QApplication::clipboard()->text().isEmpty(); }));
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "did not go");
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuCommandsTest,
    ::testing::Values(Case{MenuKind::SendFail, "delete", Effect::MessageGone},
                      Case{MenuKind::SendFail, "resend", Effect::MessageResent},
                      Case{MenuKind::RichTextRecall, "textRBMU_RecallMsg", Effect::RecallSent},
                      Case{MenuKind::SessionRButton, "remove", Effect::SessionGone},
                      Case{MenuKind::SessionRButton, "top", Effect::SessionPinned},
                      Case{MenuKind::SessionRButton, "down", Effect::SessionUnpinned},
                      Case{MenuKind::SessionRButton, "ignoremsg", Effect::SessionIgnored},
                      Case{MenuKind::SessionRButton, "viewinfo", Effect::InfoShown},
                      Case{MenuKind::PicRButton, "copy", Effect::PictureCopied},
                      Case{MenuKind::TextRB, "textRBMU_copy", Effect::TextCopied}));

// The menus opened from the message itself, in the window: the failed mark's click and the text
// view's own menu request; a row of each acts.
class BubbleMenusTest : public MenuCommandsTest {
protected:
    // A file message of the user's (to the peer) or of the peer's, stored and shown on the page.
    CMessageStruct ShowFile(const std::string& name, const std::string& url, int size, bool own,
                            MessageState state, int64_t sequence = 0) {
        CFileBody body;
        body.fileName = name;
        body.fileSize = size;
        body.fileUrl = url;
        CMessageStruct file = Msg(ContentType::File, own, false, state, BodyXml(body), sequence);
        if (own) {
            file.sender = CJid(core->GetClientJid());
            file.recipient = CJid(kPeer);
        }
        EXPECT_EQ(StoreMessage(file), 1);
        chat->CreateChatItem(list, file, false, false, "", -1);
        return file;
    }
    // Clicks the message's failed mark, chooses delete in the menu it opens, and waits for the
    // message to leave the page; the store no longer has it.
    void DeleteFromFailedMark(const std::string& id) {
        DuiLib::CTestDriver driver(hwnd);
        driver.Find("richeditOutputMsg");  // laid out
        list->EndDown();
        driver.Find("richeditOutputMsg");
        auto* mark = dynamic_cast<DuiLib::CTabLayoutUI*>(Element(id)->FindSubControl("chatSendStatus"));
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->GetCurSel(), 2) << "not shown as failed";
        const RECT rc = mark->GetPos();
        ASSERT_TRUE(rc.right > rc.left && rc.bottom > rc.top);
        ASSERT_TRUE(driver.ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}));
        HWND menu = nullptr;
        ASSERT_TRUE(vt::test::PumpUntil(
            [&] { return (menu = FindWindow("VeltisMENUSENDFAIL", nullptr)) != nullptr; }));
        {
            DuiLib::CTestDriver failMenu(menu);
            ASSERT_TRUE(failMenu.Click("delete"));
        }
        ASSERT_TRUE(vt::test::PumpUntil([&] { return list->FindSubControl(id) == nullptr; }));
        EXPECT_EQ(core->Store().Messages().GetMessageByStanzaId(id), nullptr);
    }
};

TEST_F(BubbleMenusTest, FailedMarkAndTextViewOpenTheirMenus) {
    DuiLib::CTestDriver driver(hwnd);
    driver.Find("richeditOutputMsg");  // laid out
    list->EndDown();
    driver.Find("richeditOutputMsg");

    // the text view's menu request opens the text menu on that bubble
    auto* bubble = dynamic_cast<CRichEditEx*>(Bubble(failed.stanzaId));
    ASSERT_NE(bubble, nullptr);
    QTextEdit* edit = bubble->GetTextEdit();
    ASSERT_NE(edit, nullptr);
    QApplication::clipboard()->clear();
    const QPoint inside(4, 4);
    QContextMenuEvent request(QContextMenuEvent::Mouse, inside, edit->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(edit->viewport(), &request);
    HWND menu = nullptr;
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return (menu = FindWindow("VeltisTEXTRBWND", nullptr)) != nullptr; }));
    {
        DuiLib::CTestDriver textMenu(menu);
        ASSERT_TRUE(textMenu.Click("textRBMU_copy"));
    }
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !QApplication::clipboard()->text().isEmpty(); }));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "did not go");
    EXPECT_TRUE(vt::test::PumpUntil([&] { return FindWindow("VeltisTEXTRBWND", nullptr) == nullptr; }));

    // a click on the failed mark opens resend and delete; delete takes the message away
    DeleteFromFailedMark(failed.stanzaId);
}

// A file that never reached the file server (its address still the local file) is failed at once;
// its mark's menu deletes it like a text's.
TEST_F(BubbleMenusTest, AFileThatDidNotGoUpIsDeletedFromItsFailedMark) {
    const std::filesystem::path local = env.path("report.pdf");
    vt::test::WriteFile(local, "%PDF");
    const CMessageStruct file = ShowFile("report.pdf", local.string(), 4, true, MessageState::Sending);
    ASSERT_NE(list->FindSubControl(file.stanzaId), nullptr);
    DeleteFromFailedMark(file.stanzaId);
    EXPECT_NE(list->FindSubControl(failed.stanzaId), nullptr) << "another failed message went too";
}

// A file bubble's right click opens its menu with the rows of what the bubble offers now (and the
// recall of an own file), a row does what the bubble's button does, and Escape closes the menus.
TEST_F(BubbleMenusTest, AFileBubbleOffersItsActionsInAMenuThatEscapeCloses) {
    DuiLib::CTestDriver driver(hwnd);
    // the file server of the peer's file
    vt::test::HttpServer files;
    std::atomic<int> asked{0};
    files.server().Get("/download", [&asked](const httplib::Request&, httplib::Response& res) {
        ++asked;
        res.set_content("%PDF", "application/octet-stream");
    });
    files.Start();
    // a file of the peer's not received yet, and one the user sent from this computer
    const CMessageStruct incoming =
        ShowFile("plan.pdf", files.base() + "/download?fileId=7", 4, false, MessageState::Unhandled, 40);
    const std::filesystem::path local = env.path("minutes.txt");
    vt::test::WriteFile(local, "minutes");
    const CMessageStruct sent = ShowFile("minutes.txt", local.string(), 7, true, MessageState::Sent, 41);
    driver.Find("richeditOutputMsg");  // laid out
    list->EndDown();
    driver.Find("richeditOutputMsg");

    auto menuOn = [&](const CMessageStruct& m) -> HWND {
        CControlUI* name = Element(m.stanzaId)->FindSubControl("fileinfo");
        const RECT rc = name ? name->GetPos() : RECT{};
        if (rc.right <= rc.left ||
            !driver.RightClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}))
            return nullptr;
        HWND menu = nullptr;
        vt::test::PumpUntil([&] { return (menu = FindWindow("VeltisFILEBUBBLEMENU", nullptr)) != nullptr; });
        return menu;
    };
    auto rows = [](HWND menu) {
        std::vector<std::string> shown;
        DuiLib::CPaintManagerUI* pm = DuiLib::CTestDriver(menu).GetManager();
        for (const char* row :
             {"fileMU_open", "fileMU_save", "fileMU_saveAs", "fileMU_cancel", "textRBMU_RecallMsg"})
            if (CControlUI* c = pm ? pm->FindControl(row) : nullptr; c && c->IsVisible())
                shown.push_back(row);
        return shown;
    };
    auto height = [](HWND menu) {
        RECT rc{};
        GetWindowRect(menu, &rc);
        return rc.bottom - rc.top;
    };

    // the own file: open it, and recall it (the service numbered it)
    HWND menu = menuOn(sent);
    ASSERT_NE(menu, nullptr) << "no menu on the own file";
    EXPECT_EQ(rows(menu), (std::vector<std::string>{"fileMU_open", "textRBMU_RecallMsg"}));
    EXPECT_EQ(height(menu), 2 * 24 + 2);
    SaveWithPopup(hwnd, menu, "chat-file-menu");
    // Escape closes it
    ASSERT_TRUE(DuiLib::CTestDriver(menu).SendKey(VK_ESCAPE));
    EXPECT_TRUE(vt::test::PumpUntil([] { return FindWindow("VeltisFILEBUBBLEMENU", nullptr) == nullptr; }));

    // the peer's file: receive it here or elsewhere; "接收" receives it as the bubble's button does
    menu = menuOn(incoming);
    ASSERT_NE(menu, nullptr) << "no menu on the received file";
    EXPECT_EQ(rows(menu), (std::vector<std::string>{"fileMU_save", "fileMU_saveAs"}));
    {
        DuiLib::CTestDriver fileMenu(menu);
        ASSERT_TRUE(fileMenu.Click("fileMU_save"));
    }
    EXPECT_TRUE(vt::test::PumpUntil([] { return FindWindow("VeltisFILEBUBBLEMENU", nullptr) == nullptr; }));
    EXPECT_TRUE(vt::test::PumpUntil([&] { return asked > 0; })) << "the file was not fetched";

    // the text menu closes on Escape too
    auto* bubble = dynamic_cast<CRichEditEx*>(Bubble(failed.stanzaId));
    ASSERT_NE(bubble, nullptr);
    QTextEdit* edit = bubble->GetTextEdit();
    const QPoint inside(4, 4);
    QContextMenuEvent request(QContextMenuEvent::Mouse, inside, edit->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(edit->viewport(), &request);
    HWND text = nullptr;
    ASSERT_TRUE(
        vt::test::PumpUntil([&] { return (text = FindWindow("VeltisTEXTRBWND", nullptr)) != nullptr; }));
    ASSERT_TRUE(DuiLib::CTestDriver(text).SendKey(VK_ESCAPE));
    EXPECT_TRUE(vt::test::PumpUntil([] { return FindWindow("VeltisTEXTRBWND", nullptr) == nullptr; }));
}

class ReadMessageHotKeyTest : public MenuCommandsTest {};

TEST_F(ReadMessageHotKeyTest, BringsUpTheTopmostSessionWithUnreadMessages) {
    CControlUI* other = sessions->FindSessionItem(kOther);
    ASSERT_NE(other, nullptr);
    sessions->SetUnreadNum(other, 2);
    const auto selected = [&] {
        CControlUI* row = sessions->GetItemAt(sessions->GetCurSel());
        return row ? row->GetUserData() : std::string();
    };
    ASSERT_EQ(selected(), kPeer);
    PostMessage(hwnd, WM_HOTKEY, GetProcessValues().readMsgHotKeyId, 0);
    ASSERT_TRUE(vt::test::PumpUntil([&] { return selected() == kOther; }));
    EXPECT_TRUE(vt::test::PumpUntil([&] { return wnd->ChatPages()->FindChatPage(kOther) != nullptr; }));
}

// The forward menu's rows, with the selector asked for recorded instead of opened: it answers
// with the result and the choice set.
class ForwardRecordingWindows : public CFakeWindowsBesideCommon, public CCommonWindows {
public:
    void ShowSelectUserToForward(HWND parent, std::shared_ptr<stSelection> chosen,
                                 std::function<void(int)> done) override {
        asked.push_back(parent);
        EXPECT_TRUE(chosen);
        if (chosen)
            *chosen = choice;
        if (done)
            done(result);
    }
    void OpenMessageMenu(HWND, int, int, const stMessageMenuRequest& request) override {
        menus.push_back(request);
    }
    std::vector<HWND> asked;
    int result = 2;
    stSelection choice;
    std::vector<stMessageMenuRequest> menus;
};

class ForwardMenuTest : public ChatPageTest {
protected:
    ClientWindows& Windows() override { return recording; }
    // The card's messages the service received, by receiver.
    std::multiset<std::string> CardsSentTo(const std::string& title) {
        std::multiset<std::string> to;
        for (const vt::svc::Received& r : svc.AllReceived())
            if (r.name == "message" && r.tag && r.raw.find(title) != std::string::npos)
                to.insert(CJid(r.tag->findAttribute("to")).bare());
        return to;
    }
    ForwardRecordingWindows recording;
};

TEST_F(ForwardMenuTest, TheFirstRowOpensTheSelectorToForward) {
    const stMenuCommand cmd = FindMenuCommand(MenuKind::RichTextTransmit, "l", "itemselect");
    for (int index : {1, 0}) {
        ASSERT_TRUE(PostPayloadMessage<MSG_MENU_FORWARD>(
            hwnd, std::make_unique<stMenuIndexText>(stMenuIndexText{index, "card-1"})));
        ASSERT_EQ(cmd.msg, static_cast<UINT>(MSG_MENU_FORWARD));
    }
    ASSERT_TRUE(vt::test::PumpUntil([&] { return !recording.asked.empty(); }));
    EXPECT_EQ(recording.asked, (std::vector<HWND>{hwnd}));  // the second row is not this
}

TEST_F(ForwardMenuTest, ACardsForwardButtonOpensTheForwardMenuWithTheCard) {
    CRichTextBody card;
    card.title = "季度报告";
    card.url = "http://127.0.0.1/report";
    CMessageStruct m = Msg(ContentType::RichText, false, false, MessageState::Read, BodyXml(card));
    chat->CreateChatItem(list, m, false, false, "", -1);
    CControlUI* button = Sub(m.stanzaId, "richtext_transmitBtn");
    ASSERT_NE(button, nullptr);
    wnd->GetPaintManager()->SendNotify(button, "click");
    ASSERT_EQ(recording.menus.size(), 1u);
    EXPECT_EQ(recording.menus[0].menu, MessageMenu::Forward);
    EXPECT_EQ(recording.menus[0].forwarded, BodyXml(card));
}

TEST_F(ForwardMenuTest, AConfirmedChoiceGetsTheCardAndACancelledOneNothing) {
    CRichTextBody card;
    card.title = "季度报告";
    card.url = "http://127.0.0.1/report";
    card.abstract = "第三季度";
    card.from = "报告中心";
    const std::string xml = BodyXml(card);
    recording.choice = {{1, kPeer}, {4, kRoom}, {128, "13812345678"}, {0, "5"}};
    // cancelled: nothing goes out (it would have reached the service before the confirmed one)
    CRichTextBody cancelled = card;
    cancelled.title = "未转发";
    ASSERT_TRUE(PostPayloadMessage<MSG_MENU_FORWARD>(
        hwnd, std::make_unique<stMenuIndexText>(stMenuIndexText{0, BodyXml(cancelled)})));
    ASSERT_TRUE(vt::test::PumpUntil([&] { return recording.asked.size() == 1; }));
    recording.result = 6;
    ASSERT_TRUE(PostPayloadMessage<MSG_MENU_FORWARD>(
        hwnd, std::make_unique<stMenuIndexText>(stMenuIndexText{0, xml})));
    // the person and the room get the card as it was, once each; a number or department nothing
    EXPECT_TRUE(vt::test::PumpUntil([&] { return CardsSentTo(card.title).size() == 2; }));
    EXPECT_EQ(CardsSentTo(card.title), (std::multiset<std::string>{kPeer, kRoom}));
    EXPECT_TRUE(CardsSentTo(cancelled.title).empty());
    for (const vt::svc::Received& r : svc.AllReceived())
        if (r.name == "message" && r.raw.find(card.title) != std::string::npos)
            EXPECT_NE(r.raw.find(xml), std::string::npos) << r.raw;  // as the card held it
}

}  // namespace
