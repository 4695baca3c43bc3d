// The processes of a soak run: the demo service on its state folder, and the client cores, each a
// veltis-soak started afresh in core mode with a data folder of its own, whose report lines a
// reader thread keeps.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace soak {

using Clock = std::chrono::steady_clock;

// Starts program with args, standard input from *in (a pipe, when given), standard output into
// onLine a line at a time (when given, on a thread of *reader), standard error appended to log.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& env, const std::string& log, int* in,
            std::function<void(const std::string&)> onLine, std::thread* reader);

class ServiceProcess {
public:
    ServiceProcess(std::string program, std::string state, std::string log, int loginPort)
        : m_program(std::move(program)),
          m_state(std::move(state)),
          m_log(std::move(log)),
          m_loginPort(loginPort) {}
    ~ServiceProcess() { Stop(); }
    // Starts it and waits for its ports (on the state folder's ports after the first run).
    bool Start();
    void Kill() { End(SIGKILL); }  // kill -9
    void Stop() { End(SIGTERM); }
    int lookupPort() const { return m_lookup; }
    int xmppPort() const { return m_xmpp; }
    bool Running() const { return m_pid > 0; }

private:
    void End(int signal);  // waited for

    std::string m_program, m_state, m_log;
    int m_loginPort;
    pid_t m_pid = -1;
    int m_lookup = 0, m_xmpp = 0;
};

class CoreProcess {
public:
    CoreProcess(std::string program, std::string name, std::string login, std::string password,
                std::string jid, std::string dataFolder);
    ~CoreProcess();
    bool Start(int lookupPort);  // and waits for "ready"
    void Command(const std::string& line);
    void Kill();  // kill -9, waited for
    void Quit();  // "quit", waited for
    bool Running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    const std::string& name() const { return m_name; }
    const std::string& jid() const { return m_jid; }
    // The store's file, under the data folder.
    std::string StorePath() const;
    // Resident memory in kB, 0 when not running.
    long RssKb() const;

    // The reports, read under their lock.
    struct Reports {
        std::map<std::string, std::string> accepted;  // tag -> message id
        std::set<std::string> failed;                 // ids shown as failed
        std::vector<Clock::time_point> online;        // each sign-in
        std::vector<std::string> other;               // handbacks and unknown lines
        int storeLimit = -2;                          // the last "storelimit" answer
        int storeFree = 0;                            // and the free pages it left
        std::set<std::string> recalled;               // ids of own messages recalled
        size_t notRecalled = 0;                       // recalls of messages not (yet) sent
        size_t resent = 0;
        size_t filled = 0;  // conversations walked to their first message
        bool ready = false;
    };
    // Waits until pred holds over the reports (given under their lock), at most timeout.
    bool WaitFor(const std::function<bool(const Reports&)>& pred, std::chrono::milliseconds timeout);
    template <class F>
    auto Read(F f) {
        std::lock_guard lock(m_mutex);
        return f(m_reports);
    }

private:
    void OnLine(const std::string& line);

    std::string m_program, m_name, m_login, m_password, m_jid, m_data;
    pid_t m_pid = -1;
    int m_in = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Reports m_reports;
};

}  // namespace soak
