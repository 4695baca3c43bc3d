// The reader of the recent log text handed to the report library, in the order of its table.
#pragma once

#include <QByteArray>

class LogReader {
public:
    virtual int query(int question) = 0;
    // The most recent log text.
    virtual QByteArray recentLog() = 0;

protected:
    ~LogReader() = default;
};
