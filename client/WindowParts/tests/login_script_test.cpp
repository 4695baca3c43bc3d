// The browser windows' sign-in script.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "WindowParts/LoginScript.h"

// The values hold a quote, an ampersand, a closing bracket and a script end tag, so text joined
// without escaping would break the call or the page around it.
TEST(LoginScript, LoginScriptEscapesItsValues) {
    std::string s = BuildLoginScript("a'b@z/pc", "sign=1&code=2", "x\");alert(1);//</script>");
    EXPECT_EQ(s.rfind("veltis.initLoginInfo(", 0), 0u);
    // the arguments are one JSON array's elements
    std::string args = s.substr(21, s.size() - 21 - 2);
    // Parsing with Qt's JSON reader undoes the escaping, so the comparisons below show that each
    // value arrives unchanged.
    QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString("[" + args + "]"));
    ASSERT_TRUE(d.isArray()) << s;
    EXPECT_EQ(d.array().at(0).toString().toStdString(), "a'b@z/pc");
    EXPECT_EQ(d.array().at(1).toString().toStdString(), "sign=1&code=2");
    EXPECT_EQ(d.array().at(2).toString().toStdString(), "x\");alert(1);//</script>");
    // Looks at the raw script, since an HTML parser ends a script element at this tag even inside
    // a string.
    EXPECT_EQ(s.find("</script>"), std::string::npos);
}

TEST(LoginScript, DeferredCall) {
    std::string s = DeferUntilLoaded("f(1);");
    EXPECT_NE(s.find("try{f(1);}"), std::string::npos);
    EXPECT_NE(s.find("DOMContentLoaded"), std::string::npos);
}
