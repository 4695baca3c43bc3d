/*
 * Reads each core's SQLite store and the service's history and compares them with the ids each
 * core accepted. Settled is the yes-or-no form, which stops at the first gap and can be asked
 * again while messages are still on their way; CheckStores makes the full pass and gathers its
 * findings as text. Both read the files anew through Query on every call, so nothing is kept
 * between calls. Members decides who should hold a message, and MissingRecall, which both use,
 * applies the same rule to recalls.
 */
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
    // A failed open can still leave a handle to release, and sqlite3_close accepts null, so both
    // outcomes go through the one close below.
    sqlite3* db = nullptr;
    Rows rows;
    bool opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (opened) {
        sqlite3_busy_timeout(db, 5000);
        rows = vt::test::Rows(db, sql);
        // Judged by the connection's last result code after the rows are read. A caller that
        // passes no ok cannot tell an unreadable file from one without rows.
        opened = sqlite3_errcode(db) == SQLITE_OK || sqlite3_errcode(db) == SQLITE_DONE ||
                 sqlite3_errcode(db) == SQLITE_ROW;
    }
    sqlite3_close(db);
    if (ok)
        *ok = opened;
    return rows;
}

// Without a slash find gives npos and the whole jid is kept: "ann@host/pc" and "ann@host" both
// give "ann@host".
std::string Bare(const std::string& jid) { return jid.substr(0, jid.find('/')); }

// One message row of a core's store. The sender is kept bare so that it compares equal to
// CheckedCore::jid; a sequence of 0 means the row has no service number.
struct StoredRow {
    std::string conversation, from, id;
    long long sequence = 0;
    int state = 0;
    double local = 0;
};

// An own message the service numbered: sent, or recalled since.
bool Sent(const StoredRow& r) { return (r.state == 3 || r.state == 16) && r.sequence > 0; }

std::vector<StoredRow> StoreRows(const std::string& store) {
    std::vector<StoredRow> out;
    // The order matters: CheckStores takes it as the stored order when it looks for numbers out of
    // place, with rowid settling equal local sequences.
    for (const auto& r : Query(store,
                               "select conversationid, from_id, stanzaid, sequence, msgstate, localsequence "
                               "from message order by localsequence, rowid"))
        out.push_back({r[0], Bare(r[1]), r[2], std::atoll(r[3].c_str()), std::atoi(r[4].c_str()),
                       std::atof(r[5].c_str())});
    return out;
}

std::vector<std::string> Members(const CheckInput& input, const std::string& sender,
                                 const std::string& conversation);

constexpr char kRecallText[] = "撤回了一条消息";

// The service's recalled copies: (user, message id).
std::set<std::pair<std::string, std::string>> ServiceRecalls(const CheckInput& input) {
    std::set<std::pair<std::string, std::string>> out;
    // With no recall sent there is nothing to look up, so the scan over the history's xml is
    // spared.
    if (input.recalled.empty())
        return out;
    for (const auto& r :
         Query(input.history,
               std::string("select user, xml from message where instr(xml, '") + kRecallText + "') > 0")) {
        // The leading space keeps longer attribute names that end in id from matching. In "
        // id='m7'" the value starts 5 characters after at and the closing quote is at at + 7, so
        // the length is 7 - 5 = 2.
        const size_t at = r[1].find(" id='");
        if (at != std::string::npos)
            out.insert({r[0], r[1].substr(at + 5, r[1].find('\'', at + 5) - at - 5)});
    }
    return out;
}

// The ids a store keeps as recalled: the recall's state, or the service's recall text (a copy
// fetched after the recall).
std::set<std::string> StoreRecalls(const std::string& store) {
    std::set<std::string> out;
    for (const auto& r : Query(store, std::string("select stanzaid from message where msgstate = 16 or "
                                                  "instr(content, '") +
                                          kRecallText + "') > 0"))
        out.insert(r[0]);
    return out;
}

// The first recall the service kept that a member's store lacks; empty when none.
std::string MissingRecall(const CheckInput& input, size_t* kept) {
    // With kept given, the walk goes through all accepted messages to count the recalls, though
    // only the first gap is put into words; with kept null it returns at that gap.
    const auto served = ServiceRecalls(input);
    std::map<std::string, std::set<std::string>> stores;
    for (const CheckedCore& c : input.cores)
        stores[c.jid] = StoreRecalls(c.store);
    std::string missing;
    for (const CheckedCore& c : input.cores)
        for (const auto& [id, conversation] : c.accepted) {
            // Two conditions: the sender asked for the recall, and the service's row for the
            // sender shows it. A recall the service did not carry out is not expected in any
            // store.
            if (!input.recalled.count(id) || !served.count({c.jid, id}))
                continue;
            if (kept)
                ++*kept;
            // The count on stores comes first, so a member that has no core in this run is passed
            // over and operator[] does not add an empty entry for it.
            for (const std::string& member : Members(input, c.jid, conversation))
                if (missing.empty() && stores.count(member) && !stores[member].count(id))
                    missing = member + ": the recall of " + id + " of " + c.jid + " not stored";
            if (!missing.empty() && !kept)
                return missing;
        }
    return missing;
}

// The members of a conversation as the service numbers it for them.
std::vector<std::string> Members(const CheckInput& input, const std::string& sender,
                                 const std::string& conversation) {
    // A conversation that is not a known room is a chat between two, named by the other side's
    // jid: ann writing to "bob@host" gives {ann's jid, "bob@host"}.
    auto room = input.rooms.find(conversation);
    if (room != input.rooms.end())
        return room->second;
    return {sender, conversation};
}

}  // namespace

bool Settled(const CheckInput& input, std::string* firstMissing, bool receivers) {
    // One row for each id is enough here, the last one read winning; rows stored twice are left to
    // CheckStores.
    std::map<std::string, std::map<std::string, StoredRow>> byStore;  // jid -> id -> row
    for (const CheckedCore& c : input.cores)
        for (StoredRow& r : StoreRows(c.store))
            byStore[c.jid][r.id] = r;
    for (const CheckedCore& c : input.cores)
        for (const auto& [id, conversation] : c.accepted) {
            if (input.mayBeMissing.count(id))
                continue;
            auto own = byStore[c.jid].find(id);
            // The sender's own row is looked at before any receiver, so the text names the
            // earliest step that is still open.
            if (own == byStore[c.jid].end() || !Sent(own->second)) {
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
    // Recalls are looked at last, once every expected message has been found, and this reads the
    // stores a second time.
    if (receivers)
        if (std::string recall = MissingRecall(input, nullptr); !recall.empty()) {
            *firstMissing = recall;
            return false;
        }
    return true;
}

CheckResult CheckStores(const CheckInput& input) {
    CheckResult result;
    auto finding = [&](const std::string& text) {
        // Later findings are dropped beyond 200, so a run that went wrong throughout still gives a
        // list of bounded length. The checks themselves go on and rows keeps counting.
        if (result.findings.size() < 200)
            result.findings.push_back(text);
    };
    // the service's history: (user, id) -> sequences; (user, conversation) -> sequences
    std::map<std::pair<std::string, std::string>, std::vector<long long>> served;
    // The two maps answer different questions: served keeps a list, so that a message numbered
    // twice for one user shows; numbers keeps a sorted set, to find what a store lacks.
    std::map<std::pair<std::string, std::string>, std::set<long long>> numbers;
    bool ok = false;
    const Rows history = Query(input.history, "select user, conversation, sequence, xml from message", &ok);
    if (!ok)
        finding("the service's history cannot be read: " + input.history);
    for (const auto& r : history) {
        ++result.rows;
        const long long sequence = std::atoll(r[2].c_str());
        // Entered before the id is looked for, so a history row whose xml has no id still counts
        // as a number the user's store must hold.
        numbers[{r[0], r[1]}].insert(sequence);
        const std::string& xml = r[3];
        const size_t at = xml.find(" id='");
        if (at != std::string::npos)
            served[{r[0], xml.substr(at + 5, xml.find('\'', at + 5) - at - 5)}].push_back(sequence);
    }

    // Unlike in Settled, all rows of an id are kept, since a list longer than one is itself a
    // finding.
    std::map<std::string, std::map<std::string, std::vector<StoredRow>>> byStore;  // jid -> id -> rows
    for (const CheckedCore& c : input.cores) {
        const std::vector<StoredRow> rows = StoreRows(c.store);
        result.rows += rows.size();
        std::map<std::string, std::map<long long, std::string>> seen;  // conversation -> sequence -> id
        std::map<std::string, long long> lastInOrder;
        for (const StoredRow& r : rows) {
            byStore[c.jid][r.id].push_back(r);
            // Rows without a number stay out of the duplicate and order checks; several of them in
            // one conversation would otherwise collide at 0.
            if (r.sequence > 0) {
                // emplace leaves an existing entry alone, so it->second is the id that held the
                // number first and the finding can name both.
                auto [it, added] = seen[r.conversation].emplace(r.sequence, r.id);
                if (!added)
                    finding(c.jid + ": number " + std::to_string(r.sequence) + " of " + r.conversation +
                            " stored twice (" + it->second + ", " + r.id + ")");
                // Starts at 0 for a new conversation and then holds the highest number so far, not
                // the previous one. Stored as 4, 9, 5, 6, both 5 and 6 are reported against 9. An
                // equal number passes here, having been reported as a duplicate above.
                long long& last = lastInOrder[r.conversation];
                if (r.sequence < last)
                    finding(c.jid + ": " + r.id + " (number " + std::to_string(r.sequence) + ") of " +
                            r.conversation + " stored after number " + std::to_string(last));
                last = std::max(last, r.sequence);
            }
            if (r.from == c.jid && !Sent(r) && !input.mayBeMissing.count(r.id))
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
            // The set runs upward and the loop breaks at the first gap, so each conversation gives
            // one finding with its lowest missing number: served 1 to 5 and stored 1, 2, 5 reports
            // 3 but not 4.
            for (long long s : sequences)
                if (!seen[of.second].count(s)) {
                    finding(c.jid + ": number " + std::to_string(s) + " of " + of.second + " missing");
                    break;
                }
        }
    }

    // A second pass over the cores, because a sender's row is compared with the receivers' rows
    // and byStore must be filled for all of them first.
    for (const CheckedCore& c : input.cores)
        for (const auto& [id, conversation] : c.accepted) {
            if (input.mayBeMissing.count(id))
                continue;
            const auto own = byStore[c.jid].find(id);
            if (own == byStore[c.jid].end()) {
                finding(c.jid + ": accepted message " + id + " to " + conversation + " not stored");
                // Without the sender's row there is no number to hold the service and the
                // receivers to.
                continue;
            }
            const long long sequence = own->second.front().sequence;
            for (const std::string& member : Members(input, c.jid, conversation)) {
                const auto s = served.find({member, id});
                // The service must have exactly one row of this id for the member, with the
                // sender's number. If the finding says "numbered 1 times", the count was right and
                // the number differed.
                if (s == served.end() || s->second.size() != 1 || s->second.front() != sequence)
                    finding("service: " + id + " of " + c.jid + " for " + member + " numbered " +
                            std::to_string(s == served.end() ? 0 : s->second.size()) +
                            " times, not once as " + std::to_string(sequence));
                // The pass above made an entry for every core, even one with an empty store, so a
                // member absent here has no core to check.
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

    // Passing recallsKept makes the walk complete, so the count covers all kept recalls while at
    // most one finding is added.
    if (std::string recall = MissingRecall(input, &result.recallsKept); !recall.empty())
        finding(recall);
    if (!input.withFile.empty()) {
        std::string local = input.localFolder;
        // Doubles each quote for use inside an SQL literal. In "it's" the quote is at 2; after the
        // insert the search goes on at 4, past both quotes. A step of 1 would find the inserted
        // one again and never end.
        for (size_t at = 0; (at = local.find('\'', at)) != std::string::npos; at += 2)
            local.insert(at, "'");
        for (const CheckedCore& c : input.cores)
            for (const auto& r :
                 Query(c.store, "select stanzaid, instr(content, 'http') > 0, instr(content, '" + local +
                                    "') > 0, msgstate from message")) {
                // A message that is recalled in this store, or whose recall was sent, is left out,
                // as its content need no longer name the file.
                if (!input.withFile.count(r[0]) || r[3] == "16" || input.recalled.count(r[0]))
                    continue;
                ++result.rows;
                // SQLite gives a comparison as 1 or 0, read here as text. When both conditions
                // fail, the finding names the local path.
                if (r[1] != "1" || r[2] != "0")
                    finding(c.jid + ": message " + r[0] +
                            (r[2] != "0" ? " stored with the path its picture or file was sent from"
                                         : " stored without its file server address"));
            }
    }
    if (input.unreadCounts) {
        std::map<std::pair<std::string, std::string>, long long> counts;
        for (const auto& r : Query(input.history, "select user, conversation, count from unread"))
            counts[{r[0], r[1]}] = std::atoll(r[2].c_str());
        for (const CheckedCore& c : input.cores)
            for (const auto& r : Query(c.store, "select jid, unreadcount from session")) {
                ++result.rows;
                // Only sessions that the service also has a count for are compared; a session
                // known to the store alone gives no finding.
                const auto it = counts.find({c.jid, r[0]});
                if (it != counts.end() && it->second != std::atoll(r[1].c_str()))
                    finding(c.jid + ": unread count of " + r[0] + " is " + r[1] + ", the service's " +
                            std::to_string(it->second));
            }
    }
    return result;
}

}  // namespace soak
