// The builder of the chat pages' message elements: one element per message from the item skin of
// its content type, direction and sender, filled with name, avatar, bubble, send state and a time
// item before it when due; the downloads of the bubbles' pictures, voice clips and card icons and
// the redraw when one ends; and the voice bubble's playback. The main window's chat slot owns one.
// UI thread only, except the download callback (see DownloadImageCallback).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ChatUI/BubbleDownload.h"
#include "ChatUILogic/ChatItemDetails.h"
#include "ChatUILogic/FileTransRows.h"
#include "Bodies/ApplyBody.h"
#include "Bodies/Bodies.h"
#include "Bodies/NormalBody.h"
#include "Conversations/ChatPageModel.h"
#include "Records/MessageStruct.h"
#include "Services/ClientServices.h"
#include "dui/UIlib.h"

class CAsyncHttpUtil;
class CChatPageClicks;
class CHistoryRecordLayout;
class COutputLayout;
class IFileService;
class CConversationModel;
class CSessionList;
class CTaskQueueThread;

// What the builder asks of the pages' owner (the main window's chat slot).
class IChatUIHost {
public:
    virtual ~IChatUIHost() = default;
    // The chat page of a conversation (bare JID), or null.
    virtual DuiLib::CControlUI* FindChatListItem(const std::string& bareJid) = 0;
    // The recent-session list, or null.
    virtual CSessionList* GetSessionList() = 0;
    // The conversations the pages and the session list show.
    virtual CConversationModel& Conversations() = 0;
    // The context menu was asked for over a bubble's text view at the screen point.
    virtual void OpenBubbleMenuAt(int /*screenX*/, int /*screenY*/) {}
    // The history panel of the chat page shown, or null.
    virtual CHistoryRecordLayout* GetHistoryRecordLayout() { return nullptr; }
};

// The timers of the elements' controls; by default the paint manager's, whose ticks reach the main
// window as "timer" notifications. Tests give a clock of their own.
class IControlTimers {
public:
    virtual ~IControlTimers() = default;
    virtual void Set(DuiLib::CControlUI* control, UINT id, UINT elapseMs) = 0;
    virtual void Kill(DuiLib::CControlUI* control, UINT id) = 0;
};

// The live-class school records the school notices' avatars come from (by default the live-class
// service, answering to the main window).
struct stSchoolAvatarHooks {
    // False when the school is not stored; else *logoUrl is its avatar address.
    std::function<bool(const std::string& schoolId, std::string* logoUrl)> find;
    std::function<void(const std::string& schoolId)> refresh;
    std::function<void(const std::string& schoolId, const std::string& logoUrl)> download;
};

// The fields a card picture's download needs (message, body, builder).
struct stCardContext {
    const CMessageStruct* msg = nullptr;
    const CRichTextBody* body = nullptr;
    class CChatUI* builder = nullptr;
};

// The messages of a chat page's list are those of its conversation in the page model
// (CConversationModel::Pages): the builder shows each there as it builds its element, keeps the
// element of each message id, and paints what the model tells it (send marks; removed messages go).
class CChatUI : public IChatPageObserver {
public:
    static constexpr UINT kSendStatusTimer = 0;
    static constexpr UINT kSendingAfterMs = 500;
    static constexpr UINT kFailedAfterMs = 80000;
    static constexpr int kAutoFitAbove = 250;

    // builder: the main window's builder callback; manager and hwnd: the main window's; services:
    // the client's (a service left null is not asked).
    CChatUI(IChatUIHost* host, DuiLib::IDialogBuilderCallback* builder, DuiLib::CPaintManagerUI* manager,
            HWND hwnd, const ClientServices& services);
    ~CChatUI() override;
    CChatUI(const CChatUI&) = delete;
    CChatUI& operator=(const CChatUI&) = delete;

    // Builds, inserts and fills the element of msg (changed in place: a negative sequence becomes 0,
    // an application's package wrapper is removed, a feedback to the assistant gets the own JID as
    // sender). index -1: appended, or with atTop inserted after the older-messages row (and a time
    // item just added); else at that index without a time item.
    void CreateChatItem(DuiLib::CContainerUI* list, CMessageStruct& msg, bool atTop, bool forceTimeTip,
                        const std::string& keyword, int index);

    // Bubble fillers. Without msg no download is queued.
    void InitBubble_Normal(DuiLib::CContainerUI* element, const CNormalBody& body, const CMessageStruct* msg,
                           const std::string& keyword);
    void InitBubble_Voice(DuiLib::CContainerUI* element, CVoiceBody& body, const CMessageStruct& msg);
    void InitBubble_File(DuiLib::CContainerUI* element, const CFileBody& body, const CMessageStruct& msg);
    void InitBubble_Text(DuiLib::CContainerUI* element, const std::string& text, const std::string& keyword);
    void InitBubble_FeedbackReply(DuiLib::CContainerUI* element, const CFeedbackReplyBody& body,
                                  const std::string& keyword);
    void InitBubble_RichText(DuiLib::CContainerUI* element, const CRichTextBody& body,
                             const CMessageStruct& msg);
    void DownloadRichTextImage(const stCardContext& card, const std::string& url);
    void InitBubble_Apply(DuiLib::CContainerUI* element, const CApplyBody& body);
    // Updates the shown element of an answered application; false when none shows it.
    bool UpdateApplyItem(DuiLib::CContainerUI* list, const CApplyBody& body, int32_t sequence);

    // The chat pages' window messages the builder takes: a recalled message (0x9061, its
    // replacement record taken over and freed). True when it handled the message.
    bool HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // A recalled message's replacement record (the recalled message's id, its new content): the
    // element is built again at its place (a running download of it cancelled); when it was the
    // conversation's last message, the session list shows its new preview and the page's jump
    // button hides; a mention label and tip of its sequence hide; its file-transfer row goes.
    void HandleRecalledMsgGot(const CMessageStruct& record);

    // A click in a chat page: the cards' and applications' buttons (reported as not consumed), the
    // history panel's paging, search, calendar and close buttons and a card's forward button
    // (consumed); false for any other control.
    bool OnChatPageClick(DuiLib::TNotifyUI& msg);
    // The side panel's and the history panel's options ("selectchanged"); true when consumed.
    bool OnHistoryOptionChanged(DuiLib::TNotifyUI& msg);
    // The history panel shows the kind when the option is selected.
    void ShowHistoryRecordsOfKind(DuiLib::CControlUI* option, int kind);
    // The history keyword box's "textchanged", "return" and "setfocus" and the kind tab's
    // "tabselect"; true when they were theirs.
    bool OnHistoryPanelNotify(DuiLib::TNotifyUI& msg);
    // Replaces the modal box the clicks show (text, caption); the default is the skinned box.
    void SetMessageBox(std::function<void(const std::string& text, const std::string& caption)> box);

    // The page model's news: an updated message shows its send state, a removed one goes.
    void OnShownMessageChanged(const std::string& conversation, const std::string& messageId,
                               MessageChange change) override;
    // The conversation whose chat page list is list ("" for another list, a history page's).
    static std::string PageConversationOf(DuiLib::CControlUI* list);
    // The element of a message a chat page shows, or null.
    DuiLib::CControlUI* ShownElement(const std::string& conversation, const std::string& messageId);

    // Redraws the element a finished download belongs to (on 0x900F).
    void RefreshMessageItems(const stBubbleDownload& record);
    // Scrolls the element of that sequence to 200 pixels below the list's top.
    void ScrollToMessage(DuiLib::CContainerUI* list, int32_t sequence);

    // A tick of a "chatSendStatus" timer: page 0 -> 1 (sending, 80 s more), page 1 -> 2 (failed).
    void OnSendStatusTimer(DuiLib::CControlUI* status);
    // A click on "chatitem_voice": plays its message's clip on the voice task thread; the first
    // play hides "unplayed" and stores the message as listened to.
    void PlayVoice(DuiLib::CControlUI* voice);

    // What the shown messages' elements need beyond what they paint, by message id.
    CChatItemDetails& Details() { return m_details; }
    const CChatItemDetails& Details() const { return m_details; }
    // The rows of the pages' file-transfer panels (the panel fills them; a recall stops its row).
    CFileTransRows& FileRows() { return m_fileRows; }

    void SetTimers(std::shared_ptr<IControlTimers> timers);
    IControlTimers& Timers() { return *m_timers; }
    void SetSchoolAvatarHooks(stSchoolAvatarHooks hooks) { m_school = std::move(hooks); }
    // Replaces playback (the default plays the clip through the sound device); runs on the voice
    // task thread "MainWnd_VoicePlayThread".
    void SetVoicePlayer(std::function<void(const std::string& path)> player);

private:
    // The page model of the host's conversations, null without a host.
    CChatPageModel* Pages() const;
    // The element of the sequence a chat page's model shows; null in any other list.
    DuiLib::CControlUI* ElementWithSequence(DuiLib::CContainerUI* list, int32_t sequence);
    // The element's message as its page's model holds it, null for an element of no chat page.
    const stShownMessage* ShownOf(DuiLib::CControlUI* element) const;
    void FillAvatar(DuiLib::CContainerUI* element, const CMessageStruct& msg, const std::string& key,
                    const std::string& avatarAttr);
    void QueueDownload(const std::string& url, const std::string& target,
                       std::unique_ptr<stBubbleDownload> record);
    std::unique_ptr<stBubbleDownload> NewRecord(const CMessageStruct& msg, const std::string& url) const;
    // The assistant's cards take the height of their texts.
    void SizeAssistantCard(DuiLib::CContainerUI* element);
    void RefreshCardPicture(DuiLib::CContainerUI* element, const stBubbleDownload& record);
    // The file-transfer panel's row of a recalled file message: an offer still waiting is declined,
    // one being received is cancelled (its element shown when missing); the row goes.
    void RecallFileTransRow(DuiLib::CContainerUI* page, COutputLayout* list, const CMessageStruct& record);
    // The client's list of messages still being sent.
    void NotePendingSend(const std::string& messageId, bool sending);
    // The local file of a picture address, "" while none is stored.
    std::string CachedPath(const std::string& url) const;
    bool IsFromSelf(const CMessageStruct& msg) const;
    std::string MessagePreviewText(const CMessageStruct& msg) const;

    // The element of a message built from its skin file, read and parsed once per skin.
    DuiLib::CControlUI* BuildFromSkin(const std::string& skin, std::string& error);

    IChatUIHost* m_host;
    DuiLib::IDialogBuilderCallback* m_builder;
    std::map<std::string, std::unique_ptr<DuiLib::CDialogBuilder>> m_itemSkins;
    // conversation -> message id -> its element in the page's list (checked against the list: a
    // list may lose elements the model is not told of)
    std::map<std::string, std::map<std::string, DuiLib::CControlUI*>> m_elements;
    CChatItemDetails m_details;
    CFileTransRows m_fileRows;
    DuiLib::CPaintManagerUI* m_manager;
    HWND m_hwnd;
    ClientServices m_services;
    std::shared_ptr<CAsyncHttpUtil> m_http;
    struct Downloads;
    std::shared_ptr<Downloads> m_downloads;
    std::shared_ptr<IControlTimers> m_timers;
    stSchoolAvatarHooks m_school;
    std::unique_ptr<CChatPageClicks> m_clicks;
    std::shared_ptr<std::function<void(const std::string&)>> m_voicePlayer;
    std::shared_ptr<CTaskQueueThread> m_voiceThread;
    // held while the builder lives: the bubbles' menu requests reach the host only then
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The end of a bubble download, on the download thread: records the file (or, after a failure, the
// broken-picture image for the rest of the run) in the client's path cache (files; null: nowhere)
// and posts 0x900F with the record to the main window through notify (null: nowhere); a post that
// fails frees the record.
void DownloadImageCallback(IFileService* files, CNotifyUI* notify, int result, const std::string& url,
                           const std::string& localPath, std::unique_ptr<stBubbleDownload> record);

// The program folder's placeholder pictures.
std::string BubbleLoadingPicture();
std::string BubbleBrokenPicture();
