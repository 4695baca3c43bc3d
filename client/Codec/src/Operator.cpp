#include <gloox/tag.h>

#include "Codec/MessageExtensions.h"

COperator::COperator(const gloox::Tag* tag) : gloox::StanzaExtension(kExtOperator) {
    if (tag)
        jid = tag->cdata();
}

const std::string& COperator::filterString() const {
    static const std::string filter = "/message/operator";
    return filter;
}
