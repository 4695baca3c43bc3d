// Points APPDATA, HOME, TZ, TMPDIR and the XDG folders at a fresh temporary folder for the life of
// the fixture, and restores the environment afterwards.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace vt::test {

class TempEnv {
public:
    explicit TempEnv(const std::string& tz = "Asia/Shanghai");
    ~TempEnv();
    TempEnv(const TempEnv&) = delete;
    TempEnv& operator=(const TempEnv&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path path(const std::string& rel) const { return root_ / rel; }

private:
    void set(const char* name, const std::string& value);
    std::filesystem::path root_;
    std::map<std::string, std::optional<std::string>> saved_;
};

// GoogleTest fixture owning a TempEnv.
class TempEnvTest : public ::testing::Test {
protected:
    TempEnv env;
};

// Writes a file (creating its folders) and reads one whole.
void WriteFile(const std::filesystem::path& p, const std::string& content);
std::string ReadFile(const std::filesystem::path& p);

}  // namespace vt::test
