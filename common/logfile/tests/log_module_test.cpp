#include <filesystem>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "LogFile/LogFile.h"
#include "LogFile/LogLevel.h"
#include "testing/ChildProcess.h"
#include "testing/TempEnv.h"

namespace fs = std::filesystem;

namespace {

class LogModuleTest : public vt::test::TempEnvTest {};

VT_CHILD_BODY(WritesFromProgramAndModule) {
    void* module = dlopen(LOG_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return 10;
    auto write = reinterpret_cast<void (*)(const char*)>(dlsym(module, "vt_log_module_write"));
    auto level = reinterpret_cast<int (*)()>(dlsym(module, "vt_log_module_level"));
    if (!write || !level)
        return 11;
    // nothing of the log object is visible from outside the module
    if (dlsym(module, "_ZN5vtlog8CLogFile11GetInstanceEv") || dlsym(module, "_ZN5vtlog10g_logLevelE"))
        return 12;
    vtlog::SetLogLevel(vtlog::LOG_LEVEL_ERROR);
    if (level() != vtlog::LOG_LEVEL_INFO)
        return 13;
    vtlog::CLogFile::GetInstance()->WriteLine("from the program");
    write("from the module");
    return 0;
}

TEST_F(LogModuleTest, EachModuleWritesItsOwnFileAndKeepsItsOwnLevel) {
    fs::create_directories(env.path("appdata"));
    setenv("APPDATA", env.path("appdata").c_str(), 1);
    ASSERT_EQ(vt::test::RunChild("WritesFromProgramAndModule"), 0);
    std::vector<std::string> names;
    std::string moduleContent, programContent;
    for (const auto& e : fs::directory_iterator(env.path("appdata") / "VeltisLog")) {
        std::string name = e.path().filename().string();
        names.push_back(name);
        if (name.rfind("logfile_log_probe_", 0) == 0)
            moduleContent = vt::test::ReadFile(e.path());
        else
            programContent = vt::test::ReadFile(e.path());
    }
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(moduleContent.find("from the module"), std::string::npos);
    EXPECT_EQ(moduleContent.find("from the program"), std::string::npos);
    EXPECT_NE(programContent.find("from the program"), std::string::npos);
    EXPECT_EQ(programContent.find("from the module"), std::string::npos);
}

}  // namespace
