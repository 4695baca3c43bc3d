#include "updater/NBUpdateIni.h"

#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>

#include "base/Files.h"
#include "base/Texts.h"
#include "base/TraceManager.h"
#include "core/CmdParamDeal.h"
#include "win/Profile.h"

namespace launchet {

UpdaterEnvironment& UpdaterEnv() {
    static UpdaterEnvironment env;
    return env;
}

std::string CIniFile::GetString(const std::string& section, const std::string& key, const char* def,
                                size_t size) const {
    std::string value = GetPrivateProfileString(section, key, def ? def : "", path_);
    if (size > 0)
        value = value.substr(0, Utf8CutLength(value.data(), std::min(value.size(), size - 1)));
    ExpandVars(value);
    return value;
}

int CIniFile::GetInt(const std::string& section, const std::string& key) const {
    return ParseDecimalInt(GetString(section, key, nullptr, 32));
}

bool CIniFile::GetSection(const std::string& section,
                          std::vector<std::pair<std::string, std::string>>& out) const {
    out.clear();
    std::ifstream probe(path_, std::ios::binary);
    if (!probe) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    for (const std::string& line : GetPrivateProfileSectionLines(section, path_)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            out.clear();
            SetLastError(ERROR_BAD_FORMAT_CODE);
            return false;
        }
        std::string value = line.substr(eq + 1);
        ExpandVars(value);
        out.emplace_back(line.substr(0, eq), std::move(value));
    }
    return true;
}

void CNBUpdateIni::SetFile(const std::string& path) {
    CIniFile::SetFile(path);
    const UpdaterEnvironment& env = UpdaterEnv();
    SetVar("%NBMEETDIR%", env.appDir);
    SetVar("%APPDIR%", env.appDir);
    SetVar("%OEMID%", env.oemId);
    std::string exe = GetString(env.oemId, "Job_APPEXE", "", 256);
    if (auto item = ParseFileItem(exe))
        SetVar("%APPEXE%", item->name);
}

void CNBUpdateIni::ExpandVars(std::string& text) const {
    for (const auto& [name, value] : vars_) {
        if (name.empty())
            continue;
        size_t pos = 0;
        while ((pos = text.find(name, pos)) != std::string::npos) {
            text.replace(pos, name.size(), value);
            pos += value.size();
        }
    }
}

std::string CNBUpdateIni::GetVar(const std::string& name) const {
    auto it = vars_.find(name);
    return it == vars_.end() ? std::string() : it->second;
}

std::string GetSectionName(const CIniFile& description) {
    int v = description.GetInt("VER", "INIVer");
    return v > 1 ? "MAIN_V" + std::to_string(v) : std::string("MAIN");
}

std::string GetUpdateExeName(const CNBUpdateIni& description) {
    std::string name = description.GetString(GetSectionName(description), "UpdateExe", "", 256);
    return name.empty() ? description.GetVar("%OEMID%") + "Meeting" : name;
}

bool GetJobField(std::string_view text, int n, std::string& out) {
    if (n == 0) {
        size_t semi = text.find(';');
        out = std::string(TrimBlanks(text.substr(0, semi)));
        return true;
    }
    if (!GetDataFromItemStr(text, n, ';', out))
        return false;
    out = std::string(TrimBlanks(out));
    return true;
}

int GetJobType(std::string_view text) {
    static const std::vector<std::string> kinds = {"dlfl", "rmfl", "swch", "sub", "ckfl"};
    std::string field;
    GetJobField(text, 0, field);
    return static_cast<int>(IndexOfString(field, kinds));
}

namespace {

// Leading digits of a decimal text as a 64-bit value, with an optional sign (StrToInt's rules).
int64_t ParseDecimal64(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > (INT64_MAX - 9) / 10)
            break;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::string AsciiUpper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

std::unique_ptr<SFileTransItem> ParseFileItem(std::string_view text) {
    static const std::vector<std::string> zipTypes = {"", "ZLIB", "ZF7Z"};
    static const std::vector<std::string> checkTypes = {"", "VER", "MD5", "IVER"};
    auto item = std::make_unique<SFileTransItem>("", true);
    std::string f[9];
    for (int n = 1; n <= 8; ++n) {
        if (!GetJobField(text, n, f[n])) {
            DownWarn("GetDataFromItemStr failed! (index=%d,str=%.*s)", n, static_cast<int>(text.size()),
                     text.data());
            return nullptr;
        }
    }
    item->name = f[1];
    item->itemSize = ParseDecimal64(f[2]);
    item->fileTime = ParseDecimal64(f[3]);
    item->zipType = static_cast<int>(IndexOfString(f[4], zipTypes));
    item->svrFileName = f[5];
    item->dataSize = (f[6].empty() || f[6][0] < '0' || f[6][0] > '9') ? -1 : ParseDecimal64(f[6]);
    item->checkType = static_cast<int>(IndexOfString(f[7], checkTypes));
    item->checkValue = AsciiUpper(f[8]);
    return item;
}

bool IsSafeRelativeName(std::string_view name) {
    // a zero byte ends the path the system opens: it would name another file than the text does
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return false;
    std::string n(name);
    for (char& c : n)
        if (c == '\\')
            c = '/';
    if (n[0] == '/')
        return false;
    if (n.size() >= 2 && n[1] == ':')
        return false;  // a drive letter
    size_t start = 0;
    bool any = false;
    while (start <= n.size()) {
        size_t end = n.find('/', start);
        if (end == std::string::npos)
            end = n.size();
        std::string_view part(n.data() + start, end - start);
        if (part == "..")
            return false;
        if (!part.empty() && part != ".")
            any = true;
        start = end + 1;
    }
    return any;
}

bool SafeJoin(const std::string& folder, std::string_view name, std::string& path) {
    namespace fs = std::filesystem;
    path.clear();
    if (!IsSafeRelativeName(name))
        return false;
    std::string rel(name);
    for (char& c : rel)
        if (c == '\\')
            c = '/';
    std::string joined = folder;
    if (!joined.empty() && joined.back() != '/')
        joined += '/';
    joined += rel;
    // Every existing part below folder must resolve inside folder.
    std::error_code ec;
    fs::path base = fs::weakly_canonical(fs::path(folder), ec);
    if (ec)
        return false;
    fs::path walk = fs::path(folder);
    for (const fs::path& part : fs::path(rel)) {
        if (part.empty() || part == ".")
            continue;
        walk /= part;
        struct stat st;
        if (lstat(walk.c_str(), &st) != 0)
            break;  // the rest does not exist yet
        if (S_ISLNK(st.st_mode)) {
            fs::path target = fs::weakly_canonical(walk, ec);
            if (ec)
                return false;
            auto [b, t] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
            if (b != base.end())
                return false;
        }
    }
    path = joined;
    return true;
}

}  // namespace launchet
