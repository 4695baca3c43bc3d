/*
 * Gives a test its own directory tree and points the home, XDG, temporary and time zone variables
 * at it until the object ends. The environment belongs to the whole process, so objects that
 * overlap must end in reverse order. WriteFile and ReadFile move whole files as bytes.
 */
#include "testing/TempEnv.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace vt::test {

TempEnv::TempEnv(const std::string& tz) {
    // Read before TMPDIR is changed below. mkdtemp replaces the X marks in this string itself.
    std::string tmpl = (fs::temp_directory_path() / "vttest-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    root_ = tmpl;
    for (const char* d : {"home", "appdata", "data", "config", "cache", "runtime", "tmp"})
        fs::create_directories(root_ / d);
    // The XDG rules want a runtime directory that only its owner can enter.
    fs::permissions(root_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    set("HOME", (root_ / "home").string());
    set("APPDATA", (root_ / "appdata").string());
    set("XDG_DATA_HOME", (root_ / "data").string());
    set("XDG_CONFIG_HOME", (root_ / "config").string());
    set("XDG_CACHE_HOME", (root_ / "cache").string());
    set("XDG_RUNTIME_DIR", (root_ / "runtime").string());
    set("TMPDIR", (root_ / "tmp").string());
    set("TZ", tz);
    tzset();
}

TempEnv::~TempEnv() {
    for (auto& [name, value] : saved_) {
        // No value means the variable was not set before, which differs from an empty one.
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    tzset();
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void TempEnv::set(const char* name, const std::string& value) {
    // Only the first change saves the old value, so setting a name twice still restores the
    // original.
    if (!saved_.count(name)) {
        const char* old = getenv(name);
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(name, value.c_str(), 1);
}

void WriteFile(const fs::path& p, const std::string& content) {
    if (p.has_parent_path())
        fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << content;
    if (!f)
        throw std::runtime_error("cannot write " + p.string());
}

// A file that cannot be opened reads as empty text.
std::string ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace vt::test
