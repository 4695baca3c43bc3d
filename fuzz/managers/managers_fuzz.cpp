// The service's answers and pushes that the client core keeps as their elements: presence probes
// and pushes, rooms (lists, members, the @all count, configurations and their pushes), service
// accounts and advertisement spaces, the system configuration and the terminal report. The managers
// ask as the client does, on a connection that records what they send; the input then comes in as
// received bytes, with "#a".."#l" standing for the ids of those questions (in the order of
// kManagersAsked), so an answer reaches the manager that waits for it. The managers' store is never
// opened: every write fails and the answers are still read. The log command's upload request is read from
// every element's children.
#include <memory>
#include <string>
#include <vector>

#include <gloox/parser.h>
#include <gloox/tag.h>
#include <gloox/taghandler.h>

#include "FuzzSupport.h"
#include "FuzzXml.h"
#include "Data/DataMgr.h"
#include "Logic/LogMgr.h"
#include "Logic/MUCRoomMgr.h"
#include "Logic/OrgCache.h"
#include "Logic/PresenceMgr.h"
#include "Logic/Report.h"
#include "Logic/ServiceMgr.h"
#include "Logic/SysConfigMgr.h"
#include "Logic/xmpp/GxClient.h"
#include "testing/CoreContextFake.h"

namespace {

constexpr char kManagersOwnJid[] = "u1002@z/pc_win";
// What is asked before the input comes, one id each: "#a" is the first.
constexpr const char* kManagersAsked[] = {"presence probe", "service list", "ad space",  "system config",
                                          "server time",    "room list",    "members",   "at count",
                                          "room config",    "owner change", "room made", "report"};
constexpr size_t kManagersAskedCount = sizeof kManagersAsked / sizeof kManagersAsked[0];

void ReadLogCommands(const gloox::Tag* tag) {
    for (const gloox::Tag* child : tag->children()) {
        ReadLogUploadRequest(*child, 1000);
        for (const gloox::Tag* upload : child->findChildren("upload")) {
            const stLogCollectRequest request = ReadLogUploadRequest(*upload, 1000);
            fuzz::Check(!request.kind.empty(), "a log upload without a kind");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CSysConfigMgr::ResetValues();

    auto* connection = new fuzz::RecordingConnection();
    CGxClient client{gloox::JID(kManagersOwnJid), std::string()};
    client.setConnectionImpl(connection);  // the client owns it
    // never destroyed: its tables take locks, and at exit the lock-order records of the thread are gone
    static CDataMgr& store = *new CDataMgr;
    {
        coretest::CoreContextFake context(store);
        CPresenceMgr presence(&client, &context);
        CServiceMgr services(&client, &context);
        CSysConfigMgr config(&client, &context);
        CMUCRoomMgr rooms(&client, &context);
        CReport report(&client);
        client.registerIqHandler(&report, kExtReport);

        presence.ProbeAsync({"u1001", "u1003@z"}, 0);
        services.QueryAllServices(nullptr);
        services.QueryAdSpaceDetail("022");
        config.QueryConfig();
        config.QuerySystemConfig(nullptr);
        rooms.QueryRooms(nullptr);
        rooms.QueryRoomMembers("r1@conference.z", nullptr, false);
        rooms.QueryAtCount("r1@conference.z", nullptr);
        rooms.QueryRoomConfig("r1@conference.z", nullptr);
        rooms.TransferOwner(nullptr, "r1@conference.z", "u1003@z", 0);
        rooms.CreateRoom({"u1003@z"}, "team", 0, false);
        report.SendReport();
        fuzz::Check(connection->sentIds.size() == kManagersAskedCount, "a question was not sent");

        client.handleReceivedData(nullptr, fuzz::WithIds(text, connection->sentIds));
        presence.FlushCache();
        client.removeIqHandler(&report, kExtReport);
    }
    fuzz::Check(CSysConfigMgr::GetAtMaxCount() > 0 && CSysConfigMgr::GetConferenceMaxMember() > 0,
                "a received configuration set a limit below one");

    struct LogCommands : gloox::TagHandler {
        void handleTag(gloox::Tag* tag) override { ReadLogCommands(tag); }
    } logCommands;
    gloox::Parser parser(&logCommands);
    std::string copy = text;
    parser.feed(copy);
    return 0;
}
