#include <string_view>

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "qtutil/MapJson.h"

using namespace qtutil;

namespace {

QVariant reparse(const QByteArray& json) { return QJsonDocument::fromJson(json).toVariant(); }

TEST(MapJson, JsonTexts) {
    QVariantMap m{{"b", 2}, {"a", "x"}};
    QByteArray json = variantToJson(m);
    EXPECT_EQ(json, "{\"a\":\"x\",\"b\":2}");  // keys in ascending order
    EXPECT_EQ(reparse(json), QVariant(m));
    EXPECT_EQ(variantToJson(QVariantList{1, "two"}), "[1,\"two\"]");
    EXPECT_EQ(variantToJson(QVariant(5)), "5");
    EXPECT_EQ(variantToJson(QVariant("t")), "\"t\"");
    EXPECT_TRUE(variantToJson(QVariant()).isEmpty());

    EXPECT_EQ(parseJson("{\"k\":[1,2]}").toMap().value("k").toList().size(), 2);
    EXPECT_EQ(parseJson("7").toInt(), 7);
    EXPECT_EQ(parseJson("\"s\"").toString(), "s");
    EXPECT_FALSE(parseJson("{nope").isValid());
    EXPECT_FALSE(parseJson("1,2").isValid());

    EXPECT_EQ(stringMapToJson({{"k", "v"}}), "{\"k\":\"v\"}");
    EXPECT_EQ(intMapToJson({{10, "a"}, {2, "b"}}), "{\"10\":\"a\",\"2\":\"b\"}");

    QMap<QString, QString> members = parseJsonMap("{\"n\":12,\"big\":12345678901,\"s\":\"x\",\"t\":true}");
    EXPECT_EQ(members.value("n"), "12");
    EXPECT_EQ(members.value("big"), "12345678901");
    EXPECT_EQ(members.value("s"), "x");
    EXPECT_EQ(members.value("t"), "true");
    EXPECT_TRUE(parseJsonMap("[1]").isEmpty());
    EXPECT_TRUE(parseJsonMap("{").isEmpty());
}

// Qt keeps the last member of a name and, as of 5.15, loses the object or array an earlier one held;
// the test program's leak check fails on such a loss.
TEST(MapJson, RepeatedNamesKeepTheLastAndLoseNothing) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view json;
        const char* read;  // compact; empty for an error
    };
    const Case cases[] = {
        {R"({"a":{"b":1},"a":""})", R"({"a":""})"},
        {R"({"a":{"b":1},"a":{"c":[2]}})", R"({"a":{"c":[2]}})"},
        {R"({ "a" : [ {"x":1} ] , "b":2, "a" : 3 })", R"({"a":3,"b":2})"},
        {R"({"a":1,"a":{"d":{}},"a":[true]})", R"({"a":[true]})"},
        {R"([{"k":{"z":0},"k":1},{"k":2}])", R"([{"k":1},{"k":2}])"},
        // repeated inside a member that is itself left out
        {R"({"o":{"i":{"q":1},"i":2},"o":null})", R"({"o":null})"},
        // one name written two ways
        {R"({"a":{"b":1},"\u0061":"e"})", R"({"a":"e"})"},
        {R"({"s":"x\"y","s":{"t":"\\"}})", R"({"s":{"t":"\\"}})"},
        {R"({"a":1,"b":2})", R"({"a":1,"b":2})"},
        // a NUL byte as it is reads as its escape, and the names differ after it
        {"{\"a\0b\":{\"x\":1},\"a\0c\":\"\\u0000\"}"sv, R"({"a\u0000b":{"x":1},"a\u0000c":"\u0000"})"},
        {"{\"\0a\":{\"x\":1},\"\\u0000a\":2}"sv, R"({"\u0000a":2})"},
        // a text Qt finds broken stays broken when the broken member is a replaced one
        {R"({"a":tru,"a":1})", ""},
        {R"({"\u12":1,"":2})", ""},
        {R"({"a":{"b":1,"b":[}},"a":1})", ""},
        {R"({"a":{"b":1},"a":})", ""},
        {R"({"a":{"b":1},"a")", ""},
    };
    for (const Case& c : cases) {
        QJsonParseError error{};
        const QJsonDocument read = readJsonDocument(QByteArray(c.json.data(), int(c.json.size())), &error);
        if (!*c.read) {
            EXPECT_NE(error.error, QJsonParseError::NoError) << c.json;
            continue;
        }
        EXPECT_EQ(error.error, QJsonParseError::NoError) << c.json;
        EXPECT_EQ(read.toJson(QJsonDocument::Compact), QByteArray(c.read)) << c.json;
    }
    EXPECT_EQ(parseJson(R"({"m":{"n":1},"m":5})").toMap().value("m"), QVariant(5));
    EXPECT_EQ(parseJsonMap(R"({"m":[1],"m":"v"})").value("m"), "v");
}

TEST(MapJson, Maps) {
    std::map<std::string, std::string> std{{"a", "1"}, {"b", "2"}};
    QMap<QString, QString> q = stdMapToQMap(std);
    EXPECT_EQ(mapToText(q), "a=1;b=2;");
    std::map<std::string, std::string> back{{"stale", "x"}};
    qMapToStdMap(q, back);
    EXPECT_EQ(back, std);
    EXPECT_EQ(mapValue(q, "b"), "2");
    EXPECT_EQ(mapValue(q, "z"), "");
    EXPECT_EQ(stdMapValue(std, "z"), "");

    QVariantMap v = toVariantMap(q);
    EXPECT_EQ(toStringMap(v), q);
    v.insert("bad", QVariant());
    EXPECT_EQ(variantMapInt(v, "a", 9), 1);
    EXPECT_EQ(variantMapInt(v, "bad", 9), 9);
    EXPECT_EQ(variantMapInt(v, "missing", 9), 9);
    EXPECT_FALSE(variantMapValue(v, "missing").isValid());
}

}  // namespace
