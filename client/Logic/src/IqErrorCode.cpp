#include "Logic/IqErrorCode.h"

#include <gloox/tag.h>

CIqErrorCode::CIqErrorCode(const gloox::Tag* tag) : gloox::StanzaExtension(kExtIqErrorCode) {
    if (!tag)
        return;
    m_code = tag->findAttribute("code");
    if (const gloox::Tag* text = tag->findChild("text"))
        m_description = text->cdata();
}

const std::string& CIqErrorCode::filterString() const {
    static const std::string filter = "/iq/error";
    return filter;
}
