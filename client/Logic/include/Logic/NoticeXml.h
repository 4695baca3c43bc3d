// A reliable notice (Records/ReliableNotice.h) read from the service's stanzas.
#pragma once

#include "Records/ReliableNotice.h"

namespace gloox {
class Tag;
}

// Fills the notice from a "message" carrying a "relnotice", or from a "notice" element, and marks it
// received now and unread.
void ReadReliableNotice(const gloox::Tag* tag, stReliableNotice& notice);
