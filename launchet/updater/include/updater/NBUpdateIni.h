// Reading an update description: ini values with their variables replaced, job texts and file
// items.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "updater/FingerItem.h"

namespace launchet {

// Values the description's variables come from; set once by the updater (tests set their own).
struct UpdaterEnvironment {
    std::string appDir;  // with a trailing '/'
    std::string oemId;   // product identifier (string 1003)
};
UpdaterEnvironment& UpdaterEnv();

class CIniFile {
public:
    virtual ~CIniFile() = default;
    virtual void SetFile(const std::string& path) { path_ = path; }
    virtual void ExpandVars(std::string&) const {}

    const std::string& GetFile() const { return path_; }
    // At most size - 1 bytes (not splitting a character), variables replaced.
    std::string GetString(const std::string& section, const std::string& key, const char* def,
                          size_t size) const;
    int GetInt(const std::string& section, const std::string& key) const;
    // The (key, value) pairs of the section in file order. False when the file cannot be read or a
    // line has no '=' (last error ERROR_BAD_FORMAT); a missing section gives no pairs and true.
    bool GetSection(const std::string& section, std::vector<std::pair<std::string, std::string>>& out) const;

private:
    std::string path_;
};

class CNBUpdateIni : public CIniFile {
public:
    void SetFile(const std::string& path) override;
    void ExpandVars(std::string& text) const override;
    void SetVar(const std::string& name, const std::string& value) { vars_[name] = value; }
    std::string GetVar(const std::string& name) const;

private:
    std::map<std::string, std::string> vars_;
};

// "MAIN", or "MAIN_V<n>" when [VER] INIVer is n above 1.
std::string GetSectionName(const CIniFile& description);
// UpdateExe of the description's section; without one "%OEMID%" followed by "Meeting" (the
// program of that name).
std::string GetUpdateExeName(const CNBUpdateIni& description);

// Field n of a job text, trimmed; false when it is missing (see GetDataFromItemStr).
bool GetJobField(std::string_view text, int n, std::string& out);
// 0..4 for "dlfl", "rmfl", "swch", "sub", "ckfl"; 5 for anything else.
int GetJobType(std::string_view text);
// The file item of a "dlfl" text, or null (logged).
std::unique_ptr<SFileTransItem> ParseFileItem(std::string_view text);
// True when a name from a description stays inside the folder it is joined to: relative, no ".."
// component, no empty name, no zero byte. '\' counts as '/'.
bool IsSafeRelativeName(std::string_view name);
// folder + name with '\' turned into '/'; false when the name is not safe or an existing part of
// the path is a symbolic link that leads out of folder.
bool SafeJoin(const std::string& folder, std::string_view name, std::string& path);

inline constexpr unsigned long ERROR_BAD_FORMAT_CODE = 11;

}  // namespace launchet
