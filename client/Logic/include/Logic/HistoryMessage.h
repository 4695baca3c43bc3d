// One conversation's part of a history request.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CHistoryMessage {
public:
    struct CSequenceSection {
        int64_t first = 0;
        int64_t last = 0;
        std::string ToString() const;  // "[first,last]"
    };

    explicit CHistoryMessage(std::string conversationJid) : jid(std::move(conversationJid)) {}

    // Asks for up to count (at most 20; negative: 20) messages ending with maxSequence.
    void AddSection(int64_t maxSequence, int32_t count);
    std::string GetSequencesText() const;
    void SetRole(const std::string& r) { role = r; }
    const std::string& GetRole() const { return role; }

    std::string jid;
    std::vector<std::shared_ptr<CSequenceSection>> sections;
    std::vector<int32_t> sequences;
    std::string role = "all";
};
