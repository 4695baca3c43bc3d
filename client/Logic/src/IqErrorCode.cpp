#include "Logic/IqErrorCode.h"

#include <gloox/tag.h>

CIqErrorCode::CIqErrorCode(const gloox::Tag* tag) : gloox::StanzaExtension(kExtIqErrorCode) {
    if (tag)
        m_code = tag->findAttribute("code");
}

const std::string& CIqErrorCode::filterString() const {
    static const std::string filter = "/iq/error";
    return filter;
}
