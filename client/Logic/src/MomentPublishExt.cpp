#include "Logic/MomentStanza.h"

#include <gloox/tag.h>

#include <algorithm>

#include "Codec/XmlText.h"
#include "Common/Constants.h"
#include "Logic/MomentXml.h"
#include "MomentTags.h"

using namespace moment_tags;

CMomentPublishExt::CMomentPublishExt(const stMomentPublish* publish)
    : CMomentStanza("pubwmsg"), m_publish(publish ? std::make_shared<stMomentPublish>(*publish) : nullptr) {}

gloox::Tag* CMomentPublishExt::tag() const {
    gloox::Tag* t = CMomentStanza::tag();
    gloox::Tag* item = Item(t, "moment");
    if (!m_publish)
        return t;
    item->addChild(MomentContentTag(*m_publish));
    gloox::Tag* receivers = new gloox::Tag(item, "receivers");
    receivers->addAttribute("opt", "receivers");
    for (const stMomentReceiver& r : m_publish->receivers) {
        auto* receiver = new gloox::Tag(receivers, "receiver", CleanXmlText(r.id));
        receiver->addAttribute("type", CleanXmlText(r.type));
        receiver->addAttribute("orgid", CleanXmlText(r.orgId));
    }
    if (!m_publish->transferId.empty()) {
        auto* transfer = new gloox::Tag(item, "transfer", CleanXmlText(m_publish->transferDetail));
        transfer->addAttribute("transferId", CleanXmlText(m_publish->transferId));
        transfer->addAttribute("transferJid", CleanXmlText(m_publish->transferJid));
    }
    return t;
}
