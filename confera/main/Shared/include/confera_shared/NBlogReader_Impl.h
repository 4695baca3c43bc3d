// Reads the process log back for reports: the most recent text (at most 20480 bytes, whole lines)
// and the log's answers to questions. Any thread.
#pragma once

#include "confera_shared/LogReader.h"

namespace confera {

class NBlogReader_Impl : public LogReader {
public:
    static constexpr int kRecentLogBytes = 20480;

    static NBlogReader_Impl& instance();
    int query(int question) override;
    QByteArray recentLog() override;
};

}  // namespace confera
