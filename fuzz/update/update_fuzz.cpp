// A whole run of the update engine against a server that gives the input: the input's first part
// is the version the command line asks for ("-SPVER", 2.0.0.0 when empty; the server's addresses
// beside it), the rest the update description a peer on 127.0.0.1 serves to every request (the web
// server's answers, asked for without a version, are the finger target's). The installation is a folder of
// the target's own, laid anew for each input: two files and a description whose check, stop and start
// commands name programs in it, and the peer as the proxy of every transfer (no request leaves the machine).
// The engine reads the server's version, fetches and walks the description, deletes and copies what its jobs
// name and runs its commands; no program starts: each start is recorded and refused.
//
// Properties: a program starts only when it is one of the files the downloaded description
// installs in the application folder, or when the installed description names it (its check, stop
// and start commands; after the update the downloaded description is the installed one, and its
// start command starts the product); nothing is written outside the application folder.
#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "FuzzHttp.h"
#include "FuzzSupport.h"
#include "base/Processes.h"
#include "base/Texts.h"
#include "updater/FingerFile.h"
#include "updater/NBUpdateIni.h"
#include "updater/UpdateThread.h"
#include "updater/UpdaterContext.h"
#include "win/CommandLine.h"

using namespace launchet;
namespace fs = std::filesystem;

namespace {

std::mutex g_startedMutex;
std::vector<std::string> g_started;

const std::string& AppDir() {
    static const std::string dir = fuzz::PrivateFolder() + "/app/";
    return dir;
}

// The installation as the run finds it: two files and its description (of one), version 1.0.0.0.
void LayInstallation() {
    std::error_code ec;
    fs::remove_all(AppDir(), ec);
    fs::create_directories(AppDir(), ec);
    const std::string content = "installed";
    const std::string file = AppDir() + "a.dll";
    FILE* f = nullptr;
    for (const std::string& name : {file, AppDir() + "old.dll"}) {
        f = std::fopen(name.c_str(), "wb");
        if (!f)
            std::abort();
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
    std::string md5;
    FileMD5Hex(file, md5);
    const std::string ini =
        "[VER]\nVer=1.0.0.0\n[MAIN]\nJob_1=dlfl;a.dll;" + std::to_string(content.size()) + ";0;;a.dll;;MD5;" +
        md5 + "\nCheckCmd=%APPDIR%check\nStopCmd=%APPDIR%stop /WAIT WAITNONE\nStartCmd=%APPDIR%start\n";
    f = std::fopen((AppDir() + "UpdateInfo.ini").c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(ini.data(), 1, ini.size(), f);
    std::fclose(f);
    // every transfer goes to the peer as its proxy, whatever address the answers name
    const std::string proxy =
        "[CFG]\ncfgProxy=2;127.0.0.1;" + fuzz::RawHttpPeer::Instance().HostPort().substr(10) + ";dQ==;cA==\n";
    f = std::fopen((AppDir() + "UserCfg.ini").c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(proxy.data(), 1, proxy.size(), f);
    std::fclose(f);
}

// The files the downloaded description installs, by their paths in the application folder, and the
// program of its start command.
std::set<std::string> InstalledBy(const std::string& description) {
    const std::string copy = fuzz::WriteFile("served.ini", description);
    CNBUpdateIni ini;
    ini.SetFile(copy);
    const int version = ini.GetInt("VER", "INIVer");
    const std::string section = version > 1 ? "MAIN_V" + std::to_string(version) : std::string("MAIN");
    std::set<std::string> paths;
    std::string start, parameters;
    SplitCommandLine(std::string(TrimBlanks(ini.GetString(section, "StartCmd", "", 512))), start, parameters);
    paths.insert(start);
    CFingerFile finger;
    if (!finger.InitSection(&ini, section))
        return paths;
    for (const SFingerItem* item : finger.allItems) {
        if (item->jobType != JOB_FILE)
            continue;
        std::string name = item->name;
        for (char& c : name)
            if (c == '\\')
                c = '/';
        paths.insert(AppDir() + name);
    }
    return paths;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UpdaterEnv().appDir = AppDir();
    UpdaterEnv().oemId = "Tavlo";
    SetProgramStarter(
        [](const std::string& program, const std::vector<std::string>&, bool, HANDLE*) -> DWORD {
            std::lock_guard lock(g_startedMutex);
            g_started.push_back(program);
            return ERROR_ACCESS_DENIED;
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string spec = in.ConsumeRandomLengthString(24);
    const std::string description = in.ConsumeRemainingBytesAsString();
    LayInstallation();
    {
        std::lock_guard lock(g_startedMutex);
        g_started.clear();
    }
    fuzz::RawHttpPeer& peer = fuzz::RawHttpPeer::Instance();
    peer.SetAnswer("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(description.size()) +
                   "\r\nConnection: close\r\n\r\n" + description);

    Context() = UpdaterContext();
    Context().programPath = AppDir() + "launchet";
    Context().params.SetPrefix("tavlo:");
    Context().params.SetValue("-SPVER", spec.empty() ? std::string("2.0.0.0") : spec);
    Context().params.SetValue("-UPURL", peer.HostPort());
    {
        CUpdateThread engine;
        engine.SetTransferTimeout(300);  // the peer answers at once: a wait is for nothing
        engine.RunUpdate();
    }

    const std::set<std::string> installed = InstalledBy(description);
    const std::set<std::string> own = {AppDir() + "check", AppDir() + "stop", AppDir() + "start"};
    std::lock_guard lock(g_startedMutex);
    for (const std::string& program : g_started)
        fuzz::Check(own.count(program) || installed.count(program),
                    "a program started that neither description names as its own");
    for (const auto& entry : fs::directory_iterator(fuzz::PrivateFolder()))
        fuzz::Check(entry.path().filename() == "app" || entry.path().filename() == "served.ini",
                    "a file written outside the application folder");
    return 0;
}
