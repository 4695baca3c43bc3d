// The terminal report ("report" in "collection.solvar", extension 60) sent to "collection.z" after
// each connect: which kind of terminal, system and client version the account uses.
// SendReport may be called from any thread; the answer is only logged (receive thread).
#pragma once

#include <gloox/gloox.h>
#include <gloox/iqhandler.h>

namespace gloox {
class ClientBase;
}

constexpr int kExtReport = gloox::ExtUser + 11;
static_assert(kExtReport == 60, "the terminal report is extension 60");

class CReport : public gloox::IqHandler {
public:
    // Registers the report's extension; the client core registers the IQ handler.
    explicit CReport(gloox::ClientBase* client);
    ~CReport() override;
    CReport(const CReport&) = delete;
    CReport& operator=(const CReport&) = delete;

    void SendReport();

    bool handleIq(const gloox::IQ&) override { return false; }
    void handleIqID(const gloox::IQ& iq, int context) override;

private:
    gloox::ClientBase* m_client;
};
