// A JID from the wire as gloox prepares it (nodeprep, nameprep, resourceprep). Most JIDs the
// service sends are lower-case ASCII, which the preparation leaves as it is; those are taken as
// they stand, the others go through gloox::JID.
#pragma once

#include <string>
#include <string_view>

#include "Records/Jid.h"

// gloox::JID(raw).full() and .bare(), as a record's JID.
CJid PreparedJid(std::string_view raw);
CJid PreparedBareJid(std::string_view raw);
