// The demo's organisation: its accounts and its room.
#pragma once

#include <string>
#include <vector>

#include "service/ScriptedService.h"

namespace demo {

struct DemoUser {
    vt::svc::Account account;
    std::string name;  // shown in the start-up text
};

const std::vector<DemoUser>& Users();
// The room every demo user is a member of.
inline constexpr char kRoomJid[] = "demo-room@muc.z";

// Accounts and room into a service that has not started yet.
void Fill(vt::svc::ScriptedService& service);

}  // namespace demo
