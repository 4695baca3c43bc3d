// The demo's update server: what the launcher's updater asks of its web server and its file server,
// on 127.0.0.1. The web server's two answers (the meeting information: a domain; the client version:
// the offered version and this server as the file server), the update description of the offered
// version ("UpdateInfo.ini.<version>") and its files, each packed in a "ZF7Z" container with its
// size and MD5 in the description. Each answer waits a while and a file comes in pieces, so that a
// user can watch the progress window.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "testing/HttpServer.h"

namespace demo {

struct UpdateRelease {
    std::string version;       // "1.0.1.0"
    std::string startCommand;  // StartCmd of the new version
    // Name in the installation (relative, '/'), content.
    std::vector<std::pair<std::string, std::string>> files;
};

// The release the demo offers: a version and its release notes; the product started afresh.
UpdateRelease DemoRelease(const std::string& version, const std::string& startCommand);

// The update description of a release as the file server holds it.
std::string ReleaseDescription(const UpdateRelease& release);

class DemoUpdateServer {
public:
    // pace: how long each answer waits (a file's pieces a quarter of it each); 0: none.
    DemoUpdateServer(UpdateRelease release, std::chrono::milliseconds pace);
    ~DemoUpdateServer();

    // Throws when it cannot listen.
    void Start();
    std::string hostPort() const { return "127.0.0.1:" + std::to_string(http_.port()); }
    // The paths asked for so far, "GET /x" or "POST /y" each.
    std::vector<std::string> Requests();

private:
    void Wait(std::chrono::milliseconds time);

    UpdateRelease release_;
    std::chrono::milliseconds pace_;
    std::vector<std::pair<std::string, std::string>> packed_;  // server name, container
    vt::test::HttpServer http_;
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::vector<std::string> requests_;
};

}  // namespace demo
