// The demo's update server as the launcher's updater meets it (scripts/run.sh update without the
// window): a demo installation of version 1.0.0.0 asks for the live information and the client
// version, downloads the description of 1.0.1.0 and its packed file, installs them and starts the
// new version's start command.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>

#include "DemoUpdate.h"
#include "testing/TempEnv.h"

namespace fs = std::filesystem;

namespace {

bool Asked(const std::vector<std::string>& requests, const std::string& request) {
    return std::find(requests.begin(), requests.end(), request) != requests.end();
}

TEST(DemoUpdate, TheUpdaterInstallsTheOfferedVersionAndStartsIt) {
    vt::test::TempEnv env;
    const fs::path app = env.path("install");
    fs::create_directories(app);
    fs::copy_file(LAUNCHET_PROGRAM, app / "launchet");
    fs::copy_file(LAUNCHET_STRINGS_FILE, app / "launchet.strings");
    vt::test::WriteFile(app / "UpdateInfo.ini", "[VER]\nVer=1.0.0.0\n[MAIN]\nStartCmd=/bin/true\n");
    vt::test::WriteFile(app / "UserCfg.ini", "[CFG]\nLanguage=en_US\n");

    demo::DemoUpdateServer server(demo::DemoRelease("1.0.1.0", "/usr/bin/touch %APPDIR%started"),
                                  std::chrono::milliseconds(0));
    server.Start();
    // The command the management client starts the updater with, its versions left to the server.
    const std::string lines = "-MEETTYPE=MEETMGR\n-WEBSVR=" + server.hostPort() + "\n";
    const QString param =
        QStringLiteral("NBLV.Tavlo:") + QString::fromLatin1(QByteArray::fromStdString(lines).toBase64());
    QProcess updater;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", "");  // the engine without its window
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("LD_LIBRARY_PATH", VT_PROGRAM_FOLDER);
    updater.setProcessEnvironment(environment);
    updater.setProcessChannelMode(QProcess::ForwardedChannels);
    updater.start(QString::fromStdString((app / "launchet").string()), {"-do=update", "-param=" + param});
    ASSERT_TRUE(updater.waitForStarted());
    ASSERT_TRUE(updater.waitForFinished(120000));
    EXPECT_EQ(updater.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(updater.exitCode(), 0) << vt::test::ReadFile(app / "log/launchet.log");

    const std::vector<std::string> requests = server.Requests();
    for (const char* request : {"POST /servlet/getClientAccKey", "POST /servlet/QueryClientVer",
                                "GET /UpdateInfo.ini.1.0.1.0", "GET /ReleaseNotes.txt.7z"})
        EXPECT_TRUE(Asked(requests, request)) << request;
    EXPECT_NE(vt::test::ReadFile(app / "UpdateInfo.ini").find("Ver=1.0.1.0"), std::string::npos);
    EXPECT_EQ(vt::test::ReadFile(app / "ReleaseNotes.txt"), demo::DemoRelease("1.0.1.0", "").files[0].second);
    EXPECT_TRUE(fs::exists(app / "started"));
}

}  // namespace
