// An update description turned into a section tree and a flat set of file and delete records,
// sorted by whether a folder already holds the right file. Used on the engine's thread.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "updater/FingerItem.h"
#include "updater/NBUpdateIni.h"

namespace launchet {

class CFingerFile {
public:
    CFingerFile() = default;
    ~CFingerFile();
    CFingerFile(const CFingerFile&) = delete;
    CFingerFile& operator=(const CFingerFile&) = delete;

    bool InitSection(CNBUpdateIni* description, const std::string& rootName);
    // Drops the tree and the lists. Records stay alive until this object goes: the engine's lists
    // and the downloader's requests point at them.
    void Clear();

    bool loaded = false;
    SFingerSection* root = nullptr;
    FingerList allItems;
    FingerList okItems;
    FingerList unOkItems;

private:
    bool LoadSection(const std::string& name, SFingerSection* parent);
    bool DealSectionJobs(const std::string& name, SFingerSection* current);
    void AddItem(std::unique_ptr<SFingerItem> record, SFingerSection* section);
    bool JobDownloadFile(const std::string& value, SFingerSection* current);
    bool JobRemoveFile(const std::string& value, SFingerSection* current);
    bool JobSwitch(const std::string& value, SFingerSection* current);
    bool JobSub(const std::string& value, SFingerSection* current);
    bool RunSection(const std::string& section, SFingerSection* current);
    bool SwitchFileExist(const std::string& value, SFingerSection* current);
    bool RunCase(int digit, const std::string& value, int first, SFingerSection* current);
    static bool FindCase(const std::string& value, int first, const std::string& prefix, std::string& out);

    CNBUpdateIni* description_ = nullptr;
    int depth_ = 0;  // a long chain of sections must not recurse too deep
    // Section names (lower case) walked in this run, and those being walked. A section's jobs count
    // once: a later reference adds nothing, so the work is bounded by the description's size;
    // a section reached again while it is being walked includes itself and fails the load.
    std::set<std::string> walked_;
    std::set<std::string> walking_;
    std::vector<std::unique_ptr<SFingerItem>> owned_;
};

// First record with that jobType and name (case ignored), or end.
FingerList::iterator FindItem(FingerList& list, int jobType, const std::string& name);
void AppendList(const FingerList& from, FingerList& to);
void RemoveItems(FingerList& list, const FingerList& remove, FingerList* removed);
// True when folder holds the right file for the record (nothing to do).
bool CheckFileItem(const std::string& folder, SFileItem* record);
void CheckFileList(const std::string& folder, FingerList& list, FingerList* ok);
void SetNoUpdateFiles(const std::string& text);
std::string GetNoUpdateFiles();

// MD5 of a file as 32 upper-case hex digits.
bool FileMD5Hex(const std::string& path, std::string& hex);

}  // namespace launchet
