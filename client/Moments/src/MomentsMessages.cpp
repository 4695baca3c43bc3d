// The message tab of the moments window: the moment messages, the unread badge and replies.
#include <cstring>

#include "Face/RichEditEx.h"
#include "Moments/MomentsWnd.h"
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

// Asks for messages newer than the first one shown. Nothing is sent while BeginRefresh refuses,
// and the answer arrives later as a page that OnMessagesPage applies.
void CMomentsWnd::RefreshMessages() {
    if (!m_services.moments || !m_messages.BeginRefresh())
        return;
    // The guard timer is set before the request goes out. Its tick ends the refresh, so an answer
    // that fails to arrive doesn't leave the refresh pending.
    SetTimer(m_hWnd, kMessagesGuardTimer, kListGuardMs);
    // Rows are picked by control name, because the list can also hold a "no more" row that has no
    // message id. With no message row the id stays empty and is sent that way.
    std::string first;
    for (int i = 0; m_messageList && i < m_messageList->GetCount() && first.empty(); ++i)
        if (m_messageList->GetItemAt(i)->GetName() == "MomentMessage")
            first = m_messageList->GetItemAt(i)->GetUserData();
    m_services.moments->QueryMomentMessages(m_hWnd, first, true);
}

// Walks the list from its end to find the last message id. With three rows the loop body sees 2, 1
// and 0; with an empty or missing list it doesn't run.
void CMomentsWnd::LoadOlderMessages() {
    std::string last;
    for (int i = m_messageList ? m_messageList->GetCount() : 0; i-- > 0 && last.empty();)
        if (m_messageList->GetItemAt(i)->GetName() == "MomentMessage")
            last = m_messageList->GetItemAt(i)->GetUserData();
    // BeginOlder is asked after the id is known because it decides on that id. A request for older
    // messages sets no guard timer.
    if (!m_services.moments || !m_messages.BeginOlder(last))
        return;
    m_services.moments->QueryMomentMessages(m_hWnd, last, false);
}

// Compares against the decimal messageId that InitMessageItem stores on the row. The result is
// null when the row isn't in the list, so callers test it.
CControlUI* CMomentsWnd::FindMessageItem(const std::string& msgId) const {
    for (int i = 0; m_messageList && i < m_messageList->GetCount(); ++i) {
        CControlUI* item = m_messageList->GetItemAt(i);
        if (item->GetName() == "MomentMessage" && item->GetUserData() == msgId)
            return item;
    }
    return nullptr;
}

void CMomentsWnd::OnMessagesPage(bool refresh, std::vector<std::shared_ptr<CMomentsMessage>>& list) {
    if (!m_messageList)
        return;
    // The shown ids are collected before the list changes, because PlanMessages works out its
    // steps from the list as it stands now.
    std::vector<std::string> shown;
    for (int i = 0; i < m_messageList->GetCount(); ++i)
        if (m_messageList->GetItemAt(i)->GetName() == "MomentMessage")
            shown.push_back(m_messageList->GetItemAt(i)->GetUserData());
    const stListPlan plan = PlanMessages(m_messages, refresh, list, shown);
    // The argument false keeps the paging state in m_messages, which the plan was just made with.
    // Only the rows and the pointers into them go.
    if (plan.clear)
        ClearMessageList(false);
    for (const stListStep& step : plan.steps) {
        switch (step.step) {
        case ListStep::Append:
        case ListStep::InsertTop:
            if (CControlUI* item = BuildItem("skin\\moment_message_item.xml")) {
                // The row joins the list before it is filled in. Each top insertion goes to index
                // 0, so steps for A and then B leave B above A.
                if (step.step == ListStep::Append)
                    m_messageList->Add(item);
                else
                    m_messageList->AddAt(item, 0);
                InitMessageItem(item, *list[step.record]);
            }
            break;
        // Withdrawn and removed rows are found by id when their step runs, since earlier steps may
        // have shifted the indexes. A row that is no longer there is skipped.
        case ListStep::Withdrawn:
            if (CControlUI* item = FindMessageItem(step.id))
                MarkWithdrawn(item);
            break;
        case ListStep::Remove:
            if (CControlUI* item = FindMessageItem(step.id))
                RemoveMessageItem(item);
            break;
        case ListStep::AppendNoMore: m_messageList->Add(NoMoreRow("没有更多消息")); break;
        case ListStep::Counters: break;
        }
    }
    if (plan.loadingToNoMore)
        SetLoadingRowsTo(m_messageList, "没有更多消息");
}

// Fills one row and then works out its height from the parts: the comment area, the box with the
// quoted moment, and a fixed margin. Texts go in before they are measured.
void CMomentsWnd::InitMessageItem(CControlUI* item, const CMomentsMessage& message) {
    // This id is the row's key for paging and for FindMessageItem. It is a different field from
    // message.id, which is kept further down for replies.
    item->SetUserData(std::to_string(message.messageId));
    const std::string from = message.from.bare();
    // The bare jid on the avatar lets a later member summary or avatar update find the rows of
    // this person.
    if (CControlUI* avatar = Sub(item, "PublisherAvatar"))
        avatar->SetUserData(from);
    std::shared_ptr<stMemberSummary> member = Member(from);
    if (member) {
        UpdatePersonInfo(*member, item);
    } else {
        if (CControlUI* avatar = Sub(item, "PublisherAvatar"); avatar && m_services.org)
            avatar->SetBkImage(m_services.org->MemberAvatarAttr(stMemberSummary(), false));
        if (CControlUI* name = Sub(item, "PublisherName"))
            name->SetText("Veltis用户");
    }
    if (CControlUI* time = Sub(item, "messageCreateTime"))
        time->SetText(FormatMomentTime(message.time, std::time(nullptr)));
    auto* edit = static_cast<CRichEditEx*>(Sub(item, "richeditMessageContent"));
    int typePart = 0;
    if (edit) {
        // Link detection is switched on before any text is added. ENM_LINK is or-ed into the mask
        // so that events already enabled stay enabled.
        edit->SetAutoURLDetect(true);
        edit->SetEventMask(edit->GetEventMask() | ENM_LINK);
        edit->SetOleCallbackEx(m_hWnd);
    }
    CControlUI* thumb = Sub(item, "thumbIcon");
    CControlUI* replyOption = Sub(item, "optReplyMessage");
    // Type 1 shows a text and allows a reply, type 2 shows the thumb without one. For another type
    // typePart stays 0 and the skin's own visibility remains.
    if (message.type == 1 && edit) {
        if (!message.pid.empty()) {
            const std::string to = message.to.bare();
            std::shared_ptr<stMemberSummary> addressee = Member(to);
            edit->AppendFaceText("回复", std::string(), false);
            int size = 21;
            AdaptFontSize(size);
            // An empty selection makes ST_SELECTION add the name beside the text already there
            // instead of replacing it.
            edit->SetSel(-1, -1);
            edit->SetTextEx(
                NamePrefixRtf(NamePrefix::ReplyTo, (addressee ? addressee->name : "Veltis用户") + ":", size),
                ST_KEEPUNDO | ST_SELECTION);
            // The visible text now begins with the reply prefix, so the bare message text is kept
            // separately.
            edit->SetUserData(message.detail);
            if (CControlUI* replyTo = Sub(item, "messageReplyTo"))
                replyTo->SetUserData(to);
        }
        edit->SetSel(-1, -1);
        edit->AppendFaceText(message.detail, std::string(), true);
        edit->SetVisible(true);
        if (thumb)
            thumb->SetVisible(false);
        if (replyOption)
            replyOption->SetVisible(true);
        // Measured once prefix and detail are both in, since a long text wraps. A natural height
        // of 40 gives a typePart of 50.
        const int h = edit->GetNaturalHeight(edit->GetFixedWidth());
        edit->SetFixedHeight(h);
        typePart = h + 10;
    } else if (message.type == 2) {
        if (edit)
            edit->SetVisible(false);
        if (thumb)
            thumb->SetVisible(true);
        if (replyOption)
            replyOption->SetVisible(false);
        typePart = 30;
    }
    // Without the service the content is empty, so the row shows an empty summary and takes the
    // branch without a picture.
    const stMomentContent content =
        m_services.moments ? m_services.moments->ReadContent(message.content) : stMomentContent{};
    if (auto* summary = static_cast<CRichEditEx*>(Sub(item, "richEditMessageMoment")))
        summary->AppendFaceText(content.text, std::string(), true);
    CControlUI* box = Sub(item, "moment_message_content");
    if (CControlUI* picture = Sub(item, "messageMomentPic")) {
        auto pictures = content.files.find(1);
        if (pictures != content.files.end() && !pictures->second.empty()) {
            // Only the first picture is shown. The box takes the button's height plus 5, or 97
            // when the skin has no such button.
            ShowPicture(picture, pictures->second.front().url, false, false);
            CControlUI* button = Sub(item, "message_moment_btn");
            if (box)
                box->SetFixedHeight((button ? button->GetFixedHeight() : 92) + 5);
        } else {
            picture->SetVisible(false);
            // The picture's holder is hidden too, unless it is the box itself, which still has to
            // show and gets its height below.
            if (picture->GetParent() && picture->GetParent() != box)
                picture->GetParent()->SetVisible(false);
            auto* summary = static_cast<CRichEditEx*>(Sub(item, "richEditMessageMoment"));
            // The summary is measured at a width of 300. A height of 60 gives a box of 80, while
            // anything above 80 gives a box of 95.
            const int h = summary ? summary->GetNaturalHeight(300) : 0;
            if (summary)
                summary->SetFixedHeight(h);
            if (box)
                box->SetFixedHeight(h > 80 ? 95 : h + 20);
        }
    }
    // For example, a box of 97 and a typePart of 50 give an area of 227 and a row of 228.
    const int area = (box ? box->GetFixedHeight() : 0) + typePart + 80;
    if (CControlUI* messageArea = Sub(item, "MessageArea"))
        messageArea->SetFixedHeight(area);
    item->SetFixedHeight(area + 1);
    if (CControlUI* open = Sub(item, "message_moment_btn"))
        open->SetUserData(message.momentId);
    // The send button carries the moment id, its parent the id of the comment being answered, and
    // the input the sender's jid. SendReply reads all three back, so they must stay on these
    // controls.
    if (CControlUI* send = Sub(item, "momentMsgItem_sendBtn")) {
        send->SetUserData(message.momentId);
        if (send->GetParent())
            send->GetParent()->SetUserData(message.id);
    }
    if (CControlUI* input = Sub(item, "msg_richEditContent"))
        input->SetUserData(from);
}

void CMomentsWnd::MarkWithdrawn(CControlUI* item) {
    auto* edit = static_cast<CRichEditEx*>(Sub(item, "richeditMessageContent"));
    if (!edit)
        return;
    // The row changes by the difference between the two text heights. Going from 60 to 20 takes 40
    // off the row, and a taller notice would add to it.
    const int before = edit->GetFixedHeight();
    edit->SetText("评论已被删除");
    // The colour applies to the selection, so the whole text is selected first and released
    // afterwards. The mask limits the change to the colour.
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

// The waiting picture and the open reply option may point into this row, so both are let go before
// the row is removed.
void CMomentsWnd::RemoveMessageItem(CControlUI* item) {
    if (CControlUI* picture = Sub(item, "messageMomentPic"))
        m_messageWaiting.Forget(picture);
    if (item == FindParentByName(m_replyOption, "MomentMessage")) {
        m_replyOption = nullptr;
        m_replyResult = nullptr;
    }
    m_messageList->Remove(item);
}

// Drops the pointers into the rows before the rows themselves. With pagingToo the paging state is
// reset as well, so the next request starts afresh.
void CMomentsWnd::ClearMessageList(bool pagingToo) {
    m_messageWaiting.Clear();
    m_replyOption = nullptr;
    m_replyResult = nullptr;
    if (m_messageList)
        m_messageList->RemoveAll();
    if (pagingToo)
        m_messages.Cleared();
}

void CMomentsWnd::OnUnreadCount(int unread, int newMoments) {
    if (newMoments > 0 && m_momentsList && m_momentsList->IsVisible())
        RefreshMoments();
    if (!m_badge)
        return;
    // The tag keeps the count even when the badge isn't redrawn; a negative count is stored as 0.
    m_badge->SetTag(static_cast<UINT_PTR>(unread < 0 ? 0 : unread));
    // A visible list fetches the new messages at once, and the badge keeps its present look.
    if (unread > 0 && m_messageList && m_messageList->IsVisible()) {
        RefreshMessages();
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

void CMomentsWnd::OnReplyOption(COptionUI* option) {
    CControlUI* item = FindParentByName(option, "MomentMessage");
    CControlUI* box = Sub(item, "replyMessageArea");
    if (!item || !box)
        return;
    if (!option->IsSelected()) {
        // The height is taken back only if the box was open, so a repeated deselect can't shrink
        // the row twice. A box of 100 adds 101 when it opens and gives 101 back.
        if (box->IsVisible()) {
            box->SetVisible(false);
            item->SetFixedHeight(item->GetFixedHeight() - box->GetFixedHeight() - 1);
        }
        return;
    }
    int correction = 0;
    // Only one reply box is open at a time. Deselecting the previous option raises a select change
    // that comes back into this method and closes its box.
    if (m_replyOption && m_replyOption != option) {
        COptionUI* previous = m_replyOption;
        m_replyOption = nullptr;
        // The positions are still those from before the closing. If the closed box was above this
        // row, the row will move up by one box height, which the scroll target below allows for.
        if (previous->GetPos().top < option->GetPos().top)
            correction = -1;
        previous->Selected(false);
    }
    m_replyOption = option;
    if (m_replyResult)
        m_replyResult->SetVisible(false);
    m_replyResult = Sub(box, "moment_ReplyMsgResult");
    box->SetVisible(true);
    item->SetFixedHeight(item->GetFixedHeight() + box->GetFixedHeight() + 1);
    const std::string name =
        Sub(item, "PublisherName") ? Sub(item, "PublisherName")->GetText() : std::string();
    // The prompt is remembered because SendReply needs it to tell the typed text from the
    // prefilled prompt.
    m_replyPrompt = ReplyPrompt(name);
    if (auto* input = static_cast<CRichEditEx*>(Sub(box, "msg_richEditContent"))) {
        input->SetFocus();
        input->SetText(std::string());
        int size = 21;
        AdaptFontSize(size);
        input->SetTextEx(NamePrefixRtf(NamePrefix::ReplyPrompt, m_replyPrompt, size),
                         ST_KEEPUNDO | ST_SELECTION);
    }
    m_PaintManager.NeedUpdate();
    // With the scroll position at 200, the row's bottom at 600 and a box of 100, the target is
    // 450, or 350 with the correction. It is capped at the scroll range.
    if (box->GetFixedHeight() + item->GetPos().bottom > 660 && m_messageList) {
        const SIZE range = m_messageList->GetScrollRange();
        SIZE pos = m_messageList->GetScrollPos();
        const int target = pos.cy + item->GetPos().bottom + box->GetFixedHeight() * correction - 350;
        pos.cy = target > range.cy ? range.cy : target;
        m_messageList->SetScrollPos(pos, false);
    }
}

void CMomentsWnd::SendReply(CControlUI* sendButton) {
    if (!CheckOnline())
        return;
    CControlUI* box = sendButton->GetParent() ? FindParentByName(sendButton, "replyMessageArea") : nullptr;
    auto* input = static_cast<CRichEditEx*>(Sub(box, "msg_richEditContent"));
    if (!input)
        return;
    // The input opens prefilled with the prompt, so a plain test for empty text wouldn't do; the
    // prompt is passed along for the comparison.
    if (!TypedReply(input->GetText(), m_replyPrompt)) {
        Ask("评论不可以为空");
        return;
    }
    stMomentComment comment;
    comment.momentId = sendButton->GetUserData();
    comment.parentCommentId = sendButton->GetParent()->GetUserData();
    comment.toJid = input->GetUserData();
    comment.content = ReplyContent(TypedText(input), m_replyPrompt);
    CleanXmlText(comment.content);
    // The outcome comes back to this window as a message and ends in OnReplyResult.
    if (m_services.moments)
        m_services.moments->SendComment(comment, m_hWnd);
}

// The result belongs to the reply box that is open now. If the user has closed it in the meantime,
// the result is dropped.
void CMomentsWnd::OnReplyResult(bool ok, const std::string& code) {
    if (!m_replyOption || !m_replyOption->IsSelected() || !m_replyResult)
        return;
    m_replyResult->SetVisible(true);
    CControlUI* tip = Sub(m_replyResult, "tip");
    if (ok) {
        if (tip)
            tip->SetText("回复成功");
    } else if (code == "0000409") {
        // This code gets a dialog of its own because the content was deleted, so the tip isn't
        // set.
        Ask("该内容已被删除，无法操作。");
    } else if (tip) {
        tip->SetText("回复失败");
    }
    SetTimer(m_hWnd, kReplyResultTimer, 1000);
}
