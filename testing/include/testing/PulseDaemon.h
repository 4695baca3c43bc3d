// A private PulseAudio sound server for one test: null playback and recording devices with the
// given descriptions, reached through PULSE_SERVER (set for the server's life, restored after), so
// no sound server of the machine is touched. The server is stopped by the destructor and leaves on
// its own a minute after its last client if the test dies. Header only.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <signal.h>
#include <unistd.h>

#include "testing/Wait.h"

namespace vt::test {

class PulseDaemon {
public:
    // Whether the pulseaudio program is installed.
    static bool Available() { return std::system("command -v pulseaudio >/dev/null 2>&1") == 0; }

    PulseDaemon(const std::vector<std::string>& sinks, const std::vector<std::string>& sources) {
        char pattern[] = "/tmp/vt-pulse-XXXXXX";
        if (!mkdtemp(pattern)) {
            error_ = "no temporary folder";
            return;
        }
        dir_ = pattern;
        const std::string socket = (dir_ / "native").string();
        {
            std::ofstream script(dir_ / "server.pa");
            script << "load-module module-native-protocol-unix socket=" << socket << " auth-anonymous=1\n";
            for (size_t i = 0; i < sinks.size(); ++i)
                script << "load-module module-null-sink sink_name=vt_sink" << i
                       << " sink_properties=\"device.description='" << sinks[i] << "'\"\n";
            for (size_t i = 0; i < sources.size(); ++i)
                script << "load-module module-null-source source_name=vt_source" << i << " description=\""
                       << sources[i] << "\"\n";
        }
        // With --daemonize the program returns once the server is up.
        const std::string d = dir_.string();
        const std::string command =
            "env -u DISPLAY HOME=" + d + " XDG_RUNTIME_DIR=" + d + " XDG_CONFIG_HOME=" + d +
            " pulseaudio -n -F " + d + "/server.pa --daemonize=yes --use-pid-file=yes" +
            " --exit-idle-time=60 --disable-shm=yes --log-target=file:" + d + "/server.log";
        if (std::system(command.c_str()) != 0) {
            error_ = "pulseaudio did not start, see " + d + "/server.log";
            return;
        }
        std::ifstream pidFile(dir_ / "pulse" / "pid");
        pidFile >> pid_;
        if (pid_ <= 0) {
            error_ = "pulseaudio wrote no pid";
            return;
        }
        if (const char* old = std::getenv("PULSE_SERVER"))
            saved_ = old;
        setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
    }

    ~PulseDaemon() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            WaitUntil([this] { return kill(pid_, 0) != 0; }, std::chrono::seconds(10));
        }
        if (saved_)
            setenv("PULSE_SERVER", saved_->c_str(), 1);
        else
            unsetenv("PULSE_SERVER");
        std::error_code ignored;
        if (!dir_.empty())
            std::filesystem::remove_all(dir_, ignored);
    }

    PulseDaemon(const PulseDaemon&) = delete;
    PulseDaemon& operator=(const PulseDaemon&) = delete;

    bool Running() const { return pid_ > 0 && error_.empty(); }
    const std::string& Error() const { return error_; }
    // The server's own name of the i-th null device given.
    static std::string SinkName(int i) { return "vt_sink" + std::to_string(i); }
    static std::string SourceName(int i) { return "vt_source" + std::to_string(i); }

    // Runs the server's command-line tool against it; its output.
    std::string Pactl(const std::string& args) const {
        std::string out;
        FILE* pipe = popen(("pactl " + args + " 2>&1").c_str(), "r");
        if (!pipe)
            return out;
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), int(buffer.size()), pipe))
            out += buffer.data();
        pclose(pipe);
        return out;
    }

private:
    std::filesystem::path dir_;
    pid_t pid_ = 0;
    std::string error_;
    std::optional<std::string> saved_;
};

}  // namespace vt::test
