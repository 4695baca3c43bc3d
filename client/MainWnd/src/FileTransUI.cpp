/*
 * Drives file transfers in the chat pages: rows in a side panel for files going out or offered,
 * and progress inside message bubbles for downloads started there. Sends enter through SendFile
 * and offers through HandleFileTransMsg, and both get a row whose user data is the transfer's key.
 * Clicks come in through OnClick, progress and end notices as window messages through
 * HandleCustomMessage. The same key has to stand in the row, in m_rows and in the service calls,
 * because rows are looked up by it again whenever something happens.
 */
#include "MainWnd/FileTransUI.h"

#include <filesystem>
#include <limits>
#include <vector>

#include <QApplication>
#include <QWidget>
#include <optional>
#include <system_error>

#include "ChatUI/ChatUI.h"
#include "ChatUI/OutputLayout.h"
#include "ChatUILogic/FileSendRules.h"
#include "ChatUILogic/FileTransRules.h"
#include "Bodies/Bodies.h"
#include "Common/ConfigMgr.h"
#include "Common/FileTransProgress.h"
#include "Common/MsgDefine.h"
#include "Common/MsgPayloads.h"
#include "Common/WindowColumn.h"
#include "ControlBox.h"
#include "Conversations/ConversationModel.h"
#include "LogFile/LogLine.h"
#include "MainWndLogic/ChatFiles.h"
#include "Services/BodyService.h"
#include "Services/ChatService.h"
#include "Services/DocumentsService.h"
#include "Services/FileService.h"
#include "Services/OrgService.h"
#include "Services/PresenceService.h"
#include "Services/PresenceStatus.h"
#include "dui/PopupWnd.h"
#include "dui/ProgressUI.h"
#include "utilix/SysUtil.h"
#include "utilix/TextMeasure.h"
#include "utilix/TimeUtil.h"
#include "utilix_ui/FileDialog.h"
#include "utilix_ui/MessageBox.h"
#include "win/Shell.h"

using namespace DuiLib;

namespace {

CContainerUI* FileTransRows(CControlUI* page) {
    return Box(SubOf(SubOf(page, "panelFileTrans"), "vecFileTrans"));
}

// Compares the key with each row's user data, so a row whose user data was cleared or changed is
// no longer found under its old key. A missing list gives -1, just like a missing key.
int FileTransRowIndex(CContainerUI* rows, const std::string& key) {
    for (int i = 0; rows && i < rows->GetCount(); ++i)
        if (rows->GetItemAt(i)->GetUserData() == key)
            return i;
    return -1;
}

bool FileTransVisible(CControlUI* control) { return control && control->IsVisible(); }

// The elements named by the key in the history panel's pages, in the order they are searched.
std::vector<CControlUI*> RecordPageElements(CControlUI* page, const std::string& key) {
    // One message can stand in several of these pages at once, so every match is kept and the
    // caller picks the one that shows a transfer.
    std::vector<CControlUI*> found;
    for (const char* pages : {"AllRecordPages", "FileRecordPages", "SearchRecordPages"})
        if (CContainerUI* box = Box(SubOf(page, pages)))
            if (CControlUI* element = box->FindSubControl(key); element && element->GetName() == key)
                found.push_back(element);
    return found;
}

constexpr char kOfflineText[] = "您的Veltis处于离线状态，无法使用该功能，请检查网络后重新登录";

// The buttons of a row: for a file from another receive, save as, decline, and cancel once it
// comes; for a file going out cancel, and send offline instead.
bool IsRowButton(const std::string& name) {
    return name == "FileTrans_btnSave" || name == "FileTrans_btnSaveAs" || name == "FileTrans_btnDecline" ||
           name == "FileTrans_btnCancel" || name == "FileTrans_btnCancelSend" ||
           name == "FileTrans_btnSendOffline";
}

// The chat page a control stands in.
CControlUI* PageOf(CControlUI* control) {
    // Stops at the child of "personChat". A control outside it yields its topmost ancestor, not
    // null, so null comes back only for a null control.
    while (control && control->GetParent() && control->GetParent()->GetName() != "personChat")
        control = control->GetParent();
    return control;
}

// The button of a row that stops it as its transfer stands: an offer is declined, a file being
// received or sent cancelled.
CControlUI* StopButtonOf(CControlUI* row, FileRowState state) {
    // Every state other than Offered and Receiving falls through to the cancel button of a send.
    return SubOf(row, state == FileRowState::Offered     ? "FileTrans_btnDecline"
                      : state == FileRowState::Receiving ? "FileTrans_btnCancel"
                                                         : "FileTrans_btnCancelSend");
}

bool IsBubbleButton(const std::string& name) {
    return name == "FileTrans_btnBubbleSave" || name == "FileTrans_btnBubbleSaveAs" ||
           name == "FileTrans_btnBubbleCancle" || name == "chat_filetrans_openfile";
}

// The message element of a control in it: the ancestor the message list holds.
CControlUI* BubbleOf(CControlUI* control) {
    // Unlike PageOf this ends in null when no message list is found above the control: the climb
    // then stops at an element without a parent, which the return turns into null.
    while (control && control->GetParent() && control->GetParent()->GetName() != "richeditOutputMsg")
        control = control->GetParent();
    return control && control->GetParent() ? control : nullptr;
}

CControlUI* AncestorNamed(CControlUI* control, const std::string& name) {
    while (control && control->GetName() != name)
        control = control->GetParent();
    return control;
}

// True for regular files only, so an empty path or a folder gives false. The error code form makes
// a failed lookup count as no file instead of throwing. OnRowButton also uses this to tell an
// offline send, keyed by its path, from a peer send.
bool IsExistingFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(std::filesystem::u8path(path), ec);
}

}  // namespace

CFileTransUI::CFileTransUI(std::function<CControlUI*(const std::string&)> findPage,
                           std::shared_ptr<CConversationModel> conversations, CChatUI& chatUI,
                           IDialogBuilderCallback* builder, CPaintManagerUI& manager, HWND hwnd,
                           const ClientServices& services)
    : m_findPage(std::move(findPage)),
      m_conversations(std::move(conversations)),
      m_chatUI(chatUI),
      m_builder(builder),
      m_manager(manager),
      m_hWnd(hwnd),
      m_services(services),
      m_rows(chatUI.FileRows()) {}

// Takes over the payload carried in wParam, which is freed when its case ends. A null payload
// still counts as handled; only an unknown message resets the flag so that others can look at it.
LRESULT CFileTransUI::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM, BOOL* handled) {
    *handled = TRUE;
    switch (msg) {
    case MSG_TRANS_PROGRESS:
        if (std::unique_ptr<stFileTransProgress> p = TakeMessagePayload<MSG_TRANS_PROGRESS>(wParam))
            HandleProgress(*p);
        return 0;
    case MSG_OFFLINE_FILE_SENT:
        // No message comes with this notice, so the row is removed, while a bubble is left as it
        // is: FinishFileBubble needs the message to know the final state.
        if (std::unique_ptr<stConversationFile> f = TakeMessagePayload<MSG_OFFLINE_FILE_SENT>(wParam))
            HandleRecvFileFinish(f->conversation, f->text, nullptr);
        return 0;
    case MSG_FILE_TRANS_END:
        if (std::unique_ptr<stConversationFile> f = TakeMessagePayload<MSG_FILE_TRANS_END>(wParam))
            HandleRecvFileFinish(f->conversation, f->text, nullptr);
        return 0;
    case MSG_FILE_STREAM_OPENED:
        if (std::unique_ptr<stConversationFile> f = TakeMessagePayload<MSG_FILE_STREAM_OPENED>(wParam))
            MarkReceiving(f->conversation, f->text);
        return 0;
    case MSG_DOWNLOAD_FINISHED:
        if (std::unique_ptr<CMessageStruct> m = TakeMessagePayload<MSG_DOWNLOAD_FINISHED>(wParam))
            HandleDownloaded(*m);
        return 0;
    default: *handled = FALSE; return 0;
    }
}

void CFileTransUI::SendFile(CControlUI* page, const std::string& path) { SendFileTo(page, path, true); }

// Chooses between a direct send to the peer and an offline send, then adds the row. The row's key
// tells the two apart later: an offline send is keyed by the file's path, a peer send by the id
// SendPeerFile returned. askUnknown is true for a user's send and false when a waiting send is
// taken up again.
void CFileTransUI::SendFileTo(CControlUI* page, const std::string& path, bool askUnknown) {
    VT_LOG_DEBUG("szFilePath = " << path);
    if (!page || !m_services.chat)
        return;
    // Finds a file already going out offline, since those rows are keyed by path. A repeated peer
    // send is reported further down by "__filesending".
    if (FileTransRowIndex(FileTransRows(page), path) >= 0) {
        ShowBox(kFileQueuedText);
        return;
    }
    std::error_code ec;
    // A size that cannot be read becomes -1 and is left to FileSendRefusal to judge, so a missing
    // file takes the same way as one of unfit size.
    const auto size = std::filesystem::file_size(std::filesystem::u8path(path), ec);
    const int64_t bytes = ec ? -1 : static_cast<int64_t>(size);
    if (const std::string refusal = FileSendRefusal(bytes, false); !refusal.empty()) {
        ShowBox(refusal);
        return;
    }
    const std::string to = page->GetName();
    // A page of unknown kind is treated as a one-to-one chat.
    const ConversationKind kind = m_conversations->PageKind(to).value_or(ConversationKind::Chat);
    VT_LOG_DEBUG("msgType = " << static_cast<int>(kind));
    std::string key;
    // Other kinds of conversation, or a missing organisation or presence service, skip this block
    // with an empty key and so go offline.
    if (kind == ConversationKind::Chat && m_services.org && m_services.presence) {
        const std::string user = CJid(to).username();
        if (askUnknown && !m_services.org->IsContactId(user)) {
            // not a contact: his presence is not known until asked; the file goes once it arrives
            const bool needQuery = m_conversations->AddPendingFileSend(user, to, path);
            VT_LOG_DEBUG("bNeedQuery = " << needQuery);
            if (needQuery)
                m_services.presence->ProbeAsync({user});
            // No row is made yet. SendPendingFiles starts over with the path, including the size
            // check, so a file changed in the meantime is measured again.
            return;
        }
        PresenceMap presence;
        m_services.presence->GetPresence(user, presence);
        // peer to peer only through the service's stream proxy: without it the file goes offline
        if (IsOnlineOnComputer(presence) && m_services.chat->CanSendPeerFiles()) {
            std::string target;
            key = m_services.chat->SendPeerFile(path, to, presence, &target);
            // The result is either a key or one of three failures: empty, "__filesending" or
            // "__fileOccupied". Each of them ends the send here, so a failed peer send does not
            // turn into an offline one.
            if (key.empty() || key == "__filesending" || key == "__fileOccupied") {
                ShowBox(key.empty()              ? "抱歉，发送文件失败！"
                        : key == "__filesending" ? kFileQueuedText
                                                 : "文件被其他程序占用，请关闭相应程序");
                return;
            }
            // Kept because cancelling must address the same resource the file was sent to, and the
            // key alone does not tell it.
            m_conversations->SetPeerSendTarget(key, target);
        } else {
            VT_LOG_DEBUG("not pc online");
        }
    }
    VT_LOG_DEBUG("strUserData = " << key);
    // Still empty only if no peer send was tried. This second refusal check therefore concerns
    // offline sends alone; a peer send has passed just the first one.
    if (key.empty()) {
        if (const std::string refusal = FileSendRefusal(bytes); !refusal.empty()) {
            ShowBox(refusal);
            return;
        }
        key = path;
        m_services.chat->SendOfflineFile(path, to, kind);
    }
    const std::string name = std::filesystem::u8path(path).filename().string();
    CControlUI* row = AddFileTransItem(page, key, name, bytes);
    if (!row)
        return;
    // Records the send path under the row's key. SwitchToOffline needs it, because a peer send's
    // key is an id from which the file cannot be found again.
    m_rows.Add(page->GetName(), key, stFileTransRow{name, path});
    if (auto* sender = dynamic_cast<CLabelUI*>(SubOf(row, "sendername"))) {
        sender->SetText(key == path ? "离线文件" : "在线文件");
        sender->SetTextColor(0xFF7F7F7F);
    }
    // Offered for peer sends only: with the path as key the file is going offline already.
    if (CControlUI* offline = SubOf(row, "FileTrans_btnSendOffline"))
        offline->SetVisible(key != path && OffersSendOffline(bytes));
}

// Takes up the files that waited for a user's presence. Passing false keeps a user who is still no
// contact from being asked again, which would put the file back into waiting instead of sending
// it.
void CFileTransUI::SendPendingFiles(const std::string& user) {
    const CConversationModel::PendingFileSends sends = m_conversations->TakePendingFileSends(user);
    CControlUI* page = sends.paths.empty() ? nullptr : m_findPage(sends.conversation);
    if (!page)
        return;
    for (const std::string& path : sends.paths)
        SendFileTo(page, path, false);
}

void CFileTransUI::HandleFileTransMsg(const CMessageStruct& msg, CControlUI* page) {
    // own files have their rows from the send
    if (!page || (m_services.chat && m_services.chat->IsFromSelf(msg)))
        return;
    // The same offer delivered twice keeps its first row, along with the state that row has
    // reached.
    if (FileTransRowIndex(FileTransRows(page), msg.stanzaId) >= 0)
        return;
    CFileBody body;
    m_services.bodies->ReadBody(body, msg.content);
    CControlUI* row = AddFileTransItem(page, msg.stanzaId, body.fileName, body.fileSize);
    if (!row)
        return;
    if (auto* sender = dynamic_cast<CLabelUI*>(SubOf(row, "sendername"))) {
        sender->SetText(msg.contentType == ContentType::File ? "离线文件" : "在线文件");
        sender->SetTextColor(0xFF7F7F7F);
    }
    // The recorded state and the visible tool page have to change together: Offered goes with page
    // 2, and MarkReceiving later sets Receiving and page 3. StopButtonOf relies on the state, not
    // on the page.
    m_rows.SetState(page->GetName(), msg.stanzaId, FileRowState::Offered);
    if (auto* tools = dynamic_cast<CTabLayoutUI*>(SubOf(row, "toolTab")))
        tools->SelectItem(2);
}

// Enters a file message in the documents service; other content types are passed over. The local
// path is the message's own if it has one. Otherwise a peer file uses its fileUrl as the path,
// while an offline file asks the file service for one and stays without a path when that service
// is missing.
void CFileTransUI::AddFolvaneFile(const CMessageStruct& msg, bool fromSelf) {
    if (!m_services.documents ||
        (msg.contentType != ContentType::File && msg.contentType != ContentType::PeerFile))
        return;
    CFileBody body;
    m_services.bodies->ReadBody(body, msg.content);
    std::string local = msg.localPath;
    // a peer's file names where the transfer put it (an own one where it was sent from)
    if (local.empty() && msg.contentType == ContentType::PeerFile)
        local = body.fileUrl;
    else if (local.empty() && m_services.files)
        local = m_services.files->GetAvatarPath(body.fileUrl);
    if (std::optional<stChatFile> file =
            DocumentOfFileMessage(msg, fromSelf, {body.fileName, body.fileSize, body.fileUrl, local}))
        m_services.documents->AddChatFile(*file);
}

// Starts with the control itself and takes the nearest element whose class is exactly
// "ContainerUI". The row's root has to be of that class, with no other plain container between it
// and its buttons, or the key would be read from the wrong element. Null if there is none.
CControlUI* CFileTransUI::FindRowOf(CControlUI* control) {
    while (control && std::string(control->GetClass()) != "ContainerUI")
        control = control->GetParent();
    return control;
}

// A box function set in m_box takes the place of the real dialog, and its result is used as the
// user's answer.
int CFileTransUI::ShowBox(const std::string& text, uint32_t flags) {
    return m_box ? m_box(text, "提示", flags) : NimbrelMessageBox(text, m_hWnd, "提示", flags);
}

// Returns true for a click dealt with here, even if it was refused, and false for controls that
// belong to others. CancelAllRows sends its made-up clicks through here as well, so they meet the
// same checks.
bool CFileTransUI::OnClick(TNotifyUI& msg) {
    CControlUI* button = msg.pSender;
    const std::string name = button ? button->GetName() : std::string();
    if (name == "closeFileTrans") {
        CloseFileTransPanel(button);
        return true;
    }
    const bool row = IsRowButton(name);
    if (!row && !IsBubbleButton(name))
        return false;
    // Opening a received file and switching to an offline send are let through without a
    // connection; every other row or bubble button is stopped with the notice.
    if (name != "chat_filetrans_openfile" && name != "FileTrans_btnSendOffline" && !g_bOnline) {
        ShowBox(kOfflineText);
        return true;
    }
    if (row)
        OnRowButton(name, button);
    else
        OnBubbleButton(name, button);
    return true;
}

// Creates the save folder if needed. The error code only keeps a failure from throwing; a path is
// returned either way, so a folder that could not be made shows up first when the file is written.
std::string CFileTransUI::SaveTarget(const std::string& fileName, const std::string& messageId) const {
    IConfigMgr* config = GetConfigMgr();
    const std::string folder = config ? config->GetSaveFileDir() : std::string();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::u8path(folder), ec);
    return ReceivedFileTarget(folder, fileName, messageId);
}

void CFileTransUI::DownloadToPath(const std::string& messageId, const std::string& path) {
    if (m_services.chat)
        m_services.chat->DownloadOfflineFile(messageId, path);
}

void CFileTransUI::OnRowButton(const std::string& name, CControlUI* button) {
    CControlUI* row = FindRowOf(button);
    if (!row)
        return;
    // Copied, because the branches below remove the row or change it while the id is still needed
    // for the service call.
    const std::string id = row->GetUserData();
    if (name == "FileTrans_btnSendOffline") {
        SwitchToOffline(button);
        return;
    }
    if (name == "FileTrans_btnCancelSend") {
        auto* rows = dynamic_cast<CContainerUI*>(row->GetParent());
        // The page and its name are read before the row is removed: afterwards the row can no
        // longer be followed up to its page.
        CControlUI* page = PageOf(row);
        const std::string conversation = page ? page->GetName() : std::string();
        if (rows)
            RemoveFileTransItem(rows, rows->GetItemIndex(row), page);
        if (!m_services.chat)
            return;
        // An offline send has its path as id, so an id naming an existing file is cancelled as
        // one. For example "C:/a.txt" goes to CancelOfflineFile, while a transfer id goes on to
        // CancelPeerFile.
        if (IsExistingFile(id)) {
            m_services.chat->CancelOfflineFile(id);
            return;
        }
        // the peer-to-peer send, at the resource it went to
        std::string to = m_conversations->PeerSendTarget(id);
        // Without a recorded target the cancel goes to the "/pc_win" resource of the conversation,
        // the same fallback SwitchToOffline uses.
        if (to.empty())
            to = conversation + "/pc_win";
        m_services.chat->CancelPeerFile(to, id, false);
        m_conversations->DropPeerSendTarget(id);
        return;
    }
    if (name == "FileTrans_btnSave" || name == "FileTrans_btnSaveAs") {
        CControlUI* page = PageOf(row);
        const std::string conversation = page ? page->GetName() : std::string();
        const stFileTransRow* shown = m_rows.Find(conversation, id);
        // Reads the record before the dialog opens. The pointer in shown is not used after that,
        // since the record may be dropped while the dialog is up.
        std::string path = SaveTarget(shown ? shown->fileName : std::string(), id);
        if (name == "FileTrans_btnSaveAs") {
            if (!GetSaveFileNameUtil(path, std::string(), m_hWnd))
                return;
            // the row may have gone while the dialog was open
            CContainerUI* rows = FileTransRows(m_findPage(conversation));
            const int index = FileTransRowIndex(rows, id);
            if (index < 0)
                return;
            // Row and button are fetched again by key and name; the pointers from before the
            // dialog may belong to elements that no longer exist.
            row = rows->GetItemAt(index);
            button = SubOf(row, name.c_str());
        }
        DownloadToPath(id, path);
        // Both save buttons are hidden, so the same offer cannot be downloaded a second time. The
        // row itself stays until HandleRecvFileFinish removes it.
        if (CControlUI* other =
                SubOf(row, name == "FileTrans_btnSave" ? "FileTrans_btnSaveAs" : "FileTrans_btnSave"))
            other->SetVisible(false);
        if (button)
            button->SetVisible(false);
        return;
    }
    // declined or cancelled: the row goes (the message comes back with its state)
    if (m_services.chat) {
        if (name == "FileTrans_btnDecline")
            m_services.chat->DeclineFileMessage(id);
        else
            m_services.chat->CancelFileMessage(id);
    }
    auto* rows = dynamic_cast<CContainerUI*>(row->GetParent());
    if (rows)
        RemoveFileTransItem(rows, rows->GetItemIndex(row), PageOf(row));
}

// Handles the buttons inside a message bubble. The bubble's name is the message id, which serves
// as the key for the details, for m_activeDownloads and for the download calls.
void CFileTransUI::OnBubbleButton(const std::string& name, CControlUI* button) {
    CControlUI* bubble = BubbleOf(button);
    auto* tabs = dynamic_cast<CTabLayoutUI*>(AncestorNamed(button, "filetrans_btnTab"));
    if (!bubble)
        return;
    if (name == "chat_filetrans_openfile") {
        // Details may hold no entry for the message; the path is then empty and gets the same
        // notice as a deleted file.
        const stChatItemDetail* detail = m_chatUI.Details().Find(bubble->GetName());
        const std::string path = detail ? detail->filePath : std::string();
        if (!IsExistingFile(path))
            ShowBox("文件不存在");
        else if (!ShellOpen(path))
            VT_LOG_WARN("cannot open a received file");
        return;
    }
    CControlUI* page = PageOf(bubble);
    const std::string session = page ? page->GetName() : std::string();
    if (name == "FileTrans_btnBubbleCancle") {
        if (m_services.chat)
            m_services.chat->CancelFileMessage(bubble->GetName());
        DropActiveDownload(session, bubble->GetName());
        return;
    }
    CControlUI* info = SubOf(bubble, "fileinfo");
    std::string path = SaveTarget(info ? info->GetText() : std::string(), bubble->GetName());
    if (name == "FileTrans_btnBubbleSaveAs" && !GetSaveFileNameUtil(path, std::string(), m_hWnd))
        return;
    // Has to be visible during the download: HandleRecvFileFinish and IsTransferShown recognise a
    // running transfer by this layout, and UpdateProgressView passes over a hidden bar.
    if (CControlUI* progress = SubOf(bubble, "FileTrans_ProgressLayout"))
        progress->SetVisible(true);
    if (CControlUI* prompt = SubOf(bubble, "chat_filetrans_prompt"))
        prompt->SetText("取消接收离线文件");
    if (tabs)
        tabs->SelectItem(0);
    // The chosen path is noted for the open button. FinishFileBubble replaces it if the finished
    // message names another, as when a taken name was given a number.
    m_chatUI.Details().Of(bubble->GetName()).filePath = path;
    m_activeDownloads[session].insert(bubble->GetName());
    DownloadToPath(bubble->GetName(), path);
}

// Removes a session's entry together with its last id, so sessions without downloads do not pile
// up in the map. An unknown session or id changes nothing.
void CFileTransUI::DropActiveDownload(const std::string& sessionId, const std::string& messageId) {
    auto it = m_activeDownloads.find(sessionId);
    if (it == m_activeDownloads.end())
        return;
    it->second.erase(messageId);
    if (it->second.empty())
        m_activeDownloads.erase(it);
}

bool CFileTransUI::HasActiveDownloads(const std::string& sessionId) const {
    auto it = m_activeDownloads.find(sessionId);
    return it != m_activeDownloads.end() && !it->second.empty();
}

void CFileTransUI::CancelDownloads(const std::string& sessionId) {
    auto it = m_activeDownloads.find(sessionId);
    if (it == m_activeDownloads.end())
        return;
    // The ids are moved out and the entry erased before the first cancel. A DropActiveDownload
    // reached during the loop then finds no entry and cannot alter the set being walked.
    const std::set<std::string> ids = std::move(it->second);
    m_activeDownloads.erase(it);
    if (m_services.chat)
        for (const std::string& id : ids)
            m_services.chat->CancelFileMessage(id);
}

int CFileTransUI::CountRows(CControlUI* page) {
    CContainerUI* rows = FileTransRows(page);
    return rows ? rows->GetCount() : 0;
}

// Builds a row from the skin and shows the panel. Null means that the page lacks the panel, the
// skin could not be built or the list refused the row; nothing is recorded in those cases.
CControlUI* CFileTransUI::AddFileTransItem(CControlUI* page, const std::string& key,
                                           const std::string& fileName, int64_t size) {
    VT_LOG_DEBUG("szFilename = " << fileName);
    CControlUI* panel = SubOf(page, "panelFileTrans");
    CContainerUI* rows = FileTransRows(page);
    if (!panel || !rows) {
        VT_LOG_WARN("vecFileTrans not found");
        return nullptr;
    }
    CDialogBuilder builder;
    CControlUI* row = builder.Create("skin\\filetrans_item.xml", nullptr, m_builder, &m_manager);
    if (!row)
        return nullptr;
    // This is what FileTransRowIndex looks for, so it has to be the key under which progress and
    // end notices come in.
    row->SetUserData(key);
    if (CControlUI* icon = SubOf(row, "fileicon"); icon && m_services.documents)
        if (const std::string image = m_services.documents->FileIconImage(fileName); !image.empty())
            icon->SetBkImage(image);
    if (auto* label = dynamic_cast<CLabelUI*>(SubOf(row, "filename"))) {
        // The text is measured with the label's own font, so that FileRowName can fit name and
        // size into the label's fixed width. The tooltip gets the same fitted text.
        const QFont font = m_manager.GetFont(label->GetFont());
        QPainter* dc = m_manager.GetPaintDC();
        const std::string text = FileRowName(
            fileName, TransFileSize(size), label->GetFixedWidth(),
            [&](const std::string& t) { return static_cast<int>(GetTextExtent(dc, font, t).cx); });
        label->SetText(text);
        label->SetToolTip(text);
    }
    // The list owns the row once it is added; if adding fails the row still belongs to this method
    // and must be deleted here.
    if (!rows->Add(row)) {
        delete row;
        return nullptr;
    }
    m_rows.Add(page->GetName(), key, stFileTransRow{fileName, std::string()});
    panel->SetVisible(true);
    // Visibility comes first: AdjustMinSizeForFileTransPanel reads whether the side panel is shown
    // and would otherwise count its width by the old state.
    UpdateRightPanelVisibility(page);
    AdjustMinSizeForFileTransPanel();
    return row;
}

void CFileTransUI::AdjustMinSizeForFileTransPanel() {
    // The skin's own least size is read once, before the first SetMinInfo below. Read again later,
    // it would already contain a side panel's width, and the window could not get back to its
    // smaller minimum.
    if (!m_baseMinSize) {
        const SIZE skin = m_manager.GetMinInfo();
        m_baseMinSize = std::pair<int, int>{skin.cx, skin.cy};
    }
    // the shown page's side panel widens the window's least width by its own, as far as the screen
    // (or the window's column, side by side with other instances) lets the window grow to the right
    auto* pages = dynamic_cast<CTabLayoutUI*>(m_manager.FindControl("personChat"));
    CControlUI* side = SubOf(pages ? pages->GetItemAt(pages->GetCurSel()) : nullptr, "sidePanel");
    const int extra = side && side->IsVisible() ? side->GetFixedWidth() : 0;
    RECT window{};
    int room = std::numeric_limits<int>::max();
    // Room runs from the window's left edge to the right end of its column, converted from pixels
    // to skin units. With the column ending at 1920, the window at 400 and a scale of 1.25 it is
    // (1920 - 400) / 1.25 = 1216. If the window's place cannot be read, room stays unlimited.
    if (GetWindowRect(m_hWnd, &window)) {
        const RECT work =
            CPopupWnd::WorkAreaAt(POINT{(window.left + window.right) / 2, (window.top + window.bottom) / 2});
        const double scale = m_manager.GetScale() > 0 ? m_manager.GetScale() : 1.0;
        room = static_cast<int>((WindowColumnRight(GetWindowColumn(), work) - window.left) / scale);
    }
    m_manager.SetMinInfo(SidePanelMinWidth(m_baseMinSize->first, extra, room), m_baseMinSize->second);
}

// Brings tabs, options and side panel into line with the number of rows. Any row turns the panel
// to page 1 and shows it. Without rows it returns to page 0 and stays visible only while the
// history option is selected, so removing the last row does not close a history the user has open.
void CFileTransUI::UpdateRightPanelVisibility(CControlUI* page) {
    const bool rows = CountRows(page) > 0;
    auto* history = dynamic_cast<COptionUI*>(SubOf(page, "HistoricRecordsOpt"));
    const bool shown = rows || (history && history->IsSelected());
    auto* tabs = dynamic_cast<CTabLayoutUI*>(SubOf(page, "tabHistoryAndFile"));
    if (tabs)
        tabs->SelectItem(rows ? 1 : 0);
    if (CControlUI* button = SubOf(page, "tabbutton_filetrans"))
        button->SetVisible(rows);
    if (auto* option =
            dynamic_cast<COptionUI*>(SubOf(page, rows ? "optionFileTrans" : "optionHistoryRecord")))
        option->Selected(true);
    // pages without the side panel's frame show the tab itself
    CControlUI* side = SubOf(page, "sidePanel");
    if (!side)
        side = tabs;
    if (side)
        side->SetVisible(shown);
}

void CFileTransUI::SwitchToOffline(CControlUI* button) {
    CControlUI* row = FindRowOf(button);
    CControlUI* page = PageOf(row);
    if (!row || !page || !m_services.chat)
        return;
    const std::string id = row->GetUserData();
    // Cleared before the cancel, so that an end notice for the old id finds no row. With the id
    // still in place, HandleRecvFileFinish would remove the row that is to go on as an offline
    // send.
    row->SetUserData(std::string());
    m_speeds.Forget(page->GetName(), id);
    std::string to = m_conversations->PeerSendTarget(id);
    if (to.empty())
        to = page->GetName() + "/pc_win";
    m_services.chat->CancelPeerFile(to, id, true);
    m_conversations->DropPeerSendTarget(id);
    const stFileTransRow* shown = m_rows.Find(page->GetName(), id);
    // Copied out of the record before Rekey changes the entry that shown points to.
    const std::string path = shown ? shown->sendPath : std::string();
    m_rows.Rekey(page->GetName(), id, IsExistingFile(path) ? path : std::string());
    if (IsExistingFile(path)) {
        m_services.chat->SendOfflineFile(
            path, page->GetName(),
            m_conversations->PageKind(page->GetName()).value_or(ConversationKind::Chat));
        // From here on the row is known by its path like any offline send, which matches the key
        // just given to Rekey. Progress and cancel would miss the row if the two differed.
        row->SetUserData(path);
        if (CControlUI* sender = SubOf(row, "sendername"))
            sender->SetText("离线文件");
    }
    button->SetVisible(false);
}

void CFileTransUI::CloseFileTransPanel(CControlUI* button) {
    CControlUI* page = PageOf(button);
    CContainerUI* rows = FileTransRows(page);
    std::vector<CControlUI*> all;
    // The rows are collected first, because cancelling removes them from the list and shifts the
    // indexes of those left.
    for (int i = 0; rows && i < rows->GetCount(); ++i)
        all.push_back(rows->GetItemAt(i));
    if (!all.empty()) {
        // Only an answer of 1 goes on; any other leaves the panel and its transfers as they are.
        if (ShowBox("有文件未处理，确定要全部取消吗？", 1) != 1)
            return;
        CancelAllRows(all);
    }
    if (auto* tabs = dynamic_cast<CTabLayoutUI*>(SubOf(page, "tabHistoryAndFile")))
        tabs->SelectItem(0);
    if (auto* option = dynamic_cast<COptionUI*>(SubOf(page, "optionHistoryRecord")))
        option->Selected(true);
    UpdateRightPanelVisibility(page);
    AdjustMinSizeForFileTransPanel();
}

// Works in two passes: every row's stop button is found while all rows still stand, then the
// buttons are clicked one by one. Each click takes away its own row only, so the buttons still
// waiting stay valid. A row without a record counts as being sent.
void CFileTransUI::CancelAllRows(const std::vector<CControlUI*>& rows) {
    std::vector<CControlUI*> buttons;
    for (CControlUI* row : rows) {
        CControlUI* page = PageOf(row);
        const stFileTransRow* file = page ? m_rows.Find(page->GetName(), row->GetUserData()) : nullptr;
        if (CControlUI* button = StopButtonOf(row, file ? file->state : FileRowState::Sending))
            buttons.push_back(button);
    }
    for (CControlUI* button : buttons) {
        TNotifyUI click;
        click.sType = "click";
        click.pSender = button;
        OnClick(click);
    }
}

void CFileTransUI::RemoveFileTransItem(CContainerUI* list, int index, CControlUI* page) {
    // a save dialog open over the window asks for a row that may be this one
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // Only a window with one of these two titles is closed; other modal windows stay open.
        // Closing the dialog lets the waiting save branch look for its row again and give up if it
        // has gone.
        const QString title = modal->windowTitle();
        if (title == QString::fromUtf8("另存为") || title.compare("Save As", Qt::CaseInsensitive) == 0)
            modal->close();
    }
    // The key is read from the row, so the speed and the record have to be forgotten before
    // RemoveAt takes the row away.
    if (CControlUI* row = list ? list->GetItemAt(index) : nullptr; row && page) {
        m_speeds.Forget(page->GetName(), row->GetUserData());
        m_rows.Forget(page->GetName(), row->GetUserData());
    }
    // The panel is hidden only after the last row has gone. With other rows left, neither the tabs
    // nor the window's least width need to change.
    if (!list || !list->RemoveAt(index) || list->GetCount() > 0)
        return;
    if (CControlUI* panel = SubOf(page, "panelFileTrans"))
        panel->SetVisible(false);
    UpdateRightPanelVisibility(page);
    AdjustMinSizeForFileTransPanel();
}

// Ends the display of a transfer. A row in the panel is removed and that settles it; otherwise the
// first bubble with visible progress is finished, the chat's own before those of the history
// pages. msg may be null, and then a bubble does not change.
void CFileTransUI::HandleRecvFileFinish(const std::string& conversation, const std::string& key,
                                        const CMessageStruct* msg) {
    // Page lookup goes by the bare address, so a notice naming one of the peer's resources still
    // reaches the conversation's page.
    CControlUI* page = m_findPage(CJid(conversation).bare());
    VT_LOG_DEBUG("szUsername = " << conversation << ",pLayout = " << page);
    if (!page)
        return;
    DropActiveDownload(page->GetName(), key);
    m_speeds.Forget(page->GetName(), key);
    CContainerUI* rows = FileTransRows(page);
    VT_LOG_DEBUG("GetCount = " << (rows ? rows->GetCount() : 0));
    const int index = FileTransRowIndex(rows, key);
    if (index >= 0) {
        RemoveFileTransItem(rows, index, page);
        return;
    }
    // the chat's bubble, then those of the history pages
    std::vector<CControlUI*> bubbles = RecordPageElements(page, key);
    auto* list = Box(SubOf(page, "richeditOutputMsg"));
    // The chat's entry may be null here; the loop checks each bubble before using it.
    bubbles.insert(bubbles.begin(), list ? list->FindSubControl(key) : nullptr);
    for (CControlUI* bubble : bubbles)
        if (bubble && bubble->GetName() == key &&
            FileTransVisible(SubOf(bubble, "FileTrans_ProgressLayout"))) {
            FinishFileBubble(bubble, msg);
            return;
        }
}

void CFileTransUI::FinishFileBubble(CControlUI* bubble, const CMessageStruct* msg) {
    VT_LOG_DEBUG("file bubble found: " << bubble->GetName());
    if (!msg)
        return;
    if (CControlUI* prompt = SubOf(bubble, "chat_filetrans_prompt"))
        prompt->SetText(m_services.chat ? m_services.chat->FileStatusText(*msg) : std::string());
    // Hiding the layout also marks the transfer as over: later notices for this message no longer
    // pick this bubble.
    if (CControlUI* progress = SubOf(bubble, "FileTrans_ProgressLayout"))
        progress->SetVisible(false);
    if (auto* tabs = dynamic_cast<CTabLayoutUI*>(SubOf(bubble, "filetrans_btnTab"))) {
        tabs->SetVisible(true);
        tabs->SelectItem(FinishedFileBubblePage(msg->contentType, msg->state));
    }
    // the file as it was saved (a name taken there already gets "(n)"): what "open" opens
    if (!msg->localPath.empty())
        m_chatUI.Details().Of(bubble->GetName()).filePath = msg->localPath;
}

// Moves an offered row on once its stream opens. The recorded state matters as much as the tool
// page, since closing the panel then clicks the cancel button instead of the decline button.
void CFileTransUI::MarkReceiving(const std::string& peer, const std::string& transferId) {
    CControlUI* page = m_findPage(CJid(peer).bare());
    if (!page || m_conversations->PageKind(page->GetName()) != ConversationKind::Chat)
        return;
    CContainerUI* rows = FileTransRows(page);
    const int index = FileTransRowIndex(rows, transferId);
    if (index < 0)
        return;
    m_rows.SetState(page->GetName(), transferId, FileRowState::Receiving);
    if (auto* tools = dynamic_cast<CTabLayoutUI*>(SubOf(rows->GetItemAt(index), "toolTab")))
        tools->SelectItem(3);
}

// progress.key names the conversation and progress.path the transfer, matched against a row's user
// data or an element's name. Row, chat bubble and history pages are tried in that order, and the
// first with a visible bar takes the report.
void CFileTransUI::HandleProgress(const stFileTransProgress& progress) {
    CControlUI* page = m_findPage(CJid(progress.key).bare());
    if (!page)
        return;
    CContainerUI* rows = FileTransRows(page);
    const int index = FileTransRowIndex(rows, progress.path);
    if (index >= 0 && UpdateProgressView(rows->GetItemAt(index), progress))
        return;
    if (auto* list = Box(SubOf(page, "richeditOutputMsg"));
        list && UpdateProgressView(list->FindSubControl(progress.path), progress))
        return;
    for (CControlUI* element : RecordPageElements(page, progress.path))
        if (UpdateProgressView(element, progress))
            return;
}

// False means that this control shows no running transfer, so the caller tries the next place.
// Once a visible bar is found the result is true, even if there is no speed to show.
bool CFileTransUI::UpdateProgressView(CControlUI* control, const stFileTransProgress& progress) {
    auto* bar = dynamic_cast<CProgressUI*>(SubOf(control, "progress"));
    if (!bar || !bar->IsVisible())
        return false;
    bar->SetValue(TransferPercent(progress.resumeOffset, progress.done, progress.total));
    CControlUI* speed = SubOf(control, "tipsorspeed");
    if (!speed)
        return true;
    const int64_t perSecond =
        m_speeds.Report(CJid(progress.key).bare(), progress.path, progress.done, progress.tick);
    // A negative speed means there is no new figure: the label keeps its last text while the bar
    // has already moved. Zero is a real figure and is shown.
    if (perSecond < 0)
        return true;
    speed->SetText(TransferSpeedText(perSecond));
    speed->SetVisible(true);
    return true;
}

// A chat bubble is judged by its progress layout, an element of the history pages by its bar. Rows
// in the side panel do not count, which matters to HandleDownloaded.
bool CFileTransUI::IsTransferShown(const std::string& conversation, const std::string& messageId) {
    CControlUI* page = m_findPage(CJid(conversation).bare());
    auto* list = Box(SubOf(page, "richeditOutputMsg"));
    CControlUI* bubble = list ? list->FindSubControl(messageId) : nullptr;
    if (bubble && FileTransVisible(SubOf(bubble, "FileTrans_ProgressLayout")))
        return true;
    for (CControlUI* element : RecordPageElements(page, messageId))
        if (FileTransVisible(SubOf(element, "progress")))
            return true;
    return false;
}

void CFileTransUI::HandleDownloaded(const CMessageStruct& msg) {
    const std::string conversation = msg.conversation.bare();
    // Has to be asked before HandleRecvFileFinish, which hides the progress layout; asked
    // afterwards, a bubble just finished would seem never to have shown the transfer.
    const bool shown = IsTransferShown(conversation, msg.stanzaId);
    HandleRecvFileFinish(conversation, msg.stanzaId, &msg);
    AddFolvaneFile(msg, false);
    // A transfer shown in a bubble was finished in place. One accepted from a side panel row gives
    // false here: its row has just been removed, so the chat still has to show the received file.
    if (shown)
        return;
    CControlUI* page = m_findPage(conversation);
    auto* list = dynamic_cast<COutputLayout*>(SubOf(page, "richeditOutputMsg"));
    if (!list)
        return;
    CMessageStruct copy = msg;
    // An element already standing for this message is filled again instead of getting a second one
    // under the same id.
    if (auto* element = Box(list->FindSubControl(msg.stanzaId))) {
        // the bubble stands already: it shows the file received
        CFileBody body;
        m_services.bodies->ReadBody(body, msg.content);
        m_chatUI.InitBubble_File(element, body, copy);
        return;
    }
    m_chatUI.CreateChatItem(list, copy, false, false, std::string(), -1);
    list->EndDown();
}
