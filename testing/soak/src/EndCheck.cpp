#include "EndCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>

#include "testing/SqliteRows.h"

namespace soak {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The rows of a statement on a read-only connection that waits for a writer of the file.
Rows Query(const std::string& file, const std::string& sql, bool* ok = nullptr) {
    sqlite3* db = nullptr;
    Rows rows;
    bool opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (opened) {
        sqlite3_busy_timeout(db, 5000);
        rows = vt::test::Rows(db, sql);
        opened = sqlite3_errcode(db) == SQLITE_OK || sqlite3_errcode(db) == SQLITE_DONE ||
                 sqlite3_errcode(db) == SQLITE_ROW;
    }
    sqlite3_close(db);
    if (ok)
        *ok = opened;
    return rows;
}

std::string Bare(const std::string& jid) { return jid.substr(0, jid.find('/')); }

struct StoredRow {
    std::string conversation, from, id;
    long long sequence = 0;
    int state = 0;
    double local = 0;
};

std::vector<StoredRow> StoreRows(const std::string& store) {
    std::vector<StoredRow> out;
    for (const auto& r : Query(store,
                               "select conversationid, from_id, stanzaid, sequence, msgstate, localsequence "
                               "from message order by localsequence, rowid"))
        out.push_back({r[0], Bare(r[1]), r[2], std::atoll(r[3].c_str()), std::atoi(r[4].c_str()),
                       std::atof(r[5].c_str())});
    return out;
}

// The members of a conversation as the service numbers it for them.
std::vector<std::string> Members(const CheckInput& input, const std::string& sender,
                                 const std::string& conversation) {
    auto room = input.rooms.find(conversation);
    if (room != input.rooms.end())
        return room->second;
    return {sender, conversation};
}

}  // namespace

bool Settled(const CheckInput& input, std::string* firstMissing, bool receivers) {
    std::map<std::string, std::map<std::string, StoredRow>> byStore;  // jid -> id -> row
    for (const CheckedCore& c : input.cores)
        for (StoredRow& r : StoreRows(c.store))
            byStore[c.jid][r.id] = r;
    for (const CheckedCore& c : input.cores)
        for (const auto& [id, conversation] : c.accepted) {
            if (input.mayBeMissing.count(id))
                continue;
            auto own = byStore[c.jid].find(id);
            if (own == byStore[c.jid].end() || own->second.state != 3 || own->second.sequence <= 0) {
                *firstMissing = id + " unsent on " + c.jid;
                return false;
            }
            if (!receivers)
                continue;
            for (const std::string& member : Members(input, c.jid, conversation))
                if (byStore.count(member) && !byStore[member].count(id)) {
                    *firstMissing = id + " not yet at " + member;
                    return false;
                }
        }
    return true;
}

CheckResult CheckStores(const CheckInput& input) {
    CheckResult result;
    auto finding = [&](const std::string& text) {
        if (result.findings.size() < 200)
            result.findings.push_back(text);
    };
    // the service's history: (user, id) -> sequences; (user, conversation) -> sequences
    std::map<std::pair<std::string, std::string>, std::vector<long long>> served;
    std::map<std::pair<std::string, std::string>, std::set<long long>> numbers;
    bool ok = false;
    const Rows history = Query(input.history, "select user, conversation, sequence, xml from message", &ok);
    if (!ok)
        finding("the service's history cannot be read: " + input.history);
    for (const auto& r : history) {
        ++result.rows;
        const long long sequence = std::atoll(r[2].c_str());
        numbers[{r[0], r[1]}].insert(sequence);
        const std::string& xml = r[3];
        const size_t at = xml.find(" id='");
        if (at != std::string::npos)
            served[{r[0], xml.substr(at + 5, xml.find('\'', at + 5) - at - 5)}].push_back(sequence);
    }

    std::map<std::string, std::map<std::string, std::vector<StoredRow>>> byStore;  // jid -> id -> rows
    for (const CheckedCore& c : input.cores) {
        const std::vector<StoredRow> rows = StoreRows(c.store);
        result.rows += rows.size();
        std::map<std::string, std::map<long long, std::string>> seen;  // conversation -> sequence -> id
        std::map<std::string, long long> lastInOrder;
        for (const StoredRow& r : rows) {
            byStore[c.jid][r.id].push_back(r);
            if (r.sequence > 0) {
                auto [it, added] = seen[r.conversation].emplace(r.sequence, r.id);
                if (!added)
                    finding(c.jid + ": number " + std::to_string(r.sequence) + " of " + r.conversation +
                            " stored twice (" + it->second + ", " + r.id + ")");
                long long& last = lastInOrder[r.conversation];
                if (r.sequence < last)
                    finding(c.jid + ": " + r.id + " (number " + std::to_string(r.sequence) + ") of " +
                            r.conversation + " stored after number " + std::to_string(last));
                last = std::max(last, r.sequence);
            }
            if (r.from == c.jid && (r.state != 3 || r.sequence <= 0) && !input.mayBeMissing.count(r.id))
                finding(c.jid + ": own message " + r.id + " to " + r.conversation + " left unsent (state " +
                        std::to_string(r.state) + ", number " + std::to_string(r.sequence) + ")");
        }
        for (const auto& [id, list] : byStore[c.jid])
            if (list.size() > 1)
                finding(c.jid + ": message " + id + " stored " + std::to_string(list.size()) + " times");
        // every number the service gave this user is in the store
        for (const auto& [of, sequences] : numbers) {
            if (of.first != c.jid)
                continue;
            for (long long s : sequences)
                if (!seen[of.second].count(s)) {
                    finding(c.jid + ": number " + std::to_string(s) + " of " + of.second + " missing");
                    break;
                }
        }
    }

    for (const CheckedCore& c : input.cores)
        for (const auto& [id, conversation] : c.accepted) {
            if (input.mayBeMissing.count(id))
                continue;
            const auto own = byStore[c.jid].find(id);
            if (own == byStore[c.jid].end()) {
                finding(c.jid + ": accepted message " + id + " to " + conversation + " not stored");
                continue;
            }
            const long long sequence = own->second.front().sequence;
            for (const std::string& member : Members(input, c.jid, conversation)) {
                const auto s = served.find({member, id});
                if (s == served.end() || s->second.size() != 1 || s->second.front() != sequence)
                    finding("service: " + id + " of " + c.jid + " for " + member + " numbered " +
                            std::to_string(s == served.end() ? 0 : s->second.size()) +
                            " times, not once as " + std::to_string(sequence));
                if (!byStore.count(member))
                    continue;
                const auto got = byStore[member].find(id);
                if (got == byStore[member].end())
                    finding(member + ": " + id + " of " + c.jid + " never stored");
                else if (got->second.front().sequence != sequence)
                    finding(member + ": " + id + " stored as number " +
                            std::to_string(got->second.front().sequence) + ", the sender's is " +
                            std::to_string(sequence));
            }
        }

    if (input.unreadCounts) {
        std::map<std::pair<std::string, std::string>, long long> counts;
        for (const auto& r : Query(input.history, "select user, conversation, count from unread"))
            counts[{r[0], r[1]}] = std::atoll(r[2].c_str());
        for (const CheckedCore& c : input.cores)
            for (const auto& r : Query(c.store, "select jid, unreadcount from session")) {
                ++result.rows;
                const auto it = counts.find({c.jid, r[0]});
                if (it != counts.end() && it->second != std::atoll(r[1].c_str()))
                    finding(c.jid + ": unread count of " + r[0] + " is " + r[1] + ", the service's " +
                            std::to_string(it->second));
            }
    }
    return result;
}

}  // namespace soak
