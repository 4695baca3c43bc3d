/*
 * Turns message records into the chat pages' bubbles and cards and updates them as sends,
 * downloads and recalls proceed. CreateChatItem builds an element from a skin, inserts it, names
 * it by message id, registers it with the page model and lets an InitBubble method fill it. A
 * missing picture or voice clip is queued with a record of its message; the callback stores the
 * outcome and posts the record, which RefreshMessageItems uses to find the bubble again.
 * Per-message details kept here are what the buttons later act on.
 */
#include "ChatUI/ChatUI.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include <QImageReader>
#include <QPalette>
#include <QTextEdit>

#include "Common/LogRedaction.h"
#include "ChatPageClicks.h"
#include "ChatUILogic/ChatItemRules.h"
#include "ChatUI/ChatLayout.h"
#include "ChatUI/OutputLayout.h"
#include "Common/AppFolders.h"
#include "Common/AsyncHttpUtil.h"
#include "Common/ClientText.h"
#include "Common/NotifyUI.h"
#include "Common/TaskQueueThread.h"
#include "Conversations/ConversationModel.h"
#include "Face/RichEditEx.h"
#include "LogFile/LogLine.h"
#include "MainWndLogic/AmrPlayback.h"
#include "Records/Jid.h"
#include "Services/BodyService.h"
#include "Services/AccountService.h"
#include "Services/ChatService.h"
#include "Services/FileService.h"
#include "Services/LiveClassService.h"
#include "Services/OrgService.h"
#include "utilix/FileUtil.h"
#include "WindowParts/WindowHelpers.h"
#include "Common/AvatarAttr.h"
#include "Services/DocumentsService.h"
#include "utilix/TextMeasure.h"
#include "utilix/TimeUtil.h"
#include "ChatUILogic/FileTransRules.h"
#include "Common/MsgPayloads.h"
#include "SessionList/SessionList.h"

using namespace DuiLib;

namespace {

constexpr char kPackageStart[] = "<package><![CDATA[";
// The length of kPackageStart without its terminator: 9 characters for the tag and 9 for the CDATA
// opening.
constexpr size_t kPackageStartLength = 18;
constexpr size_t kPackageEndLength = 3;
// The same height that CChatMsgPanelItemUI adds for the name, used here for elements whose height
// is fixed.
constexpr int kNickHeight = 22;
// The space left above a message that is scrolled to, so that what came before it can be seen too.
constexpr int kScrollTopMargin = 200;

// The error_code form does not throw on a path that cannot be read; such a path counts as no file,
// and so does a directory.
bool IsExistingFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// GetInterface answers by class name and gives null for another kind of control, which makes the
// cast valid.
CRichEditEx* AsRichEditEx(CControlUI* control) {
    return control ? static_cast<CRichEditEx*>(control->GetInterface("RichEditEx")) : nullptr;
}

CTabLayoutUI* AsTab(CControlUI* control) {
    return control ? static_cast<CTabLayoutUI*>(control->GetInterface("TabLayout")) : nullptr;
}

// A paint-manager timer of the control's window.
class CPaintManagerTimers : public IControlTimers {
public:
    // A control that is not yet in a window has no manager, and then no timer is started.
    void Set(CControlUI* control, UINT id, UINT elapseMs) override {
        if (control && control->GetManager())
            control->GetManager()->SetTimer(control, id, elapseMs);
    }
    void Kill(CControlUI* control, UINT id) override {
        if (control && control->GetManager())
            control->GetManager()->KillTimer(control, id);
    }
};

// The school records of the live-class service; their answers go to hwnd.
stSchoolAvatarHooks LiveClassSchools(ILiveClassService* tavlo, HWND hwnd) {
    stSchoolAvatarHooks hooks;
    // False means that the school is not known yet, which FillAvatar answers with a refresh;
    // logoUrl is then left untouched.
    hooks.find = [tavlo](const std::string& schoolId, std::string* logoUrl) {
        std::shared_ptr<stSchool> school = tavlo ? tavlo->GetSchoolById(schoolId) : nullptr;
        if (!school)
            return false;
        *logoUrl = school->imageurl;
        return true;
    };
    hooks.refresh = [tavlo, hwnd](const std::string& schoolId) {
        if (tavlo)
            tavlo->RefreshSchoolInfo(schoolId, hwnd);
    };
    hooks.download = [tavlo, hwnd](const std::string& schoolId, const std::string& logoUrl) {
        if (tavlo)
            tavlo->DownloadSchoolLogo(schoolId, logoUrl, hwnd);
    };
    return hooks;
}

}  // namespace

std::string BubbleLoadingPicture() { return CPaintManagerUI::GetInstancePath() + "pic/imgloading.png"; }
std::string BubbleBrokenPicture() { return CPaintManagerUI::GetInstancePath() + "pic/imgLoaddingCrush.png"; }

// Downloads on their way, by request id. It is shared so that a callback can test through a weak
// pointer whether its owner still lives.
struct CChatUI::Downloads {
    std::mutex mutex;
    int next = 0;
    std::map<int, std::unique_ptr<stBubbleDownload>> records;
};

// Everything that tests or the host may replace starts with a working default: timers of the paint
// manager and a player that decodes the clip. The click handler gets a reference to m_details, so
// it sees the details the bubbles store later.
CChatUI::CChatUI(IChatUIHost* host, IDialogBuilderCallback* builder, CPaintManagerUI* manager, HWND hwnd,
                 const ClientServices& services)
    : m_host(host),
      m_builder(builder),
      m_manager(manager),
      m_hwnd(hwnd),
      m_services(services),
      m_http(std::make_shared<CAsyncHttpUtil>()),
      m_downloads(std::make_shared<Downloads>()),
      m_timers(std::make_shared<CPaintManagerTimers>()),
      m_school(LiveClassSchools(services.liveClasses, hwnd)),
      m_clicks(std::make_unique<CChatPageClicks>(host, m_details, manager, hwnd, services)),
      m_voicePlayer(std::make_shared<std::function<void(const std::string&)>>([](const std::string& path) {
          VoicePlayThread(path, [](const std::string& error) { VT_LOG_WARN(error); });
      })) {}

// Releasing the members also silences what is still under way: download callbacks find m_downloads
// gone, and the bubbles' menu handlers find m_alive expired.
CChatUI::~CChatUI() {
    // a clip playing goes on to its end on the voice thread, which then ends
    if (m_voiceThread)
        m_voiceThread->ClearTask(true);
}

// A null argument keeps the present timers, so m_timers can be used without a test.
void CChatUI::SetTimers(std::shared_ptr<IControlTimers> timers) {
    if (timers)
        m_timers = std::move(timers);
}

void CChatUI::SetMessageBox(std::function<void(const std::string&, const std::string&)> box) {
    m_clicks->SetMessageBox(std::move(box));
}

bool CChatUI::OnChatPageClick(TNotifyUI& msg) { return m_clicks->OnChatPageClick(msg); }

bool CChatUI::OnHistoryOptionChanged(TNotifyUI& msg) { return m_clicks->OnHistoryOptionChanged(msg); }

void CChatUI::ShowHistoryRecordsOfKind(CControlUI* option, int kind) {
    m_clicks->ShowHistoryRecordsOfKind(option, kind);
}

bool CChatUI::OnHistoryPanelNotify(TNotifyUI& msg) { return m_clicks->OnHistoryPanelNotify(msg); }

// A new shared function is made instead of changing the old one, because tasks already queued in
// PlayVoice hold the old one.
void CChatUI::SetVoicePlayer(std::function<void(const std::string&)> player) {
    m_voicePlayer = std::make_shared<std::function<void(const std::string&)>>(std::move(player));
}

// Builds one element from a skin and reads each skin's file only until it succeeds once; the
// loaded builder then serves later messages. Returns null with the reason in error, and the caller
// owns the result.
CControlUI* CChatUI::BuildFromSkin(const std::string& skin, std::string& error) {
    std::unique_ptr<CDialogBuilder>& loaded = m_itemSkins[skin];
    CControlUI* built = nullptr;
    if (loaded) {
        built = loaded->Create(m_builder, m_manager);
        error = built ? std::string() : loaded->GetLastErrorMessage();
        return built;
    }
    auto builder = std::make_unique<CDialogBuilder>();
    // The first build reads the file by its name; the call without a name above repeats from what
    // the builder already holds.
    built = builder->Create("skin\\" + skin, nullptr, m_builder, m_manager);
    error = built ? std::string() : builder->GetLastErrorMessage();
    if (built)
        loaded = std::move(builder);  // a skin that failed is read again next time
    return built;
}

// Adds one message to a list, at the bottom, at the top or at a given index, where -1 means that
// no index is given. The order matters: the element is inserted and named first, then registered
// with the model, then filled, because the fill methods look it up by parent and name. Nothing is
// added for a hidden message, for one without a skin, or for an application that only updates one
// already shown. The message is changed in place.
void CChatUI::CreateChatItem(CContainerUI* list, CMessageStruct& msg, bool atTop, bool forceTimeTip,
                             const std::string& keyword, int index) {
    if (!list || msg.state == MessageState::Hidden)
        return;
    // A negative sequence marks a message that is just being sent or received and not loaded. The
    // fact is kept here because the sequence is set to 0 next, and the send mark depends on it
    // below.
    const bool fresh = msg.sequence < 0;
    if (fresh)
        msg.sequence = 0;
    // Feedback in the assistant's conversation is given the account's own JID as sender before own
    // is computed, so that it is treated as the user's message.
    if (msg.conversation.bare() == kSecretaryDomain && msg.contentType == ContentType::Feedback &&
        m_services.account)
        msg.sender = CJid(m_services.account->OwnJid());
    const bool own = IsFromSelf(msg);

    // Must be found out before the insertion, which changes the scroll range. Own messages always
    // count as at the bottom, so sending scrolls down.
    bool atBottom = true;
    if (!own) {
        CControlUI* parent = list->GetParent();
        // A parent at top 0 with height 0 has not been laid out, and its scroll numbers say
        // nothing; the list then counts as being at the bottom.
        if (parent && (parent->GetPos().top != 0 || parent->GetHeight() != 0))
            atBottom = list->GetScrollPos().cy == list->GetScrollRange().cy;
    }

    CApplyBody apply;
    if (msg.contentType == ContentType::Application) {
        if (msg.content.rfind(kPackageStart, 0) == 0 &&
            msg.content.size() >= kPackageStartLength + kPackageEndLength)
            msg.content = msg.content.substr(kPackageStartLength,
                                             msg.content.size() - kPackageStartLength - kPackageEndLength);
        m_services.bodies->ReadBody(apply, msg.content);
        // An application that is no longer pending changes the element already showing it. Only if
        // there is none does it get an element of its own.
        if (apply.state != ApplyState::Pending &&
            UpdateApplyItem(list, apply, static_cast<int32_t>(msg.sequence)))
            return;
    }

    const std::string skin = ChatItemSkin(msg, own);
    if (skin.empty())
        return;
    const std::string key = ChatSenderKey(msg.sender);
    const bool school = IsSchoolNoticeSender(msg.sender);
    // A school's name comes from the message body instead, and its logo from the live-class hooks,
    // so the organisation is not asked.
    std::string name, avatarAttr;
    if (!school)
        name = m_services.org ? m_services.org->MemberNameAndAvatar(key, &avatarAttr, false) : std::string();

    bool timeAdded = false;
    // A message put at a given index replaces one in the middle of the page, where a time tip
    // would be out of place.
    if (index == -1)
        if (auto* output = dynamic_cast<COutputLayout*>(list))
            timeAdded = output->AddTimeTip(msg, atTop, forceTimeTip);

    std::string buildError;
    CControlUI* built = BuildFromSkin(skin, buildError);
    auto* element = built ? static_cast<CContainerUI*>(built->GetInterface("Container")) : nullptr;
    if (!element) {
        VT_LOG_WARN("no element from " << skin << ": " << buildError);
        // Until a list has taken the element it belongs to this method, so each failing path must
        // delete it.
        delete built;
        return;
    }
    // At the top, the list's first item keeps its place, and so does a time tip just added: the
    // element goes to 1, or to 2 after a tip. The minimum with the count keeps the index valid in
    // a shorter list, so an empty one gives 0.
    bool inserted;
    if (index == -1)
        inserted =
            atTop ? list->AddAt(element, std::min(timeAdded ? 2 : 1, list->GetCount())) : list->Add(element);
    else
        inserted = list->AddAt(element, index);
    if (!inserted) {
        delete element;
        return;
    }

    if (CRichEditEx* bubble = AsRichEditEx(element->FindSubControl("chatcontent"))) {
        // the hosted text view paints the skin's bubble colour
        if (QTextEdit* edit = bubble->GetTextEdit(); edit && bubble->GetBkColor()) {
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, QColor::fromRgba(bubble->GetBkColor()));
            edit->setPalette(palette);
        }
        bubble->SetAutoURLDetect(true);
        // The link flag is added to the present mask, so that events already asked for are kept.
        bubble->SetEventMask(bubble->GetEventMask() | ENM_LINK);
        bubble->SetOleCallbackEx(m_hwnd);
        // the text view's own menu gives way to the message's menus
        if (QTextEdit* edit = bubble->GetTextEdit()) {
            edit->setContextMenuPolicy(Qt::CustomContextMenu);
            // The handler captures a weak flag and copies, not this, as the edit can outlive this
            // object. The edit as context ends the connection when the edit itself goes.
            std::weak_ptr<bool> alive = m_alive;
            IChatUIHost* host = m_host;
            QObject::connect(edit, &QWidget::customContextMenuRequested, edit,
                             [alive, host, edit](const QPoint& at) {
                                 if (alive.expired() || !host)
                                     return;
                                 const QPoint screen = edit->viewport()->mapToGlobal(at);
                                 host->OpenBubbleMenuAt(screen.x(), screen.y());
                             });
        }
    }
    // The name is the key to everything later: the details, the model entry, recalls and refreshes
    // find the element by its message id.
    element->SetName(msg.stanzaId);
    element->SetUserData(key);

    CControlUI* nick = element->FindSubControl("NickFrom");
    if (msg.msgType == ConversationKind::GroupChat) {
        if (msg.contentType != ContentType::Announcement && nick) {
            nick->SetVisible(true);
            nick->SetInternVisible(true);
        }
        // These elements have a fixed height, so room for the name line must be added: 60 becomes
        // 82. Text bubbles add it when they measure themselves.
        if (msg.contentType == ContentType::Voice || msg.contentType == ContentType::File ||
            (msg.contentType == ContentType::RichText && !own))
            element->SetFixedHeight(element->GetFixedHeight() + kNickHeight);
    }
    FillAvatar(element, msg, key, avatarAttr);

    if (!own && msg.contentType != ContentType::Announcement) {
        // The organisation's name for a member goes before the one found earlier, unless it is
        // empty.
        if (msg.msgType == ConversationKind::GroupChat) {
            // the table is keyed by profile id, the JID's user part
            const std::string orgName =
                m_services.org ? m_services.org->OrgDisplayName(msg.sender.username()) : std::string();
            if (!orgName.empty())
                name = orgName;
        }
        if (nick) {
            nick->SetText(name);
            nick->SetVisible(msg.msgType == ConversationKind::GroupChat);
            nick->SetInternVisible(msg.msgType == ConversationKind::GroupChat);
        }
    }

    // A message in the sending state is either new or left over. A loaded one can no longer
    // succeed and shows the failed page at once; a fresh one waits for the timer before a sending
    // mark appears, so quick sends show none.
    SendState send = SendState::None;
    if (msg.state == MessageState::Sending) {
        if (CControlUI* status = element->FindSubControl("chatSendStatus")) {
            if (!fresh) {
                send = SendState::Failed;
                if (CTabLayoutUI* tab = AsTab(status))
                    tab->SelectItem(2);
            } else {
                send = SendState::Waiting;
                m_timers->Set(status, kSendStatusTimer, kSendingAfterMs);
            }
        }
    }
    // Only a page's own message list has a conversation here; for a history list the name is empty
    // and nothing is registered. It must come before the bubble is filled, because InitBubble_File
    // reads the send state through ShownOf.
    if (CChatPageModel* pages = Pages()) {
        if (const std::string conversation = PageConversationOf(list); !conversation.empty()) {
            stShownMessage shown;
            shown.id = msg.stanzaId;
            shown.sequence = msg.sequence;
            shown.time = msg.datetime;
            shown.state = msg.state;
            shown.kind = msg.contentType;
            shown.send = send;
            shown.own = own;
            m_elements[conversation][msg.stanzaId] = element;
            if (index == -1) {
                pages->Show(conversation, shown, atTop ? ShowAt::Top : ShowAt::Bottom);
            } else {
                // before the first message the model knows below the element
                size_t before = 0;
                // Counts the elements above that the model knows. In a list of a time tip, two
                // messages and then the new element, the tip is unknown to the model, so before is
                // 2.
                for (int i = 0; i < list->GetCount() && list->GetItemAt(i) != element; ++i)
                    before += pages->Find(conversation, list->GetItemAt(i)->GetName()) != nullptr;
                pages->ShowBefore(conversation, shown, before);
            }
        }
    }

    // a notice row shows its text in the middle of the page, with no bubble to fill
    CControlUI* notice = element->FindSubControl("noticeText");
    if (notice)
        notice->SetText(MessagePreviewText(msg));
    // A notice row is mapped to Unknown, which falls to the default case and leaves the bubble
    // methods out.
    switch (notice ? ContentType::Unknown : msg.contentType) {
    case ContentType::Text: {
        CNormalBody body;
        m_services.bodies->ReadBody(body, msg.content);
        // Passing the message allows missing pictures to be downloaded; RefreshMessageItems passes
        // null instead.
        InitBubble_Normal(element, body, &msg, keyword);
        break;
    }
    case ContentType::Voice: {
        CVoiceBody body;
        m_services.bodies->ReadBody(body, msg.content);
        InitBubble_Voice(element, body, msg);
        break;
    }
    case ContentType::File:
    case ContentType::PeerFile: {
        CFileBody body;
        m_services.bodies->ReadBody(body, msg.content);
        InitBubble_File(element, body, msg);
        break;
    }
    case ContentType::Sms: {
        CSmsBody body;
        m_services.bodies->ReadBody(body, msg.content);
        InitBubble_Text(element, body.content, keyword);
        break;
    }
    case ContentType::RichText: {
        CRichTextBody body;
        m_services.bodies->ReadBody(body, msg.content);
        InitBubble_RichText(element, body, msg);
        break;
    }
    case ContentType::Announcement: {
        CAnnouncementBody body;
        m_services.bodies->ReadBody(body, msg.content);
        InitBubble_Text(element, body.content, keyword);
        break;
    }
    // The body was read at the start, where its state decided whether an element was needed at
    // all.
    case ContentType::Application:
        InitBubble_Apply(element, apply);
        if (school)
            if (CControlUI* type = element->FindSubControl("notice_type")) {
                type->SetText(apply.serviceName);
                type->SetVisible(true);
                type->SetInternVisible(true);
            }
        break;
    case ContentType::Feedback: {
        CFeedbackBody body;
        m_services.bodies->ReadBody(body, msg.content);
        InitBubble_Text(element, body.content, keyword);
        break;
    }
    case ContentType::FeedbackReply: {
        CFeedbackReplyBody body;
        m_services.bodies->ReadBody(body, msg.content);
        InitBubble_FeedbackReply(element, body, keyword);
        break;
    }
    default: break;
    }

    // Adding older messages above neither scrolls the page nor announces anything.
    if (atTop)
        return;
    // Someone reading further up is not moved; the message is announced on the jump button
    // instead.
    if (atBottom) {
        list->EndDown();
        return;
    }
    // The button is not in the list but beside its parent, so the search starts from the
    // grandparent.
    CControlUI* grand = list->GetParent() ? list->GetParent()->GetParent() : nullptr;
    auto* holder = grand ? static_cast<CContainerUI*>(grand->GetInterface("Container")) : nullptr;
    CControlUI* found = holder ? holder->FindSubControl("jumpBottomUnReadMsgBtn") : nullptr;
    auto* jump = found ? static_cast<CButtonUI*>(found->GetInterface("Button")) : nullptr;
    if (!jump)
        return;
    // Only the SMS preview is shown as markup, and a name put before it must be escaped or its
    // characters could be read as tags. In plain mode the escapes themselves would be visible.
    const bool sms = msg.contentType == ContentType::Sms;
    std::string text;
    if (msg.contentType != ContentType::Announcement && !name.empty())
        text = (sms ? EscapeMarkup(name) : name) + " : ";
    // an SMS preview is markup: its marker, then the peer's text escaped
    jump->SetText(text + MessagePreviewText(msg));
    jump->SetVisible(true);
    jump->SetShowHtml(sms);
    jump->SetUserData(key);
}

// Chooses the picture by the kind of sender: a school, a member or a service. It shows something
// at once, and a logo that is missing is only asked for here.
void CChatUI::FillAvatar(CContainerUI* element, const CMessageStruct& msg, const std::string& key,
                         const std::string& avatarAttr) {
    CControlUI* avatar = element->FindSubControl("avatar");
    if (!avatar)
        return;
    const std::string bare = msg.sender.bare();
    if (bare.find("service.") == std::string::npos) {
        if (IsSchoolNoticeSender(msg.sender)) {
            avatar->SetUserData(bare);
            avatar->SetBkImage("file='tavloicon_22x22.png' source='0,0,22,22' dest='2,2,24,24'");
            const std::string schoolId = msg.sender.username();
            std::string logoUrl;
            // Two steps may be needed: an unknown school has its record fetched, while a known one
            // whose logo is not cached has the logo fetched. Both answers go to the window given
            // to the hooks.
            if (m_school.find && !m_school.find(schoolId, &logoUrl)) {
                if (m_school.refresh)
                    m_school.refresh(schoolId);
            } else if (m_school.find) {
                const std::string logo = CachedPath(logoUrl);
                if (logo.empty()) {
                    if (m_school.download)
                        m_school.download(schoolId, logoUrl);
                } else {
                    avatar->SetBkImage(logo);
                }
            }
        } else {
            avatar->SetBkImage(avatarAttr);
            avatar->SetEnabled(true);
            avatar->SetUserData(key);
        }
    } else {
        std::string icon;
        std::shared_ptr<stServiceInfo> service = m_services.org ? m_services.org->FindService(bare) : nullptr;
        // A service is looked up by its bare JID first and then by the sender key that the element
        // also carries.
        if (!service && m_services.org)
            service = m_services.org->FindService(key);
        // A local icon wins over the one cached for the service's address; with neither, the
        // general service icon is used.
        if (service && !service->localIconPath.empty()) {
            icon = "file='" + service->localIconPath + "'";
        } else if (service) {
            const std::string local =
                m_services.files ? m_services.files->GetServiceIconPath(service->iconUrl) : std::string();
            if (!local.empty())
                icon = "file='" + local + "'";
        }
        avatar->SetBkImage(icon.empty() ? "file='icon_service.png'" : icon);
        // A service has no member card to open, so its picture takes no clicks.
        avatar->SetEnabled(false);
        avatar->SetUserData(key);
    }
}

// Fills a text bubble section by section: kind 0 is text, 1 a picture and 2 a mention. It runs
// again when a picture has arrived, then with a null message.
void CChatUI::InitBubble_Normal(CContainerUI* element, const CNormalBody& body, const CMessageStruct* msg,
                                const std::string& keyword) {
    CRichEditEx* bubble = element ? AsRichEditEx(element->FindSubControl("chatcontent")) : nullptr;
    if (!bubble)
        return;
    // A second run must start from an empty bubble, or the content would appear twice.
    bubble->SetText("");
    for (const auto& section : body.sections) {
        if (!section)
            continue;
        switch (section->kind) {
        case 0: bubble->AppendFaceText(section->text, keyword, false); break;
        // The section holds a JID; the part before '@' finds the name to show with the mention.
        case 2:
            bubble->InsertMention(
                section->text,
                m_services.org ? m_services.org->MemberName(section->text.substr(0, section->text.find('@')))
                               : std::string());
            break;
        case 1: {
            // A picture may be in the cache under its address, or the section may name a local
            // file itself.
            std::string local = CachedPath(section->text);
            if (local.empty() && IsExistingFile(section->text))
                local = section->text;
            if (IsExistingFile(local)) {
                SIZE size{0, 0};
                bubble->InsertImage(local, size);
                // the picture's own size, whatever the bubble draws it at now
                const QSize own = QImageReader(QString::fromStdString(local)).size();
                if (own.width() > kAutoFitAbove || own.height() > kAutoFitAbove)
                    bubble->SetAutoFitImages();
                break;
            }
            // A null message means a refresh, and then no download is queued; otherwise each
            // refresh with a picture still missing would ask for it again.
            if (msg) {
                const std::string target = ReNameExistFilepath(
                    GetImageDir() + "/" + PictureFileName(section->fileName, section->text));
                VT_LOG_DEBUG("url = " << RedactLogText(section->text) << ", localpath = " << target);
                auto record = NewRecord(*msg, std::string());
                // The record owns a copy of the whole body, since this one is gone by the time the
                // download ends, and the refresh refills the whole bubble from it.
                record->body = std::make_unique<CNormalBody>(body);
                QueueDownload(section->text, target, std::move(record));
            }
            // The loading picture holds the place until the refresh.
            SIZE size{0, 0};
            bubble->InsertImage(BubbleLoadingPicture(), size);
            break;
        }
        default: break;
        }
    }
    // On a refresh the name is already there, so this is done only for the first fill.
    if (msg && IsSchoolNoticeSender(msg->sender))
        if (CControlUI* nick = element->FindSubControl("NickFrom")) {
            nick->SetText(body.serviceName);
            nick->SetVisible(true);
            nick->SetInternVisible(true);
        }
}

// Notes which message a download belongs to. The caller must add the body, as RefreshMessageItems
// ignores a record without one. The url is compared only for cards, which can have two pictures;
// text and voice leave it empty.
std::unique_ptr<stBubbleDownload> CChatUI::NewRecord(const CMessageStruct& msg,
                                                     const std::string& url) const {
    auto record = std::make_unique<stBubbleDownload>();
    record->conversation = msg.conversation.full();
    record->messageId = msg.stanzaId;
    record->url = url;
    return record;
}

// Starts a download whose record waits under a number of its own, because the request carries only
// an integer back.
void CChatUI::QueueDownload(const std::string& url, const std::string& target,
                            std::unique_ptr<stBubbleDownload> record) {
    int id;
    {
        // The record is stored before the request is made, so even an immediate answer finds it.
        // The lock lets the answer come on another thread.
        std::lock_guard lock(m_downloads->mutex);
        id = ++m_downloads->next;
        m_downloads->records[id] = std::move(record);
    }
    // The callback captures no this. If the owner is gone the weak pointer gives nothing and the
    // answer is dropped.
    std::weak_ptr<Downloads> downloads = m_downloads;
    IFileService* files = m_services.files;
    CNotifyUI* notify = m_services.notify;
    m_http->AddRequest({url, target, id}, [downloads, files, notify](int result, const std::string& address,
                                                                     const std::string& path, int value) {
        std::unique_ptr<stBubbleDownload> taken;
        if (auto d = downloads.lock()) {
            std::lock_guard lock(d->mutex);
            auto it = d->records.find(value);
            if (it != d->records.end()) {
                taken = std::move(it->second);
                // Erasing the entry makes each record be delivered at most once.
                d->records.erase(it);
            }
        }
        if (taken)
            DownloadImageCallback(files, notify, result, address, path, std::move(taken));
    });
}

// Stores the outcome first and posts afterwards, so that the bubble's refresh already finds the
// path in the cache. A result of 0 is success.
void DownloadImageCallback(IFileService* files, CNotifyUI* notify, int result, const std::string& url,
                           const std::string& localPath, std::unique_ptr<stBubbleDownload> record) {
    if (result != 0) {
        VT_LOG_WARN("url = " << RedactLogText(url) << ", nRet = " << result);
        // A failure is stored as the broken picture, and the record is still posted; the bubble
        // then changes from loading to broken instead of waiting forever.
        if (files)
            files->SetAvatarPath(url, BubbleBrokenPicture(), false);
    } else {
        VT_LOG_DEBUG("url = " << RedactLogText(url) << ", localpath = " << localPath);
        if (files)
            files->SetAvatarPath(url, localPath, true);
    }
    // The record's ownership moves on with the message; without a notifier it is freed when this
    // function returns.
    if (notify)
        notify->PostToMainWnd<MSG_CHAT_FILE_DOWNLOADED>(std::move(record));
}

// Finds the bubble by conversation and message id, not by a kept pointer, since its page or
// element may have gone during the download. In that case nothing happens.
void CChatUI::RefreshMessageItems(const stBubbleDownload& record) {
    if (!m_host || !record.body)
        return;
    auto* page = m_host->FindChatListItem(CJid(record.conversation).bare());
    auto* pageBox = page ? static_cast<CContainerUI*>(page->GetInterface("Container")) : nullptr;
    CControlUI* found = pageBox ? pageBox->FindSubControl("richeditOutputMsg") : nullptr;
    auto* list = found ? static_cast<CContainerUI*>(found->GetInterface("Container")) : nullptr;
    CControlUI* item = list && !record.messageId.empty() ? list->FindSubControl(record.messageId) : nullptr;
    auto* element = item ? static_cast<CContainerUI*>(item->GetInterface("Container")) : nullptr;
    if (!element)
        return;
    switch (record.body->GetType()) {
    case 1: {
        // The new picture changes the content's height, so the relative position is kept: 300 of
        // 600 is 0.5 and becomes 400 of 800. A range of 0 would divide by zero and counts as the
        // top.
        const SIZE range = list->GetScrollRange();
        const double ratio = range.cy == 0 ? 0.0 : double(list->GetScrollPos().cy) / range.cy;
        InitBubble_Normal(element, static_cast<const CNormalBody&>(*record.body), nullptr, std::string());
        if (CControlUI* parent = element->GetParent()) {
            // Setting the same position again lays the list out, so that the new scroll range is
            // known before it is multiplied by the ratio.
            parent->SetPos(parent->GetPos());
            parent->NeedParentUpdate();
        }
        list->SetScrollPos(
            SIZE{list->GetScrollPos().cx, static_cast<LONG>(list->GetScrollRange().cy * ratio)});
        break;
    }
    case 2: {
        auto& voice = static_cast<CVoiceBody&>(*record.body);
        CControlUI* button = element->FindSubControl("chatitem_voice");
        if (!button)
            return;
        const std::string local = CachedPath(voice.voiceFileUrl);
        // The length can be measured only now that the file is here. The label shows at least 1
        // second.
        if (voice.duration == 0)
            voice.duration = VoiceBubbleSeconds(GetAmrDurationMs(local));
        button->SetText(std::to_string(std::max(1, voice.duration)) + "″");
        stChatItemDetail& detail = m_details.Of(record.messageId);
        // From here on PlayVoice finds a path for this message.
        detail.voicePath = local;
        detail.voiceSeconds = voice.duration;
        break;
    }
    case 5: RefreshCardPicture(element, record); break;
    default: break;
    }
}

CChatPageModel* CChatUI::Pages() const { return m_host ? &m_host->Conversations().Pages() : nullptr; }

// Climbs from a list to its page and gives the page's conversation only if this is the page's own
// output list. A history list in the same page gets an empty string, which keeps it out of the
// model.
std::string CChatUI::PageConversationOf(CControlUI* list) {
    for (CControlUI* c = list ? list->GetParent() : nullptr; c; c = c->GetParent())
        if (auto* page = dynamic_cast<CChatLayout*>(c))
            return page->FindSubControl("richeditOutputMsg") == list ? page->Conversation() : std::string();
    return std::string();
}

// Finds the element that shows a message in a conversation's page, first through m_elements and
// then by searching the list.
CControlUI* CChatUI::ShownElement(const std::string& conversation, const std::string& messageId) {
    CControlUI* page = m_host ? m_host->FindChatListItem(conversation) : nullptr;
    auto* box = page ? static_cast<CContainerUI*>(page->GetInterface("Container")) : nullptr;
    auto* list = dynamic_cast<COutputLayout*>(box ? box->FindSubControl("richeditOutputMsg") : nullptr);
    if (!list || messageId.empty())
        return nullptr;
    // The kept pointer may be to an element already deleted. So the list is asked for its index
    // first, and only a pointer it still holds is followed to compare the name.
    auto known = m_elements.find(conversation);
    if (known != m_elements.end()) {
        auto it = known->second.find(messageId);
        // one the list still holds (a list may have lost it), under the same id
        if (it != known->second.end() && list->GetItemIndex(it->second) >= 0 &&
            it->second->GetName() == messageId)
            return it->second;
    }
    return list->FindMessage(messageId);
}

// The model's entry for an element, or null when the element is not in a page's message list.
const stShownMessage* CChatUI::ShownOf(CControlUI* element) const {
    CChatPageModel* pages = Pages();
    const std::string conversation = element ? PageConversationOf(element->GetParent()) : std::string();
    return pages && !conversation.empty() ? pages->Find(conversation, element->GetName()) : nullptr;
}

CControlUI* CChatUI::ElementWithSequence(CContainerUI* list, int32_t sequence) {
    // a history page holds each stored message once: none of its elements is updated in place
    const std::string conversation = PageConversationOf(list);
    // The model maps the sequence to a message id, and the id leads to the element.
    CChatPageModel* pages = conversation.empty() ? nullptr : Pages();
    const stShownMessage* shown = pages ? pages->FindSequence(conversation, sequence) : nullptr;
    return shown ? ShownElement(conversation, shown->id) : nullptr;
}

// Brings the controls in line with a change in the page model. A removal drops the kept pointer,
// the details and the element; an update sets the send mark's page.
void CChatUI::OnShownMessageChanged(const std::string& conversation, const std::string& messageId,
                                    MessageChange change) {
    CChatPageModel* pages = Pages();
    // Looked up before the entry in m_elements is erased, since the lookup uses it.
    CControlUI* element = pages ? ShownElement(conversation, messageId) : nullptr;
    if (change == MessageChange::Removed) {
        if (auto it = m_elements.find(conversation); it != m_elements.end())
            it->second.erase(messageId);
        m_details.Forget(messageId);
        if (element && element->GetParent())
            if (auto* list = static_cast<CContainerUI*>(element->GetParent()->GetInterface("Container")))
                list->Remove(element);
        return;
    }
    auto* box = element ? static_cast<CContainerUI*>(element->GetInterface("Container")) : nullptr;
    CTabLayoutUI* mark = box ? AsTab(box->FindSubControl("chatSendStatus")) : nullptr;
    // A mark implies an element, and an element implies a model, so pages is not null inside.
    if (change == MessageChange::Updated && mark) {
        const int page = SendMarkPage(pages->SendStateOf(conversation, messageId));
        mark->SelectItem(page, page != 0);
    }
}

void CChatUI::ScrollToMessage(CContainerUI* list, int32_t sequence) {
    CControlUI* element = ElementWithSequence(list, sequence);
    if (!element)
        return;
    const SIZE pos = list->GetScrollPos();
    // With the list scrolled to 1000 and the element's top at 350, the new position is 1150. Near
    // the start the result could be negative and is held at 0.
    const LONG y = std::max<LONG>(0, pos.cy + element->GetPos().top - kScrollTopMargin);
    list->SetScrollPos(SIZE{pos.cx, y});
}

// Returns false when no element shows the sequence, which tells CreateChatItem to build one.
bool CChatUI::UpdateApplyItem(CContainerUI* list, const CApplyBody& body, int32_t sequence) {
    CControlUI* found = ElementWithSequence(list, sequence);
    auto* element = found ? static_cast<CContainerUI*>(found->GetInterface("Container")) : nullptr;
    if (!element)
        return false;
    CControlUI* info = element->FindSubControl("apply_applyinfo");
    // A failure replaces only the info text, and the phone field stays as it was.
    if (!body.failInfo.empty()) {
        if (info)
            info->SetText(body.failInfo);
    } else {
        if (info) {
            info->SetText(body.info);
            info->SetToolTip(body.info);
        }
        if (CControlUI* phone = element->FindSubControl("apply_phonenumber")) {
            phone->SetText(body.mobile);
            phone->SetToolTip(std::string());
        }
    }
    if (CTabLayoutUI* state = AsTab(element->FindSubControl("apply_tabstate")))
        state->SelectItem(static_cast<int>(body.state));
    return true;
}

// Takes a waiting send one step further: from waiting to sending, and on to failed if no answer
// has come by then. The model decides the step, and this method does what follows from it.
void CChatUI::OnSendStatusTimer(CControlUI* status) {
    // The timer would go on repeating, so it is stopped first and set again only when another step
    // is to come.
    m_timers->Kill(status, kSendStatusTimer);
    CTabLayoutUI* tab = AsTab(status);
    if (!tab)
        return;
    CControlUI* element = COutputLayout::ElementHolding(status);
    const std::string id = element ? element->GetName() : std::string();
    CChatPageModel* pages = Pages();
    std::string conversation;
    if (!pages || !pages->FindAnywhere(id, &conversation))
        return;  // no page shows it any more
    const SendState was = pages->SendStateOf(conversation, id);
    const SendState state = pages->AdvanceSend(conversation, id);
    // A send that has ended meanwhile does not advance, and the timer stays off.
    if (state == was)
        return;
    if (state == SendState::Sending) {
        // The second wait begins here; from now on the message is also listed with the chat
        // service as pending.
        m_timers->Set(status, kSendStatusTimer, kFailedAfterMs);
        NotePendingSend(id, true);
    } else if (state == SendState::Failed) {
        NotePendingSend(id, false);
        // a file bubble waiting without a status text now says the send failed
        auto* box = element ? static_cast<CContainerUI*>(element->GetInterface("Container")) : nullptr;
        CControlUI* prompt = box ? box->FindSubControl("chat_filetrans_prompt") : nullptr;
        // InitBubble_File blanked the prompt while the mark spoke for it. The text now comes from
        // a made-up file message in the sending state, the one state FileStatusText needs here.
        if (prompt && prompt->GetText().empty() && m_services.chat) {
            CMessageStruct failed;
            failed.contentType = ContentType::File;
            failed.state = MessageState::Sending;
            prompt->SetText(m_services.chat->FileStatusText(failed));
        }
    }
}

// Queues the clip on the voice thread and clears the unplayed mark on the first play.
void CChatUI::PlayVoice(CControlUI* voice) {
    CControlUI* holding = COutputLayout::ElementHolding(voice);
    const stChatItemDetail* detail = holding ? m_details.Find(holding->GetName()) : nullptr;
    const std::string path = detail ? detail->voicePath : std::string();
    // Also covers a control outside a message: its path is empty, so holding is not null after
    // this line.
    if (!IsExistingFile(path))
        return;
    // The thread is made at the first play only.
    if (!m_voiceThread)
        m_voiceThread = std::make_shared<CTaskQueueThread>("MainWnd_VoicePlayThread");
    // The task shares ownership of the player, so it stays valid if SetVoicePlayer replaces it or
    // this object goes.
    auto player = m_voicePlayer;
    m_voiceThread->AddTask([player, path](void*) { (*player)(path); }, nullptr);
    m_voiceThread->Start();
    // the first play marks the message listened to, here and in the store
    auto* element = static_cast<CContainerUI*>(holding->GetInterface("Container"));
    CControlUI* unplayed = element ? element->FindSubControl("unplayed") : nullptr;
    // Later plays stop here, so the store is written only once per mark.
    if (!unplayed || !unplayed->IsVisible())
        return;
    unplayed->SetVisible(false);
    if (m_services.chat && !m_services.chat->MarkVoicePlayed(element->GetName()))
        VT_LOG_WARN("voice message " << element->GetName() << " is not stored");
}

// Keeps the chat service's list of unanswered sends in step with the timer: added when sending
// shows, forgotten on failure.
void CChatUI::NotePendingSend(const std::string& messageId, bool sending) {
    IChatService* chat = m_services.chat;
    if (!chat || messageId.empty())
        return;
    if (sending)
        chat->AddPendingSend(messageId);
    else
        chat->ForgetPendingSend(messageId);
}

// An empty result means that nothing is stored for the address, or that there is no file service;
// callers take either as missing.
std::string CChatUI::CachedPath(const std::string& url) const {
    return m_services.files ? m_services.files->GetAvatarPath(url) : std::string();
}

bool CChatUI::IsFromSelf(const CMessageStruct& msg) const {
    return m_services.chat && m_services.chat->IsFromSelf(msg);
}

std::string CChatUI::MessagePreviewText(const CMessageStruct& msg) const {
    return m_services.chat ? m_services.chat->MessagePreviewText(msg) : std::string();
}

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

// Both flags must be on for a control to show, and a skin may have switched off either. A null
// control is accepted, as not every skin has each part.
void Show(CControlUI* c, bool visible) {
    if (!c)
        return;
    c->SetVisible(visible);
    c->SetInternVisible(visible);
}

// Uses the control's fixed size, so the skin must give one for the picture to be fitted.
std::string FittedImage(CControlUI* target, const std::string& file) {
    return BuildImageAttrWithSource(target->GetFixedWidth(), target->GetFixedHeight(), file);
}

bool IsAssistant(const CMessageStruct& msg) { return msg.conversation.bare() == kSecretaryDomain; }

}  // namespace

// Shows a clip that is at hand with its length, or queues its download and leaves the label to
// RefreshMessageItems.
void CChatUI::InitBubble_Voice(CContainerUI* element, CVoiceBody& body, const CMessageStruct& msg) {
    CControlUI* voice = element ? element->FindSubControl("chatitem_voice") : nullptr;
    if (!voice)
        return;
    const std::string local = CachedPath(body.voiceFileUrl);
    const bool present = IsExistingFile(local);
    // A message without a length has it measured from the file, which works only when the file is
    // here.
    if (body.duration == 0 && present) {
        const int64_t ms = GetAmrDurationMs(local);
        VT_LOG_INFO(local << " lasts " << ms << " ms");
        body.duration = VoiceBubbleSeconds(ms);
    }
    stChatItemDetail& detail = m_details.Of(msg.stanzaId);
    detail.voiceSeconds = body.duration;
    if (body.duration > 0 && present)
        voice->SetText(std::to_string(body.duration) + kDoublePrime);
    Show(element->FindSubControl("unplayed"), msg.state != MessageState::Played);
    if (!present) {
        const std::string target =
            ReNameExistFilepath(GetVoiceDir() + "/" + Md5FileName(body.voiceFileUrl, ".amr"));
        auto record = NewRecord(msg, std::string());
        // The body is copied with the length known so far; a 0 is measured after the download.
        record->body = std::make_unique<CVoiceBody>(body);
        QueueDownload(body.voiceFileUrl, target, std::move(record));
    } else {
        detail.voicePath = local;
    }
}

// Sets a file bubble's text, send mark, buttons and name. The general status text goes in first,
// and the cases after it blank or replace it.
void CChatUI::InitBubble_File(CContainerUI* element, const CFileBody& body, const CMessageStruct& msg) {
    CTabLayoutUI* buttons = element ? AsTab(element->FindSubControl("filetrans_btnTab")) : nullptr;
    if (!buttons)
        return;
    std::string local = CachedPath(body.fileUrl);
    // The sender's own file has no cache entry but its path is in the body.
    if (local.empty() && IsExistingFile(body.fileUrl))
        local = body.fileUrl;
    SetText(element, "chat_filetrans_prompt",
            m_services.chat ? m_services.chat->FileStatusText(msg) : std::string());
    CTabLayoutUI* sendStatus = AsTab(element->FindSubControl("chatSendStatus"));
    // Whether the body's path is an existing local file goes into the decision, as an own send
    // starts from one.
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
            // Without this OnSendStatusTimer would still fire and could move the failed send on.
            // Page 2 is the failed mark, as in CreateChatItem.
            m_timers->Kill(sendStatus, kSendStatusTimer);
            sendStatus->SelectItem(2);
            // An entry found by ShownOf implies a model, so Pages() is not null here.
            if (const stShownMessage* shown = ShownOf(element))
                Pages()->SetSendState(PageConversationOf(element->GetParent()), shown->id, SendState::Failed);
        }
        break;
    case OwnFileSend::NotOwnSend: break;
    }
    const stFileBubblePage page = FileBubblePage(IsFromSelf(msg), msg.contentType, msg.state, !local.empty());
    if (page.sentPrompt)
        SetText(element, "chat_filetrans_prompt", "离线文件发送成功");
    // Kept for the forward button; an empty string marks a file that has no content to pass on.
    m_details.Of(msg.stanzaId).forwarded = page.transmitContent ? msg.content : std::string();
    buttons->SetVisible(page.visible);
    if (page.visible)
        buttons->SelectItem(page.page);
    m_details.Of(msg.stanzaId).filePath = local;
    SetText(element, "fileinfo", body.fileName, true);
    if (CControlUI* icon = element->FindSubControl("fileBkImage"); icon && m_services.documents)
        if (const std::string image = m_services.documents->FileIconImage(body.fileName); !image.empty())
            icon->SetBkImage(image);
    SetText(element, "filesize", "(" + TransFileSize(body.fileSize) + ")");
}

// Appends without clearing, so it is meant for an element just built.
void CChatUI::InitBubble_Text(CContainerUI* element, const std::string& text, const std::string& keyword) {
    CRichEditEx* bubble = BubbleOf(element);
    if (!bubble)
        return;
    bubble->AppendFaceText(text, keyword, false);
}

void CChatUI::InitBubble_FeedbackReply(CContainerUI* element, const CFeedbackReplyBody& body,
                                       const std::string& keyword) {
    CRichEditEx* bubble = BubbleOf(element);
    if (!bubble)
        return;
    int size = kFeedbackFontSize;
    AdaptFontSize(size);
    bubble->SetTextEx(BuildFeedbackReplyRtf(body.response, body.feedback, keyword, size),
                      ST_KEEPUNDO | ST_SELECTION);
}

// Fills a card in one of two layouts: a school's notice, which returns early, or a general card,
// which may be a room invitation. It subtracts from heights, so it must not run twice on one
// element; a picture that arrives later goes through RefreshCardPicture.
void CChatUI::InitBubble_RichText(CContainerUI* element, const CRichTextBody& body,
                                  const CMessageStruct& msg) {
    if (!element)
        return;
    // Only points at the message and body; DownloadRichTextImage copies both into the record
    // before they go.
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
        // Without a paragraph the card closes up: with an abstract 40 high, the view, the content
        // and the element each lose 40.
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
            // No address means no picture at all, a cached file is shown fitted, and anything else
            // shows the loading picture while it downloads.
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
        // With no address there is nothing to open, so the tool row goes and the element becomes
        // lower by its height.
        if (body.url.empty()) {
            if (tool) {
                tool->SetVisible(false);
                element->SetFixedHeight(element->GetFixedHeight() - tool->GetFixedHeight());
            }
        } else if (element->FindSubControl("richtext_viewdetail")) {
            stChatItemDetail& shown = m_details.Of(msg.stanzaId);
            shown.card = CardTarget::Link;
            shown.cardTarget = body.url;
        }
        return;
    }

    stChatItemDetail& shown = m_details.Of(msg.stanzaId);
    CControlUI* forward = element->FindSubControl("richtext_transmitBtn");
    // The body is turned back into XML only if the skin has a forward button to use it.
    shown.forwarded = forward ? m_services.bodies->BodyXml(body) : std::string();
    CControlUI* contentButton = element->FindSubControl("richtextContentBtn");
    CControlUI* detail = element->FindSubControl("richtext_viewdetail");
    // A room JID in the body makes the card an invitation.
    const bool invitation = !body.roomJid.empty();
    if (detail) {
        // This is what a click on the card acts on: a room to show, or an address to open.
        shown.card = invitation ? CardTarget::Room : CardTarget::Link;
        shown.cardTarget = invitation ? body.roomJid : body.url;
    }
    if (invitation) {
        // An invitation cannot be forwarded and opens only through its detail button.
        if (forward)
            forward->SetVisible(false);
        if (contentButton)
            contentButton->SetEnabled(false);
        if (detail)
            detail->SetText("点击查看");
    }
    SetText(element, "richtext_title", body.title);
    SetText(element, "richtext_abstract",
            invitation ? std::string("加入本群，更多精彩等你来!") : body.abstract);
    const bool assistant = IsAssistant(msg);
    if (image) {
        // A room without a picture address gets the general room picture.
        if (body.iconUrl.empty() && invitation)
            image->SetAttribute("bkimage", "file='MUCRoomAvatar.png' source='0,0,90,90' ");
        const std::string icon = CachedPath(body.iconUrl);
        if (body.iconUrl.empty() || IsExistingFile(icon)) {
            if (IsExistingFile(icon))
                image->SetBkImage(FittedImage(image, icon));
        } else {
            DownloadRichTextImage(card, body.iconUrl);
            // The assistant's card keeps the skin's picture while loading.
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
                // Remembers which address is the source icon's, so that RefreshCardPicture can
                // tell the two downloads of one card apart.
                m_details.Of(msg.stanzaId).sourceUrl = body.fromUrl;
                DownloadRichTextImage(card, body.fromUrl);
            }
        }
        SetText(element, "SourceInfoText", body.from);
    }
    // Last, because it measures the texts set above.
    if (assistant)
        SizeAssistantCard(element);
}

// Works from the inside out: labels, content, view, element. Each height is built from the ones
// set before it.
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
        // A text narrower than its label takes one line, and anything else gets two: a line height
        // of 18 and a text 250 wide in a label of 200 give 36.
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
        // With a tool row of 30, a content of 184 and insets of 5 and 5, the view is 30 + 184 + 10
        // + 5 = 229, and the element 234.
        view->SetFixedHeight(tool->GetFixedHeight() + (content ? content->GetFixedHeight() : 0) + inset.top +
                             inset.bottom + 5);
    }
    element->SetFixedHeight(view->GetFixedHeight() + 5);
}

// Serves both the card's picture and its source icon. The address goes into the record, because
// that is how the refresh distinguishes them.
void CChatUI::DownloadRichTextImage(const stCardContext& card, const std::string& url) {
    if (!card.msg || !card.body)
        return;
    const std::string target = ReNameExistFilepath(GetImageDir() + "/" + Md5FileName(url, ".png"));
    auto record = NewRecord(*card.msg, url);
    record->body = std::make_unique<CRichTextBody>(*card.body);
    QueueDownload(url, target, std::move(record));
}

// Expects a rich-text body, which the type test in RefreshMessageItems ensures. It changes one
// picture and leaves texts and heights alone.
void CChatUI::RefreshCardPicture(CContainerUI* element, const stBubbleDownload& record) {
    const auto& body = static_cast<const CRichTextBody&>(*record.body);
    const bool assistant = CJid(record.conversation).bare() == kSecretaryDomain;
    CControlUI* target = element->FindSubControl("richtext_image");
    std::string picture = CachedPath(body.iconUrl);
    if (!assistant) {
        CControlUI* source = element->FindSubControl("SourceInfoIcon");
        const stChatItemDetail* shown = m_details.Find(record.messageId);
        // The download was for the source icon if its address is the one InitBubble_RichText
        // noted; otherwise the card's main picture is meant.
        if (source && shown && shown->sourceUrl == record.url && !body.fromUrl.empty()) {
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
        target->SetBkImage(CardBroken(assistant));
    }
}

// Fills an application's element and stores what its accept and reject buttons will send.
// CreateChatItem must have named the element already, since the details are kept under that name.
void CChatUI::InitBubble_Apply(CContainerUI* element, const CApplyBody& body) {
    if (!element)
        return;
    SetText(element, "apply_nickname", body.name);
    // When the application has a question, the fields shift: the info moves to the phone field and
    // the answer takes the info field.
    if (body.questionText.empty()) {
        SetText(element, "apply_phonenumber", body.mobile);
        SetText(element, "apply_applyinfo", body.info, true);
    } else {
        SetText(element, "apply_phonenumber", body.info, true);
        SetText(element, "apply_applyinfo", body.answerText, true);
    }
    if (CControlUI* avatar = element->FindSubControl("apply_avatar")) {
        if (m_services.org) {
            stMemberSummary member;
            // The summary has only a gender set, so the picture is chosen without a known member.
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
        tab->SelectItem(static_cast<int>(body.state));
    stChatItemDetail& shown = m_details.Of(element->GetName());
    shown.applyThread = body.thread;
    shown.applyKind = body.kind;
    // a room's application names the room and its people
    const bool room = !body.roomJid.empty();
    shown.applyRoom = body.roomJid;
    shown.applyJid = room ? body.jid : std::string();
    shown.applyManager = room ? body.manager : std::string();
    shown.applyInviter = room ? body.inviteJid : std::string();
}

// Claims the recall message and nothing else, so other messages stay free for other handlers. The
// payload is owned here and freed after the update.
bool CChatUI::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM) {
    if (msg != MSG_RECALL_RESULT)
        return false;
    if (std::unique_ptr<CMessageStruct> record = TakeMessagePayload<MSG_RECALL_RESULT>(wParam))
        HandleRecalledMsgGot(*record);
    return true;
}

// Replaces the message in its page if it is shown there, then corrects the session entry, the
// mention marks and the file row. Without a session entry it stops after the page.
void CChatUI::HandleRecalledMsgGot(const CMessageStruct& record) {
    const std::string sessionId = record.conversation.bare();
    const std::string id = record.stanzaId;
    const auto sequence = static_cast<uint32_t>(record.sequence);
    CContainerUI* page = ContainerOf(m_host ? m_host->FindChatListItem(sessionId) : nullptr);
    auto* list = dynamic_cast<COutputLayout*>(SubControlOf(page, "richeditOutputMsg"));
    IChatService* chat = m_services.chat;
    if (CControlUI* element = list ? list->FindSubControl(id) : nullptr) {
        // Taken before Remove, after which the element has no index.
        const int index = list->GetItemIndex(element);
        CControlUI* progress = SubControlOf(element, "FileTrans_ProgressLayout");
        if (progress && progress->IsVisible() && chat)
            chat->CancelFileMessage(id);
        list->Remove(element);
        CMessageStruct rebuilt = record;
        // Given an index, CreateChatItem adds no time tip, and the model entry goes to the
        // matching place.
        CreateChatItem(list, rebuilt, false, false, std::string(), index);
        // CreateChatItem can return without adding anything, for instance for a hidden message;
        // the model must then not keep an entry that no element shows.
        if (!list->FindMessage(id) && m_host)
            m_host->Conversations().Pages().Remove(sessionId, id);  // nothing shows in its place
    }
    CSessionList* sessions = m_host ? m_host->GetSessionList() : nullptr;
    CControlUI* session = sessions ? sessions->FindSessionItem(sessionId) : nullptr;
    if (!session)
        return;
    // An older message's recall must not overwrite the preview of a newer one.
    if (sessions->GetLastStanzaId(sessionId) == id) {
        sessions->UpdateStoredPreview(sessionId, MessagePreviewText(record));
        if (sessions->GetDraft(sessionId).empty())
            sessions->RestorePreview(sessionId);  // a draft keeps its marker; the new preview follows it
        if (CControlUI* jump = SubControlOf(page, "jumpBottomUnReadMsgBtn"))
            jump->SetVisible(false);
    }
    // the session list hides its label when told
    m_host->Conversations().HideMentionLabel(sessionId, sequence);
    CControlUI* tip = SubControlOf(page, "atMsgTip");
    if (tip && m_host->Conversations().DropMentionTip(sessionId, sequence))
        tip->SetVisible(false);
    if (page)
        RecallFileTransRow(page, list, record);
}

// Needs a page that is not null, because the page's name is the key to its file rows; the caller
// tests it.
void CChatUI::RecallFileTransRow(CContainerUI* page, COutputLayout* list, const CMessageStruct& record) {
    // The panel's rows ("vecFileTrans" in "panelFileTrans") come with the file-transfer panel; a
    // page without them has no row to find.
    CContainerUI* rows = ContainerOf(SubControlOf(SubControlOf(page, "panelFileTrans"), "vecFileTrans"));
    if (!rows)
        return;
    CControlUI* row = nullptr;
    for (int i = 0; i < rows->GetCount() && !row; ++i)
        if (rows->GetItemAt(i)->GetUserData() == record.stanzaId)
            row = rows->GetItemAt(i);
    if (!row)
        return;
    IChatService* chat = m_services.chat;
    const stFileTransRow* file = m_fileRows.Find(page->GetName(), record.stanzaId);
    // A row without a stored state counts as sending. That state matches neither case below, so
    // the row goes and no transfer call is made.
    const FileRowState state = file ? file->state : FileRowState::Sending;
    // An offer not yet accepted is declined, while a transfer that is running is cancelled.
    if (state == FileRowState::Offered) {
        VT_LOG_INFO("撤回文件：拒绝接收");
        if (chat)
            chat->DeclineFileMessage(record.stanzaId);
    } else if (state == FileRowState::Receiving) {
        VT_LOG_INFO("撤回文件：取消接收");
        if (chat)
            chat->CancelFileMessage(record.stanzaId);
        if (list && !list->FindSubControl(record.stanzaId)) {
            CMessageStruct shown = record;
            CreateChatItem(list, shown, false, false, std::string(), -1);
            // The new bubble enters the scroll range only after a layout, and the jump to the end
            // relies on that range.
            list->SetPos(list->GetPos());
            list->SetScrollPos(SIZE{0, list->GetScrollRange().cy});
        }
    }
    // The state record goes together with its row, after its last use: file points to it.
    m_fileRows.Forget(page->GetName(), record.stanzaId);
    rows->Remove(row);
}
