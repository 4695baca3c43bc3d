// JIDs from the wire and message texts cleaned before they are parsed: a JID taken as it stands
// reads as gloox prepares it, and cleaned text is clean (cleaning it again changes nothing).
#include <fuzzer/FuzzedDataProvider.h>
#include <gloox/jid.h>

#include <string>

#include "FuzzSupport.h"
#include "Codec/PreparedJid.h"
#include "Codec/XmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // gloox reads past its copy of a part of 1023 bytes or more (the unit tests cover those lengths)
    if (size > 1000)
        return 0;
    FuzzedDataProvider in(data, size);
    const std::string raw = in.ConsumeRemainingBytesAsString();

    const gloox::JID jid(raw);
    fuzz::Check(PreparedJid(raw) == CJid(jid.full()), "a JID reads other than gloox prepares it");
    fuzz::Check(PreparedBareJid(raw) == CJid(jid.bare()), "a bare JID reads other than gloox prepares it");

    const std::string clean = CleanXmlText(raw);
    fuzz::Check(CleanXmlText(clean) == clean, "cleaned text changes when it is cleaned again");
    return 0;
}
