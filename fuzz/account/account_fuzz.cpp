// The account module's answers and notices: each "ecommerce" payload (goods, orders, accounts and
// bills, invoices) and "epay" payload of an <iq> read by the module's prototypes and written back,
// and every element's children read as a result table, row by row.
#include <memory>
#include <string>
#include <vector>

#include <gloox/tag.h>

#include "FuzzSupport.h"
#include "FuzzXml.h"
#include "tallyra/logic/AccountBase.h"
#include "tallyra/logic/EPay.h"
#include "tallyra/logic/ResultTable.h"

namespace {

void WriteBack(const gloox::StanzaExtension& ext) {
    std::unique_ptr<gloox::Tag> back(ext.tag());
    if (back)
        back->xml();
    std::unique_ptr<gloox::StanzaExtension> copy(ext.clone());
}

void ReadTable(const gloox::Tag* tag) {
    const gloox::TagList& children = tag->children();
    Tallyra::ResultTable table(children);
    fuzz::Check(table.RowCount() == (children.empty() ? 0 : children.size() - 1),
                "a result table of another row count than its rows");
    const std::string header = children.empty() ? std::string() : children.front()->cdata();
    for (size_t row = 0; row <= table.RowCount(); ++row) {
        table.Value(row, header);
        table.Value(row, "\x01none");
    }
}

void ReadAll(const gloox::Tag* root) {
    static const Tallyra::CAccountBase account("", "");
    static const Tallyra::CEPay pay("");
    for (const gloox::StanzaExtension* prototype : {static_cast<const gloox::StanzaExtension*>(&account),
                                                    static_cast<const gloox::StanzaExtension*>(&pay)})
        for (const gloox::Tag* child : root->findTagList(prototype->filterString()))
            if (std::unique_ptr<gloox::StanzaExtension> ext{prototype->newInstance(child)})
                WriteBack(*ext);
    std::vector<const gloox::Tag*> pending{root};
    while (!pending.empty()) {
        const gloox::Tag* tag = pending.back();
        pending.pop_back();
        ReadTable(tag);
        for (const gloox::Tag* child : tag->children())
            pending.push_back(child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ForEachElement(data, size, [](const gloox::Tag* tag) { ReadAll(tag); });
    return 0;
}
