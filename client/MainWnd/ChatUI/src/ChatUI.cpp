#include "ChatUI/ChatUI.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include <QImageReader>
#include <QPalette>
#include <QTextEdit>

#include "Common/LogRedaction.h"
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

using namespace DuiLib;

namespace {

constexpr char kPackageStart[] = "<package><![CDATA[";
constexpr size_t kPackageStartLength = 18;
constexpr size_t kPackageEndLength = 3;
constexpr int kNickHeight = 22;
constexpr int kScrollTopMargin = 200;

bool IsExistingFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

CRichEditEx* AsRichEditEx(CControlUI* control) {
    return control ? static_cast<CRichEditEx*>(control->GetInterface("RichEditEx")) : nullptr;
}

CTabLayoutUI* AsTab(CControlUI* control) {
    return control ? static_cast<CTabLayoutUI*>(control->GetInterface("TabLayout")) : nullptr;
}

// The element (a direct child of a message list) holding control.
CControlUI* ElementOf(CControlUI* control) {
    while (control && control->GetParent() && !dynamic_cast<COutputLayout*>(control->GetParent()))
        control = control->GetParent();
    return control;
}

// A history page's element of the sequence its avatar names.
CControlUI* AvatarWithSequence(CContainerUI* list, int32_t sequence) {
    if (!list)
        return nullptr;
    for (int i = 0; i < list->GetCount(); ++i) {
        auto* element = static_cast<CContainerUI*>(list->GetItemAt(i)->GetInterface("Container"));
        CControlUI* avatar = element ? element->FindSubControl("avatar") : nullptr;
        if (avatar && static_cast<int32_t>(avatar->GetTag()) == sequence)
            return element;
    }
    return nullptr;
}

// A paint-manager timer of the control's window.
class CPaintManagerTimers : public IControlTimers {
public:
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

struct CChatUI::Downloads {
    std::mutex mutex;
    int next = 0;
    std::map<int, std::unique_ptr<stBubbleDownload>> records;
};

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
      m_voicePlayer(std::make_shared<std::function<void(const std::string&)>>([](const std::string& path) {
          VoicePlayThread(path, [](const std::string& error) { VT_LOG_WARN(error); });
      })) {}

CChatUI::~CChatUI() {
    // a clip playing goes on to its end on the voice thread, which then ends
    if (m_voiceThread)
        m_voiceThread->ClearTask(true);
}

void CChatUI::SetTimers(std::shared_ptr<IControlTimers> timers) {
    if (timers)
        m_timers = std::move(timers);
}

void CChatUI::SetVoicePlayer(std::function<void(const std::string&)> player) {
    m_voicePlayer = std::make_shared<std::function<void(const std::string&)>>(std::move(player));
}

CControlUI* CChatUI::BuildFromSkin(const std::string& skin, std::string& error) {
    std::unique_ptr<CDialogBuilder>& loaded = m_itemSkins[skin];
    CControlUI* built = nullptr;
    if (loaded) {
        built = loaded->Create(m_builder, m_manager);
        error = built ? std::string() : loaded->GetLastErrorMessage();
        return built;
    }
    auto builder = std::make_unique<CDialogBuilder>();
    built = builder->Create("skin\\" + skin, nullptr, m_builder, m_manager);
    error = built ? std::string() : builder->GetLastErrorMessage();
    if (built)
        loaded = std::move(builder);  // a skin that failed is read again next time
    return built;
}

void CChatUI::CreateChatItem(CContainerUI* list, CMessageStruct& msg, bool atTop, bool forceTimeTip,
                             const std::string& keyword, int index) {
    if (!list || msg.state == kStateHidden)
        return;
    const bool fresh = msg.sequence < 0;
    if (fresh)
        msg.sequence = 0;
    if (msg.conversation.bare() == kSecretaryDomain && msg.contentType == kContentFeedback &&
        m_services.account)
        msg.sender = CJid(m_services.account->OwnJid());
    const bool own = IsFromSelf(msg);

    bool atBottom = true;
    if (!own) {
        CControlUI* parent = list->GetParent();
        if (parent && (parent->GetPos().top != 0 || parent->GetHeight() != 0))
            atBottom = list->GetScrollPos().cy == list->GetScrollRange().cy;
    }

    CApplyBody apply;
    if (msg.contentType == kContentApplication) {
        if (msg.content.rfind(kPackageStart, 0) == 0 &&
            msg.content.size() >= kPackageStartLength + kPackageEndLength)
            msg.content = msg.content.substr(kPackageStartLength,
                                             msg.content.size() - kPackageStartLength - kPackageEndLength);
        m_services.bodies->ReadBody(apply, msg.content);
        if (apply.state != 0 && UpdateApplyItem(list, apply, static_cast<int32_t>(msg.sequence)))
            return;
    }

    const std::string skin = ChatItemSkin(msg, own);
    if (skin.empty())
        return;
    const std::string key = ChatSenderKey(msg.sender);
    const bool school = IsSchoolNoticeSender(msg.sender);
    std::string name, avatarAttr;
    if (!school)
        name = m_services.org ? m_services.org->MemberNameAndAvatar(key, &avatarAttr, false) : std::string();

    bool timeAdded = false;
    if (index == -1)
        if (auto* output = dynamic_cast<COutputLayout*>(list))
            timeAdded = output->AddTimeTip(msg, atTop, forceTimeTip);

    std::string buildError;
    CControlUI* built = BuildFromSkin(skin, buildError);
    auto* element = built ? static_cast<CContainerUI*>(built->GetInterface("Container")) : nullptr;
    if (!element) {
        VT_LOG_WARN("no element from " << skin << ": " << buildError);
        delete built;
        return;
    }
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
        bubble->SetEventMask(bubble->GetEventMask() | ENM_LINK);
        bubble->SetOleCallbackEx(m_hwnd);
        // the text view's own menu gives way to the message's menus
        if (QTextEdit* edit = bubble->GetTextEdit()) {
            edit->setContextMenuPolicy(Qt::CustomContextMenu);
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
    element->SetName(msg.stanzaId);
    element->SetUserData(key);
    element->SetTag(static_cast<UINT_PTR>(static_cast<uint32_t>(msg.datetime)));

    CControlUI* nick = element->FindSubControl("NickFrom");
    if (msg.msgType == kKindGroupChat) {
        if (msg.contentType != kContentAnnouncement && nick) {
            nick->SetVisible(true);
            nick->SetInternVisible(true);
        }
        if (msg.contentType == kContentVoice || msg.contentType == kContentFile ||
            (msg.contentType == kContentRichText && !own))
            element->SetFixedHeight(element->GetFixedHeight() + kNickHeight);
    }
    FillAvatar(element, msg, key, avatarAttr);

    if (!own && msg.contentType != kContentAnnouncement) {
        if (msg.msgType == kKindGroupChat) {
            // the table is keyed by profile id, the JID's user part
            const std::string orgName =
                m_services.org ? m_services.org->OrgDisplayName(msg.sender.username()) : std::string();
            if (!orgName.empty())
                name = orgName;
        }
        if (nick) {
            nick->SetText(name);
            nick->SetVisible(msg.msgType == kKindGroupChat);
            nick->SetInternVisible(msg.msgType == kKindGroupChat);
        }
    }

    SendState send = SendState::None;
    if (msg.state == kStateSending) {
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
    if (CChatPageModel* pages = Pages()) {
        if (const std::string conversation = PageConversationOf(list); !conversation.empty()) {
            stShownMessage shown;
            shown.id = msg.stanzaId;
            shown.sequence = msg.sequence;
            shown.time = msg.datetime;
            shown.state = static_cast<MessageState>(msg.state);
            shown.kind = static_cast<ContentType>(msg.contentType);
            shown.send = send;
            shown.own = own;
            m_elements[conversation][msg.stanzaId] = element;
            if (index == -1) {
                pages->Show(conversation, shown, atTop ? ShowAt::Top : ShowAt::Bottom);
            } else {
                // before the first message the model knows below the element
                size_t before = 0;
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
    switch (notice ? 0 : msg.contentType) {
    case 1: {
        CNormalBody body;
        m_services.bodies->ReadBody(body, msg.content);
        InitBubble_Normal(element, body, &msg, keyword);
        break;
    }
    case 2: {
        CVoiceBody body;
        m_services.bodies->ReadBody(body, msg.content);
        InitBubble_Voice(element, body, msg);
        break;
    }
    case 3:
    case 64: {
        CFileBody body;
        m_services.bodies->ReadBody(body, msg.content);
        InitBubble_File(element, body, msg);
        break;
    }
    case 4: {
        CSmsBody body;
        m_services.bodies->ReadBody(body, msg.content);
        InitBubble_Text(element, body.content, keyword);
        break;
    }
    case 5: {
        CRichTextBody body;
        m_services.bodies->ReadBody(body, msg.content);
        InitBubble_RichText(element, body, msg);
        break;
    }
    case 6: {
        CAnnouncementBody body;
        m_services.bodies->ReadBody(body, msg.content);
        InitBubble_Text(element, body.content, keyword);
        break;
    }
    case 15:
        InitBubble_Apply(element, apply);
        if (school)
            if (CControlUI* type = element->FindSubControl("notice_type")) {
                type->SetText(apply.serviceName);
                type->SetVisible(true);
                type->SetInternVisible(true);
            }
        break;
    case 16: {
        CFeedbackBody body;
        m_services.bodies->ReadBody(body, msg.content);
        InitBubble_Text(element, body.content, keyword);
        break;
    }
    case 17: {
        CFeedbackReplyBody body;
        m_services.bodies->ReadBody(body, msg.content);
        InitBubble_FeedbackReply(element, body, keyword);
        break;
    }
    default: break;
    }

    if (atTop)
        return;
    if (atBottom) {
        list->EndDown();
        return;
    }
    CControlUI* grand = list->GetParent() ? list->GetParent()->GetParent() : nullptr;
    auto* holder = grand ? static_cast<CContainerUI*>(grand->GetInterface("Container")) : nullptr;
    CControlUI* found = holder ? holder->FindSubControl("jumpBottomUnReadMsgBtn") : nullptr;
    auto* jump = found ? static_cast<CButtonUI*>(found->GetInterface("Button")) : nullptr;
    if (!jump)
        return;
    const bool sms = msg.contentType == kContentSms;
    std::string text;
    if (msg.contentType != kContentAnnouncement && !name.empty())
        text = (sms ? EscapeMarkup(name) : name) + " : ";
    // an SMS preview is markup: its marker, then the peer's text escaped
    jump->SetText(text + MessagePreviewText(msg));
    jump->SetVisible(true);
    jump->SetShowHtml(sms);
    jump->SetUserData(key);
}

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
        if (!service && m_services.org)
            service = m_services.org->FindService(key);
        if (service && !service->localIconPath.empty()) {
            icon = "file='" + service->localIconPath + "'";
        } else if (service) {
            const std::string local =
                m_services.files ? m_services.files->GetServiceIconPath(service->iconUrl) : std::string();
            if (!local.empty())
                icon = "file='" + local + "'";
        }
        avatar->SetBkImage(icon.empty() ? "file='icon_service.png'" : icon);
        avatar->SetEnabled(false);
        avatar->SetUserData(key);
    }
    avatar->SetTag(static_cast<UINT_PTR>(static_cast<uint32_t>(msg.sequence)));
}

void CChatUI::InitBubble_Normal(CContainerUI* element, const CNormalBody& body, const CMessageStruct* msg,
                                const std::string& keyword) {
    CRichEditEx* bubble = element ? AsRichEditEx(element->FindSubControl("chatcontent")) : nullptr;
    if (!bubble)
        return;
    bubble->SetText("");
    bubble->SetTag(reinterpret_cast<UINT_PTR>(element));
    for (const auto& section : body.sections) {
        if (!section)
            continue;
        switch (section->kind) {
        case 0: bubble->AppendFaceText(section->text, keyword, false); break;
        case 2:
            bubble->InsertMention(
                section->text,
                m_services.org ? m_services.org->MemberName(section->text.substr(0, section->text.find('@')))
                               : std::string());
            break;
        case 1: {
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
            if (msg) {
                const std::string target = ReNameExistFilepath(
                    GetImageDir() + "/" + PictureFileName(section->fileName, section->text));
                VT_LOG_DEBUG("url = " << RedactLogText(section->text) << ", localpath = " << target);
                auto record = NewRecord(*msg, std::string());
                record->body = std::make_unique<CNormalBody>(body);
                QueueDownload(section->text, target, std::move(record));
            }
            SIZE size{0, 0};
            bubble->InsertImage(BubbleLoadingPicture(), size);
            break;
        }
        default: break;
        }
    }
    if (msg && IsSchoolNoticeSender(msg->sender))
        if (CControlUI* nick = element->FindSubControl("NickFrom")) {
            nick->SetText(body.serviceName);
            nick->SetVisible(true);
            nick->SetInternVisible(true);
        }
}

std::unique_ptr<stBubbleDownload> CChatUI::NewRecord(const CMessageStruct& msg,
                                                     const std::string& url) const {
    auto record = std::make_unique<stBubbleDownload>();
    record->conversation = msg.conversation.full();
    record->messageId = msg.stanzaId;
    record->url = url;
    return record;
}

void CChatUI::QueueDownload(const std::string& url, const std::string& target,
                            std::unique_ptr<stBubbleDownload> record) {
    int id;
    {
        std::lock_guard lock(m_downloads->mutex);
        id = ++m_downloads->next;
        m_downloads->records[id] = std::move(record);
    }
    std::weak_ptr<Downloads> downloads = m_downloads;
    IFileService* files = m_services.files;
    m_http->AddRequest({url, target, id}, [downloads, files](int result, const std::string& address,
                                                             const std::string& path, int value) {
        std::unique_ptr<stBubbleDownload> taken;
        if (auto d = downloads.lock()) {
            std::lock_guard lock(d->mutex);
            auto it = d->records.find(value);
            if (it != d->records.end()) {
                taken = std::move(it->second);
                d->records.erase(it);
            }
        }
        if (taken)
            DownloadImageCallback(files, result, address, path, std::move(taken));
    });
}

void DownloadImageCallback(IFileService* files, int result, const std::string& url,
                           const std::string& localPath, std::unique_ptr<stBubbleDownload> record) {
    if (result != 0) {
        VT_LOG_WARN("url = " << RedactLogText(url) << ", nRet = " << result);
        if (files)
            files->SetAvatarPath(url, BubbleBrokenPicture(), false);
    } else {
        VT_LOG_DEBUG("url = " << RedactLogText(url) << ", localpath = " << localPath);
        if (files)
            files->SetAvatarPath(url, localPath, true);
    }
    if (auto notify = CNotifyUI::GetInstance())
        notify->PostToMainWnd<MSG_CHAT_FILE_DOWNLOADED>(std::move(record));
}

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
        const SIZE range = list->GetScrollRange();
        const double ratio = range.cy == 0 ? 0.0 : double(list->GetScrollPos().cy) / range.cy;
        InitBubble_Normal(element, static_cast<const CNormalBody&>(*record.body), nullptr, std::string());
        if (CControlUI* parent = element->GetParent()) {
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
        button->SetUserData(local);
        if (voice.duration == 0)
            voice.duration = VoiceBubbleSeconds(GetAmrDurationMs(local));
        button->SetText(std::to_string(std::max(1, voice.duration)) + "″");
        button->SetTag(static_cast<UINT_PTR>(voice.duration));
        break;
    }
    case 5: RefreshCardPicture(element, record); break;
    default: break;
    }
}

CControlUI* CChatUI::FindFirstMessageElement(CContainerUI* list) {
    if (!list)
        return nullptr;
    for (int i = 0; i < list->GetCount(); ++i) {
        auto* element = static_cast<CContainerUI*>(list->GetItemAt(i)->GetInterface("Container"));
        CControlUI* avatar = element ? element->FindSubControl("avatar") : nullptr;
        if (avatar && static_cast<int32_t>(avatar->GetTag()) > 0)
            return element;
    }
    return nullptr;
}

CChatPageModel* CChatUI::Pages() const { return m_host ? &m_host->Conversations().Pages() : nullptr; }

std::string CChatUI::PageConversationOf(CControlUI* list) {
    for (CControlUI* c = list ? list->GetParent() : nullptr; c; c = c->GetParent())
        if (auto* page = dynamic_cast<CChatLayout*>(c))
            return page->FindSubControl("richeditOutputMsg") == list ? page->Conversation() : std::string();
    return std::string();
}

CControlUI* CChatUI::ShownElement(const std::string& conversation, const std::string& messageId) {
    CControlUI* page = m_host ? m_host->FindChatListItem(conversation) : nullptr;
    auto* box = page ? static_cast<CContainerUI*>(page->GetInterface("Container")) : nullptr;
    auto* list = dynamic_cast<COutputLayout*>(box ? box->FindSubControl("richeditOutputMsg") : nullptr);
    if (!list || messageId.empty())
        return nullptr;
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

const stShownMessage* CChatUI::ShownOf(CControlUI* element) const {
    CChatPageModel* pages = Pages();
    const std::string conversation = element ? PageConversationOf(element->GetParent()) : std::string();
    return pages && !conversation.empty() ? pages->Find(conversation, element->GetName()) : nullptr;
}

CControlUI* CChatUI::ElementWithSequence(CContainerUI* list, int32_t sequence) {
    const std::string conversation = PageConversationOf(list);
    if (conversation.empty())
        return AvatarWithSequence(list, sequence);
    CChatPageModel* pages = Pages();
    const stShownMessage* shown = pages ? pages->FindSequence(conversation, sequence) : nullptr;
    return shown ? ShownElement(conversation, shown->id) : nullptr;
}

void CChatUI::OnShownMessageChanged(const std::string& conversation, const std::string& messageId,
                                    MessageChange change) {
    CChatPageModel* pages = Pages();
    CControlUI* element = pages ? ShownElement(conversation, messageId) : nullptr;
    if (change == MessageChange::Removed) {
        if (auto it = m_elements.find(conversation); it != m_elements.end())
            it->second.erase(messageId);
        if (element && element->GetParent())
            if (auto* list = static_cast<CContainerUI*>(element->GetParent()->GetInterface("Container")))
                list->Remove(element);
        return;
    }
    auto* box = element ? static_cast<CContainerUI*>(element->GetInterface("Container")) : nullptr;
    CTabLayoutUI* mark = box ? AsTab(box->FindSubControl("chatSendStatus")) : nullptr;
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
    const LONG y = std::max<LONG>(0, pos.cy + element->GetPos().top - kScrollTopMargin);
    list->SetScrollPos(SIZE{pos.cx, y});
}

bool CChatUI::UpdateApplyItem(CContainerUI* list, const CApplyBody& body, int32_t sequence) {
    CControlUI* found = ElementWithSequence(list, sequence);
    auto* element = found ? static_cast<CContainerUI*>(found->GetInterface("Container")) : nullptr;
    if (!element)
        return false;
    CControlUI* info = element->FindSubControl("apply_applyinfo");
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
        state->SelectItem(body.state);
    return true;
}

void CChatUI::OnSendStatusTimer(CControlUI* status) {
    m_timers->Kill(status, kSendStatusTimer);
    CTabLayoutUI* tab = AsTab(status);
    if (!tab)
        return;
    CControlUI* element = ElementOf(status);
    const std::string id = element ? element->GetName() : std::string();
    CChatPageModel* pages = Pages();
    std::string conversation;
    if (!pages || !pages->FindAnywhere(id, &conversation))
        return;  // no page shows it any more
    const SendState was = pages->SendStateOf(conversation, id);
    const SendState state = pages->AdvanceSend(conversation, id);
    if (state == was)
        return;
    if (state == SendState::Sending) {
        m_timers->Set(status, kSendStatusTimer, kFailedAfterMs);
        NotePendingSend(id, true);
    } else if (state == SendState::Failed) {
        NotePendingSend(id, false);
        // a file bubble waiting without a status text now says the send failed
        auto* box = element ? static_cast<CContainerUI*>(element->GetInterface("Container")) : nullptr;
        CControlUI* prompt = box ? box->FindSubControl("chat_filetrans_prompt") : nullptr;
        if (prompt && prompt->GetText().empty() && m_services.chat) {
            CMessageStruct failed;
            failed.contentType = kContentFile;
            failed.state = kStateSending;
            prompt->SetText(m_services.chat->FileStatusText(failed));
        }
    }
}

void CChatUI::PlayVoice(CControlUI* voice) {
    const std::string path = voice ? voice->GetUserData() : std::string();
    if (!IsExistingFile(path))
        return;
    if (!m_voiceThread)
        m_voiceThread = std::make_shared<CTaskQueueThread>("MainWnd_VoicePlayThread");
    auto player = m_voicePlayer;
    m_voiceThread->AddTask([player, path](void*) { (*player)(path); }, nullptr);
    m_voiceThread->Start();
    // the first play marks the message listened to, here and in the store
    auto* element = static_cast<CContainerUI*>(ElementOf(voice)->GetInterface("Container"));
    CControlUI* unplayed = element ? element->FindSubControl("unplayed") : nullptr;
    if (!unplayed || !unplayed->IsVisible())
        return;
    unplayed->SetVisible(false);
    if (m_services.chat && !m_services.chat->MarkVoicePlayed(element->GetName()))
        VT_LOG_WARN("voice message " << element->GetName() << " is not stored");
}

void CChatUI::NotePendingSend(const std::string& messageId, bool sending) {
    IChatService* chat = m_services.chat;
    if (!chat || messageId.empty())
        return;
    if (sending)
        chat->AddPendingSend(messageId);
    else
        chat->ForgetPendingSend(messageId);
}

std::string CChatUI::CachedPath(const std::string& url) const {
    return m_services.files ? m_services.files->GetAvatarPath(url) : std::string();
}

bool CChatUI::IsFromSelf(const CMessageStruct& msg) const {
    return m_services.chat && m_services.chat->IsFromSelf(msg);
}

std::string CChatUI::MessagePreviewText(const CMessageStruct& msg) const {
    return m_services.chat ? m_services.chat->MessagePreviewText(msg) : std::string();
}
