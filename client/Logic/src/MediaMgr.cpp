/*
 * Places and cancels phone calls through the media service and reports the outcome to the window
 * that asked. CallPhone and CancelCall note the window under the stanza id before sending;
 * handleIqID takes it back by that id, and the context tells a call from a cancellation.
 */
#include "Logic/MediaMgr.h"

#include <gloox/clientbase.h>
#include <gloox/iq.h>

#include "Common/MsgPayloads.h"
#include "LogFile/LogLine.h"
#include "Logic/HostFacades.h"
#include "Logic/IqErrorCode.h"
#include "Logic/MediaStanza.h"
#include "Logic/AccountValues.h"
#include "Logic/CoreContext.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Logic/xmpp/StanzaExtensions.h"

namespace {

const char kMediaService[] = "media.z";

// The code is passed twice, inside the payload and as a message argument. Without a window nothing
// is built.
template <UINT Msg>
void PostAnswer(HWND hwnd, int code, std::string text) {
    if (!hwnd)
        return;
    auto answer = std::make_unique<stCallAnswer>();
    answer->code = code;
    answer->text = std::move(text);
    PostPayloadMessage<Msg>(hwnd, std::move(answer), code);
}

}  // namespace

// Gives the text shown for a refusal; codes not in the table share one general text.
std::string GetCallErrorText(const std::string& code) {
    static const std::pair<const char*, const char*> kTexts[] = {
        {"0140110", "当前消费账户余额为0，无法拨打电话"},
        {"0140112", "未设置消费账户"},
        {"0000001", "消息格式错误"},
        {"0000401", "鉴权错误"},
        {"0140500", "服务器内部错误"},
        {"0140005", "当前用户没有操作权限"},
    };
    for (const auto& [c, text] : kTexts)
        if (code == c)
            return text;
    return "未知错误";
}

CMediaMgr::CMediaMgr(gloox::ClientBase* client, ICoreContext* core) : m_client(client), m_core(core) {
    m_client->registerIqHandler(this, kExtMedia);
    RegisterStanzaExtension(*m_client, new CMediaStanza());
    RegisterStanzaExtension(*m_client, new CErrorStanza());
    RegisterStanzaExtension(*m_client, new CIqErrorCode());
}

// Both registrations are undone, so that neither a later push nor a pending answer reaches a
// destroyed object.
CMediaMgr::~CMediaMgr() {
    m_client->removeIqHandler(this, kExtMedia);
    m_client->removeIDHandler(this);
}

// True means only that the request was sent; the outcome follows as MSG_CALL_REQUEST_RESULT. False
// means that the paying account or the number is missing, and no message follows.
bool CMediaMgr::CallPhone(HWND hwnd, const std::string& calledNumber, bool record) {
    if (m_core->AccountValues().GetPhoneAccount().id.empty()) {
        VT_LOG_WARN("no paying account for calls");
        return false;
    }
    if (calledNumber.empty())
        return false;
    ICoreContext* core = m_core;
    const std::string id = m_client->getID();
    if (core)
        core->AddIqRequestor(id, hwnd);
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(kMediaService), id);
    auto* media = new CMediaStanza("clickToCall");
    media->SetParam("called-number", calledNumber);
    media->SetParam("calling-number", core ? core->GetLoginUserName() : std::string());
    media->SetParam("needRecord", record ? "1" : "0");
    iq.addExtension(media);
    m_client->send(iq, this, kContextCall);
    return true;
}

void CMediaMgr::CancelCall(HWND hwnd, const std::string& callId) {
    if (callId.empty())
        return;
    const std::string id = m_client->getID();
    if (m_core)
        m_core->AddIqRequestor(id, hwnd);
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(kMediaService), id);
    auto* media = new CMediaStanza("cancelcall");
    media->SetParam("callid", callId);
    iq.addExtension(media);
    m_client->send(iq, this, kContextCancel);
}

// The two messages count in opposite ways. For a call, 1 is success with the call id as text, 2
// stands for the codes 0000401 and 0140500, and 0 for other refusals: 0140112 gives 0 with its
// text. For a cancellation, 0 is success and 1 is failure with the server's description.
void CMediaMgr::handleIqID(const gloox::IQ& iq, int context) {
    HWND hwnd = m_core ? m_core->TakeIqRequestor(iq.id()) : nullptr;
    const auto* error = iq.findExtension<CIqErrorCode>(kExtIqErrorCode);
    const bool failed = iq.subtype() == gloox::IQ::Error;
    if (context == kContextCall) {
        if (failed && error) {
            const std::string& code = error->code();
            VT_LOG_INFO("call refused, code " << code);
            PostAnswer<MSG_CALL_REQUEST_RESULT>(hwnd, code == "0000401" || code == "0140500" ? 2 : 0,
                                                GetCallErrorText(code));
        } else if (!failed) {
            if (const auto* media = iq.findExtension<CMediaStanza>(kExtMedia))
                PostAnswer<MSG_CALL_REQUEST_RESULT>(hwnd, 1, media->GetCallId());
        }
    } else if (context == kContextCancel) {
        if (failed)
            PostAnswer<MSG_CALL_CANCEL_RESULT>(hwnd, 1, error ? error->description() : std::string());
        else
            PostAnswer<MSG_CALL_CANCEL_RESULT>(hwnd, 0, std::string());
    }
}
