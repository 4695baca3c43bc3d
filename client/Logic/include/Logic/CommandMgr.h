// Remote commands of the command service "command.z": on its "notify" the client asks for the
// pending commands, fetches recalled messages again from the history service, collects, zips and
// uploads its logs, and acknowledges each command; the user's own withdrawal of a message goes out
// as a "message-recall" command.
//
// Made by the client core with its managers. handleIq and handleIqID run on "Veltis_IM",
// RecallMessage on the UI thread, each log upload on a short thread of its own; the destructor
// waits for running uploads.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <gloox/gloox.h>
#include <gloox/iqhandler.h>
#include <gloox/stanzaextension.h>

namespace gloox {
class ClientBase;
}

constexpr int kExtCommand = gloox::ExtUser + 27;
static_assert(kExtCommand == 76, "command is extension 76");

// A message the user withdraws.
class ICoreContext;

struct stRecallRequest {
    std::string messageId;
    std::string fromJid;
    std::string toJid;
};

class CCommandMgr : public gloox::IqHandler {
public:
    struct stItem {
        std::map<std::string, std::string> attributes{{"name", "command-name"}};
        std::map<std::string, std::string> values;
    };

    // "command" in "command.solvar".
    class CCommand : public gloox::StanzaExtension {
    public:
        explicit CCommand(std::string action = std::string());
        explicit CCommand(const gloox::Tag* tag);
        const std::string& filterString() const override;
        gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override {
            return new CCommand(tag);
        }
        gloox::Tag* tag() const override;
        gloox::StanzaExtension* clone() const override { return new CCommand(*this); }

        const std::string& action() const { return m_action; }
        const std::vector<stItem>& items() const { return m_items; }
        void AddItem(stItem item) { m_items.push_back(std::move(item)); }

    private:
        std::string m_action;
        std::vector<stItem> m_items;
    };

    enum : int { kContextAck = 0, kContextQuery = 1, kContextRecall = 2 };

    // core: where the log archives the service asks for go, and the message manager that fetches
    // a recalled message again (not owned; null: neither).
    CCommandMgr(gloox::ClientBase* client, ICoreContext* core);
    ~CCommandMgr() override;
    CCommandMgr(const CCommandMgr&) = delete;
    CCommandMgr& operator=(const CCommandMgr&) = delete;

    void QueryCommands();
    void AckCommand(const std::string& value, const std::string& id,
                    const std::map<std::string, std::string>* values = nullptr);
    void RecallMessage(const stRecallRequest& request);

    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;

    // Where the log collection looks ("" the client's own folders); for tests.
    void SetLogFolders(std::string logDir, std::string crashDir);

private:
    struct stLogTask {
        std::string kind;
        int64_t start = 0;
        int64_t end = 0;
        std::string commandId;
    };

    void HandleRecall(const stItem& item);
    void HandleLogCollection(const stItem& item);
    void LogUploadThread(const stLogTask& task);

    gloox::ClientBase* m_client;  // not owned
    ICoreContext* m_core;
    std::mutex m_mutex;
    std::condition_variable m_uploadsDone;
    int m_uploads = 0;
    std::set<std::string> m_archives;  // uploads running; cancelled by the destructor
    std::string m_logDir;
    std::string m_crashDir;
};
