// The client's messages as their readers need them: a name says what the message means, not its
// number, and each row of the table says who posts the message and who takes it.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Lines(const std::string& relative) {
    std::ifstream in(std::string(VT_TEST_SOURCE_DIR) + "/include/Common/" + relative);
    EXPECT_TRUE(in) << relative;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The comment lines directly above lines[row], joined.
std::string CommentAbove(const std::vector<std::string>& lines, size_t row) {
    std::string comment;
    for (size_t i = row; i > 0 && lines[i - 1].rfind("//", 0) == 0; --i)
        comment = lines[i - 1] + "\n" + comment;
    return comment;
}

TEST(MessageTableTest, EveryRowNamesItsSenderAndReceiver) {
    const std::vector<std::string> lines = Lines("MsgPayloads.h");
    const std::regex row(R"(^VT_MESSAGE_PAYLOAD\((MSG_\w+),)");
    const std::regex route(R"(// \S.* -> \S)");
    int rows = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        if (!std::regex_search(lines[i], m, row))
            continue;
        ++rows;
        EXPECT_TRUE(std::regex_search(CommentAbove(lines, i), route))
            << m[1] << ": no \"sender -> receiver\" comment above its row";
    }
    EXPECT_GT(rows, 50);
}

TEST(MessageTableTest, NoNameEndsInItsNumber) {
    const std::regex entry(R"(^\s*(MSG_\w+) = 0x([0-9A-Fa-f]+),)");
    int names = 0;
    for (const std::string& line : Lines("MsgDefine.h")) {
        std::smatch m;
        if (!std::regex_search(line, m, entry))
            continue;
        ++names;
        std::string name = m[1], number = m[2];
        std::transform(number.begin(), number.end(), number.begin(), ::toupper);
        const std::string tail = "_" + number;
        EXPECT_FALSE(name.size() > tail.size() &&
                     name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
            << name << " repeats its number instead of saying what it means";
    }
    EXPECT_GT(names, 100);
}

}  // namespace
