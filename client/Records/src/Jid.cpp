/*
 * Splits an address text into a bare part and a resource, and joins them back.
 */
#include "Records/Jid.h"

CJid::CJid(const std::string& text) {
    const size_t at = text.find('@');
    // Searching from the '@' keeps an earlier slash in the bare part: "z/res@x" has no resource.
    const size_t slash = text.find('/', at == std::string::npos ? 0 : at);
    m_bare = text.substr(0, slash);
    if (slash != std::string::npos)
        m_resource = text.substr(slash + 1);
}

std::string CJid::full() const { return m_resource.empty() ? m_bare : m_bare + "/" + m_resource; }

std::string CJid::username() const {
    const size_t at = m_bare.find('@');
    return at == std::string::npos ? std::string() : m_bare.substr(0, at);
}
