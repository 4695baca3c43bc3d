// Records of an update description: file items, delete items and sections. A file item is also
// the transfer request handed to the downloader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace launchet {

enum FingerJobType { JOB_FILE = 0, JOB_DELETE = 1, JOB_SECTION = 3, JOB_REQUEST = 4 };
enum ZipType { ZIP_NONE = 0, ZIP_ZLIB = 1, ZIP_ZF7Z = 2, ZIP_OTHER = 3 };
enum CheckType { CHECK_NONE = 0, CHECK_VER = 1, CHECK_MD5 = 2, CHECK_IVER = 3, CHECK_OTHER = 4 };

struct SFingerItem {
    SFingerItem(int type, std::string n) : jobType(type), name(std::move(n)) {}
    virtual ~SFingerItem() = default;
    int jobType;
    std::string name;
};

struct SFileItem : SFingerItem {
    using SFingerItem::SFingerItem;
    int64_t itemSize = 0;  // -1: unknown
    int64_t fileTime = 0;  // Unix seconds; 0: not set
    std::string svrFileName;
    int zipType = ZIP_NONE;
    int64_t dataSize = 0;  // bytes the transfer brings; -1: unknown
    int checkType = CHECK_NONE;
    std::string checkValue;  // upper case

    // The check value of a local file by checkType; false when it cannot be computed.
    bool CalcCheckValue(const std::string& path, std::string& value) const;
    // -1 size differs (when itemSize >= 0), -2 check value differs (when checkType != 0), else 0.
    int CompareCheck(int64_t fileSize, const std::string& value) const;
};

struct SFileTransItem : SFileItem {
    // download true: a file item (jobType 0); false: a request item (jobType 4).
    SFileTransItem(std::string n, bool download)
        : SFileItem(download ? JOB_FILE : JOB_REQUEST, std::move(n)) {}
    std::string postData;   // request body, binary
    bool selected = false;  // chosen for the update walk
};

struct SFingerDelItem : SFingerItem {
    explicit SFingerDelItem(std::string n) : SFingerItem(JOB_DELETE, std::move(n)) {}
    int ignoreError = 1;  // 0: a failed deletion fails the update
    bool selected = false;
};

struct SFingerSection : SFingerItem {
    SFingerSection(std::string n, SFingerSection* p) : SFingerItem(JOB_SECTION, std::move(n)), parent(p) {}
    std::vector<SFingerItem*> children;  // not owned
    SFingerSection* parent;
};

using FingerList = std::vector<SFingerItem*>;

}  // namespace launchet
