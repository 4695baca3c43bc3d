// The rows of the chat pages' file-transfer panels: per row (its conversation and the key it names:
// a message id, a peer transfer's id or the path of an offline file going out) the file's name,
// for a file going out its path, and where the transfer stands. UI thread only.
#pragma once

#include <map>
#include <string>
#include <utility>

enum class FileRowState {
    Sending,    // a file going out
    Offered,    // a file from another waiting for the user: declined when it stops
    Receiving,  // the peer's stream of it opened: cancelled when it stops
};

struct stFileTransRow {
    std::string fileName;
    std::string sendPath;  // the local file going out, "" for one coming in
    FileRowState state = FileRowState::Sending;
};

class CFileTransRows {
public:
    void Add(const std::string& conversation, const std::string& key, stFileTransRow row);
    const stFileTransRow* Find(const std::string& conversation, const std::string& key) const;
    // The row now names newKey (a peer send gone offline names its path).
    void Rekey(const std::string& conversation, const std::string& key, const std::string& newKey);
    void Forget(const std::string& conversation, const std::string& key);
    void SetState(const std::string& conversation, const std::string& key, FileRowState state);

private:
    std::map<std::pair<std::string, std::string>, stFileTransRow> m_rows;
};
