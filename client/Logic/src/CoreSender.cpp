/*
 * Turns what the user sends into stored records, shown messages and stanzas. A chat or file
 * message is stored in state Sending, then shown, then sent; one with pictures first goes to an
 * upload thread, which sends it once the addresses are filled in. Messages still in Sending can be
 * sent again, singly on request or together from the resend list. Three locks each cover their own
 * state: the picture queue with its thread, the resend list with the unstored messages, and the
 * pending sends. No method holds two of them at once.
 */
#include "Logic/CoreSender.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>

#include <unistd.h>

#include "Bodies/Bodies.h"
#include "Bodies/NormalBody.h"
#include "Bodies/ServerMessage.h"
#include "Codec/BodyXml.h"
#include "Common/NotifyUI.h"
#include "Common/TaskQueueThread.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/MessageTexts.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/SaveMessage.h"
#include "Logic/xmpp/GxClient.h"
#include "Logic/xmpp/StanzaExtensions.h"
#include "utilix/FileUtil.h"
#include "utilix/ImageUtil.h"
#include "win/Folders.h"

namespace {

constexpr int64_t kShrinkAbove = 512000;

// Gives the last extension with its dot in lower case, or an empty string if there is none:
// "A.JPG" gives ".jpg" and "a.tar.gz" gives ".gz".
std::string LowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // tolower takes unsigned char values or EOF, so a byte of a UTF-8 name must not reach it as a
    // negative char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::string Bare(const std::string& jid) { return gloox::JID(jid).bare(); }

// A copy whose sections are its own, so an upload writes addresses into the copy only.
std::shared_ptr<stMsgToSend> DeepCopy(const stMsgToSend& msg) {
    auto copy = std::make_shared<stMsgToSend>(msg);
    for (auto& s : copy->sections)
        s = std::make_shared<stSection>(*s);
    return copy;
}

}  // namespace

void CCoreSender::SendMessage(const std::string& body, const std::string& to, ConversationKind type,
                              const std::string& id, ContentType contentType, bool hasAt) {
    // Offline a stored message stays unsent (state 2): the next connection's resend pass sends it.
    CGxClient* client = m_core.GetJabberClient();
    if (!client || !m_core.IsOnline())
        return;
    CChatMessage msg(type, gloox::JID(to), id, body, contentType, hasAt);
    client->SendChatMessage(msg);
}

void CCoreSender::PostShowMessage(std::unique_ptr<CMessageStruct> record) {
    // Changes the shown record only: a caller that stores its message does so before this call,
    // and the row keeps its own sequence.
    record->sequence = -1;
    CServerMessage shown(record.release());
    WorkOutSession(shown, gloox::JID(m_core.GetClientJid()).bare());
    if (auto notify = m_core.Notify())
        notify->PostCopiesToEnabledWnds<MSG_SHOW_MESSAGE>(shown);
}

// Gives msg a new id on every call, also when ResendMessage passes an old message, and leaves that
// id in the caller's msg.
void CCoreSender::SendChatMessage(stMsgToSend& msg, const std::string& to) {
    msg.msgId = NewGuidText();
    const bool hasAt = msg.HasMention();
    const std::string xml = BodyXml(msg);
    auto record = std::make_unique<CMessageStruct>();
    record->conversation = CJid(to);
    record->recipient = CJid(to);
    record->sender = CJid(gloox::JID(m_core.GetClientJid()).bare());
    record->msgType = msg.msgType;
    record->datetime = static_cast<int32_t>(std::time(nullptr));
    record->contentType = ContentType::Text;
    record->content = xml;
    record->stanzaId = msg.msgId;
    record->hasAt = hasAt;
    record->state = MessageState::Sending;
    record->sequence = 0;
    record->searchKey = MessageSearchKey(ContentType::Text, xml);
    // Stored before it is shown or sent, so the service's echo finds a row to number. Any result
    // but 1 counts as not stored.
    if (m_core.Store().Messages().AddMessage(record.get()) != 1) {
        ShowUnstored(std::move(record));
        return;
    }
    PostShowMessage(std::move(record));
    if (!msg.HasImage()) {
        SendMessage(xml, to, msg.msgType, msg.msgId, ContentType::Text, hasAt);
        return;
    }
    // The row just stored still holds the local picture paths; the uploaded addresses go only into
    // the body that the thread sends.
    QueueImageMessage(msg, to);
}

void CCoreSender::ShowUnstored(std::unique_ptr<CMessageStruct> record) {
    // a message the store cannot keep is never sent: it would be sent without a record, so
    // neither its echo nor a send-again could find it
    VT_LOG_ERROR("message not stored, not sent");
    // Copied before PostShowMessage uses up the record, and put into m_unstored before the type
    // becomes Error, so that ResendMessage gets the original type back.
    CMessageStruct failed = *record;
    {
        CAutoLock lock(m_resendLock);
        m_unstored[failed.stanzaId] = failed;
    }
    PostShowMessage(std::move(record));
    failed.msgType = ConversationKind::Error;  // shown as failed, as a message the service refused
    CServerMessage shown(new CMessageStruct(failed));
    if (auto notify = m_core.Notify())
        notify->PostCopiesToEnabledWnds<MSG_SHOW_MESSAGE>(shown);
}

// Queues the message first and adds the task second, so the task cannot run before its message is
// there. The thread is created by the first picture message, and again after TakeImageWorker has
// taken it. One task handles all that is queued: after two quick messages the first task may send
// both, and the second then finds nothing left.
void CCoreSender::QueueImageMessage(const stMsgToSend& msg, const std::string& conversation) {
    {
        CAutoLock lock(m_pendingImageLock);
        m_pendingImages[conversation].push_back({DeepCopy(msg), m_core.AccountNumber()});
    }
    auto task = [this](void*) { UploadImagesAndSend(); };
    CAutoLock lock(m_pendingImageLock);
    if (!m_imageThread) {
        m_imageThread = std::make_shared<CTaskQueueThread>(task, nullptr, false, "SendMsg_UploadImageThread");
        m_imageThread->Start();
    } else {
        m_imageThread->AddTask(task, nullptr);
    }
}

// On "SendMsg_UploadImageThread".
void CCoreSender::UploadImagesAndSend() {
    std::map<std::string, std::list<PendingImage>> pending;
    {
        CAutoLock lock(m_pendingImageLock);
        // Works on a snapshot, so the lock is free during the uploads and more messages can be
        // queued. Entries leave the queue only at the end, so a stop in between leaves them there.
        pending = m_pendingImages;
    }
    for (const auto& entry : pending) {
        const std::string& conversation = entry.first;
        for (const auto& queued : entry.second) {
            if (m_core.Stopping())
                return;
            // a message of an account that signed out stays unsent in its store
            if (queued.account != m_core.AccountNumber())
                continue;
            std::shared_ptr<stMsgToSend> msg = DeepCopy(*queued.msg);
            if (!UploadImagesOf(*msg, conversation, queued.account))
                continue;
            // The upload can outlast the sign-in, so the send is tied to the account the message
            // was queued under.
            m_core.RunForAccount(queued.account, [&] {
                SendMessage(BodyXml(*msg), conversation, msg->msgType, msg->msgId, ContentType::Text,
                            msg->HasMention());
            });
        }
    }
    // Removes all that the snapshot held, also messages whose upload failed; their rows stay in
    // Sending. Messages queued in the meantime remain for their own task, and a conversation that
    // ForgetAccount cleared is passed over.
    CAutoLock lock(m_pendingImageLock);
    for (auto& [conversation, list] : pending) {
        auto live = m_pendingImages.find(conversation);
        if (live == m_pendingImages.end())
            continue;
        for (const auto& handled : list)
            live->second.remove(handled);
    }
}

// Replaces each picture's local path in msg with its address and stops at the first failure. After
// false msg may hold addresses and paths side by side, so it must not be sent.
bool CCoreSender::UploadImagesOf(stMsgToSend& msg, const std::string& conversation, uint64_t account) {
    for (const auto& section : msg.sections) {
        if (section->kind != SectionKind::Picture)
            continue;
        const std::string source = section->text;
        std::string upload = source;
        std::string shrunk;
        // A gif goes up unchanged at any size, as the shrunk copy is a jpg, which cannot hold an
        // animation. If the temporary file or the shrinking fails, upload still names the source.
        if (LowerExtension(source) != ".gif" && GetFileSizeUtil(source) > kShrinkAbove) {
            // a file of our own in the private temporary folder: no other user can plant or read it
            int fd =
                CreateUniqueTempFile(std::filesystem::path(source).stem().string() + "_", ".jpg", &shrunk);
            if (fd >= 0) {
                close(fd);
                if (OptimizeImage(source, shrunk, 75))
                    upload = shrunk;
            }
        }
        std::string url;
        const int result = m_core.UploadFileOfAccount(account, Bare(conversation), upload, false, url, true);
        // The temporary file is there even when OptimizeImage failed, so it is removed before the
        // result is looked at.
        if (!shrunk.empty())
            unlink(shrunk.c_str());
        if (result != 0 || url.empty()) {
            VT_LOG_WARN("picture upload failed: " << result);
            return false;
        }
        section->text = url;
    }
    return true;
}

void CCoreSender::SendFileMessage(const std::string& url, const std::string& fileName, int64_t size,
                                  const std::string& to, ConversationKind type) {
    std::string name = fileName;
    // The suffix changes the extension: "setup.exe" goes out as "setup.exe重命名". A resend does not
    // add it twice, since that name no longer ends in .exe.
    if (LowerExtension(name) == ".exe")
        name += "重命名";
    CFileBody body;
    body.fileUrl = url;
    body.fileName = name;
    body.fileSize = static_cast<int>(size);
    const std::string id = NewGuidText();
    const std::string xml = BodyXml(body);
    auto record = std::make_unique<CMessageStruct>();
    record->conversation = CJid(to);
    record->recipient = CJid(to);
    record->sender = CJid(gloox::JID(m_core.GetClientJid()).bare());
    record->msgType = type;
    record->datetime = static_cast<int32_t>(std::time(nullptr));
    record->contentType = ContentType::File;
    record->content = xml;
    record->stanzaId = id;
    record->state = MessageState::Sending;
    record->searchKey = MessageSearchKey(ContentType::File, xml);
    if (m_core.Store().Messages().AddMessage(record.get()) != 1) {
        ShowUnstored(std::move(record));
        return;
    }
    PostShowMessage(std::move(record));
    SendMessage(xml, to, type, id, ContentType::File, false);
}

void CCoreSender::SendFileMessageOfPath(const std::string& url, const std::string& path,
                                        const std::string& to, ConversationKind type) {
    SendFileMessage(url, std::filesystem::path(path).filename().string(), GetFileSizeUtil(path), to, type);
}

// Stores and shows no record, so the resend methods do not know this message.
void CCoreSender::SendSmsMessage(const std::string& text, const std::string& to, ConversationKind type) {
    CSmsBody body;
    body.content = text;
    SendMessage(BodyXml(body), to, type, NewGuidText(), ContentType::Sms, false);
}

void CCoreSender::SendRichTextMessage(const std::string& body, const std::string& to, ConversationKind type) {
    SendMessage(body, to, type, NewGuidText(), ContentType::RichText, false);
}

// Returns 1 when the message was handed on again and 0 when nothing was sent. A text goes as a new
// message with a new id, while a stored file keeps its id and its row.
int CCoreSender::ResendMessage(const std::string& id) {
    std::unique_ptr<CMessageStruct> stored(m_core.Store().Messages().GetMessageByStanzaId(id));
    const bool wasUnstored = !stored;
    if (!stored) {
        CAutoLock lock(m_resendLock);
        auto unstored = m_unstored.find(id);
        if (unstored == m_unstored.end())
            return 0;
        stored = std::make_unique<CMessageStruct>(unstored->second);
        m_unstored.erase(unstored);
    }
    if (stored->state != MessageState::Sending)
        return 0;
    if (stored->contentType == ContentType::File) {
        CFileBody body;
        ReadBody(body, stored->content);
        // fileUrl holds a local path until an upload replaces it, so an existing regular file here
        // means the upload never took place. The overload with ec answers false for a web address
        // instead of throwing.
        std::error_code ec;
        if (!body.fileUrl.empty() && std::filesystem::is_regular_file(body.fileUrl, ec))
            return 0;  // never uploaded: the window queues the file again
        if (wasUnstored) {
            // uploaded, never stored: a new message of the file, stored before it goes
            SendFileMessage(body.fileUrl, body.fileName, body.fileSize, stored->recipient.bare(),
                            stored->msgType);
            return 1;
        }
        if (!m_core.IsOnline())
            return 0;  // kept unsent: the next connection's resend pass sends it
        // the same id goes again: the row stays for the service's echo, which numbers it
        SendMessage(stored->content, stored->recipient.bare(), stored->msgType, id, stored->contentType,
                    stored->hasAt);
        return 1;
    }
    stMsgToSend msg;
    ReadBody(msg, stored->content);
    msg.msgType = stored->msgType;
    SendChatMessage(msg, stored->conversation.bare());
    // SendChatMessage ran first and gave the text a new id, so the old row goes only after the new
    // message has been taken on.
    m_core.Store().Messages().DeleteMessageByStanzaId(id, stored->conversation.bare(), stored->sender.bare());
    return 1;
}

// Sends one message of the resend list. Unlike ResendMessage it keeps the id and the row, shows
// nothing again and does not look into m_unstored. A file whose address is still a local path is
// left alone, and 1 comes back all the same.
int CCoreSender::ResendPendingMessage(const std::string& id) {
    std::unique_ptr<CMessageStruct> stored(m_core.Store().Messages().GetMessageByStanzaId(id));
    if (!stored || stored->state != MessageState::Sending)
        return 0;
    const std::string conversation = stored->conversation.bare();
    if (stored->contentType == ContentType::File) {
        CFileBody body;
        ReadBody(body, stored->content);
        std::error_code ec;
        if (body.fileUrl.empty() || !std::filesystem::is_regular_file(body.fileUrl, ec))
            SendMessage(stored->content, stored->recipient.bare(), stored->msgType, id, ContentType::File,
                        stored->hasAt);
        return 1;
    }
    stMsgToSend msg;
    ReadBody(msg, stored->content);
    msg.msgId = id;
    msg.msgType = stored->msgType;
    if (msg.HasImage())
        QueueImageMessage(msg, conversation);
    else
        SendMessage(BodyXml(msg), conversation, msg.msgType, id, ContentType::Text, msg.HasMention());
    return 1;
}

// On the receive thread, at every connection: the user's messages stored while being sent and
// never numbered by the server (the connection or the process ended first).
void CCoreSender::FillResendList() {
    std::vector<std::string> ids =
        m_core.Store().Messages().GetUnsentStanzaIds(gloox::JID(m_core.GetClientJid()).bare());
    CAutoLock lock(m_resendLock);
    m_resendList = std::move(ids);
}

std::vector<std::string> CCoreSender::GetResendList() {
    CAutoLock lock(m_resendLock);
    return m_resendList;
}

void CCoreSender::AddPendingSend(const std::string& id) {
    CAutoLock lock(m_pendingSendLock);
    m_pendingSends.push_back(id);
}

void CCoreSender::ForgetPendingSend(const std::string& id) {
    CAutoLock lock(m_pendingSendLock);
    // Removes one entry per call, so an id that was added twice needs two calls; an unknown id
    // changes nothing.
    auto it = std::find(m_pendingSends.begin(), m_pendingSends.end(), id);
    if (it != m_pendingSends.end())
        m_pendingSends.erase(it);
}

std::vector<std::string> CCoreSender::GetPendingSends() {
    CAutoLock lock(m_pendingSendLock);
    return m_pendingSends;
}

void CCoreSender::ReSendMsgAsync() {
    m_core.PostTask(
        [this](void*) {
            VT_LOG_DEBUG("重连成功，重发消息...............");
            // GetResendList returns a copy, so m_resendLock is free while the messages go out.
            for (const std::string& id : GetResendList())
                ResendPendingMessage(id);
        },
        nullptr);
}

// Clears the queues but not a snapshot that UploadImagesAndSend already took; that one is held
// back by its comparison of account numbers.
void CCoreSender::ForgetAccount() {
    {
        CAutoLock lock(m_pendingImageLock);
        m_pendingImages.clear();
    }
    {
        CAutoLock lock(m_resendLock);
        m_resendList.clear();
        m_unstored.clear();
    }
    CAutoLock lock(m_pendingSendLock);
    m_pendingSends.clear();
}

// Moves the thread out, so the member is null and the next picture message creates a new one. The
// caller can then end the thread without holding m_pendingImageLock, which UploadImagesAndSend
// itself takes.
std::shared_ptr<CTaskQueueThread> CCoreSender::TakeImageWorker() {
    CAutoLock lock(m_pendingImageLock);
    return std::move(m_imageThread);
}
