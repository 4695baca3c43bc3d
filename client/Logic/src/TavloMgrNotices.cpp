// Live-class notices and the membership actions of the live-class client.
#include <gloox/message.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Common/HttpUtil.h"
#include "Common/IClientCore.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Codec/MessageReading.h"
#include "Logic/SaveMessage.h"
#include "Logic/TavloMgr.h"

namespace {

constexpr char kNoticeDomain[] = "schnotice.z";

}  // namespace

void CTavloMgr::SetMessageHandler(MessageHandler* handler) {
    std::shared_ptr<MessageHandler> previous;
    {
        std::lock_guard lock(m_handlerMutex);
        previous = std::move(m_handler);
        m_handler.reset(handler);
    }
    // released outside the lock: a notice being delivered keeps its own reference
}

bool CTavloMgr::HandleMessage(const gloox::Message& msg) {
    if (msg.from().server() != kNoticeDomain)
        return false;
    const std::string own =
        m_deps.account ? gloox::JID(m_deps.account->GetClientJid()).bare() : std::string();
    auto notice = std::make_shared<CServerMessage>(ReadServerMessage(msg, own));
    if (notice->message) {
        notice->message->state = MessageState::Unhandled;
        if (CDataMgr* store = Store())
            SaveMessageAndSession(*store, notice.get(), own);
        else
            WorkOutSession(*notice, own);
    }
    std::shared_ptr<MessageHandler> handler;
    {
        std::lock_guard lock(m_handlerMutex);
        handler = m_handler;
    }
    if (handler)
        handler->OnTavloNotice(notice);
    return true;
}

void CTavloMgr::QuitClass(const std::string& classId) {
    AddTask([this, classId] { QuitClassImpl(classId); });
}

void CTavloMgr::ReplyToApplyJoinClass(const std::string& requestId, bool agree) {
    AddTask([this, requestId, agree] {
        ReplyToApplyJoinImpl("Tavlo/complex/applyJoinClassAudit.do", "applyJoinClassId", requestId, agree);
    });
}

void CTavloMgr::ReplyToApplyJoinSchool(const std::string& requestId, bool agree) {
    AddTask([this, requestId, agree] {
        ReplyToApplyJoinImpl("Tavlo/complex/applyJoinSchoolAudit.do", "memberApplyId", requestId, agree);
    });
}

void CTavloMgr::ReplyToApplyJoinImpl(const char* path, const char* idKey, const std::string& requestId,
                                     bool agree) {
    const std::string auditor = m_deps.account ? m_deps.account->GetClientJid() : std::string();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key(idKey);
    writer.String(requestId.c_str(), static_cast<rapidjson::SizeType>(requestId.size()));
    writer.Key("auditor");
    writer.String(auditor.c_str(), static_cast<rapidjson::SizeType>(auditor.size()));
    writer.Key("auditResult");
    writer.Bool(agree);
    writer.EndObject();
    const std::string body(buffer.GetString(), buffer.GetSize());
    const std::string address = Address(path);
    VT_LOG_DEBUG("url = " << LoggedAddress(address) << ", body = " << body);
    std::string response;
    const int result = HttpPostJson(address, body, response);
    VT_LOG_DEBUG("nRet = " << result << ", strResponse = " << response);
    if (result != 0)
        VT_LOG_WARN("http request error " << result);
}
