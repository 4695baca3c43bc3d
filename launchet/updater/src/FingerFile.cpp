#include "updater/FingerFile.h"

#include <openssl/evp.h>
#include <strings.h>

#include <cstdio>
#include <filesystem>
#include <mutex>

#include "base/Files.h"
#include "base/Texts.h"
#include "base/TraceManager.h"
#include "win/Profile.h"

namespace launchet {

namespace {

constexpr int kMaxSectionDepth = 64;

std::mutex& NoUpdateLock() {
    static std::mutex m;
    return m;
}
std::string& NoUpdateText() {
    static std::string text;
    return text;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

CFingerFile::~CFingerFile() { Clear(); }

void CFingerFile::Clear() {
    root = nullptr;
    walked_.clear();
    walking_.clear();
    allItems.clear();
    okItems.clear();
    unOkItems.clear();
    loaded = false;
}

bool CFingerFile::InitSection(CNBUpdateIni* description, const std::string& rootName) {
    description_ = description;
    Clear();
    if (!FileExists(description->GetFile())) {
        DownInfo("finger file notexist! (file:%s)", description->GetFile().c_str());
        return false;
    }
    if (!LoadSection(rootName, nullptr)) {
        Clear();
        return false;
    }
    AppendList(allItems, unOkItems);
    CheckFileList(FolderOf(description->GetFile()), unOkItems, &okItems);
    loaded = true;
    return true;
}

bool CFingerFile::LoadSection(const std::string& name, SFingerSection* parent) {
    if (name == "err") {
        DownError("DealSectionJobs failed! (sec:'err')");
        return false;
    }
    if (name == "ignore" || walked_.count(AsciiLower(name)))
        return true;
    auto section = std::make_unique<SFingerSection>(name, parent);
    if (!DealSectionJobs(name, section.get()))
        return false;
    SFingerSection* raw = section.get();
    owned_.push_back(std::move(section));
    if (parent != nullptr)
        parent->children.push_back(raw);
    else
        root = raw;
    return true;
}

bool CFingerFile::DealSectionJobs(const std::string& name, SFingerSection* current) {
    const std::string key = AsciiLower(name);
    if (walked_.count(key))
        return true;
    if (walking_.count(key)) {
        DownError("DealSectionJobs failed! section includes itself (sec:%s)", name.c_str());
        return false;
    }
    if (depth_ >= kMaxSectionDepth) {
        DownError("DealSectionJobs failed! sections nested too deep (sec:%s)", name.c_str());
        return false;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    if (!description_->GetSection(name, pairs)) {
        DownError("Get ini data failed! (errCode:%u, file:%s section:%s)", GetLastError(),
                  description_->GetFile().c_str(), name.c_str());
        return false;
    }
    ++depth_;
    walking_.insert(key);
    bool ok = true;
    for (const auto& [jobKey, value] : pairs) {
        if (jobKey.compare(0, 4, "Job_") != 0)
            continue;
        switch (GetJobType(value)) {
        case 0: ok = JobDownloadFile(value, current); break;
        case 1: ok = JobRemoveFile(value, current); break;
        case 2: ok = JobSwitch(value, current); break;
        case 3: ok = JobSub(value, current); break;
        case 4: ok = true; break;
        default: ok = false; break;
        }
        if (!ok) {
            DownError("DealSectionJobs failed! (key:%s, value:%s)", jobKey.c_str(), value.c_str());
            break;
        }
    }
    walking_.erase(key);
    walked_.insert(key);
    --depth_;
    return ok;
}

void CFingerFile::AddItem(std::unique_ptr<SFingerItem> record, SFingerSection* section) {
    SFingerItem* used;
    auto it = FindItem(allItems, record->jobType, record->name);
    if (it != allItems.end()) {
        used = *it;
    } else {
        used = record.get();
        owned_.push_back(std::move(record));
        allItems.push_back(used);
    }
    section->children.push_back(used);
}

bool CFingerFile::JobDownloadFile(const std::string& value, SFingerSection* current) {
    auto item = ParseFileItem(value);
    if (!item)
        return false;
    if (!IsSafeRelativeName(item->name)) {
        DownError("unsafe file name refused! (name:%s)", item->name.c_str());
        return false;
    }
    AddItem(std::move(item), current);
    return true;
}

bool CFingerFile::JobRemoveFile(const std::string& value, SFingerSection* current) {
    std::string name, mark;
    if (!GetJobField(value, 1, name))
        return false;
    if (!IsSafeRelativeName(name)) {
        DownError("unsafe file name refused! (name:%s)", name.c_str());
        return false;
    }
    auto item = std::make_unique<SFingerDelItem>(name);
    if (GetJobField(value, 2, mark)) {
        size_t i = 0;
        while (i < mark.size() && mark[i] == ':')
            ++i;
        item->ignoreError = mark.substr(i) == "err" ? 0 : 1;
    }
    AddItem(std::move(item), current);
    return true;
}

bool CFingerFile::JobSwitch(const std::string& value, SFingerSection* current) {
    std::string kind;
    if (!GetJobField(value, 1, kind))
        return false;
    if (kind == "ckfl")
        return SwitchFileExist(value, current);
    if (kind == "var") {
        std::string section;
        if (!GetJobField(value, 2, section))
            return false;
        return DealSectionJobs(section, current);
    }
    return false;
}

bool CFingerFile::SwitchFileExist(const std::string& value, SFingerSection* current) {
    std::string path;
    if (!GetJobField(value, 2, path))
        return false;
    std::error_code ec;
    int digit = std::filesystem::exists(path, ec) ? 1 : 0;
    return RunCase(digit, value, 2, current);
}

bool CFingerFile::RunCase(int digit, const std::string& value, int first, SFingerSection* current) {
    std::string section;
    if (!FindCase(value, first, std::to_string(digit) + ":", section))
        return true;
    return RunSection(section, current);
}

bool CFingerFile::FindCase(const std::string& value, int first, const std::string& prefix, std::string& out) {
    std::string field;
    for (int n = first;; ++n) {
        if (!GetJobField(value, n, field))
            return false;
        if (field.empty())
            continue;
        if (field.compare(0, prefix.size(), prefix) != 0 && field[0] != ':')
            continue;
        out = std::string(TrimBlanks(std::string_view(field).substr(field.find(':') + 1)));
        return true;
    }
}

bool CFingerFile::JobSub(const std::string& value, SFingerSection* current) {
    std::string section;
    if (!GetJobField(value, 1, section))
        return false;
    return RunSection(section, current);
}

bool CFingerFile::RunSection(const std::string& section, SFingerSection* current) {
    if (walked_.count(AsciiLower(section)))
        return true;
    std::string type(TrimBlanks(description_->GetString(section, "SectionType", nullptr, 64)));
    if (type.empty() || type == "files")
        return DealSectionJobs(section, current);
    if (depth_ >= kMaxSectionDepth) {
        DownError("DealSectionJobs failed! sections nested too deep (sec:%s)", section.c_str());
        return false;
    }
    ++depth_;
    bool ok = LoadSection(section, current);
    --depth_;
    return ok;
}

FingerList::iterator FindItem(FingerList& list, int jobType, const std::string& name) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)->jobType == jobType && strcasecmp((*it)->name.c_str(), name.c_str()) == 0)
            return it;
    return list.end();
}

void AppendList(const FingerList& from, FingerList& to) { to.insert(to.end(), from.begin(), from.end()); }

void RemoveItems(FingerList& list, const FingerList& remove, FingerList* removed) {
    for (SFingerItem* r : remove) {
        auto it = FindItem(list, r->jobType, r->name);
        if (it == list.end())
            continue;
        if (removed)
            removed->push_back(*it);
        list.erase(it);
    }
}

void SetNoUpdateFiles(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == ';')
        t.pop_back();
    std::lock_guard<std::mutex> guard(NoUpdateLock());
    NoUpdateText() = t + ";";
}

std::string GetNoUpdateFiles() {
    std::lock_guard<std::mutex> guard(NoUpdateLock());
    return NoUpdateText();
}

bool CheckFileItem(const std::string& folder, SFileItem* record) {
    std::string path;
    if (!SafeJoin(folder, record->name, path)) {
        DownWarn("unsafe file path! (folder:%s, name:%s)", folder.c_str(), record->name.c_str());
        return false;
    }
    std::string noUpdate = GetNoUpdateFiles();
    if (!noUpdate.empty() && noUpdate.find(record->name + ";") != std::string::npos) {
        DownDebug("file cfg to unupdate! (file:%s)", path.c_str());
        return true;
    }
    if (!FileExists(path)) {
        DownDebug("file notexist! (file:%s)", path.c_str());
        return false;
    }
    FindData data;
    if (!GetFindData(path, data)) {
        DownDebug("Get fileInfo failed! (file:%s)", path.c_str());
        return false;
    }
    if (static_cast<int64_t>(data.size) != record->itemSize) {
        DownDebug("fileSize mismatch(fileSize=%lld, itemSize=%lld)! (file:%s)",
                  static_cast<long long>(data.size), static_cast<long long>(record->itemSize), path.c_str());
        return false;
    }
    if (FileTimeToUnix(data.lastWrite) == record->fileTime)
        return true;
    std::string value;
    if (!record->CalcCheckValue(path, value)) {
        DownDebug("Calculate file check value err! (file:%s)", path.c_str());
        return false;
    }
    int r = record->CompareCheck(record->itemSize, value);
    if (r != 0) {
        DownDebug("file checkValue mismatch(%d), (new:%s!=svr:%s)! (file:%s)", r, value.c_str(),
                  record->checkValue.c_str(), path.c_str());
        return false;
    }
    if (record->fileTime != 0 && !SetFileTimes(path, record->fileTime))
        DownWarn("Update FileTime failed! (err:%u, file:%s)", GetLastError(), path.c_str());
    return true;
}

void CheckFileList(const std::string& folder, FingerList& list, FingerList* ok) {
    for (auto it = list.begin(); it != list.end();) {
        SFingerItem* item = *it;
        if (item->jobType == JOB_FILE && CheckFileItem(folder, static_cast<SFileItem*>(item))) {
            if (ok)
                ok->push_back(item);
            it = list.erase(it);
            continue;
        }
        if (item->jobType == JOB_DELETE) {
            std::string path;
            if (SafeJoin(folder, item->name, path) && !FileExists(path)) {
                it = list.erase(it);
                continue;
            }
        }
        ++it;
    }
}

bool FileMD5Hex(const std::string& path, std::string& hex) {
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    unsigned char buf[16384];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        EVP_DigestUpdate(ctx, buf, n);
    bool readOk = !ferror(f);
    fclose(f);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx, digest, &len);
    EVP_MD_CTX_free(ctx);
    if (!readOk)
        return false;
    hex = HexEncodeBytes(digest, len);
    return true;
}

bool SFileItem::CalcCheckValue(const std::string& path, std::string& value) const {
    value.clear();
    switch (checkType) {
    case CHECK_VER: return GetFileVersion(path, value);
    case CHECK_MD5: return FileMD5Hex(path, value);
    case CHECK_IVER: {
        std::string v = GetPrivateProfileString("VER", "Ver", "", path);
        value = v.substr(0, Utf8CutLength(v.data(), std::min<size_t>(v.size(), 31)));
        return true;
    }
    default: return true;
    }
}

int SFileItem::CompareCheck(int64_t fileSize, const std::string& value) const {
    if (itemSize >= 0 && fileSize != itemSize)
        return -1;
    if (checkType != CHECK_NONE && value != checkValue)
        return -2;
    return 0;
}

}  // namespace launchet
