// The chat page fixture: the signed-in main window (profile "1001") with one chat page in
// "personChat" (its message list "richeditOutputMsg" with the older-messages row first), a clock for the
// elements' timers, makers of message records, and what a grab of the window shows of the bubbles.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTextEdit>

#include "ChatUI/ChatUI.h"
#include "ChatUI/OutputLayout.h"
#include "Codec/BodyXml.h"
#include "Bodies/NormalBody.h"
#include "Bodies/ServerMessage.h"
#include "Logic/SaveMessage.h"
#include "MainWnd/MainWnd.h"
#include "signedin/SignedInMainWnd.h"
#include "dui/TestDriver.h"
#include "testing/EventLoop.h"

namespace chattest {

using namespace std::chrono_literals;

using mainwndtest::kPassword;
using mainwndtest::kUser;
inline constexpr char kSelf[] = "1001@z";
inline constexpr char kPeer[] = "2002@z";
inline constexpr char kRoom[] = "ab1234cd@conference.z";

// With VT_SCREENSHOT_DIR set, a picture of the window and a popup of it, each where it stands.
inline void SaveWithPopup(HWND window, HWND popup, const std::string& name) {
    const char* dir = getenv("VT_SCREENSHOT_DIR");
    if (!dir || !*dir)
        return;
    DuiLib::CTestDriver::Pump(100ms);
    const QImage main = DuiLib::CTestDriver(window).Grab();
    const QImage shown = DuiLib::CTestDriver(popup).Grab();
    POINT origin{0, 0}, at{0, 0};
    ClientToScreen(window, &origin);
    ClientToScreen(popup, &at);
    const QRect both = QRect(origin.x, origin.y, main.width(), main.height())
                           .united(QRect(at.x, at.y, shown.width(), shown.height()));
    QImage picture(both.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(origin.x - both.left(), origin.y - both.top(), main);
    painter.drawImage(at.x - both.left(), at.y - both.top(), shown);
    painter.end();
    EXPECT_TRUE(picture.save(QString::fromStdString(std::string(dir) + "/" + name + ".png")));
}

// Timers on a clock the test moves; a due timer ticks as the paint manager's would, as a "timer"
// notification of its control to the main window.
class CFakeTimers : public IControlTimers {
public:
    void Set(DuiLib::CControlUI* control, UINT id, UINT elapseMs) override {
        m_timers[{control, id}] = Timer{m_now + elapseMs, elapseMs};
    }
    void Kill(DuiLib::CControlUI* control, UINT id) override { m_timers.erase({control, id}); }
    // Moves the clock, ticking each timer that falls due on the way (a timer repeats until killed).
    void Advance(int64_t ms) {
        const int64_t end = m_now + ms;
        while (true) {
            auto next = m_timers.end();
            for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
                if (it->second.due <= end && (next == m_timers.end() || it->second.due < next->second.due))
                    next = it;
            if (next == m_timers.end())
                break;
            m_now = next->second.due;
            next->second.due = m_now + next->second.period;
            DuiLib::CControlUI* control = next->first.first;
            control->GetManager()->SendNotify(control, "timer", next->first.second);
        }
        m_now = end;
    }
    bool Pending(DuiLib::CControlUI* control) const {
        return m_timers.count({control, CChatUI::kSendStatusTimer}) != 0;
    }

private:
    struct Timer {
        int64_t due = 0;
        int64_t period = 0;
    };
    int64_t m_now = 0;
    std::map<std::pair<DuiLib::CControlUI*, UINT>, Timer> m_timers;
};

// Whether the text view of the element's bubble stands where its control is, shown, and shows
// text (dark pixels) in the window's grab.
inline bool BubbleShowsText(DuiLib::CControlUI* element, const QImage& grab) {
    auto* box = element ? static_cast<DuiLib::CContainerUI*>(element->GetInterface("Container")) : nullptr;
    auto* bubble = box ? dynamic_cast<DuiLib::CRichEditUI*>(box->FindSubControl("chatcontent")) : nullptr;
    QTextEdit* edit = bubble ? bubble->GetTextEdit() : nullptr;
    const RECT rc = bubble ? bubble->GetPos() : RECT{};
    if (!edit || !edit->isVisible() ||
        edit->geometry() != QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top))
        return false;
    int dark = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            dark += grab.valid(x, y) && qGray(grab.pixel(x, y)) < 100;
    return dark > 20;
}

// The elements with a bubble that lie wholly inside the list's rectangle, in list order.
inline std::vector<DuiLib::CControlUI*> BubblesInView(DuiLib::CContainerUI* list) {
    const RECT view = list->GetPos();
    std::vector<DuiLib::CControlUI*> inside;
    for (int i = 0; i < list->GetCount(); ++i) {
        DuiLib::CControlUI* e = list->GetItemAt(i);
        auto* box = static_cast<DuiLib::CContainerUI*>(e->GetInterface("Container"));
        const RECT rc = e->GetPos();
        if (box && box->FindSubControl("chatcontent") && rc.top >= view.top && rc.bottom <= view.bottom)
            inside.push_back(e);
    }
    return inside;
}

class ChatPageTest : public mainwndtest::SignedInMainWndTest {
protected:
    ChatPageTest() : SignedInMainWndTest(std::string(VT_TEST_SOURCE_DIR) + "/../../", "1001") {}

    void SetUp() override {
        SignedInMainWndTest::SetUp();
        if (HasFatalFailure())
            return;
        chat = wnd->ChatPages()->GetChatUI();
        ASSERT_NE(chat, nullptr);
        timers = std::make_shared<CFakeTimers>();
        chat->SetTimers(timers);
        list = OpenPage(kPeer);
        ASSERT_NE(list, nullptr);
    }
    // A chat page for the conversation, shown; its message list.
    COutputLayout* OpenPage(const std::string& conversation) {
        DuiLib::CPaintManagerUI* pm = wnd->GetPaintManager();
        auto* pages = static_cast<DuiLib::CContainerUI*>(pm->FindControl("personChat"));
        if (!pages)
            return nullptr;
        DuiLib::CDialogBuilder builder;
        const std::string xml =
            "<ChatLayout name=\"" + conversation +
            "\"><VerticalLayout>"
            "<OutputLayout name=\"richeditOutputMsg\" vscrollbar=\"true\" bkcolor=\"#FFFAFBFC\">"
            "<HorizontalLayout name=\"LoadControl\" height=\"24\"/></OutputLayout>"
            "<Button name=\"jumpBottomUnReadMsgBtn\" height=\"24\" visible=\"false\"/>"
            "</VerticalLayout></ChatLayout>";
        DuiLib::CControlUI* page = builder.Create(xml, nullptr, wnd, pm, pages);
        if (!page)
            return nullptr;
        static_cast<DuiLib::CTabLayoutUI*>(pages->GetInterface("TabLayout"))->SelectItem(page);
        for (const char* tab : {"right", "tabChatLayout"})
            static_cast<DuiLib::CTabLayoutUI*>(pm->FindControl(tab))->SelectItem(0);
        auto* box = static_cast<DuiLib::CContainerUI*>(page->GetInterface("Container"));
        return dynamic_cast<COutputLayout*>(box->FindSubControl("richeditOutputMsg"));
    }

    // The message as the logic hands it to the windows: with its conversation's session.
    CServerMessage Shown(const CMessageStruct& m) {
        CServerMessage holder(new CMessageStruct(m));
        WorkOutSession(holder, CJid(core->GetClientJid()).bare());
        return holder;
    }

    // A message record of the conversation: own (from this account) or from the peer; in a group
    // the conversation is the room and the sender the member.
    CMessageStruct Msg(ContentType contentType, bool own, bool group, MessageState state,
                       const std::string& content, int64_t sequence = 0) {
        CMessageStruct m;
        m.conversation = CJid(group ? kRoom : kPeer);
        m.sender = CJid(own ? std::string(kSelf) + "/pc_win" : std::string(kPeer) + "/pc_win");
        m.stanzaId = "m" + std::to_string(++m_ids);
        m.sequence = sequence ? sequence : m_ids;
        m.datetime = m_time;
        m.state = state;
        m.msgType = group ? ConversationKind::GroupChat : ConversationKind::Chat;
        m.contentType = contentType;
        m.content = content;
        return m;
    }
    static std::string TextBody(const std::string& text) {
        CNormalBody body;
        auto s = std::make_shared<stSection>();
        s->text = text;
        body.sections.push_back(s);
        return BodyXml(body);
    }
    static std::string PictureBody(const std::string& url, const std::string& fileName = std::string()) {
        CNormalBody body;
        auto s = std::make_shared<stSection>();
        s->kind = 1;
        s->text = url;
        s->fileName = fileName;
        body.sections.push_back(s);
        return BodyXml(body);
    }

    // The element of a message id in the list, or null.
    DuiLib::CContainerUI* Element(const std::string& id) {
        DuiLib::CControlUI* c = list->FindSubControl(id);
        return c ? static_cast<DuiLib::CContainerUI*>(c->GetInterface("Container")) : nullptr;
    }
    DuiLib::CControlUI* Sub(const std::string& id, const std::string& name) {
        DuiLib::CContainerUI* e = Element(id);
        return e ? e->FindSubControl(name) : nullptr;
    }
    int Page(const std::string& id, const std::string& tab) {
        DuiLib::CControlUI* c = Sub(id, tab);
        auto* t = c ? static_cast<DuiLib::CTabLayoutUI*>(c->GetInterface("TabLayout")) : nullptr;
        return t ? t->GetCurSel() : -1;
    }
    void Layout() {
        DuiLib::CTestDriver driver(hwnd);
        driver.Find("richeditOutputMsg");
    }

    CChatUI* chat = nullptr;
    std::shared_ptr<CFakeTimers> timers;
    COutputLayout* list = nullptr;
    int m_ids = 0;
    int32_t m_time = 1700000000;
};

}  // namespace chattest
