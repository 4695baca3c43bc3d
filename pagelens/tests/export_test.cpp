// libpagelens.so as its users load it: CreateDisplayMgr is exported and sets the library's logger.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "RecordingLogger.h"
#include "pagelens/PagelensMgr.h"

// Loads the built library at run time, finds CreateDisplayMgr by its unmangled name and drives the
// managers it makes through PagelensMgr, once with a recording logger and once with none.
TEST(PagelensLibrary, CreateDisplayMgrMakesAManagerThatLogs) {
    const std::string lib = std::string(std::getenv("VT_BIN_DIR")) + "/libpagelens.so";
    void* handle = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    using Create = PagelensMgr* (*)(NBlogger*);
    auto create = reinterpret_cast<Create>(dlsym(handle, "CreateDisplayMgr"));
    ASSERT_NE(create, nullptr);
    RecordingLogger log;
    PagelensMgr* mgr = create(&log);
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->getPageCount(), 0u);
    mgr->init(DocCovRslt::DOCRSLT_PLAIN, 1);
    // 9 is 1 | 8: a single page is both the first and the last.
    EXPECT_EQ(mgr->getActionState(), 9u);
    const std::string bad = testing::TempDir() + "/pagelens-export-bad";
    FILE* f = std::fopen(bad.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Five bytes are fewer than a result file's header, so reading the page must fail and log a
    // line.
    std::fputs("short", f);
    std::fclose(f);
    ASSERT_TRUE(mgr->addDocPage(0, QString::fromStdString(bad)));
    EXPECT_TRUE(mgr->getImage().isNull());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines()[0].module, "VPrnt");
    EXPECT_EQ(log.lines()[0].level, 2);
    mgr->destory();
    // A null logger switches logging off.
    log.clear();
    mgr = create(nullptr);
    mgr->init(DocCovRslt::DOCRSLT_PLAIN, 1);
    mgr->addDocPage(0, QString::fromStdString(bad));
    EXPECT_TRUE(mgr->getImage().isNull());
    EXPECT_TRUE(log.lines().empty());
    // Each manager goes before dlclose(), which may unmap the code its destruction runs.
    mgr->destory();
    std::remove(bad.c_str());
    dlclose(handle);
}
