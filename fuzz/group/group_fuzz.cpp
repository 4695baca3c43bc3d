// The organisation service's payloads (replies and pushes of the "jabber:iq:group" namespace) into
// the client core's payload reader, the way gloox hands them to it: every item's table is read row
// by row and cell by cell, each row by every row reader (member summaries, member and department
// records, organisations), and the payload is written back out. Each payload is then handled as the
// reply to every kind of question the organisation manager asks, by that kind's result handler, an
// answer to a question asked in the plain-table form (the members' mobile numbers) read in that
// form; the manager's store is never opened, so every write fails and the rows are still read. The
// payloads come once as gloox's parser makes them and once as the client's stream reader does,
// which keeps a large answer's text for the light-tree reader.
#include <memory>
#include <string>

#include <gloox/iq.h>
#include <gloox/tag.h>

#include "FuzzSupport.h"
#include "FuzzReceived.h"
#include "FuzzXml.h"
#include "Data/DataMgr.h"
#include "GroupMemberRows.h"
#include "Logic/GroupMgr.h"
#include "Logic/GroupPayload.h"
#include "testing/CoreContextFake.h"

namespace {

template <typename Record>
Record ReadAs(const stTableRow& row, void (*reader)(const stTableRow&, Record&)) {
    Record record;
    reader(row, record);
    return record;
}

void ReadRow(const stTableRow& row) {
    ReadAs(row, grouprows::ReadSummary);
    ReadAs(row, grouprows::ReadMemberInfo);
    ReadAs(row, grouprows::ReadDetail);
    ReadAs(row, grouprows::ReadMemberOrg);
    ReadAs(row, grouprows::ReadDepartment);
    ReadAs(row, grouprows::ReadOrganization);
    grouprows::OrganizationOf(ReadAs(row, grouprows::ReadOrgSummary));
    for (bool withType : {true, false}) {
        stMemberDept memberDept;
        grouprows::ReadMemberDept(row, memberDept, withType);
    }
    grouprows::ModifyFlag(row, "206");
}

void HandleAsEveryReply(CGroupMgr& mgr, const CGroupMgr::CGroup& payload) {
    for (const auto& [kind, parser] : CGroupMgr::InitResultHandlers()) {
        CGroupMgr::GroupIQ job(gloox::IQ::Result, kind, static_cast<CGroupMgr::CGroup*>(payload.clone()),
                               "g1", &mgr);
        CGroupMgr::RunParser(&job);
    }
}

void ReadPayload(CGroupMgr& mgr, const gloox::Tag* tag) {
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
            ReadRow(row);
        }
    }
    std::unique_ptr<gloox::Tag> back(payload->tag());
    if (back)
        back->xml();
    HandleAsEveryReply(mgr, *payload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // No connection and a context without queues: what a handler would send or queue goes nowhere.
    // never destroyed: its tables take locks, and at exit the lock-order records of the thread are gone
    static CDataMgr& store = *new CDataMgr;
    static coretest::CoreContextFake& context = *new coretest::CoreContextFake(store);
    CGroupMgr mgr(nullptr, &context);
    // The members' mobile numbers asked once, as the client asks them: their answer's oper is then
    // read in the plain-table form.
    static const bool asked = (mgr.GetProfileMobile(nullptr, {"13800000000"}, "name,avatar"), true);
    (void)asked;
    const auto readAll = [&](const gloox::Tag* tag) {
        ReadPayload(mgr, tag);
        // inside an <iq>, as the service sends them
        for (const gloox::Tag* child : tag->children())
            ReadPayload(mgr, child);
    };
    fuzz::ForEachElement(data, size, readAll);
    // as the client receives them: a large answer read from its text
    fuzz::ForEachReceivedElement(data, size, readAll);
    return 0;
}
