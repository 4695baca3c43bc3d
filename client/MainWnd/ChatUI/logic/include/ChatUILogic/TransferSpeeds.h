// The speed the chat pages show of each running transfer: per transfer (its conversation and the id
// its row or bubble names) the bytes done and the tick of the report whose speed shows, so that
// the text changes at most once a second. UI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class CTransferSpeeds {
public:
    // A report of the conversation's transfer: done bytes at tick (ms). The speed to show (bytes a
    // second since the last one shown; the first since tick 0), which the next reports are
    // measured from; -1 while the text stays (under a second since then, or fewer bytes done).
    int64_t Report(const std::string& conversation, const std::string& transfer, int64_t done, uint32_t tick);
    // The transfer ended or its row went: a transfer under the id again starts afresh.
    void Forget(const std::string& conversation, const std::string& transfer);

private:
    struct stSample {
        int64_t done = 0;
        uint32_t tick = 0;
    };
    std::map<std::pair<std::string, std::string>, stSample> m_samples;
};
