// Helpers of the table-layer tests: a database in a fresh temporary folder, and reading a file's
// rows and schema through a separate plain connection (testing/SqliteRows.h).
#pragma once

#include <string>

#include "sql/Sql.h"
#include "testing/SqliteRows.h"
#include "testing/TempEnv.h"

namespace sqltest {

using vt::test::ColumnInfo;
using vt::test::Columns;
using vt::test::Rows;

class DbTest : public vt::test::TempEnvTest {
protected:
    void SetUp() override {
        file = env.path("t.db").string();
        ASSERT_TRUE(db.open(file)) << db.errMsg();
    }
    std::string file;
    sql::Database db;
};

}  // namespace sqltest
