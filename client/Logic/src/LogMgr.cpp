#include "Logic/LogMgr.h"

#include <cstdlib>
#include <ctime>

#include <gloox/clientbase.h>
#include <gloox/iq.h>
#include <gloox/tag.h>

#include "Common/ConfigMgr.h"
#include "Common/Constants.h"
#include "Common/IClientCore.h"
#include "Common/LogLevelSetting.h"
#include "LogFile/LogLine.h"
#include "Logic/LogUpload.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Logic/xmpp/TagStanza.h"
#include "utilix/SysUtil.h"
#include "win/Thread.h"

stLogCollectRequest ReadLogUploadRequest(const gloox::Tag& upload, int64_t now) {
    stLogCollectRequest request;
    request.kind = upload.findAttribute("kind").empty() ? "all" : upload.findAttribute("kind");
    request.start = std::strtoll(upload.findAttribute("start").c_str(), nullptr, 10);
    const std::string end = upload.findAttribute("end");
    request.end = end.empty() ? now + 1 : std::strtoll(end.c_str(), nullptr, 10);
    return request;
}

CLogMgr::CLogMgr(gloox::ClientBase* client, IOwnAccount* account, IFileServerAccount* server)
    : m_client(client), m_account(account), m_server(server) {
    RegisterStanzaExtension(*m_client, CTagStanza::Prototype(kExtLog, "log", XMLNS_LOG));
    m_client->registerIqHandler(this, kExtLog);
}

CLogMgr::~CLogMgr() { WaitForUploads(); }

void CLogMgr::WaitForUploads() {
    std::vector<std::thread> uploads;
    {
        std::lock_guard lock(m_mutex);
        uploads.swap(m_uploads);
    }
    for (std::thread& t : uploads)
        t.join();
}

void CLogMgr::Answer(const gloox::JID& to, const std::string& id, const std::string& child,
                     const std::string& text) {
    gloox::IQ iq(gloox::IQ::Result, to, id);
    if (!child.empty()) {
        auto* log = new gloox::Tag("log");
        log->setXmlns(XMLNS_LOG);
        new gloox::Tag(log, child, text);
        iq.addExtension(new CTagStanza(kExtLog, std::string(), log));
    }
    m_client->send(iq);
}

bool CLogMgr::handleIq(const gloox::IQ& iq) {
    const gloox::Tag* log = FindTagStanza(iq, kExtLog);
    if (!log || iq.subtype() != gloox::IQ::Set)
        return false;
    // the level and the logs themselves are the log service's to ask for
    if (iq.from().bare() != std::string("log.") + SERVICE_DOMAIN) {
        VT_LOG_WARN("log command from " << iq.from().full() << " ignored");
        return false;
    }
    if (const gloox::Tag* level = log->findChild("level")) {
        ApplyLogLevelWord(level->cdata(), GetConfigMgr(),
                          m_account ? m_account->GetLoginUserName() : std::string());
    }
    const gloox::Tag* upload = log->findChild("upload");
    if (!upload) {
        Answer(iq.from(), iq.id(), std::string(), std::string());
        return true;
    }
    const stLogCollectRequest request =
        ReadLogUploadRequest(*upload, static_cast<int64_t>(std::time(nullptr)));
    const gloox::JID from = iq.from();
    const std::string id = iq.id();
    std::lock_guard lock(m_mutex);
    m_uploads.push_back(StartWorkerThread("LogUploadThread", [this, request, from, id] {
        std::string url, error;
        if (UploadLogArchive(m_server, request, std::string(), std::string(), url, error))
            Answer(from, id, "url", url);
        else
            Answer(from, id, "error", error);
    }));
    return true;
}
