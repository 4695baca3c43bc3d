// The service's own XML writing, in the form the client's serialiser produces: single-quoted
// attributes, &amp; &lt; &gt; &apos; &quot; escaped, an element without content as "<x/>".
#pragma once

#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace vt::svc {

std::string Escape(const std::string& text);

// "<name>escaped text</name>", or "<name/>" for empty text.
std::string TextElement(const std::string& name, const std::string& text);

// "<name a='v' ...>inner</name>", or "<name a='v'/>" for empty inner (inner is written as given).
std::string Element(const std::string& name, const std::vector<std::pair<std::string, std::string>>& attrs,
                    const std::string& inner);

// The JID without its resource.
std::string BareJid(const std::string& jid);

// A local time as the service writes dates: "%d-%d-%d %d:%d:%d".
std::string DateText(std::time_t t);
// A local time as fourteen digits, "YYYYMMDDhhmmss": the stamps of moments, comments and orders.
std::string StampText(std::time_t t);

}  // namespace vt::svc
