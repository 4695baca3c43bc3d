/*
 * Tells the collection service the terminal type, system and program version in one IQ, and logs a
 * warning if the reply is not a result. The client must not be null, since the constructor and
 * SendReport use it unchecked.
 */
#include "Logic/Report.h"

#include <gloox/clientbase.h>
#include <gloox/iq.h>
#include <gloox/tag.h>

#include "Common/Constants.h"
#include "LogFile/LogLine.h"
#include "Logic/xmpp/ExtensionRouter.h"
#include "Logic/xmpp/TagStanza.h"
#include "utilix/SysUtil.h"

CReport::CReport(gloox::ClientBase* client) : m_client(client) {
    RegisterStanzaExtension(*m_client, CTagStanza::Prototype(kExtReport, "report", XMLNS_COLLECTION));
}

CReport::~CReport() = default;

void CReport::SendReport() {
    auto* report = new gloox::Tag("report");
    report->setXmlns(XMLNS_COLLECTION);
    new gloox::Tag(report, "terminal", "pc");
    new gloox::Tag(report, "os", "Linux");
    new gloox::Tag(report, "version", GetCurrentFileVersion());
    gloox::IQ iq(gloox::IQ::Set, gloox::JID(std::string("collection.") + SERVICE_DOMAIN), m_client->getID());
    iq.addExtension(new CTagStanza(kExtReport, std::string(), report));
    m_client->send(iq, this, 1);
}

// The context is ignored, as SendReport is the one place here that sends with this handler.
void CReport::handleIqID(const gloox::IQ& iq, int) {
    if (iq.subtype() != gloox::IQ::Result)
        VT_LOG_WARN("terminal report refused");
}
