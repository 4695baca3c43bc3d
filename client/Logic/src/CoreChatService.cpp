#include "Logic/CoreServices.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "Codec/BodyXml.h"
#include "Bodies/Bodies.h"

#include "Data/DataMgr.h"
#include "Logic/CommandMgr.h"
#include "Logic/ContactMgr.h"
#include "Logic/FileTrans.h"
#include "Logic/GroupMgr.h"
#include "Logic/MUCRoomMgr.h"
#include "Logic/MessageTexts.h"
#include "Logic/NimbrelPCClient.h"
#include "Logic/StoredMessages.h"
#include "Logic/TavloMgr.h"

void CCoreChatService::SendChatMessage(stMsgToSend& msg, const std::string& to) {
    m_core.SendChatMessage(msg, to);
}

void CCoreChatService::SendSmsMessage(const std::string& text, const std::string& to, ConversationKind type) {
    m_core.SendSmsMessage(text, to, type);
}

void CCoreChatService::DeclineFileMessage(const std::string& messageId) {
    m_core.DeclineFileMessage(messageId);
}

void CCoreChatService::CancelFileMessage(const std::string& messageId) {
    m_core.CancelFileMessage(messageId);
}

void CCoreChatService::DownloadOfflineFile(const std::string& messageId, const std::string& target) {
    m_core.DownloadOfflineFile(messageId, target);
}

void CCoreChatService::SendOfflineFile(const std::string& path, const std::string& to,
                                       ConversationKind kind) {
    m_core.SendOfflineFile(path, to, kind);
}

void CCoreChatService::SendFileLink(const std::string& url, const std::string& fileName, int64_t size,
                                    const std::string& to, ConversationKind kind) {
    m_core.SendFileMessage(url, fileName, size, to, kind);
}

bool CCoreChatService::CanSendPeerFiles() {
    std::shared_ptr<CFileTrans> trans = m_core.Managers().GetFileTrans();
    return trans && trans->HasProxyHosts();
}

std::string CCoreChatService::SendPeerFile(const std::string& path, const std::string& bareJid,
                                           const PresenceMap& presence, std::string* to) {
    const std::string resource = PickOnlineResource(presence);
    std::shared_ptr<CFileTrans> trans = m_core.Managers().GetFileTrans();
    if (resource.empty() || !trans)
        return std::string();
    const std::string full = CJid(bareJid).bare() + "/" + resource;
    if (to)
        *to = full;
    return trans->SendFile(full, path);
}

void CCoreChatService::CancelPeerFile(const std::string& fullJid, const std::string& transferId,
                                      bool switchToOffline) {
    if (std::shared_ptr<CFileTrans> trans = m_core.Managers().GetFileTrans())
        trans->CancelSend(fullJid, transferId, switchToOffline);
}

void CCoreChatService::CancelOfflineFile(const std::string& path) { m_core.CancelOfflineFile(path); }

void CCoreChatService::AddPendingSend(const std::string& messageId) { m_core.AddPendingSend(messageId); }

void CCoreChatService::ForgetPendingSend(const std::string& messageId) {
    m_core.ForgetPendingSend(messageId);
}

void CCoreChatService::ResendPending() { m_core.ReSendMsgAsync(); }

bool CCoreChatService::ResendMessage(const std::string& messageId) {
    if (m_core.ResendMessage(messageId) == 1)
        return true;
    // a file that never reached the file server goes up again; its failed record stays until the
    // upload's message (sent or failed again) is stored
    std::unique_ptr<CMessageStruct> stored = m_core.Store().Messages().GetMessageByStanzaId(messageId);
    if (!stored || stored->state != MessageState::Sending || stored->contentType != ContentType::File)
        return false;
    CFileBody body;
    ReadBody(body, stored->content);
    std::error_code ec;
    if (body.fileUrl.empty() || !std::filesystem::is_regular_file(std::filesystem::u8path(body.fileUrl), ec))
        return false;
    m_core.SendOfflineFile(body.fileUrl, stored->conversation.bare(), stored->msgType, messageId);
    return true;
}

bool CCoreChatService::DeleteMessage(const std::string& conversation, const std::string& messageId) {
    return m_core.Store().Messages().DeleteMessageByStanzaId(messageId, conversation,
                                                             gloox::JID(m_core.GetClientJid()).bare());
}

bool CCoreChatService::MarkVoicePlayed(const std::string& messageId) {
    return ::MarkVoicePlayed(m_core.Store(), messageId) == 1;
}

void CCoreChatService::RecallMessage(const std::string& messageId, const std::string& senderJid,
                                     const std::string& receiverJid) {
    if (CCommandMgr* commands = m_core.Managers().GetCommandMgr())
        commands->RecallMessage({messageId, senderJid, receiverJid});
}

MessageList CCoreChatService::LoadMessagePage(const std::string& jid, int offset, int count, int* sequence,
                                              bool query) {
    return ::LoadMessagePage(m_core.Store(), m_core.Managers().GetMessageMgr().get(), jid, offset, count,
                             sequence, query);
}

MessageList CCoreChatService::LoadOlderMessages(const std::string& jid, int64_t topSequence, int count,
                                                bool* asked) {
    const std::unique_ptr<CMessageStruct> top = m_core.Store().Messages().FindMessage(jid, topSequence);
    MessageList list = ::LoadMessages(m_core.Store(), m_core.Managers().GetMessageMgr().get(), jid,
                                      top ? static_cast<uint32_t>(top->datetime) : 0,
                                      static_cast<int>(topSequence), count, false);
    // what the store held of the run; the rest was asked for
    const auto held =
        std::count_if(list.begin(), list.end(), [](const auto& m) { return m && m->PassesChatFilter(); });
    if (asked)
        *asked = held < std::min<int64_t>(count, topSequence - 1);
    return list;
}

void CCoreChatService::QueryHistory(const std::string& jid, int64_t sequence, int32_t count, int scene) {
    if (std::shared_ptr<CMessageMgr> messages = m_core.Managers().GetMessageMgr())
        messages->QueryHistoryMessage(jid, sequence, count, scene);
}

std::unique_ptr<CMessageStruct> CCoreChatService::FindStoredMessage(const std::string& jid,
                                                                    int64_t sequence) {
    return m_core.Store().Messages().FindMessage(jid, sequence);
}

bool CCoreChatService::IsFromSelf(const CMessageStruct& msg) { return ::IsFromSelf(&m_core, msg); }

std::string CCoreChatService::MessagePreviewText(const CMessageStruct& msg) {
    return ::MessagePreviewText(msg, m_core.OrgCache());
}

std::string CCoreChatService::FileStatusText(const CMessageStruct& msg) {
    return ::FileStatusText(&m_core, msg);
}

void CCoreChatService::SendPageMessage(const std::string& to, int kind, const stShareInfo& page) {
    if (to.empty())
        return;
    CRichTextBody body;
    body.title = page.title;
    body.abstract = page.abstract;
    body.iconUrl = page.iconUrl;
    body.url = page.url;
    body.fromUrl = page.fromUrl;
    body.from = page.from;
    m_core.SendRichTextMessage(BodyXml(body), to, ConversationKindOfSelected(kind));
}

void CCoreChatService::SendRichTextBody(const std::string& to, int kind, const std::string& bodyXml) {
    if (!to.empty() && !bodyXml.empty())
        m_core.SendRichTextMessage(bodyXml, to, ConversationKindOfSelected(kind));
}

std::map<int, int> CCoreChatService::MessageCountsByDay(const std::string& conversation,
                                                        const std::string& from, const std::string& to,
                                                        int filter, const std::string& search) {
    std::map<int64_t, int32_t> byDayStart;
    ::GetMessageCountsByDay(m_core.Store(), conversation, from, to, byDayStart, filter, search);
    std::map<int, int> byDay;
    for (const auto& [start, count] : byDayStart) {
        const std::time_t t = static_cast<std::time_t>(start);
        std::tm local{};
        localtime_r(&t, &local);
        byDay[local.tm_mday] += count;
    }
    return byDay;
}

MessageList CCoreChatService::SearchMessages(const std::string& conversation, int page, int pageSize,
                                             int* pageCount, int category, const std::string& keyword) {
    int pages = 0;
    std::unique_ptr<MessageList> found =
        m_core.Store().Search().SearchMessage(conversation, page + 1, pageSize, &pages, category, keyword);
    if (pageCount)
        *pageCount = pages;
    if (!found)
        return {};
    // the store answers newest first
    return MessageList(found->rbegin(), found->rend());
}

int CCoreChatService::GetHistoryPageOfDate(const std::string& conversation, const std::string& date,
                                           int pageSize, int category) {
    return ::GetHistoryPageOfDate(m_core.Store(), conversation, date, pageSize, category, std::string());
}

void CCoreChatService::AnswerApplication(const stApplicationAnswer& a) {
    CCoreManagers& managers = m_core.Managers();
    switch (a.kind) {
    case 1:
        if (auto groups = managers.GetGroupMgr())
            groups->AnswerMemberApply(a.thread, a.accept ? 0 : 1);
        break;
    case 2:
        if (auto contacts = managers.GetContactMgr()) {
            if (a.accept)
                contacts->AcceptInviteAsync(a.thread, std::string());
            else
                contacts->RejectInviteAsync(a.thread, std::string());
        }
        break;
    case 3:
        if (auto rooms = managers.GetMUCRoomMgr()) {
            if (a.accept)
                rooms->AcceptInvite(a.thread, a.roomJid, a.invitedJid, a.manager, a.inviterJid);
            else
                rooms->RejectInvite(a.thread, a.roomJid, a.invitedJid, a.manager, a.inviterJid);
        }
        break;
    case 4:
        if (auto tavlo = managers.GetTavloMgr())
            tavlo->ReplyToApplyJoinSchool(a.thread, a.accept);
        break;
    case 5:
        if (auto tavlo = managers.GetTavloMgr())
            tavlo->ReplyToApplyJoinClass(a.thread, a.accept);
        break;
    default: break;
    }
}
