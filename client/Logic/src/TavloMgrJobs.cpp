// The service jobs of the live-class client, run on the REST pool's thread.
#include <rapidjson/document.h>

#include "Common/HttpUtil.h"
#include "Common/IClientCore.h"
#include "Common/KeyValueParams.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/AccountValues.h"
#include "Logic/GroupMgr.h"
#include "Logic/TavloMgr.h"

namespace {

std::string OwnProfileIdOf(const CAccountValues* values) {
    return values ? values->OwnProfileId() : std::string();
}

constexpr long long kStatusOk = 10000200;
constexpr long long kStatusPartial = 10000206;
constexpr long long kStatusNoSchools = 10000404;
// Lists longer than this are written inside one transaction.
constexpr size_t kBatchThreshold = 10;

bool IsSuccess(long long status) { return status == kStatusOk || status == kStatusPartial; }

// The common checks of a reply: false, after the log line, when it is no use.
bool ReadReply(int result, const std::string& response, rapidjson::Document& doc, long long* status) {
    if (result != 0) {
        VT_LOG_ERROR("nRet = " << result);
        return false;
    }
    doc.Parse(response.c_str(), response.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        VT_LOG_ERROR("parse fail! strResponse = " << response);
        return false;
    }
    auto code = doc.FindMember("statusCode");
    if (code == doc.MemberEnd() || !code->value.IsInt64()) {
        VT_LOG_WARN("no statuscode, strResponse = " << response);
        return false;
    }
    *status = code->value.GetInt64();
    return true;
}

// The "data" of a successful reply; null, after the log line, otherwise.
const rapidjson::Value* SuccessData(const rapidjson::Document& doc, long long status,
                                    const std::string& response) {
    if (!IsSuccess(status)) {
        VT_LOG_WARN("strStatusCode = " << status);
        return nullptr;
    }
    auto data = doc.FindMember("data");
    if (data == doc.MemberEnd()) {
        VT_LOG_WARN("no data, strResponse = " << response);
        return nullptr;
    }
    return &data->value;
}

std::string ETagKey(int kind, const std::string& id) {
    switch (kind) {
    case 0: return "requestschools";
    case 1: return "requestclasses" + id;
    default: return CTavloMgr::MembersETagKey(id);
    }
}

}  // namespace

void CTavloMgr::SyncHasCreatedSchoolImpl() {
    std::string response;
    const int result = HttpGet(Address("Tavlo/complex/isOpenTavlo.do") +
                                   "&profileId=" + HttpUrlEscape(GetClientUserPart(m_deps.account)),
                               response);
    if (result != 0) {
        VT_LOG_WARN("http request error " << result);
        return;
    }
    rapidjson::Document doc;
    doc.Parse(response.c_str(), response.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        VT_LOG_WARN("invalid response data");
        return;
    }
    auto data = doc.FindMember("data");
    if (data != doc.MemberEnd())
        m_liveClassesOpened = data->value.IsBool() && data->value.GetBool();
}

void CTavloMgr::SyncSchoolsImpl(HWND hwnd) { SyncListImpl(ListKind::Schools, hwnd, std::string()); }

void CTavloMgr::SyncClassesImpl(HWND hwnd, const std::string& schoolId) {
    SyncListImpl(ListKind::Classes, hwnd, schoolId);
}

void CTavloMgr::SyncMembersImpl(HWND hwnd, const std::string& classId) {
    if (classId.empty())
        return;
    SyncListImpl(ListKind::Members, hwnd, classId);
}

void CTavloMgr::SyncListImpl(ListKind kind, HWND hwnd, const std::string& id) {
    CDataMgr* store = Store();
    if (!store)
        return;
    const std::string key = ETagKey(static_cast<int>(kind), id);
    CKeyValueParams params;
    params.Set("etag", store->KeyValues().GetETag(key));
    const char* path = "Tavlo/complex/getClassMembers.do";
    if (kind == ListKind::Schools) {
        path = "Tavlo/complex/getSchoolsOfProfile.do";
        params.Set("profileId", OwnProfileIdOf(m_deps.values));
    } else if (kind == ListKind::Classes) {
        path = "Tavlo/complex/getClassesOfProfile.do";
        params.Set("profileId", OwnProfileIdOf(m_deps.values));
        params.Set("schoolId", id);
    } else {
        params.Set("classId", id);
    }
    std::string body, response;
    params.ToJson(body);
    const int result = PostJson(path, body, response);
    VT_LOG_DEBUG("strResponse = " << response);
    rapidjson::Document doc;
    long long status = 0;
    if (!ReadReply(result, response, doc, &status))
        return;
    if (!IsSuccess(status)) {
        VT_LOG_WARN("strStatusCode = " << status);
        if (kind == ListKind::Schools && status == kStatusNoSchools) {
            store->LiveClasses().ClearTavloMembers();
            store->LiveClasses().ClearTavloClasses();
            store->LiveClasses().ClearTavloSchools();
            if (auto notify = Notify())
                notify->PostTo<MSG_TAVLO_SCHOOLS_SYNCED>(hwnd, nullptr);
        }
        return;
    }
    auto data = doc.FindMember("data");
    if (data == doc.MemberEnd()) {
        VT_LOG_WARN("no data, strResponse = " << response);
        return;
    }
    // the tag is written before the list is posted: a sync asked for on its notice sends the new tag
    auto writeTag = [&](bool allWritten) {
        auto etag = doc.FindMember("etag");
        if (etag == doc.MemberEnd() || !etag->value.IsString())
            return;
        // a tag over rows that were not all written would skip them for good
        if (!allWritten) {
            VT_LOG_WARN("rows not written, etag kept for " << key);
            return;
        }
        store->KeyValues().SetETag(key, std::string(etag->value.GetString(), etag->value.GetStringLength()));
    };
    if (!data->value.IsArray() || data->value.Empty()) {
        writeTag(true);
        return;
    }
    switch (kind) {
    case ListKind::Schools: ApplyList<stSchool>(hwnd, data->value, writeTag); break;
    case ListKind::Classes: ApplyList<stClass>(hwnd, data->value, writeTag); break;
    case ListKind::Members: ApplyList<stTavloMember>(hwnd, data->value, writeTag); break;
    }
}

template <class Record>
void CTavloMgr::ApplyList(HWND hwnd, const rapidjson::Value& items, const std::function<void(bool)>& finish) {
    CDataMgr* store = Store();
    std::unique_ptr<CDataMgr::CTransaction> batch;
    if (items.Size() > kBatchThreshold)
        batch = std::make_unique<CDataMgr::CTransaction>(*store);
    auto list = std::make_unique<std::vector<std::shared_ptr<Record>>>();
    bool allWritten = true;
    for (const rapidjson::Value& item : items.GetArray()) {
        auto record = std::make_shared<Record>();
        if constexpr (std::is_same_v<Record, stSchool>)
            ReadSchool(item, *record);
        else if constexpr (std::is_same_v<Record, stClass>)
            ReadClass(item, *record);
        else
            ReadMember(item, *record);
        if (!StoreItem(hwnd, *record))
            allWritten = false;
        list->push_back(std::move(record));
    }
    if (batch && !batch->Commit())
        allWritten = false;
    batch.reset();
    finish(allWritten);
    auto notify = Notify();
    if (!notify)
        return;
    if constexpr (std::is_same_v<Record, stSchool>)
        notify->PostTo<MSG_TAVLO_SCHOOLS_SYNCED>(hwnd, std::move(list));
    else if constexpr (std::is_same_v<Record, stClass>)
        notify->PostTo<MSG_TAVLO_CLASSES_SYNCED>(hwnd, std::move(list));
    else
        notify->PostTo<MSG_TAVLO_MEMBERS_SYNCED>(hwnd, std::move(list));
}

bool CTavloMgr::StoreItem(HWND hwnd, stSchool& school) {
    CDataMgr* store = Store();
    if (school.updateFlag == -1) {
        bool ok = store->LiveClasses().DeleteTavloMembersOfSchool(school.id);
        ok = store->LiveClasses().DeleteTavloClassesOfSchool(school.id) && ok;
        return store->LiveClasses().DeleteTavloSchool(school.id) && ok;
    }
    if (school.updateFlag != 0 && school.updateFlag != 1)
        return true;
    const bool ok = store->LiveClasses().SaveTavloSchools(school);
    DownloadSchoolLogo(school.id, school.imageurl, hwnd);
    return ok;
}

bool CTavloMgr::StoreItem(HWND, stClass& cls) {
    CDataMgr* store = Store();
    if (cls.updateFlag == -1) {
        bool ok = store->LiveClasses().DeleteTavloMembersOfClass(cls.id);
        ok = store->LiveClasses().DeleteTavloClass(cls.id) && ok;
        store->KeyValues().SetETag(MembersETagKey(cls.id), std::string());
        return ok;
    }
    if (cls.updateFlag != 0 && cls.updateFlag != 1)
        return true;
    return store->LiveClasses().SaveTavloClasses(cls);
}

bool CTavloMgr::StoreItem(HWND, stTavloMember& member) {
    CDataMgr* store = Store();
    if (member.updateFlag == -1)
        return store->LiveClasses().DeleteTavloMember(member.id);
    if (member.updateFlag != 0 && member.updateFlag != 1)
        return true;
    return store->LiveClasses().SaveTavloMembers(member);
}

bool CTavloMgr::Request(const char* path, const char* key, const std::string& value, rapidjson::Document& doc,
                        long long* status, std::string* response) {
    CKeyValueParams params;
    params.Set(key, value);
    std::string body;
    params.ToJson(body);
    const int result = PostJson(path, body, *response);
    return ReadReply(result, *response, doc, status);
}

void CTavloMgr::RefreshSchoolInfoImpl(HWND hwnd, const std::string& schoolId) {
    rapidjson::Document doc;
    long long status = 0;
    std::string response;
    if (!Request("Tavlo/complex/getSchool.do", "schoolId", schoolId, doc, &status, &response))
        return;
    const rapidjson::Value* data = SuccessData(doc, status, response);
    if (!data)
        return;
    auto school = std::make_unique<stSchool>();
    ReadSchool(*data, *school);
    if (LocalFileOf(school->imageurl).empty())
        DownloadSchoolLogo(schoolId, school->imageurl, hwnd);
    if (CDataMgr* store = Store())
        store->LiveClasses().UpdateTavloSchool(*school);
    if (auto notify = Notify())
        notify->PostTo<MSG_TAVLO_SCHOOL_REFRESHED>(hwnd, std::move(school));
}

void CTavloMgr::RefreshClassInfoImpl(HWND hwnd, const std::string& classId) {
    rapidjson::Document doc;
    long long status = 0;
    std::string response;
    if (!Request("Tavlo/complex/getClass.do", "classId", classId, doc, &status, &response))
        return;
    const rapidjson::Value* data = SuccessData(doc, status, response);
    if (!data)
        return;
    auto cls = std::make_unique<stClass>();
    ReadClass(*data, *cls);
    if (CDataMgr* store = Store())
        store->LiveClasses().UpdateTavloClass(*cls);
    if (auto notify = Notify())
        notify->PostTo<MSG_TAVLO_CLASS_REFRESHED>(hwnd, std::move(cls));
}

void CTavloMgr::QuitClassImpl(const std::string& classId) {
    CDataMgr* store = Store();
    auto notify = Notify();
    const std::string membership =
        store ? store->LiveClasses().GetTavloMemberOfClass(OwnProfileIdOf(m_deps.values), classId)
              : std::string();
    if (membership.empty()) {
        if (notify)
            notify->PostToMainWnd<MSG_TAVLO_CLASS_LEFT>(
                std::make_unique<stTavloLeave>(stTavloLeave{classId, ""}));
        return;
    }
    rapidjson::Document doc;
    long long status = 0;
    std::string response;
    if (!Request("Tavlo/complex/removeClassMember.do", "classMemberId", membership, doc, &status, &response))
        return;
    auto leave = std::make_unique<stTavloLeave>();
    leave->classId = classId;
    if (status == kStatusOk) {
        store->LiveClasses().DeleteTavloMembersOfClass(classId);
        store->LiveClasses().DeleteTavloClass(classId);
        store->KeyValues().SetETag(MembersETagKey(classId), std::string());
    } else {
        VT_LOG_WARN("strStatusCode = " << status);
        auto info = doc.FindMember("info");
        leave->error = info != doc.MemberEnd() && info->value.IsString()
                           ? std::string(info->value.GetString(), info->value.GetStringLength())
                           : std::string();
    }
    if (notify)
        notify->PostToMainWnd<MSG_TAVLO_CLASS_LEFT>(std::move(leave));
}
