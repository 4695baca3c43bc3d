/*
 * Keeps what the scripted service learns in a run and gives it back in the next: messages, unread
 * counts, pending commands and accounts in a SQLite file, the ports in a small text file beside
 * it. Open comes first, since the other methods use the folder or the tables it sets up. Attach
 * then feeds the stored rows into the service and sets each observer only after the rows of its
 * kind are in, so the replay is not written back. The observers hold plain pointers into the
 * DemoState, which has to outlive the service.
 */
#include "DemoState.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <sqlite3.h>

#include "DemoData.h"
#include "service/GroupService.h"

namespace demo {
namespace {

const sql::Field kMessage[] = {
    sql::Field(sql::FIELD_KEY),
    sql::Field("user", sql::type_text, sql::flag_not_null),
    sql::Field("conversation", sql::type_text, sql::flag_not_null),
    sql::Field("sequence", sql::type_int, sql::flag_not_null),
    sql::Field("xml", sql::type_text, sql::flag_not_null),
    sql::Field(sql::DEFINITION_END),
};

const sql::Field kUnread[] = {
    sql::Field(sql::FIELD_KEY),
    sql::Field("user", sql::type_text, sql::flag_not_null),
    sql::Field("conversation", sql::type_text, sql::flag_not_null),
    sql::Field("count", sql::type_int, sql::flag_not_null),
    sql::Field(sql::DEFINITION_END),
};

// A user's pending commands (a recall's), in the order the command service lists them.
const sql::Field kCommand[] = {
    sql::Field(sql::FIELD_KEY),
    sql::Field("user", sql::type_text, sql::flag_not_null),
    sql::Field("xml", sql::type_text, sql::flag_not_null),
    sql::Field(sql::DEFINITION_END),
};

// The accounts the service registered or gave a new password: they sign in as they last did.
const sql::Field kAccount[] = {
    sql::Field(sql::FIELD_KEY),
    sql::Field("login", sql::type_text, sql::flag_not_null),
    sql::Field("password", sql::type_text, sql::flag_not_null),
    sql::Field("node", sql::type_text, sql::flag_not_null),
    sql::Field(sql::DEFINITION_END),
};

std::string PortsFile(const std::string& folder) { return folder + "/ports"; }

}  // namespace

// Printed, written to the ports file and read back by ParsePorts, so names and layout have to stay
// in step with it. The web and link lines are left out at 0, while the first three are always
// written.
std::string PortsText(const DemoPorts& ports) {
    std::string text = "lookup " + std::to_string(ports.lookup) + "\nxmpp " + std::to_string(ports.xmpp) +
                       "\nfiles " + std::to_string(ports.files) + "\n";
    if (ports.web > 0)
        text += "web " + WebAddress(ports.web) + "\n";
    if (ports.link > 0)
        text += "link " + std::to_string(ports.link) + "\n";
    return text;
}

std::string WebAddress(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

// Skips lines it cannot use; the last good line of a name counts. Without lookup, xmpp and files
// there is no result, and empty text gives none either.
std::optional<DemoPorts> ParsePorts(const std::string& text) {
    std::map<std::string, int> found;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, value;
        if (!(fields >> name >> value))
            continue;
        // the web service by its address: the port after its last colon
        if (name == "web") {
            // An address ending in :8080/ gives 8080/ and then 8080. Without a colon the value
            // becomes empty and the line is dropped below.
            const size_t colon = value.rfind(':');
            value = colon == std::string::npos ? std::string() : value.substr(colon + 1);
            if (!value.empty() && value.back() == '/')
                value.pop_back();
        }
        // Only digits, five at most, reach std::stoi, so it cannot throw: 99999 still fits an int
        // and then fails the range check.
        if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || value.size() > 5)
            continue;
        const int port = std::stoi(value);
        if (port > 0 && port < 65536)
            found[name] = port;
    }
    if (!found.count("lookup") || !found.count("xmpp") || !found.count("files"))
        return std::nullopt;
    // A missing web or link line gives 0 here, because operator[] adds a zero for an unknown name;
    // 0 means no known port.
    return DemoPorts{found["lookup"], found["xmpp"], found["files"], found["web"], found["link"]};
}

// A reader of path sees the old text or the whole new one, never a part, because rename replaces
// the file in one step. On failure path keeps what it had.
bool WriteWhole(const std::string& path, const std::string& text) {
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::trunc);
        // The flush finds a full disk before the rename would put a cut-off file in place.
        if (!(out << text) || !out.flush())
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

bool DemoState::Open(const std::string& folder, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    m_folder = folder;
    const std::string file = folder + "/history.db";
    if (!m_db.open(file)) {
        if (error)
            *error = "cannot open " + file + ": " + m_db.errMsg();
        return false;
    }
    m_messages = std::make_unique<sql::Table>(m_db.getHandle(), "message", kMessage);
    // The index is what makes the observer's insert or replace work: without it a repeated
    // sequence would add a second row instead of replacing the first.
    if (!m_messages->create() ||
        !m_db.execute(
            "create unique index if not exists message_of on message(user, conversation, sequence)")) {
        if (error)
            *error = "cannot make the history table in " + file + ": " + m_messages->errMsg();
        return false;
    }
    m_unread = std::make_unique<sql::Table>(m_db.getHandle(), "unread", kUnread);
    if (!m_unread->create() ||
        !m_db.execute("create unique index if not exists unread_of on unread(user, conversation)")) {
        if (error)
            *error = "cannot make the unread table in " + file + ": " + m_unread->errMsg();
        return false;
    }
    m_commands = std::make_unique<sql::Table>(m_db.getHandle(), "command", kCommand);
    // No unique index here: a user may have several commands, and the rowid alone keeps their
    // order.
    if (!m_commands->create()) {
        if (error)
            *error = "cannot make the command table in " + file + ": " + m_commands->errMsg();
        return false;
    }
    m_accounts = std::make_unique<sql::Table>(m_db.getHandle(), "account", kAccount);
    if (!m_accounts->create() ||
        !m_db.execute("create unique index if not exists account_of on account(login)")) {
        if (error)
            *error = "cannot make the account table in " + file + ": " + m_accounts->errMsg();
        return false;
    }
    return true;
}

// On a first run there is no file, so the text is empty and the result is none.
std::optional<DemoPorts> DemoState::LastPorts() const {
    std::ifstream in(PortsFile(m_folder));
    std::stringstream text;
    text << in.rdbuf();
    return ParsePorts(text.str());
}

void DemoState::SavePorts(const DemoPorts& ports) const { WriteWhole(PortsFile(m_folder), PortsText(ports)); }

void DemoState::Attach(vt::svc::ScriptedService& service, vt::svc::GroupService* groups) {
    using vt::svc::ScriptedService;
    std::map<std::pair<std::string, std::string>, int64_t> last;  // (user, conversation) -> sequence
    // a row at a time into the service: records of every row first took as long as the rest of the
    // start and twice the memory, and a large history delayed the start by tens of seconds
    sqlite3_stmt* st = nullptr;
    // Rowid order is the order of writing, not of sequence: insert or replace gives a recalled
    // message a new rowid, so 5, 6, 7 with 5 recalled come back as 6, 7, 5.
    if (sqlite3_prepare_v2(m_db.getHandle(),
                           "select user, conversation, sequence, xml from message order by rowid", -1, &st,
                           nullptr) == SQLITE_OK) {
        auto text = [st](int column) {
            // Text is asked for before its length, so that the length is that of the UTF-8 form.
            // SQLite's pointer lasts only until the next step, so the text is copied; NULL becomes
            // an empty string.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
            return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, column)));
        };
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string user = text(0);
            std::string conversation = text(1);
            const int64_t sequence = sqlite3_column_int64(st, 2);
            service.StoreMessage(user, conversation, sequence, text(3));
            // The names are moved only now, after StoreMessage has used them. A new entry starts
            // at 0, and the comparison below is needed because the newest message need not come
            // last.
            int64_t& max = last[{std::move(user), std::move(conversation)}];
            if (sequence > max)
                max = sequence;
        }
    }
    // Also reached when the prepare failed; finalizing a null statement does nothing.
    sqlite3_finalize(st);
    if (m_unread->query("select user, conversation, count from unread"))
        for (int i = 0; i < m_unread->recordCount(); ++i) {
            const sql::Record* row = m_unread->getRecord(i);
            service.SetUnread(row->getValue(0)->asString(), row->getValue(1)->asString(),
                              row->getValue(2)->asInteger());
        }
    if (m_commands->query("select user, xml from command order by rowid"))
        for (int i = 0; i < m_commands->recordCount(); ++i) {
            const sql::Record* row = m_commands->getRecord(i);
            service.AddCommand(row->getValue(0)->asString(), row->getValue(1)->asString());
        }
    // a conversation numbers on after the newest any of its users keeps
    std::map<std::string, int64_t> next;
    for (const auto& [of, sequence] : last) {
        const auto& [user, conversation] = of;
        const bool room = IsDemoRoom(conversation);
        // A room has one numbering for all its users, other conversations one for each key the
        // service makes. With 7 as the newest of one user and 9 of another in the same room, n
        // ends at 10, the larger of 8 and 10, so no kept number is given out again.
        int64_t& n = next[room ? conversation : ScriptedService::ConversationKey(user, conversation)];
        n = std::max(n, sequence + 1);
    }
    for (const auto& [key, sequence] : next)
        service.SetNextSequence(key, sequence);
    // Comes after the unread counts are restored, since Unread is asked here.
    for (const auto& [of, sequence] : last) {
        const auto& [user, conversation] = of;
        // the list names the newest message, with what the user had not read of it
        service.Sync().SetSession(user, conversation, sequence,
                                  static_cast<int>(service.Unread(user, conversation)));
    }
    sql::Table* counts = m_unread.get();
    service.SetUnreadObserver(
        [counts](const std::string& user, const std::string& conversation, int64_t count) {
            if (!counts->query("insert or replace into unread(user, conversation, count) values(?, ?, ?)",
                               {user, conversation, count}))
                std::fprintf(stderr, "veltis-demo-service: unread count of %s for %s not kept: %s\n",
                             conversation.c_str(), user.c_str(), counts->errMsg().c_str());
        });
    sql::Database* db = &m_db;
    // The tables share this database's handle, so the rows written between begin and end fall into
    // one transaction.
    service.SetWriteBatch([db](bool begin) {
        if (begin ? !db->transactionBegin() : !db->transactionCommit())
            std::fprintf(stderr, "veltis-demo-service: a message's rows not kept together: %s\n",
                         db->errMsg().c_str());
    });
    sql::Table* commands = m_commands.get();
    // inside the service's write batch: the recall's rows and its commands are one transaction
    service.SetCommandObserver([commands](const std::string& user, const std::vector<std::string>& items) {
        // The items are the user's whole list: the old rows go and the new ones come in order, and
        // an empty list leaves none. After the first failure the rest is skipped.
        bool kept = commands->query("delete from command where user = ?", {user});
        for (const std::string& xml : items)
            kept = kept && commands->query("insert into command(user, xml) values(?, ?)", {user, xml});
        if (!kept)
            std::fprintf(stderr, "veltis-demo-service: the commands for %s not kept: %s\n", user.c_str(),
                         commands->errMsg().c_str());
    });
    if (m_accounts->query("select login, password, node from account order by rowid"))
        for (int i = 0; i < m_accounts->recordCount(); ++i) {
            const sql::Record* row = m_accounts->getRecord(i);
            vt::svc::Account account;
            account.login = row->getValue(0)->asString();
            account.password = row->getValue(1)->asString();
            account.node = row->getValue(2)->asString();
            if (groups)
                groups->KeepAccount(account.node, account.login, account.password);
            // Last, because the account is moved away here; KeepAccount above still reads it.
            service.AddAccount(std::move(account));
        }
    sql::Table* accounts = m_accounts.get();
    service.SetAccountObserver([accounts](const vt::svc::Account& account) {
        if (!accounts->query("insert or replace into account(login, password, node) values(?, ?, ?)",
                             {account.login, account.password, account.node}))
            std::fprintf(stderr, "veltis-demo-service: the account %s not kept: %s\n", account.login.c_str(),
                         accounts->errMsg().c_str());
    });
    sql::Table* table = m_messages.get();
    service.SetMessageObserver([table](const std::string& user, const std::string& conversation,
                                       int64_t sequence, const std::string& xml) {
        // a recalled message comes again with its sequence: its row takes the new text
        if (!table->query(
                "insert or replace into message(user, conversation, sequence, xml) values(?, ?, ?, ?)",
                {user, conversation, sequence, xml}))
            std::fprintf(stderr, "veltis-demo-service: message %lld of %s not kept: %s\n",
                         static_cast<long long>(sequence), conversation.c_str(), table->errMsg().c_str());
    });
}

}  // namespace demo
