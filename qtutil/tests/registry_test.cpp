/*
 * Reads, writes and deletes registry-style values by full path and checks the returned error
 * codes. The fixture creates one key in a temporary environment, and the tests work on values
 * below it. The first test covers paths that must fail, the second covers stored data, type
 * mismatches and root key numbers.
 */
#include <gtest/gtest.h>

#include "qtutil/Registry.h"
#include "testing/TempEnv.h"

using namespace qtutil;

namespace {

class RegistryTest : public vt::test::TempEnvTest {
protected:
    // The key has to exist beforehand, since the write functions return 2 for a missing key.
    void SetUp() override { ASSERT_EQ(regCreateKey("HKEY_CURRENT_USER\\Software\\Nimbrel\\Meet"), 0u); }
    // Ends with a separator so that a value name can be appended directly.
    const QString kKey = "HKEY_CURRENT_USER\\Software\\Nimbrel\\Meet\\";
};

// 13 stands for a path that cannot be split into a known root, a sub-key and a value, and 2 for a
// missing key or value. Root names are case-sensitive, so the lower-case one gives 13. With an
// empty value name, reading gives 2 but deleting gives 87.
TEST_F(RegistryTest, PathErrors) {
    struct Case {
        const char* path;
        DWORD read, del;
    } cases[] = {
        {"HKEY_CURRENT_USER\\Value", 13, 13},          // no sub-key
        {"HKEY_NOWHERE\\Software\\X\\Value", 13, 13},  // unlisted root
        {"hkey_current_user\\Software\\Nimbrel\\Meet\\V", 13, 13},
        {"Value", 13, 13},
        {"HKEY_CURRENT_USER\\Software\\Nimbrel\\Meet\\", 2, 87},  // no value name
        {"HKEY_CURRENT_USER\\Software\\Missing\\Value", 2, 2},
        {"HKEY_CURRENT_USER\\Software\\Nimbrel\\Meet\\Missing", 2, 2},
    };
    for (const Case& c : cases) {
        DWORD d = 0;
        QString s;
        EXPECT_EQ(regReadDword(c.path, d), c.read) << c.path;
        EXPECT_EQ(regReadString(c.path, s), c.read) << c.path;
        EXPECT_EQ(regDeleteValue(c.path), c.del) << c.path;
    }
    EXPECT_EQ(regWriteString("HKEY_CURRENT_USER\\Software\\Missing\\V", "x"), 2u);  // keys are never created
    EXPECT_EQ(regWriteDword("HKEY_X\\a\\b", 1), 13u);
}

TEST_F(RegistryTest, ValuesRoundTrip) {
    // The top bit is set, so a detour through a signed number that lost it would show.
    EXPECT_EQ(regWriteDword(kKey + "Count", 0xDEADBEEF), 0u);
    EXPECT_EQ(regWriteString(kKey + "Path", "  /opt/x \"quoted\" ; = "), 0u);
    DWORD d = 0;
    QString s;
    EXPECT_EQ(regReadDword(kKey + "Count", d), 0u);
    EXPECT_EQ(d, 0xDEADBEEF);
    EXPECT_EQ(regReadString(kKey + "Path", s), 0u);
    EXPECT_EQ(s, "  /opt/x \"quoted\" ; = ");
    // Key names match without regard to case, like the registry's.
    EXPECT_EQ(regReadDword("HKEY_CURRENT_USER\\SOFTWARE\\nimbrel\\meet\\Count", d), 0u);

    // Reading a value as the wrong type fails with the same code in both directions.
    EXPECT_EQ(regReadDword(kKey + "Path", d), 1630u);
    EXPECT_EQ(regReadString(kKey + "Count", s), 1630u);
    EXPECT_EQ(regWriteString(kKey + "Empty", ""), 0u);
    // An empty string counts as stored: the read succeeds, where a missing value would give 2.
    EXPECT_EQ(regReadString(kKey + "Empty", s), 0u);
    EXPECT_EQ(s, "");

    EXPECT_EQ(regDeleteValue(kKey + "Count"), 0u);
    EXPECT_EQ(regReadDword(kKey + "Count", d), 2u);
    EXPECT_EQ(regReadString(kKey + "Path", s), 0u);  // the others stay

    // The backing file lies in the test's own config folder, so the user's data is not touched.
    EXPECT_TRUE(registryFile().startsWith(QString::fromStdString(env.path("config").string()) + "/"));
    EXPECT_EQ(regRootKey("HKEY_LOCAL_MACHINE"), 0x80000002u);
    EXPECT_EQ(regRootKey("HKEY_PERFORMANCE_NLSTEXT"), 0x80000060u);
    EXPECT_EQ(regRootKey("HKLM"), 0u);
}

}  // namespace
