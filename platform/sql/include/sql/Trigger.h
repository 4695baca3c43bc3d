// A trigger: "create trigger <name> <time> <event> on <table> for each row begin <body>; end".
#pragma once

#include <memory>
#include <string>

#include "sql/Types.h"
#include "vtsql_export.h"

struct sqlite3;

namespace sql {

namespace detail {
struct Connection;
}

class VTSQL_API Trigger {
public:
    Trigger(sqlite3* db, const std::string& name, const std::string& table, trigger_time when,
            trigger_event event, const std::string& body);
    ~Trigger();

    const std::string& name() const { return name_; }
    const std::string& errMsg() const { return err_; }
    bool exists();
    bool create();  // fails when the file already holds a trigger of that name
    bool remove();

private:
    std::shared_ptr<detail::Connection> conn_;
    std::string name_, table_, body_;
    trigger_time when_;
    trigger_event event_;
    std::string err_;
};

}  // namespace sql
