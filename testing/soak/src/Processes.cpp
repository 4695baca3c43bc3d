/*
 * Starts the service and the cores as child processes and keeps what the cores report. Spawn sets
 * up the pipes, the log and the environment; for a core it also starts a reader thread that hands
 * each output line to OnLine, which updates m_reports under m_mutex and wakes WaitFor. Commands go
 * the other way, down the core's standard input. Kill and Quit wait for the child, close that pipe
 * and join the reader, which has to happen before the same CoreProcess is started again.
 */
#include "Processes.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DemoState.h"
#include "testing/ChildProcess.h"
#include "testing/Wait.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace soak {

pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& env, const std::string& log, int* in,
            std::function<void(const std::string&)> onLine, std::thread* reader) {
    int inPipe[2] = {-1, -1};
    int outPipe[2] = {-1, -1};
    // Close-on-exec keeps these ends out of every child; the dup2 copies made below do not carry
    // the flag. If another child inherited a write end, closing ours would no longer bring the end
    // of the stream.
    if ((in && ::pipe2(inPipe, O_CLOEXEC) != 0) || (onLine && ::pipe2(outPipe, O_CLOEXEC) != 0))
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in)
        posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (onLine)
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Output and errors may share this file, and later runs add to it; O_APPEND makes each write
    // land at the end instead of over earlier text.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // posix_spawn wants pointers to writable characters, so the strings are copied here. The
    // vector must not change once argv points into it.
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // the driver's environment with the given entries in place of their names'
    std::vector<std::string> envStrings = env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // The name is compared together with its '=', so a given "HOME=/x" replaces HOME but
        // leaves a variable such as HOMEDIR in place.
        for (const std::string& own : env)
            replaced = replaced || own.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            envStrings.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    // The result is the error number itself, 0 for success. The program is taken as a path and not
    // searched for in PATH.
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (in) {
        ::close(inPipe[0]);
        *in = rc == 0 ? inPipe[1] : (::close(inPipe[1]), -1);
    }
    // The parent's copy of the write end has to go, or the reader would never see the end of the
    // stream after the child exits.
    if (onLine) {
        ::close(outPipe[1]);
        // The reader thread takes over this descriptor and closes it when the stream ends. The
        // thread object in *reader must not be joinable at the assignment, as std::thread would
        // then terminate the program.
        const int fd = outPipe[0];
        if (rc != 0) {
            ::close(fd);
        } else {
            *reader = std::thread([fd, onLine = std::move(onLine)] {
                std::string pending;
                char buffer[4096];
                ssize_t n = 0;
                while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
                    // A read can end in the middle of a line: "ready\nacc" delivers "ready" and
                    // keeps "acc" until the rest and its newline arrive.
                    pending.append(buffer, static_cast<size_t>(n));
                    for (size_t end; (end = pending.find('\n')) != std::string::npos;
                         pending.erase(0, end + 1))
                        onLine(pending.substr(0, end));
                }
                ::close(fd);
            });
        }
    }
    return rc == 0 ? pid : -1;
}

bool ServiceProcess::Start() {
    const std::string portsFile = m_state + "/started";
    // A file left by the previous run would end the wait below at once, with that run's ports.
    std::filesystem::remove(portsFile);
    m_pid =
        Spawn(m_program,
              {"--state", m_state, "--ports-file", portsFile, "--login-port", std::to_string(m_loginPort)},
              {}, m_log, nullptr, nullptr, nullptr);
    if (m_pid <= 0)
        return false;
    std::optional<demo::DemoPorts> ports;
    const bool up = vt::test::WaitUntil(
        [&] {
            // Read afresh on each try; the wait ends at the first text from which ParsePorts gets
            // a value.
            std::ifstream file(portsFile);
            std::stringstream text;
            text << file.rdbuf();
            ports = demo::ParsePorts(text.str());
            return ports.has_value();
        },
        std::chrono::seconds(120));  // a long plan's history takes a while to read
    if (!up) {
        Kill();  // never half there: a later start finds its ports free
        return false;
    }
    m_lookup = ports->lookup;
    m_xmpp = ports->xmpp;
    return true;
}

void ServiceProcess::End(int signal) {
    // Makes a second end harmless, such as the destructor's Stop after a Kill.
    if (m_pid <= 0)
        return;
    ::kill(m_pid, signal);
    vt::test::WaitChild(m_pid, std::chrono::seconds(30));
    // Cleared once waited for, so that no later signal goes to a process that has been given the
    // same number.
    m_pid = -1;
}

CoreProcess::CoreProcess(std::string program, std::string name, std::string login, std::string password,
                         std::string jid, std::string dataFolder)
    : m_program(std::move(program)),
      m_name(std::move(name)),
      m_login(std::move(login)),
      m_password(std::move(password)),
      m_jid(std::move(jid)),
      m_data(std::move(dataFolder)) {
    // Made before the first start, since the child's environment points into them. Existing
    // folders are left as they are, so a store outlives its process.
    std::filesystem::create_directories(m_data + "/home");
    std::filesystem::create_directories(m_data + "/appdata");
    std::filesystem::create_directories(m_data + "/tmp");
}

CoreProcess::~CoreProcess() {
    // Kill also joins the reader, which calls OnLine on this object and must not outlive it.
    if (m_pid > 0)
        Kill();
}

bool CoreProcess::Start(int lookupPort) {
    {
        std::lock_guard lock(m_mutex);
        // Reset before the spawn, or the wait below would be met by the previous run's "ready".
        // The other reports carry on across restarts.
        m_reports.ready = false;
        m_reports.storeLimit = -2;
    }
    const std::vector<std::string> env{"APPDATA=" + m_data + "/appdata",
                                       "HOME=" + m_data + "/home",
                                       "XDG_DATA_HOME=" + m_data + "/home/.local/share",
                                       "XDG_CONFIG_HOME=" + m_data + "/home/.config",
                                       "XDG_CACHE_HOME=" + m_data + "/home/.cache",
                                       "TMPDIR=" + m_data + "/tmp"};
    m_pid = Spawn(
        m_program,
        {"core", "--login", m_login, "--password", m_password, "--lookup", std::to_string(lookupPort)}, env,
        m_data + "/core.log", &m_in, [this](const std::string& line) { OnLine(line); }, &m_reader);
    // When "ready" does not come in time the process is left running and m_pid stays set, so Kill
    // or the destructor can still end it.
    return m_pid > 0 && WaitFor([](const Reports& r) { return r.ready; }, std::chrono::seconds(60));
}

void CoreProcess::Command(const std::string& line) {
    if (m_in < 0)
        return;
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        // A pipe may take only part of the text, so the loop goes on from what was written.
        const ssize_t n = ::write(m_in, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

void CoreProcess::Kill() {
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    vt::test::WaitChild(m_pid, std::chrono::seconds(30));
    m_pid = -1;
    ::close(m_in);
    m_in = -1;
    // Joined only after the child has ended, since the reader stops at the end of its output;
    // m_mutex is not held here, because OnLine needs it for the last lines.
    if (m_reader.joinable())
        m_reader.join();
}

void CoreProcess::Quit() {
    if (m_pid <= 0)
        return;
    Command("quit");
    ::close(m_in);
    // Closed before the wait, so the core also meets the end of its input after "quit".
    m_in = -1;
    vt::test::WaitChild(m_pid, std::chrono::seconds(60));
    m_pid = -1;
    // After the join, every full line the core printed before it ended is in the reports.
    if (m_reader.joinable())
        m_reader.join();
}

std::string CoreProcess::StorePath() const {
    // Follows the APPDATA given in Start, with the part of the jid before '@' as the folder:
    // "ann@host" gives "/appdata/Veltis/ann/Veltis.db" under the data folder.
    return m_data + "/appdata/Veltis/" + m_jid.substr(0, m_jid.find('@')) + "/Veltis.db";
}

long CoreProcess::RssKb() const {
    if (m_pid <= 0)
        return 0;
    std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
    std::string line;
    // The line looks like "VmRSS:   5120 kB"; atol starts after the 6 characters of the label,
    // skips the blanks and stops at the unit, giving 5120.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

bool CoreProcess::WaitFor(const std::function<bool(const Reports&)>& pred,
                          std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // pred runs with m_mutex held, at first and after each line, so it must not call Read or
    // WaitFor itself.
    return m_changed.wait_for(lock, timeout, [&] { return pred(m_reports); });
}

void CoreProcess::OnLine(const std::string& line) {
    std::istringstream in(line);
    // Words the line lacks stay empty. "accepted t5 m9" sets accepted["t5"] to "m9", while "ready"
    // uses the verb alone.
    std::string verb, a, b;
    in >> verb >> a >> b;
    {
        std::lock_guard lock(m_mutex);
        if (verb == "ready")
            m_reports.ready = true;
        else if (verb == "accepted")
            m_reports.accepted[a] = b;
        else if (verb == "failed")
            m_reports.failed.insert(a);
        else if (verb == "online")
            m_reports.online.push_back(Clock::now());
        else if (verb == "storelimit") {
            m_reports.storeLimit = std::atoi(a.c_str());
            m_reports.storeFree = std::atoi(b.c_str());
        } else if (verb == "recalled")
            m_reports.recalled.insert(a);
        else if (verb == "notrecalled")
            ++m_reports.notRecalled;
        else if (verb == "resent")
            ++m_reports.resent;
        else if (verb == "filled")
            ++m_reports.filled;
        else if (verb != "offline")
            m_reports.other.push_back(line);
    }
    // Sent after the lock is released, so a woken waiter can take it at once.
    m_changed.notify_all();
}

}  // namespace soak
