// The core's XMPP side without a socket: parses the stanzas the host hands in (platform thread),
// gives replies to the IQ that waits for their id and pushes to the handlers of their extension
// type, and writes the core's IQs through IClient::sendXml. A push is taken only from its service
// ("meeting", "command" or "system" on the own server's domain), a reply only from the request's
// target.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gloox/iq.h>
#include <gloox/iqhandler.h>
#include <gloox/jid.h>
#include <gloox/parser.h>
#include <gloox/taghandler.h>

#include <QObject>

class XmppEngine : public QObject, public gloox::TagHandler {
public:
    static XmppEngine& instance();

    // Any thread: the text is queued to the platform thread. One or more whole stanzas.
    void handleXml(const std::string& xml);
    void handleTag(gloox::Tag* tag) override;

    // Any thread. 0: the host took the text; -1: nothing to send or no host; else the host's code.
    // A get or set IQ with a handler waits for its reply until the handler calls removeIDHandler
    // (handleIqID runs on the platform thread); with del the engine deletes the handler after it.
    int send(gloox::IQ& iq, gloox::IqHandler* handler, int context, bool del);
    int sendXml(const std::string& xml);

    void registerIqHandler(gloox::IqHandler* handler, int extensionType);
    // The engine owns the prototype.
    void registerStanzaExtension(gloox::StanzaExtension* prototype);
    void removeIDHandler(gloox::IqHandler* handler);
    // Platform thread, when the core ends: every request still waiting for its reply is ended
    // (a task reports code and finishes); no reply is taken afterwards.
    void abortWaiting(int code);

    gloox::JID jid() const;
    void setJid(const gloox::JID& jid);
    // The service JID of a name on the own server's domain ("meeting" -> "meeting.z").
    std::string serviceJid(const std::string& service) const;

    // A new request id: a random UUID as 32 upper-case hexadecimal digits.
    static std::string newId();

private:
    struct IQTrack {
        gloox::IqHandler* handler = nullptr;
        int context = 0;
        bool del = false;
        gloox::JID target;
        ~IQTrack();
    };

    XmppEngine();
    ~XmppEngine() override;
    void slot_handleXml(const std::string& text);
    void dispatchRequest(const gloox::IQ& iq);
    bool fromService(const gloox::JID& from, int extensionType) const;
    bool fromTarget(const gloox::JID& from, const gloox::JID& target) const;

    mutable std::mutex m_jidMutex;
    gloox::JID m_jid;
    std::recursive_mutex m_trackMutex;
    std::map<std::string, std::unique_ptr<IQTrack>> m_tracks;
    std::recursive_mutex m_handlerMutex;
    std::multimap<int, gloox::IqHandler*> m_iqHandlers;
    std::mutex m_prototypeMutex;
    std::vector<std::unique_ptr<gloox::StanzaExtension>> m_prototypes;
    gloox::Parser m_parser;
};
