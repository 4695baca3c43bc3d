/*
 * Table-driven checks of how values convert between types and how they are written into SQL text,
 * with no database needed.
 */
#include <gtest/gtest.h>

#include <limits>

#include "sql/Sql.h"

namespace {

struct ConvCase {
    sql::Value value;
    std::string asString;
    sql::integer asInteger;
    double asDouble;
};

TEST(ValueTest, ConvertsLikeSqlite) {
    const ConvCase cases[] = {
        {sql::Value(), "", 0, 0},
        {sql::Value(42), "42", 42, 42},
        {sql::Value(std::numeric_limits<sql::integer>::min()), "-9223372036854775808",
         std::numeric_limits<sql::integer>::min(), -9.2233720368547758e18},
        {sql::Value(2.5), "2.5", 2, 2.5},
        {sql::Value("17"), "17", 17, 17},
        {sql::Value(" -3abc"), " -3abc", -3, -3},
        {sql::Value("1.9e2"), "1.9e2", 190, 190},
        {sql::Value("abc"), "abc", 0, 0},
        {sql::Value(true), "1", 1, 1},
        {sql::Value(sql::time(1700000000)), "1700000000", 1700000000, 1.7e9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asString(), c.asString);
        EXPECT_EQ(c.value.asInteger(), c.asInteger);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        // Truth follows the integer form: "abc" converts to 0 and is false, " -3abc" to -3 and is
        // true.
        EXPECT_EQ(c.value.asBool(), c.asInteger != 0);
    }
}

// The target type decides the form: 5 as text gains quotes, while text for an integer field is
// reduced to its number, so none of its characters reach the SQL. Null stays NULL even for a text
// field.
TEST(ValueTest, LiteralsQuoteTextsForTheirType) {
    struct Case {
        sql::Value value;
        sql::field_type type;
        std::string sql;
    } const cases[] = {
        {sql::Value("it's"), sql::type_text, "'it''s'"},
        {sql::Value("''"), sql::type_text, "''''''"},
        {sql::Value(5), sql::type_text, "'5'"},
        {sql::Value("12"), sql::type_int, "12"},
        {sql::Value("x'; drop table t; --"), sql::type_int, "0"},
        {sql::Value(7), sql::type_bool, "1"},
        {sql::Value(), sql::type_text, "NULL"},
        {sql::Value(0.25), sql::type_float, "0.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.toSql(c.type), c.sql);
}

TEST(ValueTest, LikeEscapingKeepsWildcardsLiteral) {
    // The backslash is doubled too, or it would act as an escape for the b. SQLite's LIKE honours
    // these escapes only with a matching ESCAPE clause.
    EXPECT_EQ(sql::escapeLike("50%_a\\b"), "50\\%\\_a\\\\b");
    EXPECT_EQ(sql::quoteName("a\"b"), "\"a\"\"b\"");
}

}  // namespace
