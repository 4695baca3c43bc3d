// Keeps the recent-session list in step with the session service ("session.z"): a negotiate
// request carries the stored anchor; the answer's rows delete sessions the service marks deleted
// and have the message manager fetch the newest message of every conversation behind the server.
// The answer's anchor is stored only after its rows: in their batch, or, when messages are
// fetched, in the batch that stores them, so that a sync cut short asks for the same rows again.
//
// Replies and pushes are handled on "Veltis_IM"; QuerySessions runs on the UI thread or, for a
// "synAlert", on "Veltis_IM"; SendSessionEvent on the UI thread. No lock of its own.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gloox/gloox.h>
#include <gloox/iqhandler.h>
#include <gloox/stanzaextension.h>

#include "win/WinDef.h"

namespace gloox {
class ClientBase;
}

class ICoreContext;

constexpr int kExtSession = gloox::ExtUser + 15;
static_assert(kExtSession == 64, "session sync is extension 64");
inline constexpr char kXmlnsSessionService[] = "session.solvar";

class CSessionManager : public gloox::IqHandler {
public:
    static constexpr char kAnchorKey[] = "data_sync_0004_lastAnchor";
    enum Context { kNegotiate = 1, kEvent = 3 };

    // One row of the service's session table: its fields under the first names of the header.
    class CSessionData {
    public:
        CSessionData(std::shared_ptr<const std::vector<std::string>> header, std::vector<std::string> fields)
            : m_header(std::move(header)), m_fields(std::move(fields)) {}
        // The field of the column; of a name given twice the later one; "" when there is none.
        std::string Text(std::string_view column) const;
        // The leading decimal number (with a sign) of the column; 0 when there is none.
        int64_t Number(std::string_view column) const;
        // The names of the row's columns, in order.
        std::vector<std::string> Columns() const {
            return {m_header->begin(), m_header->begin() + static_cast<std::ptrdiff_t>(m_fields.size())};
        }

    private:
        const std::string* Field(std::string_view column) const;

        std::shared_ptr<const std::vector<std::string>> m_header;  // shared by the rows of an item
        std::vector<std::string> m_fields;
    };

    // "x" in "session.solvar" (the prototype) and, read from a tag, the session or event element.
    class CStanzaBase : public gloox::StanzaExtension {
    public:
        CStanzaBase() : gloox::StanzaExtension(kExtSession) {}
        const std::string& filterString() const override;
        gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override;
        gloox::Tag* tag() const override;
        gloox::StanzaExtension* clone() const override { return new CStanzaBase(*this); }
    };

    class CSessionStanza : public CStanzaBase {
    public:
        // The request: the sessions changed since the stored anchor.
        explicit CSessionStanza(std::string lastAnchor) : m_kind(kRequest), m_anchor(std::move(lastAnchor)) {}
        explicit CSessionStanza(const gloox::Tag* tag);
        gloox::Tag* tag() const override;
        gloox::StanzaExtension* clone() const override { return new CSessionStanza(*this); }

        static constexpr int kRequest = 1;  // the stanza this client sends; 0 one it received
        int kind() const { return m_kind; }
        const std::string& action() const { return m_action; }
        bool hasAnchor() const { return m_hasAnchor; }
        const std::string& anchor() const { return m_anchor; }
        const std::vector<std::shared_ptr<CSessionData>>& rows() const { return m_rows; }

    private:
        template <class Node>
        void Read(const Node* tag);

        int m_kind = 0;
        std::string m_action;
        bool m_hasAnchor = false;
        std::string m_anchor;
        std::vector<std::shared_ptr<CSessionData>> m_rows;
    };

    class CEventStanza : public CStanzaBase {
    public:
        CEventStanza() = default;
        CEventStanza(std::string code, std::string param)
            : m_code(std::move(code)), m_param(std::move(param)) {}
        const std::string& filterString() const override;
        gloox::Tag* tag() const override;
        gloox::StanzaExtension* clone() const override { return new CEventStanza(*this); }

    private:
        std::string m_code;
        std::string m_param;
    };

    // Registers the prototype and itself as the handler of extension 64.
    CSessionManager(gloox::ClientBase* client, ICoreContext* core);
    ~CSessionManager() override = default;

    bool QuerySessions();
    bool SendSessionEvent(const std::string& bareJid, int64_t sequence, HWND hwnd);

    bool handleIq(const gloox::IQ& iq) override;
    void handleIqID(const gloox::IQ& iq, int context) override;

private:
    bool handleGetSessionsIq(const gloox::IQ& iq);

    gloox::ClientBase* m_client;
    ICoreContext* m_core;
};
