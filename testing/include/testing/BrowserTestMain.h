// The main of a test program whose windows hold the embedded browser: the engine is set up before
// the application object, with its data and cache in a temporary folder; header only, for the
// programs that link the browser library.
#pragma once

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <gtest/gtest.h>

#include "browser/CefAutoInit.h"
#include "testing/GuiExit.h"

namespace vt::test {

// Runs the program's tests with the engine (its extension handlers registered) and leaves.
[[noreturn]] inline void RunBrowserTests(int argc, char** argv, const std::string& folderPrefix,
                                         const std::vector<CV8BaseHandler*>& extensions = {}) {
    signal(SIGPIPE, SIG_IGN);
    ::testing::InitGoogleTest(&argc, argv);
    if (qgetenv("QT_XCB_GL_INTEGRATION").isEmpty())
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    std::string folder = (std::filesystem::temp_directory_path() / (folderPrefix + "-XXXXXX")).string();
    if (!mkdtemp(folder.data()))
        ExitWithoutHandlers(1);
    CCefSettings settings;
    settings.userAgent = "veltis";
    settings.dataPath = folder + "/data";
    settings.cachePath = folder + "/cache";
    settings.locale = "zh-CN";
    int rc = 1;
    {
        CCefAutoInit cef(settings, extensions);
        QApplication app(argc, argv);
        if (cef.IsInitSucc())
            rc = RUN_ALL_TESTS();
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    ExitWithoutHandlers(rc);
}

}  // namespace vt::test
