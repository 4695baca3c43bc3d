// The end check of a soak run, from the real files: each core's SQLite store and the service's
// history (its state folder's history.db). Every message a core accepted for sending is stored
// once on the sender and on each receiver with the service's number; no store holds a row twice
// or a number twice; no own message is left unsent; the numbers the service gave a user are all
// in that user's store; the stored order is the number order; the unread counts are the service's;
// pictures are stored with their file server addresses; a recall the service kept is in every store.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace soak {

struct CheckedCore {
    std::string jid;                              // bare
    std::string store;                            // its Veltis.db
    std::map<std::string, std::string> accepted;  // message id -> conversation
};

struct CheckInput {
    std::vector<CheckedCore> cores;
    std::string history;                                    // the service's history.db
    std::map<std::string, std::vector<std::string>> rooms;  // room -> member jids
    std::set<std::string> mayBeMissing;                     // ids a store failure refused
    bool unreadCounts = true;
    // Messages with a picture or a file: each stored copy names it at the file server, none the
    // path it was sent from (a file under localFolder).
    std::set<std::string> withFile;
    std::string localFolder;
    // Own messages whose recall their senders sent: each one the service recalled is recalled in
    // every member's store too.
    std::set<std::string> recalled;
};

struct CheckResult {
    size_t rows = 0;         // store and history rows looked at
    size_t recallsKept = 0;  // recalls the service carried out
    std::vector<std::string> findings;
};

CheckResult CheckStores(const CheckInput& input);
// Whether every accepted message is sent and at every receiver yet (the run waits for this);
// with receivers false, only whether each is sent.
bool Settled(const CheckInput& input, std::string* firstMissing, bool receivers = true);

}  // namespace soak
