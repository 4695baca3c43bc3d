// The organisation service's payloads (replies and pushes of the "jabber:iq:group" namespace) into
// the client core's payload reader, the way gloox hands them to it: every item's table is read row
// by row and cell by cell, each row as a member summary (profile answers and member lists), and the
// payload is written back out.
#include <memory>
#include <string>

#include <gloox/tag.h>

#include "FuzzSupport.h"
#include "FuzzXml.h"
#include "GroupMemberRows.h"
#include "Logic/GroupPayload.h"

namespace {

void ReadPayload(const gloox::Tag* tag) {
    CGroupMgr::CGroup factory;
    std::unique_ptr<gloox::StanzaExtension> read(factory.newInstance(tag));
    auto* payload = dynamic_cast<CGroupMgr::CGroup*>(read.get());
    if (!payload)
        return;
    const auto items = payload->GetItems();
    for (size_t i = 0; items && i < items->size(); ++i) {
        const stItem* item = payload->Item(i);
        if (!item || !item->HasRows())
            continue;
        for (size_t r = 0; r < item->table->RowCount(); ++r) {
            const stTableRow row = item->table->Row(r);
            for (const auto& [column, index] : item->table->columns)
                row.Get(column);
            fuzz::Check(row.Get("\x01unnamed").empty(), "a column the header does not name reads a cell");
            row.GetInt("profile-id");
            stMemberSummary summary;
            grouprows::ReadSummary(row, summary);
        }
    }
    std::unique_ptr<gloox::Tag> back(payload->tag());
    if (back)
        back->xml();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ForEachElement(data, size, [](const gloox::Tag* tag) {
        ReadPayload(tag);
        // inside an <iq>, as the service sends them
        for (const gloox::Tag* child : tag->children())
            ReadPayload(child);
    });
    return 0;
}
