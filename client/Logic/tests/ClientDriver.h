// Runs a CGxClient the way the client core does: connect, then receive in a loop on a thread of
// its own, recording what the connection listener hears. Stands in for the client core.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gloox/connectionlistener.h>

#include "Logic/xmpp/GxClient.h"
#include "testing/Wait.h"

class ClientDriver : public gloox::ConnectionListener, public IGxClientHost {
public:
    ClientDriver() : client(gloox::JID("z"), std::string()) {
        client.registerConnectionListener(this);
        client.SetHost(this);
    }
    // The thread must be joined before the members go, since destroying a joinable std::thread
    // ends the process.
    ~ClientDriver() override { Stop(); }

    void Start(int port) {
        // Ends an earlier run first, so the address is changed while no loop is using the client.
        Stop();
        client.SetServerAddress("127.0.0.1", port);
        // Set before the thread exists, so that after Start() a false value means the attempt or
        // the loop has ended, not that it has yet to begin.
        running = true;
        thread = std::thread([this] {
            if (!client.connect(false)) {
                running = false;
                return;
            }
            // recv waits at most 1000 microseconds, so a stop request is noticed within about a
            // millisecond when nothing arrives.
            while (!stop && client.recv(1000) == gloox::ConnNoError) {
            }
            running = false;
        });
    }
    void Stop() {
        stop = true;
        // Joining comes before the disconnect so that two threads don't work on the client at
        // once.
        if (thread.joinable())
            thread.join();
        // Skipped when the connection has already dropped. Otherwise onDisconnect runs on the
        // thread that called Stop().
        if (client.state() != gloox::StateDisconnected)
            client.disconnect();
        // Cleared for the next Start(), whose loop would otherwise end before its first recv.
        stop = false;
    }
    bool WaitUntil(const std::function<bool()>& pred, int ms = 5000) {
        return vt::test::WaitUntil(pred, std::chrono::milliseconds(ms));
    }

    // gloox::ConnectionListener
    void onConnect() override { ++connects; }
    void onDisconnect(gloox::ConnectionError e) override {
        // Stored before the counter goes up, so a test that waits for disconnects to rise then
        // reads the error of that disconnect.
        lastError = e;
        ++disconnects;
    }
    bool onTLSConnect(const gloox::CertInfo&) override { return true; }

    // IGxClientHost
    void PassToMeetingCore(const std::string& xml) override {
        std::lock_guard<std::mutex> lock(mutex);
        meetingXml.push_back(xml);
    }
    void OnMeetingNetState(int) override {}
    void OnMeetingSystemDropped() override {}
    std::string GetMobileByJid(const std::string&) override { return std::string(); }

    // Copies under the lock, because the loop thread may be adding to the list meanwhile.
    std::vector<std::string> MeetingXml() {
        std::lock_guard<std::mutex> lock(mutex);
        return meetingXml;
    }

    CGxClient client;
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> running{false};
    std::atomic<int> connects{0};
    std::atomic<int> disconnects{0};
    std::atomic<int> lastError{gloox::ConnNoError};
    std::mutex mutex;
    std::vector<std::string> meetingXml;
};
