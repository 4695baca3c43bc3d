#include "Logic/NoticeXml.h"

#include <gloox/tag.h>

#include <cstdlib>

#include "sql/Time.h"
#include "utilix/TimeUtil.h"

namespace {

std::string FormField(const gloox::Tag* form, const std::string& var) {
    if (!form)
        return std::string();
    for (const gloox::Tag* field : form->children()) {
        if (field->name() == "field" && field->findAttribute("var") == var) {
            const gloox::Tag* value = field->findChild("value");
            return value ? value->cdata() : std::string();
        }
    }
    return std::string();
}

int32_t DateOf(const std::string& text) { return static_cast<int32_t>(GetTimeStampByStr(text.c_str())); }

}  // namespace

void ReadReliableNotice(const gloox::Tag* tag, stReliableNotice& n) {
    if (!tag)
        return;
    const gloox::Tag* notice = tag;
    if (tag->name() == "message") {
        const gloox::Tag* form = tag->findChild("x");
        n.datetime = DateOf(FormField(form, "date"));
        n.sequence = static_cast<int32_t>(std::strtol(FormField(form, "sequence").c_str(), nullptr, 10));
        const gloox::Tag* rel = tag->findChild("relnotice");
        notice = rel ? rel->findChild("notice") : nullptr;
    } else {
        n.sequence = std::strtoll(tag->findAttribute("sequence").c_str(), nullptr, 10);
        n.datetime = DateOf(tag->findAttribute("date"));
    }
    if (notice) {
        n.id = notice->findAttribute("id");
        n.from = notice->findAttribute("from");
        if (const gloox::Tag* s = notice->findChild("subject"))
            n.subject = s->cdata();
        if (const gloox::Tag* d = notice->findChild("details"))
            n.details = d->cdata();
        n.status = std::atoi(notice->findAttribute("status").c_str());
    }
    n.recvtime = static_cast<int32_t>(sql::time::now().asInteger());
    n.state = stReliableNotice::kUnread;
}
