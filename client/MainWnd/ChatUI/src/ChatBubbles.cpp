// The fillers of the voice, file, plain-text, feedback-reply, card and application bubbles, and the
// card's picture redraw.
#include <filesystem>

#include "WindowParts/WindowHelpers.h"
#include "ChatUILogic/ChatItemRules.h"
#include "ChatUI/ChatUI.h"
#include "Common/AppFolders.h"
#include "Common/AvatarAttr.h"
#include "Face/RichEditEx.h"
#include "LogFile/LogLine.h"
#include "Services/BodyService.h"
#include "Services/ChatService.h"
#include "Services/DocumentsService.h"
#include "Services/FileService.h"
#include "Services/OrgService.h"
#include "MainWndLogic/AmrPlayback.h"
#include "utilix/FileUtil.h"
#include "utilix/TextMeasure.h"
#include "utilix/TimeUtil.h"
#include "ChatUILogic/FileTransRules.h"

using namespace DuiLib;

namespace {

constexpr char kDoublePrime[] = "″";
constexpr int kFeedbackFontSize = 21;
constexpr char kBrokenName[] = "imgLoaddingCrush.png";

// The placeholders of the program folder's "pic".
std::string CardLoading() {
    return "file='" + BubbleLoadingPicture() + "' source='0,0,92,92' dest='92,30,184,122'";
}
std::string CardBroken(bool assistant) {
    if (assistant)
        return "file='" + BubbleBrokenPicture() +
               "' source='0,0,92,92' dest='100,20,192,112' corner='2,2,2,2' ";
    return "file='" + BubbleBrokenPicture() + "'";
}

// The error_code overload makes a path that cannot be examined count as missing instead of
// throwing.
bool IsExistingFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Gives null both for a missing control and for one that is not a tab layout, so callers need a
// single check.
CTabLayoutUI* AsTab(CControlUI* control) {
    return control ? static_cast<CTabLayoutUI*>(control->GetInterface("TabLayout")) : nullptr;
}

CRichEditEx* BubbleOf(CContainerUI* element) {
    CControlUI* c = element ? element->FindSubControl("chatcontent") : nullptr;
    return c ? static_cast<CRichEditEx*>(c->GetInterface("RichEditEx")) : nullptr;
}

void SetText(CContainerUI* element, const char* name, const std::string& text, bool tip = false) {
    if (CControlUI* c = element->FindSubControl(name)) {
        c->SetText(text);
        if (tip)
            c->SetToolTip(text);
    }
}

// DuiLib treats a control as visible only while both flags are set, so they are changed together.
void Show(CControlUI* c, bool visible) {
    if (!c)
        return;
    c->SetVisible(visible);
    c->SetInternVisible(visible);
}

std::string FittedImage(CControlUI* target, const std::string& file) {
    return BuildImageAttrWithSource(target->GetFixedWidth(), target->GetFixedHeight(), file);
}

bool IsAssistant(const CMessageStruct& msg) { return msg.conversation.bare() == kSecretaryDomain; }

}  // namespace

// A cached recording is made playable at once, a missing one is queued for download. The body is
// not const because a measured duration is written back into the caller's object.
void CChatUI::InitBubble_Voice(CContainerUI* element, CVoiceBody& body, const CMessageStruct& msg) {
    CControlUI* voice = element ? element->FindSubControl("chatitem_voice") : nullptr;
    if (!voice)
        return;
    const std::string local = CachedPath(body.voiceFileUrl);
    const bool present = IsExistingFile(local);
    // A duration sent with the message is kept; only a zero is replaced by the length measured
    // from the file, which therefore has to be on disk.
    if (body.duration == 0 && present) {
        const int64_t ms = GetAmrDurationMs(local);
        VT_LOG_INFO(local << " lasts " << ms << " ms");
        body.duration = VoiceBubbleSeconds(ms);
    }
    // The tag gets the seconds even before the file has arrived, while the visible text waits
    // until the file is there.
    voice->SetTag(static_cast<UINT_PTR>(body.duration));
    if (body.duration > 0 && present)
        voice->SetText(std::to_string(body.duration) + kDoublePrime);
    Show(element->FindSubControl("unplayed"), msg.state != kStatePlayed);
    if (!present) {
        const std::string target =
            ReNameExistFilepath(GetVoiceDir() + "/" + Md5FileName(body.voiceFileUrl, ".amr"));
        // The record carries its own copy of the body, since it is moved into the queue and must
        // not depend on the caller's reference.
        auto record = NewRecord(msg, std::string());
        record->body = std::make_unique<CVoiceBody>(body);
        QueueDownload(body.voiceFileUrl, target, std::move(record));
    } else {
        // The path is stored only once the file exists, so a bubble that is still downloading gets
        // none here.
        voice->SetUserData(local);
    }
}

// The prompt line is written up to three times, and the order matters: first the service's status
// text, then an empty text while the message is being sent, and last the success text if the
// chosen page asks for it. A skin without the button tab leaves the bubble untouched.
void CChatUI::InitBubble_File(CContainerUI* element, const CFileBody& body, const CMessageStruct& msg) {
    CTabLayoutUI* buttons = element ? AsTab(element->FindSubControl("filetrans_btnTab")) : nullptr;
    if (!buttons)
        return;
    // A file that was never downloaded may still be on this machine: the body's address is then
    // itself a local path, as with a file sent from here.
    std::string local = CachedPath(body.fileUrl);
    if (local.empty() && IsExistingFile(body.fileUrl))
        local = body.fileUrl;
    SetText(element, "chat_filetrans_prompt",
            m_services.chat ? m_services.chat->FileStatusText(msg) : std::string());
    CTabLayoutUI* sendStatus = AsTab(element->FindSubControl("chatSendStatus"));
    // The last argument tells whether the address is still a local file. For an own message that
    // means the upload never replaced it with a server address.
    switch (OwnFileSendOf(IsFromSelf(msg), msg.contentType, msg.state, IsExistingFile(body.fileUrl))) {
    case OwnFileSend::Sending:
        // the sending mark tells it until the send wait ends (a loaded message shows failed; a
        // history page's, never sent from there, too)
        if (const stShownMessage* shown = ShownOf(element);
            !sendStatus || (shown && shown->send != SendState::Failed))
            SetText(element, "chat_filetrans_prompt", std::string());
        break;
    case OwnFileSend::Failed:
        // the file never reached the file server: failed now, not after the send wait
        if (sendStatus) {
            // The timer is stopped first so that the send wait cannot run out later on a bubble
            // already marked as failed.
            m_timers->Kill(sendStatus, kSendStatusTimer);
            sendStatus->SelectItem(2);
            // The page's own record has to change along with the tab, because the sending case
            // above reads the send state from there.
            if (const stShownMessage* shown = ShownOf(element))
                Pages()->SetSendState(PageConversationOf(element->GetParent()), shown->id, SendState::Failed);
        }
        break;
    case OwnFileSend::NotOwnSend: break;
    }
    // An empty local path counts as "not on disk" here, so the path must be settled before the
    // page is chosen.
    const stFileBubblePage page = FileBubblePage(IsFromSelf(msg), msg.contentType, msg.state, !local.empty());
    if (page.sentPrompt)
        SetText(element, "chat_filetrans_prompt", "离线文件发送成功");
    // The forward button keeps the raw message content, so forwarding does not depend on what the
    // bubble displays.
    if (page.transmitContent)
        if (CControlUI* forward = element->FindSubControl("chat_filetrans_btntransmit"))
            forward->SetUserData(msg.content);
    buttons->SetVisible(page.visible);
    if (page.visible)
        buttons->SelectItem(page.page);
    // The element carries the message's stanza id and the button tab the local path, which is
    // empty when no file was found.
    element->SetUserData(msg.stanzaId);
    buttons->SetUserData(local);
    SetText(element, "fileinfo", body.fileName, true);
    if (CControlUI* icon = element->FindSubControl("fileBkImage"); icon && m_services.documents)
        if (const std::string image = m_services.documents->FileIconImage(body.fileName); !image.empty())
            icon->SetBkImage(image);
    // The tag is a plain pointer back to the bubble and is valid only as long as that element
    // lives.
    if (CControlUI* item = element->FindSubControl("self_file_item"))
        item->SetTag(reinterpret_cast<UINT_PTR>(element));
    SetText(element, "filesize", "(" + TransFileSize(body.fileSize) + ")");
}

void CChatUI::InitBubble_Text(CContainerUI* element, const std::string& text, const std::string& keyword) {
    CRichEditEx* bubble = BubbleOf(element);
    if (!bubble)
        return;
    // The text is also kept as user data, because the rich edit shows faces and a marked keyword
    // instead of the plain string.
    bubble->AppendFaceText(text, keyword, false);
    bubble->SetUserData(text);
    bubble->SetTag(reinterpret_cast<UINT_PTR>(element));
}

void CChatUI::InitBubble_FeedbackReply(CContainerUI* element, const CFeedbackReplyBody& body,
                                       const std::string& keyword) {
    CRichEditEx* bubble = BubbleOf(element);
    if (!bubble)
        return;
    // AdaptFontSize changes its argument in place, so it has to run before the RTF is built with
    // that size.
    int size = kFeedbackFontSize;
    AdaptFontSize(size);
    // ST_SELECTION puts the RTF at the current selection instead of replacing the whole content,
    // so the bubble is expected to be empty at this point.
    bubble->SetTextEx(BuildFeedbackReplyRtf(body.response, body.feedback, keyword, size),
                      ST_KEEPUNDO | ST_SELECTION);
}

// Fills one of two layouts. A school notice has its own fields and returns early; everything else
// is an ordinary card, which becomes a group invitation when the body names a room.
void CChatUI::InitBubble_RichText(CContainerUI* element, const CRichTextBody& body,
                                  const CMessageStruct& msg) {
    if (!element)
        return;
    // The context only points at the arguments and is good for calls made during this method;
    // DownloadRichTextImage copies what has to live longer.
    const stCardContext card{&msg, &body, this};
    CControlUI* image = element->FindSubControl("richtext_image");
    if (IsSchoolNoticeSender(msg.sender)) {
        if (CControlUI* nick = element->FindSubControl("NickFrom")) {
            Show(nick, true);
            nick->SetText(body.serviceName);
        }
        SetText(element, "richtext_title", body.head);
        SetText(element, "title2", body.title);
        CControlUI* abstract = element->FindSubControl("richtext_abstract");
        // Without a paragraph the abstract's height is taken off the view, the content and the
        // element alike. If it is 40 high, each of the three shrinks by 40, otherwise a gap would
        // remain in the outer ones.
        if (body.paragraph.empty()) {
            const int cut = abstract ? abstract->GetFixedHeight() : 0;
            for (const char* name : {"RichtextView", "richtext_content"})
                if (CControlUI* c = element->FindSubControl(name))
                    c->SetFixedHeight(c->GetFixedHeight() - cut);
            element->SetFixedHeight(element->GetFixedHeight() - cut);
            if (abstract)
                abstract->SetVisible(false);
        } else if (abstract) {
            abstract->SetText(body.paragraph);
        }
        if (image) {
            const std::string icon = CachedPath(body.iconUrl);
            // No icon address clears the picture, a cached file is fitted to the control, and
            // anything else shows the loading picture while the download is queued.
            if (body.iconUrl.empty()) {
                image->SetBkImage(std::string());
            } else if (IsExistingFile(icon)) {
                image->SetBkImage(FittedImage(image, icon));
            } else {
                image->SetBkImage(CardLoading());
                DownloadRichTextImage(card, body.iconUrl);
            }
        }
        CControlUI* tool = element->FindSubControl("RichtextTool");
        if (body.url.empty()) {
            if (tool) {
                tool->SetVisible(false);
                // This cut comes on top of the one for an empty paragraph, so a notice lacking
                // both loses both heights.
                element->SetFixedHeight(element->GetFixedHeight() - tool->GetFixedHeight());
            }
        } else if (CControlUI* detail = element->FindSubControl("richtext_viewdetail")) {
            // Tag 1 marks the user data as a web address; an invitation below uses tag 0 with a
            // room id. Tag and user data have to be changed together.
            detail->SetTag(1);
            detail->SetUserData(body.url);
        }
        return;
    }

    CControlUI* forward = element->FindSubControl("richtext_transmitBtn");
    // Forwarding gets the body serialised again as XML, not the texts shown on the card.
    if (forward)
        forward->SetUserData(m_services.bodies->BodyXml(body));
    CControlUI* contentButton = element->FindSubControl("richtextContentBtn");
    if (contentButton)
        contentButton->SetTag(reinterpret_cast<UINT_PTR>(element));
    CControlUI* detail = element->FindSubControl("richtext_viewdetail");
    const bool invitation = !body.roomJid.empty();
    if (!invitation) {
        if (detail) {
            detail->SetTag(1);
            detail->SetUserData(body.url);
        }
    } else {
        // An invitation is opened only through its detail control: the forward button is hidden
        // and the click on the content is disabled.
        if (forward)
            forward->SetVisible(false);
        if (contentButton)
            contentButton->SetEnabled(false);
        if (detail) {
            detail->SetTag(0);
            detail->SetText("点击查看");
            detail->SetUserData(body.roomJid);
        }
    }
    SetText(element, "richtext_title", body.title);
    SetText(element, "richtext_abstract",
            invitation ? std::string("加入本群，更多精彩等你来!") : body.abstract);
    const bool assistant = IsAssistant(msg);
    if (image) {
        // An invitation without an icon gets the group picture. Any other card without one keeps
        // the picture its skin already has, because the branch below changes nothing for an empty
        // address.
        if (body.iconUrl.empty() && invitation)
            image->SetAttribute("bkimage", "file='MUCRoomAvatar.png' source='0,0,90,90' ");
        const std::string icon = CachedPath(body.iconUrl);
        if (body.iconUrl.empty() || IsExistingFile(icon)) {
            if (IsExistingFile(icon))
                image->SetBkImage(FittedImage(image, icon));
        } else {
            DownloadRichTextImage(card, body.iconUrl);
            // An assistant card keeps its skin's picture while the download runs.
            if (!assistant)
                image->SetBkImage("file='" + BubbleLoadingPicture() + "'");
        }
    }
    if (!assistant && !body.fromUrl.empty() && !body.from.empty()) {
        if (CControlUI* source = element->FindSubControl("SourceInfoIcon")) {
            const std::string icon = CachedPath(body.fromUrl);
            if (IsExistingFile(icon)) {
                source->SetBkImage(FittedImage(source, icon));
            } else {
                // The address is left on the control before the download is queued.
                // RefreshCardPicture compares it with the record's address to tell the source icon
                // from the card's main picture.
                source->SetUserData(body.fromUrl);
                DownloadRichTextImage(card, body.fromUrl);
            }
        }
        SetText(element, "SourceInfoText", body.from);
    }
    // Sizing comes last because it measures the title and abstract set above.
    if (assistant)
        SizeAssistantCard(element);
}

// Heights are worked out from the inside to the outside: labels, content, view, element. Each step
// reads the fixed height set by the one before, so the order cannot be changed.
void CChatUI::SizeAssistantCard(CContainerUI* element) {
    auto* view =
        static_cast<CContainerUI*>(element->FindSubControl("RichtextView")
                                       ? element->FindSubControl("RichtextView")->GetInterface("Container")
                                       : nullptr);
    if (!view || !m_manager)
        return;
    auto lineHeight = [this](CControlUI* c) {
        auto* label = c ? static_cast<CLabelUI*>(c->GetInterface("Label")) : nullptr;
        if (!label)
            return 0;
        const SIZE extent =
            GetTextExtent(m_manager->GetPaintDC(), m_manager->GetFont(label->GetFont()), label->GetText());
        // A text gets one line if it is narrower than the label, otherwise two, however long it
        // is. For a label 200 wide and a line height of 18, an extent of 150 gives 18, while 200
        // and 500 both give 36.
        const int lines = extent.cx < label->GetFixedWidth() ? 1 : 2;
        label->SetFixedHeight(extent.cy * lines);
        return static_cast<int>(extent.cy * lines);
    };
    const int title = lineHeight(view->FindSubControl("richtext_title"));
    const int abstract = lineHeight(view->FindSubControl("richtext_abstract"));
    CControlUI* image = view->FindSubControl("richtext_image");
    CControlUI* content = view->FindSubControl("richtext_content");
    if (content)
        content->SetFixedHeight(title + abstract + (image ? image->GetFixedHeight() : 0) + 10);
    if (CControlUI* tool = view->FindSubControl("RichtextTool")) {
        const RECT inset = view->GetInset();
        // Only a view with a tool row is resized; without one it keeps its height, and the element
        // below follows whichever applies.
        view->SetFixedHeight(tool->GetFixedHeight() + (content ? content->GetFixedHeight() : 0) + inset.top +
                             inset.bottom + 5);
    }
    element->SetFixedHeight(view->GetFixedHeight() + 5);
}

void CChatUI::DownloadRichTextImage(const stCardContext& card, const std::string& url) {
    if (!card.msg || !card.body)
        return;
    const std::string target = ReNameExistFilepath(GetImageDir() + "/" + Md5FileName(url, ".png"));
    // The record notes which picture was requested and owns a copy of the body, as one card can
    // have two downloads under way and the context holds mere pointers.
    auto record = NewRecord(*card.msg, url);
    record->body = std::make_unique<CRichTextBody>(*card.body);
    QueueDownload(url, target, std::move(record));
}

// Redraws the one picture a finished download belongs to. The record must hold a rich text body,
// since the cast is unchecked.
void CChatUI::RefreshCardPicture(CContainerUI* element, const stBubbleDownload& record) {
    const auto& body = static_cast<const CRichTextBody&>(*record.body);
    const bool assistant = CJid(record.conversation).bare() == kSecretaryDomain;
    CControlUI* target = element->FindSubControl("richtext_image");
    std::string picture = CachedPath(body.iconUrl);
    if (!assistant) {
        CControlUI* source = element->FindSubControl("SourceInfoIcon");
        // The main picture is the default; the source icon is taken only if the address stored on
        // it equals the record's. Assistant cards have no source icon filled in, so they skip this
        // test.
        if (source && source->GetUserData() == record.url && !body.fromUrl.empty()) {
            target = source;
            picture = CachedPath(body.fromUrl);
        }
    }
    if (!target)
        return;
    if (IsExistingFile(picture)) {
        // a failed download was recorded as the broken picture of the program folder
        if (picture.find(kBrokenName) != std::string::npos)
            target->SetBkImage(CardBroken(assistant));
        else
            target->SetBkImage(FittedImage(target, picture));
    } else {
        // With no file in the cache after the download, the card shows the broken picture too
        // instead of staying on the loading one.
        target->SetBkImage(CardBroken(assistant));
    }
}

void CChatUI::InitBubble_Apply(CContainerUI* element, const CApplyBody& body) {
    if (!element)
        return;
    SetText(element, "apply_nickname", body.name);
    // Without a question the two lines show the mobile number and the applicant's info. With one,
    // the info moves up to the first line and the answer takes the second.
    if (body.questionText.empty()) {
        SetText(element, "apply_phonenumber", body.mobile);
        SetText(element, "apply_applyinfo", body.info, true);
    } else {
        SetText(element, "apply_phonenumber", body.info, true);
        SetText(element, "apply_applyinfo", body.answerText, true);
    }
    if (CControlUI* avatar = element->FindSubControl("apply_avatar")) {
        // The avatar is chosen by gender alone, from an otherwise blank member; the fallback
        // builds the same request without the organisation service.
        if (m_services.org) {
            stMemberSummary member;
            member.gender = body.sex;
            avatar->SetBkImage(m_services.org->MemberAvatarAttr(member, true));
        } else {
            stAvatarMember member;
            member.gender = body.sex;
            avatar->SetBkImage(GetAvatarImageAttr(nullptr, &member, true));
        }
    }
    CControlUI* state = element->FindSubControl("apply_tabstate");
    if (CTabLayoutUI* tab = AsTab(state))
        tab->SelectItem(body.state);
    CControlUI* accept = element->FindSubControl("apply_btnaccept");
    // Both buttons carry the request's thread and kind, so a click can be answered without the
    // body. Either may be missing from the skin.
    for (CControlUI* button : {accept, element->FindSubControl("apply_btnreject")}) {
        if (button) {
            button->SetUserData(body.thread);
            button->SetTag(static_cast<UINT_PTR>(body.kind));
        }
    }
    // Only a request concerning a room goes on. Its ids are spread over the user data of
    // surrounding controls, so code reading them depends on this nesting of the skin.
    if (body.roomJid.empty())
        return;
    if (accept && accept->GetParent())
        accept->GetParent()->SetUserData(body.roomJid);
    if (state) {
        state->SetUserData(body.jid);
        if (state->GetParent())
            state->GetParent()->SetUserData(body.manager);
    }
    if (CControlUI* empty = element->FindSubControl("empty"))
        empty->SetUserData(body.inviteJid);
}
