// The file record of the document module and of its callers: a file received or sent in a chat, or
// one of the user's cloud, organisation or public space. Texts are UTF-8. A value: copies are deep,
// one thread uses a record at a time.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "folvane/FolvaneApi.h"

enum FileCategoryID : int32_t {
    CategoryNone = 0,
    CategoryReceived = 1,
    CategorySent = 2,
    CategoryCloudDoc = 3,
    CategoryCloudImage = 4,
    CategoryCloudImportant = 5,
    CategoryCloudOther = 6,
    CategoryOrgDoc = 7,
    CategoryOrgOffice = 8,
    CategoryOrgOther = 9,
    CategoryPublic = 10,
    CategoryWorkline = 11,
};

enum FileSourceType : int32_t {
    SourceUnknown = 0,
    SourceMessage = 1,
    SourceMoments = 2,
    SourceMail = 3,
};

enum FileStatusID : int32_t {
    StatusNone = 0,
    StatusAdded = 1,
    StatusDeleted = 2,
};

// Seconds since 1970-01-01 00:00 UTC.
class FOLVANE_API CDateTime {
public:
    CDateTime() = default;
    explicit CDateTime(int64_t seconds) : m_seconds(seconds) {}
    static CDateTime Now();
    int64_t GetTime() const { return m_seconds; }
    void SetTime(int64_t seconds) { m_seconds = seconds; }
    bool operator==(const CDateTime& other) const { return m_seconds == other.m_seconds; }

private:
    int64_t m_seconds = 0;
};

// "YYYY-MM-DD hh:mm" in local time.
FOLVANE_API std::string FormatLocalMinute(const CDateTime& time);

// The two texts that name a category to the document service ("&category=", "&type="); false for
// the public space and values outside the known ones (the outputs stay untouched).
FOLVANE_API bool GetCategoryTexts(FileCategoryID category, std::string& scope, std::string& folder);

class FOLVANE_API CFileDetail {
public:
    CFileDetail();
    explicit CFileDetail(const FileCategoryID& category);
    CFileDetail(const CFileDetail&) = default;
    CFileDetail& operator=(const CFileDetail&) = default;
    virtual ~CFileDetail();

    void SetDataId(int64_t value) { m_dataId = value; }
    int64_t GetDataId() const { return m_dataId; }
    void SetName(const std::string& value) { m_name = value; }
    const std::string& GetName() const { return m_name; }
    void SetSize(uint64_t value) { m_size = value; }
    uint64_t GetSize() const { return m_size; }
    void SetDateTime(const CDateTime& value) { m_dateTime = value; }
    const CDateTime& GetDateTime() const { return m_dateTime; }
    void SetRelationId(const std::string& value) { m_relationId = value; }
    const std::string& GetRelationId() const { return m_relationId; }
    void SetFrom(const std::string& value) { m_from = value; }
    const std::string& GetFrom() const { return m_from; }
    void SetTo(const std::string& value) { m_to = value; }
    const std::string& GetTo() const { return m_to; }
    void SetLocalPath(const std::string& value) { m_localPath = value; }
    const std::string& GetLocalPath() const { return m_localPath; }
    void SetRemotePath(const std::string& value) { m_remotePath = value; }
    const std::string& GetRemotePath() const { return m_remotePath; }
    void SetCategory(FileCategoryID value) { m_category = value; }
    FileCategoryID GetCategory() const { return m_category; }
    void SetSourceType(FileSourceType value) { m_sourceType = value; }
    FileSourceType GetSourceType() const { return m_sourceType; }
    void SetFileId(const std::string& value) { m_fileId = value; }
    const std::string& GetFileId() const { return m_fileId; }
    void SetOrgId(const std::string& value) { m_orgId = value; }
    const std::string& GetOrgId() const { return m_orgId; }
    void SetStatus(FileStatusID value) { m_status = value; }
    FileStatusID GetStatus() const { return m_status; }
    void SetUid(const std::string& value) { m_uid = value; }
    // Computed once on first call (name + sender or recipient + local minute for chat files, the
    // service's file id otherwise) and kept, also in copies.
    const std::string& GetUid();

    bool IsLocalFile() const { return m_category == CategoryReceived || m_category == CategorySent; }
    bool IsReceivedFile() const { return m_category == CategoryReceived; }
    bool IsSentFile() const { return m_category == CategorySent; }
    bool IsPrivateFile() const { return m_category >= CategoryCloudDoc && m_category <= CategoryCloudOther; }
    bool IsOrgFile() const { return m_category >= CategoryOrgDoc && m_category <= CategoryOrgOther; }
    bool IsPublicFile() const { return m_category == CategoryPublic; }

private:
    std::string m_uid;
    int64_t m_dataId = 0;
    std::string m_name;
    uint64_t m_size = 0;
    CDateTime m_dateTime;
    FileCategoryID m_category = CategoryNone;
    FileSourceType m_sourceType = SourceUnknown;
    std::string m_relationId;
    std::string m_orgId;
    std::string m_fileId;
    std::string m_from;
    std::string m_to;
    std::string m_localPath;
    std::string m_remotePath;
    FileStatusID m_status = StatusNone;
};

using FileList = std::list<std::shared_ptr<CFileDetail>>;
