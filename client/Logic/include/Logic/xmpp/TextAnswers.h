// The answers the client reads from their text when the stream reader keeps it
// (CStanzaSplitter::RawElementText): the large answers of the history, session and organisation
// services.
#pragma once

#include <string>
#include <vector>

#include "Logic/GroupMgr.h"
#include "Logic/QueryHistory.h"
#include "Logic/SessionManager.h"

inline const std::vector<std::string>& TextAnswerNamespaces() {
    static const std::vector<std::string> kNamespaces{kXmlnsQueryHistory, kXmlnsSessionService,
                                                      kXmlnsGroupService};
    return kNamespaces;
}
