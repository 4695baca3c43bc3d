#include "Logic/InformManager.h"

#include <gloox/iq.h>
#include <gloox/tag.h>

namespace {

const char kXmlns[] = "inform.solvar";

}  // namespace

CInformManager::CStanzaInform::CStanzaInform(const gloox::Tag* tag) : gloox::StanzaExtension(kExtInform) {
    const gloox::Tag* list = tag ? tag->findChild("infos") : nullptr;
    if (!list)
        return;
    for (const gloox::Tag* info : list->findChildren("info")) {
        Info i;
        if (const gloox::Tag* type = info->findChild("notifytype"))
            i.notifytype = type->cdata();
        if (const gloox::Tag* param = info->findChild("param"))
            for (const gloox::Tag* p : param->children())
                i.param[p->name()] = p->cdata();
        infos.push_back(std::move(i));
    }
}

const std::string& CInformManager::CStanzaInform::filterString() const {
    static const std::string filter = std::string("/iq/inform[@xmlns='") + kXmlns + "']";
    return filter;
}

gloox::Tag* CInformManager::CStanzaInform::tag() const {
    auto* inform = new gloox::Tag("inform");
    inform->setXmlns(kXmlns);
    inform->addAttribute("action", "notify");
    return inform;
}

CInformManager& CInformManager::GetInstance() {
    static CInformManager instance;
    return instance;
}

bool CInformManager::handleIq(const gloox::IQ& iq) {
    InformHandler* handler = m_handler.load();
    const auto* inform = iq.findExtension<CStanzaInform>(kExtInform);
    if (!handler || !inform)
        return false;
    for (const auto& info : inform->infos) {
        if (info.notifytype == "schoollistupdate")
            handler->OnSchoolListUpdate();
        auto school = info.param.find("schoolid");
        if (info.notifytype == "classlistupdate" && school != info.param.end())
            handler->OnClassListUpdate(school->second);
        auto cls = info.param.find("classid");
        if (info.notifytype == "classmemberupdate" && cls != info.param.end())
            handler->OnClassMemberUpdate(cls->second);
    }
    return true;
}
