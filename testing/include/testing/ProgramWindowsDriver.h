// Drives testing/programwindows, another process with windows of its own, line by line: it names
// its windows, then answers each command with "ok". Header only; Qt Core.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace vt::test {

// Talks to the helper over its standard input and output with blocking waits, so no Qt event loop
// is needed. start() comes first, since it fills the map window() reads. Each command() then
// writes one line and consumes one reply.
class ProgramWindowsDriver {
public:
    // program: the helper's path (the tests' VT_PROGRAM_WINDOWS).
    explicit ProgramWindowsDriver(const char* program) : m_program(QString::fromUtf8(program)) {}
    ~ProgramWindowsDriver() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // End of input lets the helper leave by itself; it is killed only after five seconds.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool start() {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(m_program, QStringList());
        if (!m_process.waitForStarted(10000))
            return false;
        // An empty string, from a time-out or a blank line, ends the loop as failure.
        for (std::string line = readLine(); !line.empty(); line = readLine()) {
            if (line == "ready")
                return true;
            // "main 4194307" stores 4194307 under "main"; a line without a blank is skipped.
            const size_t blank = line.find(' ');
            if (blank != std::string::npos)
                m_windows[line.substr(0, blank)] =
                    uint32_t(std::strtoul(line.c_str() + blank + 1, nullptr, 10));
        }
        return false;
    }
    bool command(const std::string& line) {
        m_process.write((line + "\n").c_str());
        return readLine() == "ok";
    }
    bool quit() {
        m_process.write("quit\n");
        return m_process.waitForFinished(10000);
    }
    // Throws std::out_of_range for a name not announced before "ready".
    uint32_t window(const std::string& name) const { return m_windows.at(name); }
    qint64 processId() const { return m_process.processId(); }

private:
    std::string readLine() {
        // One read may bring several lines or part of one, so buffered data is checked first; the
        // ten seconds apply to each wait.
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000))
                return {};
        }
        return m_process.readLine().trimmed().toStdString();
    }

    QString m_program;
    QProcess m_process;
    std::map<std::string, uint32_t> m_windows;
};

}  // namespace vt::test
