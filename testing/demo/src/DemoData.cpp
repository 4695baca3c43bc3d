#include "DemoData.h"

namespace demo {

const std::vector<DemoUser>& Users() {
    static const std::vector<DemoUser> users = {
        {{"13800000001", "veltis1", "u1001"}, "Alice"},
        {{"13800000002", "veltis2", "u1002"}, "Bob"},
    };
    return users;
}

void Fill(vt::svc::ScriptedService& service) {
    std::vector<std::string> members;
    for (const DemoUser& u : Users()) {
        service.AddAccount(u.account);
        members.push_back(u.account.node + "@z");
    }
    service.SetRoom(kRoomJid, members);
}

}  // namespace demo
