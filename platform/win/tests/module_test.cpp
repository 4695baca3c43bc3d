// Modules loaded on first use: the folder they are looked up in, and the failures the program hears of.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "win/Module.h"

namespace {

class ModuleFailures : public ::testing::Test {
protected:
    void SetUp() override {
        SetModuleFailureHandler([this](const std::string& file) { told.push_back(file); });
    }
    void TearDown() override { SetModuleFailureHandler(nullptr); }
    std::vector<std::string> told;
};

struct Nothing {};

}  // namespace

TEST(Module, TheFolderIsTheOneTheSuitesLibrariesCameFrom) {
    const char* bin = getenv("VT_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(std::filesystem::canonical(GetModuleFolder()), std::filesystem::canonical(bin));
    EXPECT_TRUE(std::filesystem::exists(GetModuleFolder() + "/libvtwin.so"));
}

// A library that is not there, or has no such entry, gives no entry each time it is asked for; the
// handler is told of its first failure only, by the library's name, and the facade stays unloaded.
TEST_F(ModuleFailures, AMissingLibraryOrEntryIsToldOnce) {
    struct Case {
        const char* file;
        const char* entry;
    } cases[] = {{"libvt_no_such_module.so", "Entry"}, {"libvtwin.so", "NoSuchEntry"}};
    for (const Case& c : cases) {
        told.clear();
        CModuleFacade<Nothing> module(c.file, c.entry);
        EXPECT_EQ(module.Get(), nullptr) << c.file;
        EXPECT_EQ(module.Get(), nullptr) << c.file;
        EXPECT_EQ(module.Loaded(), nullptr) << c.file;
        EXPECT_EQ(told, std::vector<std::string>{c.file});
    }
    // Without a handler nobody is told, and the first failure is left for a later one.
    told.clear();
    SetModuleFailureHandler(nullptr);
    EXPECT_EQ(LoadModuleEntry("libvt_other_module.so", "Entry"), nullptr);
    SetModuleFailureHandler([this](const std::string& file) { told.push_back(file); });
    EXPECT_EQ(LoadModuleEntry("libvt_other_module.so", "Entry"), nullptr);
    EXPECT_EQ(told, std::vector<std::string>{"libvt_other_module.so"});
}
