// What the demo keeps across runs, in a folder of its own: the numbered messages and the users'
// unread counts and pending commands (a SQLite file), so a later run serves the same history, numbers on
// after it and counts on from what each user had not read, and the ports it listened on, so a client still
// running finds the next run where it found this one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "service/ScriptedService.h"
#include "sql/Sql.h"

namespace vt::svc {
class GroupService;
}

namespace demo {

struct DemoPorts {
    int lookup = 0;
    int xmpp = 0;
    int files = 0;
    int web = 0;   // the web service ("-ms"); 0: none
    int link = 0;  // the meeting engine stand-ins' relay; 0: none
};

// "lookup PORT", "xmpp PORT", "files PORT", then "web ADDRESS" and "link PORT" when they are
// known, each on a line: the ports file's text.
std::string PortsText(const DemoPorts& ports);
// The web service's address on a port: "http://127.0.0.1:PORT/".
std::string WebAddress(int port);
// The ports of such a text; none when one of the first three is missing or not a port (a missing
// web or link port reads 0).
std::optional<DemoPorts> ParsePorts(const std::string& text);
// The text whole at path (through a file of another name, so a reader never sees half of it).
bool WriteWhole(const std::string& path, const std::string& text);

class DemoState {
public:
    // Opens the folder (made when missing) and its history file; false with a reason when it cannot.
    bool Open(const std::string& folder, std::string* error = nullptr);
    // The ports of the last run, when it wrote them.
    std::optional<DemoPorts> LastPorts() const;
    void SavePorts(const DemoPorts& ports) const;
    // Into a filled service that has not started: the kept messages for its history service, each
    // conversation numbered on after its last kept message, the session lists naming it with the
    // kept unread count, the kept pending commands, the accounts registered or given a new password
    // (into groups too, when given: their profiles and passwords); and every message the service
    // numbers, every count, every user's pending commands and every account it changes kept.
    void Attach(vt::svc::ScriptedService& service, vt::svc::GroupService* groups = nullptr);

private:
    std::string m_folder;
    sql::Database m_db;
    std::unique_ptr<sql::Table> m_messages;  // used by the service thread once attached
    std::unique_ptr<sql::Table> m_unread;    // the users' unread counts, the same
    std::unique_ptr<sql::Table> m_commands;  // the users' pending commands, the same
    std::unique_ptr<sql::Table> m_accounts;  // the accounts registered or changed, the same
};

}  // namespace demo
