#include "Logic/MomentStanza.h"

#include <gloox/tag.h>

#include <algorithm>

#include "Codec/XmlText.h"
#include "Common/Constants.h"
#include "Logic/MomentXml.h"
#include "MomentTags.h"

using namespace moment_tags;

std::string MomentsListETagKey(const std::string& publisherJid) {
    return publisherJid.empty() ? "moments_query" : "moments_query_" + publisherJid;
}

CMomentStanza::CMomentStanza(std::string oper)
    : gloox::StanzaExtension(kExtMoments), m_oper(std::move(oper)) {}

const std::string& CMomentStanza::filterString() const {
    // a function-local static is built once, thread-safely
    static const std::string filter = std::string("/iq/workline[@xmlns='") + XMLNS_WORKLINE + "']";
    return filter;
}

gloox::StanzaExtension* CMomentStanza::newInstance(const gloox::Tag* tag) const {
    const std::string oper = OperOf(tag);
    if (oper == "pubwmsg")
        return new CMomentPublishExt();
    if (oper == "queryrecmsg" || oper == "querymmsg" || oper == "queryomsg")
        return new CMomentsQueryMomentsExt(tag);
    if (oper == "querymsg")
        return new CMomentsQueryMessageExt(tag);
    if (oper == "querymsgunread")
        return new CMomentsQueryUnreadMessageExt(tag);
    if (oper == "qrywmsg")
        return new CMomentsQueryDetailExt(tag);
    if (oper == "qrycomment")
        return new CMomentCommentExt(tag);
    return new CMomentCommon(tag);
}

gloox::Tag* CMomentStanza::tag() const {
    auto* t = new gloox::Tag("workline");
    t->setXmlns(XMLNS_WORKLINE);
    t->addAttribute("oper", m_oper);
    return t;
}
