/*
 * Loads two probe plug-ins from the plugins folder beside the running program and calls their C
 * functions through pointers found by name. The tests record a module in one copy and check that
 * the other does not notice, then compare the settings objects and look for C++ symbols that must
 * not be exported.
 */
#include <dlfcn.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

// The launcher's own class of the same name as the set's; the plug-ins must never bind to it.
class CmdParamDeal {
public:
    virtual ~CmdParamDeal() = default;
    virtual int kind() const { return 1; }
};

// Declared ahead of its definition because the constructor of Probe uses it.
std::string programFolder();

// Owns one loaded library from construction to destruction. After a failed load the handle and the
// function pointers stay null, so a test has to assert on the handle before it calls anything.
struct Probe {
    explicit Probe(const char* name) {
        std::string path = programFolder() + "plugins/lib" + name + ".so";
        // RTLD_NOW resolves the functions at load time, so a missing one fails here and not at a
        // later call. RTLD_LOCAL keeps this library's symbols from serving libraries loaded
        // afterwards.
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return;
        setModule = reinterpret_cast<void (*)(const void*)>(dlsym(handle, "probe_set_module"));
        appDir = reinterpret_cast<int (*)(char*, int)>(dlsym(handle, "probe_app_dir"));
        moduleName = reinterpret_cast<int (*)(char*, int)>(dlsym(handle, "probe_module_name"));
        settings = reinterpret_cast<const void* (*)()>(dlsym(handle, "probe_settings"));
        join = reinterpret_cast<int (*)(const char*, char*, int)>(dlsym(handle, "probe_join"));
    }
    ~Probe() {
        if (handle)
            dlclose(handle);
    }
    std::string dir() {
        char buf[4096];
        return appDir(buf, sizeof buf) >= 0 ? buf : "";
    }
    std::string name() {
        char buf[4096];
        return moduleName(buf, sizeof buf) >= 0 ? buf : "";
    }
    void* handle = nullptr;
    void (*setModule)(const void*) = nullptr;
    int (*appDir)(char*, int) = nullptr;
    int (*moduleName)(char*, int) = nullptr;
    const void* (*settings)() = nullptr;
    int (*join)(const char*, char*, int) = nullptr;
};

std::string programFolder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink writes no terminator, so the string is built from the returned count; a failure
    // gives an empty string.
    std::string exe(buf, n > 0 ? size_t(n) : 0);
    // Keeps the trailing slash: /opt/t/prog gives /opt/t/. Without any slash rfind returns npos,
    // npos + 1 wraps to 0 and the result is empty.
    return exe.substr(0, exe.rfind('/') + 1);
}

std::string programName() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string exe(buf, n > 0 ? size_t(n) : 0);
    return exe.substr(exe.rfind('/') + 1);
}

int launcherMarker = 0;  // an address inside the launcher (this program)

TEST(Plugin, ApplicationFolderIsTheRecordedModulesFolder) {
    Probe a("qtutil_probe_a"), b("qtutil_probe_b");
    ASSERT_TRUE(a.handle && a.appDir) << dlerror();
    ASSERT_TRUE(b.handle && b.appDir);

    // Nothing recorded: the running program.
    EXPECT_EQ(a.dir(), programFolder());
    // The launcher's instance given to Init: the launcher's folder and file name.
    a.setModule(&launcherMarker);
    EXPECT_EQ(a.dir(), programFolder());
    EXPECT_EQ(a.name(), programName());
    // A plug-in that records itself gets its own folder; the other copy is not touched.
    a.setModule(reinterpret_cast<const void*>(a.appDir));
    EXPECT_EQ(a.dir(), programFolder() + "plugins/");
    EXPECT_EQ(a.name(), "libqtutil_probe_a.so");
    // Nothing was recorded in this copy, so it still reports the running program's folder.
    EXPECT_EQ(b.dir(), programFolder());
}

TEST(Plugin, CopiesStaySeparateAndHidden) {
    Probe a("qtutil_probe_a"), b("qtutil_probe_b");
    ASSERT_TRUE(a.handle && b.handle);
    EXPECT_NE(a.settings(), b.settings());
    // Two calls to the same copy agree, so the difference above comes from there being two copies.
    EXPECT_EQ(a.settings(), a.settings());

    // Mangled names of a function, vtables and a static member function; a lookup through the
    // plug-in's handle must find none of them.
    for (const char* symbol : {"_ZN6qtutil13getAppDirPathEv", "_ZTVN6qtutil12CmdParamDealE",
                               "_ZN6qtutil12NBIniDatFile8instanceEv", "_ZTV12CmdParamDeal"}) {
        EXPECT_EQ(dlsym(a.handle, symbol), nullptr) << symbol;
    }
    char out[256];
    ASSERT_GE(a.join("-B=2\n-A=1", out, sizeof out), 0);
    // The pairs come out in key order, not input order, and a separator follows the last one too.
    EXPECT_STREQ(out, "-A=1;-B=2;");
    CmdParamDeal launcherOwn;
    EXPECT_EQ(launcherOwn.kind(), 1);
}

}  // namespace
