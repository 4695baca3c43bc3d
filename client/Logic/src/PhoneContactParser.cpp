#include "Logic/PhoneContactParser.h"

#include <gloox/parser.h>
#include <gloox/tag.h>

#include <mutex>

#include "Codec/XmlText.h"

namespace {

std::mutex g_kindsMu;

int KindOf(const std::string& name) {
    static std::map<std::string, int> kinds = {{"mobile", 1}, {"email", 2}, {"address", 3}};
    std::lock_guard lock(g_kindsMu);
    auto [it, added] = kinds.emplace(name, 0);
    return it->second;
}

}  // namespace

CPhoneContactParser::CPhoneContactParser(const std::string& card) {
    gloox::Parser parser(this, true);
    std::string data = CleanXmlText(card);
    parser.feed(data);
}

void CPhoneContactParser::handleTag(gloox::Tag* tag) {
    if (!tag)
        return;
    for (const gloox::Tag* child : tag->children()) {
        const std::string& attr = child->findAttribute("name");
        if (attr == "name")
            name = child->cdata();
        else if (attr == "company")
            company = child->cdata();
        else if (attr == "role")
            role = child->cdata();
        else
            entries[KindOf(attr)].emplace_back(child->findAttribute("description"), child->cdata());
    }
}
