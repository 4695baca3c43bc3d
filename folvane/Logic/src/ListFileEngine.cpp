#include "folvane/logic/ListFileEngine.h"

#include <cstdio>
#include <ctime>

#include <rapidjson/document.h>

#include "LogFile/LogLine.h"
#include "folvane/data/DataStore.h"
#include "folvane/logic/HttpClient.h"
#include "folvane/logic/ServiceRequest.h"

namespace Logic {
namespace {

std::string TextMember(const rapidjson::Value& entry, const char* name) {
    auto m = entry.FindMember(name);
    return m != entry.MemberEnd() && m->value.IsString() ? std::string(m->value.GetString()) : std::string();
}

uint64_t SizeMember(const rapidjson::Value& entry) {
    auto m = entry.FindMember("fileSize");
    if (m == entry.MemberEnd())
        return 0;
    if (m->value.IsUint64())
        return m->value.GetUint64();
    if (m->value.IsString())
        return std::strtoull(m->value.GetString(), nullptr, 10);
    return 0;
}

}  // namespace

CListFileEngine::CListFileEngine(FileCategoryID category, const std::string& orgId)
    : CFileEngine(kListEngine, category, orgId) {}

bool CListFileEngine::List(const std::string& orgId, const DWORD& tickCount) {
    if (IsRunning())
        return false;
    if (tickCount != 0 && static_cast<DWORD>(tickCount - m_lastListTick) < 5000)
        return false;
    m_orgId = orgId;
    m_lastListTick = tickCount;
    return StartWorker();
}

void CListFileEngine::ListAfresh() {
    m_lastListTick = 0;
    m_loadLocalFirst = true;
}

void CListFileEngine::Terminate() {
    CFileEngine::Terminate();
    ListAfresh();
}

std::string CListFileEngine::GetETagKey() const {
    std::string scope, folder;
    switch (m_category) {
    case CategoryCloudDoc:
    case CategoryCloudImage:
    case CategoryCloudImportant:
    case CategoryCloudOther:
        GetCategoryTexts(m_category, scope, folder);
        return "Folvane_" + scope + "_" + folder;
    case CategoryOrgDoc:
    case CategoryOrgOffice:
    case CategoryOrgOther:
        GetCategoryTexts(m_category, scope, folder);
        return "Folvane_" + scope + "_" + folder + "_" + m_orgId;
    default: return std::string();
    }
}

int64_t CListFileEngine::ParseTime(const char* text) {
    if (!text || !*text)
        return 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    sscanf(text, "%04d-%02d-%02d %02d:%02d", &year, &month, &day, &hour, &minute);
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&t));
}

std::string CListFileEngine::GetUpdateTime() {
    std::string key = GetETagKey(), value;
    INmClient* host = Host();
    if (!key.empty() && host)
        host->GetETag(key, value);
    return value;
}

void CListFileEngine::Run() {
    const std::string page = std::to_string(m_category) + m_orgId;
    if (!Pause(kBatchPauseMs))
        return;
    PostReport(kListStarted, &page);
    if (m_loadLocalFirst.exchange(false)) {
        FileList local;
        Data::CDataStore::Instance().LoadFiles(m_category, m_orgId, local);
        PostRecords(local);
    }
    if (m_category != CategoryReceived && m_category != CategorySent && !Stopping()) {
        FileList changes;
        LoadFromServer(changes);
        PostRecords(changes);
    }
    Pause(kBatchPauseMs);
    PostReport(kListEnded, &page);
}

void CListFileEngine::PostRecords(const FileList& records) {
    FileList batch;
    for (const auto& record : records) {
        batch.push_back(record);
        if (batch.size() == kBatchSize) {
            Pause(kBatchPauseMs);
            PostReport(kListBatch, &batch);
            batch.clear();
        }
    }
    if (!batch.empty()) {
        Pause(kBatchPauseMs);
        PostReport(kListBatch, &batch);
    }
}

CListFileEngine::ListReply CListFileEngine::ReadListReply(const std::string& reply, FileCategoryID category,
                                                          const std::string& orgId) {
    ListReply result;
    rapidjson::Document doc;
    doc.Parse(reply.c_str(), reply.size());
    if (!doc.IsObject())
        return result;
    auto arrayOf = [&](const char* name) -> const rapidjson::Value* {
        auto m = doc.FindMember(name);
        return m != doc.MemberEnd() && m->value.IsArray() ? &m->value : nullptr;
    };
    const rapidjson::Value* added = arrayOf("addList");
    const rapidjson::Value* deleted = arrayOf("delList");
    auto updateTime = doc.FindMember("updateTime");
    result.hasWatermark = updateTime != doc.MemberEnd() && updateTime->value.IsString();
    if (result.hasWatermark)
        result.watermark = updateTime->value.GetString();
    result.changes = (added && !added->Empty()) || (deleted && !deleted->Empty()) || result.hasWatermark;
    auto makeRecord = [&](const rapidjson::Value& entry, FileStatusID status) {
        auto record = std::make_shared<CFileDetail>(category);
        record->SetFileId(TextMember(entry, "fileId"));
        record->SetName(TextMember(entry, "fileName"));
        record->SetDateTime(CDateTime(ParseTime(TextMember(entry, "updateTime").c_str())));
        record->SetSize(SizeMember(entry));
        record->SetStatus(status);
        record->SetOrgId(orgId);
        return record;
    };
    if (added)
        for (const auto& entry : added->GetArray())
            if (entry.IsObject())
                result.added.push_back(makeRecord(entry, StatusAdded));
    if (deleted)
        for (const auto& entry : deleted->GetArray())
            if (entry.IsObject())
                result.deleted.push_back(makeRecord(entry, StatusDeleted));
    return result;
}

bool CListFileEngine::LoadFromServer(FileList& out) {
    std::string scope, folder;
    if (!GetCategoryTexts(m_category, scope, folder))
        return false;
    const std::string url =
        BuildServiceUrl(GetFileServerUrl(), kOpList, GetToken(m_orgId),
                        {{"category", scope}, {"type", folder}, {"updateTime", GetUpdateTime()}});
    std::string reply;
    int code = CHttpClient(StopFlag()).Get(url, reply);
    VT_LOG_DEBUG("strUrl = " << RedactUrl(url) << ",nRet = " << code);
    if (code != 0)
        return false;
    CHttpRequestResult status;
    if (!ReadServiceReply(reply, status, 0))
        return false;
    const ListReply changes = ReadListReply(reply, m_category, m_orgId);
    INmClient* host = Host();
    const std::string key = GetETagKey();

    // The rows and the new watermark go in one transaction, the watermark last: a listing that
    // stops half way asks again from the old watermark.
    const bool batch = host && changes.changes;
    if (batch)
        host->TransactionBegin();
    Data::CDataStore& store = Data::CDataStore::Instance();
    for (const auto& record : changes.added)
        if (store.AddFile(*record))
            out.push_back(record);
    for (const auto& record : changes.deleted) {
        out.push_back(record);
        store.DeleteFile(*record);
    }
    if (changes.hasWatermark && !key.empty() && host)
        host->SetETag(key, changes.watermark);
    if (batch)
        host->TransactionCommit();
    return true;
}

}  // namespace Logic
