/*
 * Fills and maintains the message list of the moments window: rows for comments and likes, the
 * unread badge and a reply box inside each message row. Refresh and LoadOlder ask the moments
 * service for a page, with the first or last shown message id as the cursor, and OnPage applies
 * the answer as a plan of steps. The rows carry their own state in the user data of their
 * controls, which SendReply and OnMemberSummary read back later. m_replyOption and m_replyResult
 * point into one row, so they must be reset before that row is removed.
 */
#include "Moments/MomentMessagesPage.h"

#include <cstring>

#include "Face/RichEditEx.h"
#include "Moments/MomentsWnd.h"
#include "MomentsShared.h"
#include "MomentsLogic/MomentsLayout.h"
#include "MomentsLogic/MomentsText.h"
#include "Records/MemberRecords.h"
#include "Records/MomentsMessage.h"
#include "Bodies/NormalBody.h"
#include "Services/MomentsService.h"
#include "Services/OrgService.h"
#include "WindowParts/WindowHelpers.h"
#include "utilix/TextMeasure.h"

using namespace DuiLib;

// Needs the window's skin to be loaded, because both controls are looked up by name. Either may
// stay null, and the later methods test for that.
void CMomentMessagesPage::Init() {
    m_list = static_cast<CContainerUI*>(m_wnd.Find("MessageList"));
    m_badge = m_wnd.Find("newMessage");
    if (m_list && !m_paging.End())
        m_list->Add(m_wnd.NoMoreRow(moments::kLoading));
}

void CMomentMessagesPage::OnShown() {
    if (m_badge)
        m_badge->SetVisible(false);
    Refresh();
    if (m_services.moments)
        m_services.moments->SetMessagesRead(m_wnd.GetHWND());
}

void CMomentMessagesPage::Refresh() {
    // BeginRefresh is tested last, so the paging state does not enter a refresh when there is no
    // service to answer it.
    if (!m_services.moments || !m_paging.BeginRefresh())
        return;
    SetTimer(m_wnd.GetHWND(), CMomentsWnd::kMessagesGuardTimer, kListGuardMs);
    std::string first;
    // Loading and no-more rows live in the same list, so the name picks out real messages. The id
    // stays empty when no message is shown yet.
    for (int i = 0; m_list && i < m_list->GetCount() && first.empty(); ++i)
        if (m_list->GetItemAt(i)->GetName() == "MomentMessage")
            first = m_list->GetItemAt(i)->GetUserData();
    m_services.moments->QueryMomentMessages(m_wnd.GetHWND(), first, true);
}

void CMomentMessagesPage::LoadOlder() {
    std::string last;
    // Walks up from the bottom: the index is lowered inside the test, so a list of 3 is read at 2,
    // 1, 0 until a message id is found.
    for (int i = m_list ? m_list->GetCount() : 0; i-- > 0 && last.empty();)
        if (m_list->GetItemAt(i)->GetName() == "MomentMessage")
            last = m_list->GetItemAt(i)->GetUserData();
    // The cursor must be known before BeginOlder, which takes it and can refuse the request. A
    // missing service is caught first, so no older page is begun without a query.
    if (!m_services.moments || !m_paging.BeginOlder(last))
        return;
    m_services.moments->QueryMomentMessages(m_wnd.GetHWND(), last, false);
}

CControlUI* CMomentMessagesPage::FindItem(const std::string& msgId) const {
    for (int i = 0; m_list && i < m_list->GetCount(); ++i) {
        CControlUI* item = m_list->GetItemAt(i);
        if (item->GetName() == "MomentMessage" && item->GetUserData() == msgId)
            return item;
    }
    return nullptr;
}

// Turns a page from the service into row changes. The ids already shown are collected before
// anything is cleared, since PlanMessages decides from them and from m_paging what to add, mark or
// drop.
void CMomentMessagesPage::OnPage(bool refresh, std::vector<std::shared_ptr<CMomentsMessage>>& list) {
    if (!m_list)
        return;
    std::vector<std::string> shown;
    for (int i = 0; i < m_list->GetCount(); ++i)
        if (m_list->GetItemAt(i)->GetName() == "MomentMessage")
            shown.push_back(m_list->GetItemAt(i)->GetUserData());
    // The rows are emptied with Clear(false), which leaves m_paging as it stands after planning.
    // Resetting it here would discard the paging state this page belongs to.
    const stListPlan plan = PlanMessages(m_paging, refresh, list, shown);
    if (plan.clear)
        Clear(false);
    for (const stListStep& step : plan.steps) {
        switch (step.step) {
        case ListStep::Append:
        case ListStep::InsertTop:
            if (CControlUI* item = m_wnd.BuildItem("skin\\moment_message_item.xml")) {
                // A top insert goes to index 0, so of two such steps the later one ends up above
                // the earlier. step.record is an index into list, which must therefore stay
                // unchanged while the steps run.
                if (step.step == ListStep::Append)
                    m_list->Add(item);
                else
                    m_list->AddAt(item, 0);
                InitItem(item, *list[step.record]);
            }
            break;
        case ListStep::Withdrawn:
            if (CControlUI* item = FindItem(step.id))
                MarkWithdrawn(item);
            break;
        case ListStep::Remove:
            if (CControlUI* item = FindItem(step.id))
                RemoveItem(item);
            break;
        case ListStep::AppendNoMore: m_list->Add(m_wnd.NoMoreRow("没有更多消息")); break;
        case ListStep::Counters: break;
        }
    }
    if (plan.loadingToNoMore)
        m_wnd.SetLoadingRowsTo(m_list, "没有更多消息");
}

// Fills one row and computes its height. The user data set here is what later actions rely on: the
// row holds messageId for FindItem and the paging cursors, while the send button, its parent and
// the input hold the momentId, parent comment id and addressee that SendReply collects.
void CMomentMessagesPage::InitItem(CControlUI* item, const CMomentsMessage& message) {
    item->SetUserData(std::to_string(message.messageId));
    const std::string from = message.from.bare();
    if (CControlUI* avatar = m_wnd.Sub(item, "PublisherAvatar"))
        avatar->SetUserData(from);
    std::shared_ptr<stMemberSummary> member = m_wnd.Member(from);
    // Without a known member the row gets the avatar of an empty summary and a fixed name instead
    // of staying blank.
    if (member) {
        m_wnd.UpdatePersonInfo(*member, item);
    } else {
        if (CControlUI* avatar = m_wnd.Sub(item, "PublisherAvatar"); avatar && m_services.org)
            avatar->SetBkImage(m_services.org->MemberAvatarAttr(stMemberSummary(), false));
        if (CControlUI* name = m_wnd.Sub(item, "PublisherName"))
            name->SetText("Veltis用户");
    }
    if (CControlUI* time = m_wnd.Sub(item, "messageCreateTime"))
        time->SetText(FormatMomentTime(message.time, std::time(nullptr)));
    auto* edit = static_cast<CRichEditEx*>(m_wnd.Sub(item, "richeditMessageContent"));
    int typePart = 0;
    if (edit) {
        edit->SetAutoURLDetect(true);
        edit->SetEventMask(edit->GetEventMask() | ENM_LINK);
        edit->SetOleCallbackEx(m_wnd.GetHWND());
    }
    CControlUI* thumb = m_wnd.Sub(item, "thumbIcon");
    CControlUI* replyOption = m_wnd.Sub(item, "optReplyMessage");
    if (message.type == MomentsMessageType::Comment && edit) {
        if (!message.pid.empty()) {
            const std::string to = message.to.bare();
            std::shared_ptr<stMemberSummary> addressee = m_wnd.Member(to);
            edit->AppendFaceText("回复", std::string(), false);
            int size = 21;
            AdaptFontSize(size);
            // SetSel(-1, -1) puts the caret at the end, so ST_SELECTION inserts the coloured name
            // after "回复" instead of replacing it.
            edit->SetSel(-1, -1);
            edit->SetTextEx(
                NamePrefixRtf(NamePrefix::ReplyTo, (addressee ? addressee->name : "Veltis用户") + ":", size),
                ST_KEEPUNDO | ST_SELECTION);
            // The plain text is kept because OnMemberSummary rebuilds the whole edit once the
            // addressee's real name arrives.
            edit->SetUserData(message.detail);
            if (CControlUI* replyTo = m_wnd.Sub(item, "messageReplyTo"))
                replyTo->SetUserData(to);
        }
        edit->SetSel(-1, -1);
        edit->AppendFaceText(message.detail, std::string(), true);
        edit->SetVisible(true);
        if (thumb)
            thumb->SetVisible(false);
        if (replyOption)
            replyOption->SetVisible(true);
        // Measured after all text is in, since prefix and detail both count towards the height.
        const int h = edit->GetNaturalHeight(edit->GetFixedWidth());
        edit->SetFixedHeight(h);
        typePart = h + 10;
    } else if (message.type == MomentsMessageType::Like) {
        if (edit)
            edit->SetVisible(false);
        if (thumb)
            thumb->SetVisible(true);
        if (replyOption)
            replyOption->SetVisible(false);
        typePart = 30;
    }
    const stMomentContent content =
        m_services.moments ? m_services.moments->ReadContent(message.content) : stMomentContent{};
    if (auto* summary = static_cast<CRichEditEx*>(m_wnd.Sub(item, "richEditMessageMoment")))
        summary->AppendFaceText(content.text, std::string(), true);
    CControlUI* box = m_wnd.Sub(item, "moment_message_content");
    if (CControlUI* picture = m_wnd.Sub(item, "messageMomentPic")) {
        auto pictures = content.files.find(MomentSection::Pictures);
        if (pictures != content.files.end() && !pictures->second.empty()) {
            m_wnd.m_attachments.ShowPicture(picture, pictures->second.front().url, false, false);
            CControlUI* button = m_wnd.Sub(item, "message_moment_btn");
            if (box)
                box->SetFixedHeight((button ? button->GetFixedHeight() : 92) + 5);
        } else {
            picture->SetVisible(false);
            // The picture's parent is hidden too, unless it is the box itself, which stays in use
            // and gets its height below.
            if (picture->GetParent() && picture->GetParent() != box)
                picture->GetParent()->SetVisible(false);
            auto* summary = static_cast<CRichEditEx*>(m_wnd.Sub(item, "richEditMessageMoment"));
            // The text is measured at a width of 300. A height of 40 gives a box of 60, and from
            // 81 upwards the box stays at 95.
            const int h = summary ? summary->GetNaturalHeight(300) : 0;
            if (summary)
                summary->SetFixedHeight(h);
            if (box)
                box->SetFixedHeight(h > 80 ? 95 : h + 20);
        }
    }
    // A like with a box of 60 gives 60 + 30 + 80 = 170, and the row becomes 171. A comment
    // measured at 40 adds 50 instead of 30.
    const int area = (box ? box->GetFixedHeight() : 0) + typePart + 80;
    if (CControlUI* messageArea = m_wnd.Sub(item, "MessageArea"))
        messageArea->SetFixedHeight(area);
    item->SetFixedHeight(area + 1);
    if (CControlUI* open = m_wnd.Sub(item, "message_moment_btn"))
        open->SetUserData(message.momentId);
    if (CControlUI* send = m_wnd.Sub(item, "momentMsgItem_sendBtn")) {
        send->SetUserData(message.momentId);
        if (send->GetParent())
            send->GetParent()->SetUserData(message.id);
    }
    if (CControlUI* input = m_wnd.Sub(item, "msg_richEditContent"))
        input->SetUserData(from);
}

// Replaces the comment with a grey notice and corrects the row by the difference in text height:
// from 60 down to 20 the row loses 40. The format applies to a selection, so the whole text is
// selected first and deselected afterwards.
void CMomentMessagesPage::MarkWithdrawn(CControlUI* item) {
    auto* edit = static_cast<CRichEditEx*>(m_wnd.Sub(item, "richeditMessageContent"));
    if (!edit)
        return;
    const int before = edit->GetFixedHeight();
    edit->SetText("评论已被删除");
    edit->SetSel(0, -1);
    TCharFormat grey;
    grey.dwMask = CFM_COLOR;
    grey.dwColor = 0xFF808080;
    edit->SetSelectionCharFormat(grey);
    edit->SetSel(-1, -1);
    const int after = edit->GetNaturalHeight(edit->GetFixedWidth());
    edit->SetFixedHeight(after);
    item->SetFixedHeight(item->GetFixedHeight() - (before - after));
}

void CMomentMessagesPage::RemoveItem(CControlUI* item) {
    if (CControlUI* picture = m_wnd.Sub(item, "messageMomentPic"))
        m_wnd.m_attachments.ForgetMessagePicture(picture);
    // If the open reply box belongs to this row, both pointers would refer to a removed control
    // after the Remove below.
    if (item == FindParentByName(m_replyOption, "MomentMessage")) {
        m_replyOption = nullptr;
        m_replyResult = nullptr;
    }
    m_list->Remove(item);
}

// Pictures and reply pointers are released before RemoveAll, because they refer to controls inside
// the rows. pagingToo also resets the paging state; OnPage passes false.
void CMomentMessagesPage::Clear(bool pagingToo) {
    m_wnd.m_attachments.ClearMessagePictures();
    m_replyOption = nullptr;
    m_replyResult = nullptr;
    if (m_list)
        m_list->RemoveAll();
    if (pagingToo)
        m_paging.Cleared();
}

void CMomentMessagesPage::OnUnreadCount(int unread) {
    if (!m_badge)
        return;
    m_badge->SetTag(static_cast<UINT_PTR>(unread < 0 ? 0 : unread));
    // When the list is already on screen, new messages are loaded at once and the badge is left
    // alone. The tag has the count by then, with negative values stored as 0.
    if (unread > 0 && m_list && m_list->IsVisible()) {
        Refresh();
        return;
    }
    const stUnreadBadge badge = UnreadBadge(unread);
    m_badge->SetVisible(badge.visible);
    if (!badge.visible)
        return;
    m_badge->SetBkImage(badge.image);
    m_badge->SetFixedWidth(badge.width);
    m_badge->SetText(badge.text);
}

// Opens or closes the reply box of a row and keeps at most one open. Opening adds the box height
// plus 1 to the row and closing takes the same amount off, so the two must stay equal.
void CMomentMessagesPage::OnReplyOption(COptionUI* option) {
    CControlUI* item = FindParentByName(option, "MomentMessage");
    CControlUI* box = m_wnd.Sub(item, "replyMessageArea");
    if (!item || !box)
        return;
    if (!option->IsSelected()) {
        // The visibility test keeps the height from being taken off twice.
        if (box->IsVisible()) {
            box->SetVisible(false);
            item->SetFixedHeight(item->GetFixedHeight() - box->GetFixedHeight() - 1);
        }
        return;
    }
    int correction = 0;
    if (m_replyOption && m_replyOption != option) {
        // m_replyOption is cleared before the old option is deselected, because that change can
        // come back into this method through the unselected branch. If the old row lies above this
        // one, its collapse moves this row up by one box height, which correction records.
        COptionUI* previous = m_replyOption;
        m_replyOption = nullptr;
        if (previous->GetPos().top < option->GetPos().top)
            correction = -1;
        previous->Selected(false);
    }
    m_replyOption = option;
    if (m_replyResult)
        m_replyResult->SetVisible(false);
    m_replyResult = m_wnd.Sub(box, "moment_ReplyMsgResult");
    box->SetVisible(true);
    item->SetFixedHeight(item->GetFixedHeight() + box->GetFixedHeight() + 1);
    const std::string name =
        m_wnd.Sub(item, "PublisherName") ? m_wnd.Sub(item, "PublisherName")->GetText() : std::string();
    // Kept so that SendReply can tell the prompt from what the user typed.
    m_replyPrompt = ReplyPrompt(name);
    if (auto* input = static_cast<CRichEditEx*>(m_wnd.Sub(box, "msg_richEditContent"))) {
        input->SetFocus();
        input->SetText(std::string());
        int size = 21;
        AdaptFontSize(size);
        input->SetTextEx(NamePrefixRtf(NamePrefix::ReplyPrompt, m_replyPrompt, size),
                         ST_KEEPUNDO | ST_SELECTION);
    }
    m_wnd.m_PaintManager.NeedUpdate();
    if (box->GetFixedHeight() + item->GetPos().bottom > 660 && m_list) {
        const SIZE range = m_list->GetScrollRange();
        SIZE pos = m_list->GetScrollPos();
        // Positions were read before the new layout, hence the correction. With scroll 200, row
        // bottom 600, box 120 and correction -1 the target is 200 + 600 - 120 - 350 = 330, limited
        // to the scroll range.
        const int target = pos.cy + item->GetPos().bottom + box->GetFixedHeight() * correction - 350;
        pos.cy = target > range.cy ? range.cy : target;
        m_list->SetScrollPos(pos, false);
    }
}

void CMomentMessagesPage::SendReply(CControlUI* sendButton) {
    if (!m_wnd.CheckOnline())
        return;
    CControlUI* box = sendButton->GetParent() ? FindParentByName(sendButton, "replyMessageArea") : nullptr;
    auto* input = static_cast<CRichEditEx*>(m_wnd.Sub(box, "msg_richEditContent"));
    if (!input)
        return;
    if (!TypedReply(input->GetText(), m_replyPrompt)) {
        m_wnd.Ask("评论不可以为空");
        return;
    }
    stMomentComment comment;
    // These three values were stored by InitItem: the moment on the button, the message's id on
    // its parent, and the sender's jid on the input.
    comment.momentId = sendButton->GetUserData();
    comment.parentCommentId = sendButton->GetParent()->GetUserData();
    comment.toJid = input->GetUserData();
    comment.content = ReplyContent(CMomentsWnd::TypedText(input), m_replyPrompt);
    CleanXmlText(comment.content);
    if (m_services.moments)
        m_services.moments->SendComment(comment, m_wnd.GetHWND());
}

// An answer is dropped when the reply box has been closed in the meantime. The tip text set here
// is also the state that OnReplyResultTimer reads.
void CMomentMessagesPage::OnReplyResult(bool ok, const std::string& code) {
    if (!m_replyOption || !m_replyOption->IsSelected() || !m_replyResult)
        return;
    m_replyResult->SetVisible(true);
    CControlUI* tip = m_wnd.Sub(m_replyResult, "tip");
    if (ok) {
        if (tip)
            tip->SetText("回复成功");
    } else if (code == "0000409") {
        m_wnd.Ask("该内容已被删除，无法操作。");
    } else if (tip) {
        tip->SetText("回复失败");
    }
    SetTimer(m_wnd.GetHWND(), CMomentsWnd::kReplyResultTimer, 1000);
}

void CMomentMessagesPage::OnReplyResultTimer(UINT_PTR id) {
    if (m_replyOption && m_replyOption->IsSelected() && m_replyResult && m_replyResult->IsVisible()) {
        m_replyResult->SetVisible(false);
        CControlUI* tip = m_wnd.Sub(m_replyResult, "tip");
        // The success text must match the one set in OnReplyResult. Success deselects the option,
        // which closes the box, while a failure leaves it open with the typed text.
        if (tip && tip->GetText() == "回复成功") {
            m_replyOption->Selected(false);
            m_replyOption = nullptr;
        }
        KillTimer(m_wnd.GetHWND(), id);
    }
}

void CMomentMessagesPage::OnMemberSummary(const stMemberSummary& member) {
    // the addressee of a reply: "回复" and the name again, then the kept text
    for (int i = 0; m_list && i < m_list->GetCount(); ++i) {
        CControlUI* item = m_list->GetItemAt(i);
        auto* reply = static_cast<CRichEditEx*>(m_wnd.Sub(item, "richeditMessageContent"));
        CControlUI* to = m_wnd.Sub(item, "messageReplyTo");
        if (reply && to && to->GetUserData() == member.jid) {
            // The edit is emptied first because the following calls append. The detail survives in
            // the user data and goes back in last, in the order InitItem used.
            reply->SetText(std::string());
            reply->AppendFaceText("回复", std::string(), false);
            int size = 21;
            AdaptFontSize(size);
            reply->SetSel(-1, -1);
            reply->SetTextEx(NamePrefixRtf(NamePrefix::ReplyTo, member.name + ":", size),
                             ST_KEEPUNDO | ST_SELECTION);
            reply->SetSel(-1, -1);
            reply->AppendFaceText(reply->GetUserData(), std::string(), true);
        }
    }
}
