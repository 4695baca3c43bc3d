#include "Logic/xmpp/StanzaExtensions.h"

#include <gloox/clientbase.h>
#include <gloox/dataform.h>

#include "Logic/xmpp/ExtensionRouter.h"

void RegisterMessageExtensions(gloox::ClientBase& client) {
    RegisterStanzaExtension(client, new CStanzaErrorReader());
    RegisterStanzaExtension(client, new CBodyAttrs());
    RegisterStanzaExtension(client, new COperator());
    RegisterStanzaExtension(client, new gloox::DataForm(static_cast<const gloox::Tag*>(nullptr)));
}
