#include "Logic/CommandMgr.h"

#include <unistd.h>

#include <filesystem>
#include <thread>

#include <gloox/clientbase.h>
#include <gloox/iq.h>

#include "Common/Constants.h"
#include "Common/FileServer.h"
#include "Common/HttpUtil.h"
#include "Common/LogCollector.h"
#include "LogFile/LogLine.h"
#include "Logic/LogUpload.h"
#include "Logic/MessageMgr.h"
#include "Logic/CoreContext.h"
#include "Logic/CoreManagers.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "utilix/TimeUtil.h"
#include "win/Folders.h"
#include "win/Thread.h"

namespace {

constexpr int kRecallHistoryKind = 5;

bool FromCommandService(const gloox::IQ& iq) { return iq.from().bare() == SERVICE_COMMAND; }

const std::string* Find(const std::map<std::string, std::string>& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

CCommandMgr::CCommandMgr(gloox::ClientBase* client, ICoreContext* core) : m_client(client), m_core(core) {
    m_client->registerIqHandler(this, kExtCommand);
    RegisterStanzaExtension(*m_client, new CCommand());
}

CCommandMgr::~CCommandMgr() {
    {
        std::unique_lock lock(m_mutex);
        for (const std::string& archive : m_archives)
            HttpCancelTransfer(archive);
        m_uploadsDone.wait(lock, [this] { return m_uploads == 0; });
    }
    m_client->removeIqHandler(this, kExtCommand);
    m_client->removeIDHandler(this);
}

void CCommandMgr::SetLogFolders(std::string logDir, std::string crashDir) {
    std::lock_guard lock(m_mutex);
    m_logDir = std::move(logDir);
    m_crashDir = std::move(crashDir);
}

void CCommandMgr::QueryCommands() {
    gloox::IQ iq(gloox::IQ::Get, gloox::JID(SERVICE_COMMAND), m_client->getID());
    iq.addExtension(new CCommand(CMD_QUERY));
    m_client->send(iq, this, kContextQuery);
}

void CCommandMgr::AckCommand(const std::string& value, const std::string& id,
                             const std::map<std::string, std::string>* values) {
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(SERVICE_COMMAND), m_client->getID());
    auto* command = new CCommand(CMD_ACK);
    stItem item;
    item.attributes[CMD_ID] = id;
    item.attributes["value"] = value;
    if (values)
        item.values = *values;
    command->AddItem(std::move(item));
    iq.addExtension(command);
    m_client->send(iq, this, kContextAck);
}

void CCommandMgr::RecallMessage(const stRecallRequest& request) {
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(SERVICE_COMMAND), m_client->getID());
    auto* command = new CCommand(CMD_ADD);
    stItem item;
    item.attributes["value"] = CMD_MESSAGE_RECALL;
    item.values = {{"id", request.messageId}, {"from-jid", request.fromJid}, {"to-jid", request.toJid}};
    command->AddItem(std::move(item));
    iq.addExtension(command);
    m_client->send(iq, this, kContextRecall);
}

bool CCommandMgr::handleIq(const gloox::IQ& iq) {
    const auto* command = iq.findExtension<CCommand>(kExtCommand);
    if (command && command->action() == CMD_NOTIFY) {
        if (FromCommandService(iq))
            QueryCommands();
        else
            VT_LOG_WARN("command notice from " << iq.from().full() << " ignored");
    }
    return true;
}

void CCommandMgr::handleIqID(const gloox::IQ& iq, int context) {
    if (context != kContextQuery)
        return;
    const auto* command = iq.findExtension<CCommand>(kExtCommand);
    if (!command)
        return;
    const bool trusted = FromCommandService(iq);
    for (const stItem& item : command->items()) {
        const std::string* value = Find(item.attributes, "value");
        if (!value)
            continue;
        if (*value == CMD_MESSAGE_RECALL) {
            HandleRecall(item);
        } else if (*value == CMD_LOG_COLLECTION) {
            // the logs leave the computer only at the command service's request
            if (trusted)
                HandleLogCollection(item);
            else
                VT_LOG_WARN("log collection from " << iq.from().full() << " refused");
        }
    }
}

void CCommandMgr::HandleRecall(const stItem& item) {
    const std::string* to = Find(item.values, "to-jid");
    const std::string* from = Find(item.values, "from-jid");
    const std::string* sequence = Find(item.values, "sequence");
    const std::string* id = Find(item.attributes, CMD_ID);
    const std::string* value = Find(item.attributes, "value");
    ICoreContext* core = m_core;
    if (to && from && sequence && core) {
        if (std::shared_ptr<CMessageMgr> messages = core->Managers().GetMessageMgr()) {
            const std::string own = gloox::JID(core->GetClientJid()).bare();
            const std::string& conversation = own != gloox::JID(*from).bare() ? *from : *to;
            const int64_t max = static_cast<int32_t>(std::strtol(sequence->c_str(), nullptr, 10));
            // Acknowledged once the recalled message is stored: a recall whose answer a cut
            // connection lost stays with the service and comes again.
            std::function<void()> acknowledge;
            if (id && value)
                acknowledge = [core, value = *value, id = *id] {
                    if (CCommandMgr* commands = core->Managers().GetCommandMgr())
                        commands->AckCommand(value, id);
                };
            messages->QueryHistoryMessage(conversation, max, 1, kRecallHistoryKind, std::move(acknowledge));
            return;
        }
    }
    if (id && value)
        AckCommand(*value, *id);
}

void CCommandMgr::HandleLogCollection(const stItem& item) {
    const std::string* id = Find(item.attributes, CMD_ID);
    const std::string* level = Find(item.values, "log-level");
    const std::string* start = Find(item.values, "start-time");
    const std::string* end = Find(item.values, "end-time");
    if (!id || !level || !start || !end) {
        VT_LOG_WARN("log collection without id, log-level, start-time or end-time");
        return;
    }
    stLogTask task{*level, GetTimeStampByStr(start->c_str()), GetTimeStampByStr(end->c_str()), *id};
    {
        std::lock_guard lock(m_mutex);
        ++m_uploads;
    }
    StartWorkerThread("LogUploadThread", [this, task] {
        LogUploadThread(task);
        std::lock_guard lock(m_mutex);
        --m_uploads;
        m_uploadsDone.notify_all();
    }).detach();
}

void CCommandMgr::LogUploadThread(const stLogTask& task) {
    std::string logDir, crashDir;
    {
        std::lock_guard lock(m_mutex);
        logDir = m_logDir;
        crashDir = m_crashDir;
    }
    std::map<std::string, std::string> result;
    std::string url, error;
    if (UploadLogArchive(m_core, {task.kind, task.start, task.end}, logDir, crashDir, url, error,
                         [this](const std::string& archive, bool exists) {
                             std::lock_guard lock(m_mutex);
                             if (exists)
                                 m_archives.insert(archive);
                             else
                                 m_archives.erase(archive);
                         }))
        result["log-file-url"] = url;
    else
        result["error"] = error;
    AckCommand(CMD_LOG_COLLECTION, task.commandId, &result);
}
