#include "Logic/TavloMgr.h"

#include <gloox/message.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Codec/MessageReading.h"
#include "Common/AppFolders.h"
#include "Common/AuthToken.h"
#include "Common/ConfigMgr.h"
#include "Common/FileServer.h"
#include "Common/HttpUtil.h"
#include "Common/IClientCore.h"
#include "Common/KeyValueParams.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
#include "LogFile/LogLine.h"
#include "Logic/AccountValues.h"
#include "Logic/GroupMgr.h"
#include "Logic/SaveMessage.h"
#include "utilix/MD5.h"

namespace {

void ReadText(const rapidjson::Value& object, const char* key, std::string& field) {
    auto it = object.FindMember(key);
    if (it != object.MemberEnd() && it->value.IsString())
        field.assign(it->value.GetString(), it->value.GetStringLength());
}

void ReadInt(const rapidjson::Value& object, const char* key, int& field) {
    auto it = object.FindMember(key);
    if (it != object.MemberEnd() && it->value.IsInt())
        field = it->value.GetInt();
}

}  // namespace

CTavloMgr::CTavloMgr(stDeps deps) : m_deps(std::move(deps)), m_homepage(m_deps.homepage) {
    m_restPool.Initialize(1);
    m_logoPool.Initialize(1);
}

CTavloMgr::~CTavloMgr() {
    {
        std::lock_guard lock(m_handlerMutex);
        m_handler.reset();
    }
    // a service job still running may queue a logo download: the REST pool ends first
    m_restPool.Shutdown();
    m_logoPool.Shutdown();
}

CDataMgr* CTavloMgr::Store() { return m_deps.store; }

std::shared_ptr<CNotifyUI> CTavloMgr::Notify() { return m_deps.notify; }

bool CTavloMgr::QueueTaskOnPool(CThreadPoolAtl& pool, std::function<void()> job) {
    auto* task = new CThreadPoolAtl::CExecuteFunction<>(std::move(job));
    if (pool.QueueTask(task))
        return true;
    delete task;
    return false;
}

bool CTavloMgr::AddTask(std::function<void()> job) { return QueueTaskOnPool(m_restPool, std::move(job)); }

std::string CTavloMgr::Address(const std::string& path) {
    return m_deps.serviceAddress + path + "?" + GetAuthToken(m_deps.account, m_deps.serviceAddress);
}

std::string CTavloMgr::LoggedAddress(const std::string& address) { return RedactToken(address); }

int CTavloMgr::PostJson(const std::string& path, const std::string& body, std::string& response) {
    return HttpPostJson(Address(path), body, response);
}

std::string CTavloMgr::MembersETagKey(const std::string& classId) { return "update_classmember_" + classId; }

void CTavloMgr::ReadSchool(const rapidjson::Value& object, stSchool& school) {
    if (!object.IsObject())
        return;
    ReadText(object, "schoolId", school.id);
    ReadText(object, "profileId", school.profileid);
    ReadText(object, "orgId", school.orgid);
    ReadText(object, "name", school.name);
    ReadText(object, "introduction", school.description);
    ReadText(object, "imageUrl", school.imageurl);
    ReadText(object, "status", school.status);
    ReadText(object, "liveServiceStatus", school.liveservicestatus);
    ReadInt(object, "update", school.updateFlag);
}

void CTavloMgr::ReadClass(const rapidjson::Value& object, stClass& cls) {
    if (!object.IsObject())
        return;
    ReadText(object, "classId", cls.id);
    ReadText(object, "profileId", cls.profileid);
    ReadText(object, "schoolId", cls.schoolid);
    ReadText(object, "name", cls.name);
    ReadInt(object, "count", cls.membercount);
    ReadInt(object, "weight", cls.weight);
    ReadInt(object, "update", cls.updateFlag);
}

void CTavloMgr::ReadMember(const rapidjson::Value& object, stTavloMember& member) {
    if (!object.IsObject())
        return;
    ReadText(object, "classMemberId", member.id);
    ReadText(object, "profileId", member.profileid);
    ReadText(object, "schoolId", member.schoolid);
    ReadText(object, "classId", member.classid);
    ReadText(object, "name", member.name);
    ReadText(object, "role", member.role);
    ReadInt(object, "weight", member.weight);
    ReadText(object, "pyName", member.pyName);
    ReadText(object, "pyjcName", member.pyjcName);
    ReadInt(object, "update", member.updateFlag);
}

void CTavloMgr::SyncHasCreatedSchool() {
    AddTask([this] { SyncHasCreatedSchoolImpl(); });
}

std::unique_ptr<CTavloMgr::SchoolList> CTavloMgr::SyncSchools(HWND hwnd) {
    std::unique_ptr<SchoolList> stored(Store() ? Store()->LiveClasses().GetTavloSchools() : nullptr);
    AddTask([this, hwnd] { SyncSchoolsImpl(hwnd); });
    return stored;
}

std::unique_ptr<CTavloMgr::ClassList> CTavloMgr::SyncClasses(const std::string& schoolId, HWND hwnd,
                                                             bool returnStored) {
    std::unique_ptr<ClassList> stored;
    if (returnStored && Store())
        stored = Store()->LiveClasses().GetTavloClassesOfSchool(schoolId);
    AddTask([this, hwnd, schoolId] { SyncClassesImpl(hwnd, schoolId); });
    return stored;
}

std::unique_ptr<CTavloMgr::MemberList> CTavloMgr::SyncMembers(const std::string& classId, HWND hwnd,
                                                              bool returnStored) {
    std::unique_ptr<MemberList> stored;
    if (returnStored && Store())
        stored = Store()->LiveClasses().GetTavloMembers(classId);
    AddTask([this, hwnd, classId] { SyncMembersImpl(hwnd, classId); });
    return stored;
}

void CTavloMgr::RefreshSchoolInfo(const std::string& schoolId, HWND hwnd) {
    AddTask([this, hwnd, schoolId] { RefreshSchoolInfoImpl(hwnd, schoolId); });
}

void CTavloMgr::RefreshClassInfo(const std::string& classId, HWND hwnd) {
    AddTask([this, hwnd, classId] { RefreshClassInfoImpl(hwnd, classId); });
}

void CTavloMgr::DownloadSchoolLogo(const std::string& schoolId, const std::string& logoUrl, HWND hwnd) {
    QueueTaskOnPool(m_logoPool,
                    [this, hwnd, schoolId, logoUrl] { DownloadSchoolLogoImpl(hwnd, schoolId, logoUrl); });
}

std::shared_ptr<stSchool> CTavloMgr::GetSchoolById(const std::string& schoolId) {
    std::unique_ptr<SchoolList> schools(Store() ? Store()->LiveClasses().GetTavloSchools() : nullptr);
    if (!schools)
        return nullptr;
    for (const auto& school : *schools)
        if (school && school->id == schoolId)
            return school;
    return nullptr;
}

std::unique_ptr<CTavloMgr::ClassList> CTavloMgr::GetAllClasses() {
    return std::unique_ptr<ClassList>(Store() ? Store()->LiveClasses().GetTavloClasses() : nullptr);
}

std::string CTavloMgr::LocalFileOf(const std::string& url) {
    return m_deps.pictures ? m_deps.pictures->GetUserAvatarPath(url) : std::string();
}

std::string CTavloMgr::GetSchoolLogoPath(const std::string& schoolId) {
    auto school = GetSchoolById(schoolId);
    return school ? LocalFileOf(school->imageurl) : std::string();
}

std::unique_ptr<CTavloMgr::MemberList> CTavloMgr::SearchMembers(const std::string& keyword, int page,
                                                                int pageSize) {
    return std::unique_ptr<MemberList>(Store() ? Store()->Search().SearchTavloMembers(keyword, page, pageSize)
                                               : nullptr);
}

std::string CTavloMgr::Homepage() {
    std::lock_guard lock(m_homepageMutex);
    return m_homepage;
}

std::string CTavloMgr::LoadHomepage() {
    std::string page = Homepage();
    if (IConfigMgr* config = GetConfigMgr()) {
        config->ReadString("Homepage", page, "Tavlo");
        if (page.size() > 255)
            page.resize(255);
    }
    std::lock_guard lock(m_homepageMutex);
    m_homepage = page;
    return page;
}

void CTavloMgr::SaveHomepage(const std::string& page) {
    if (IConfigMgr* config = GetConfigMgr())
        config->WriteString("Homepage", page, "Tavlo");
}

void CTavloMgr::DownloadSchoolLogoImpl(HWND hwnd, const std::string& schoolId, const std::string& logoUrl) {
    const std::string dir = m_deps.logoDir.empty() ? GetTavloLogoDir() : m_deps.logoDir;
    if (dir.empty())
        return;
    const std::string target = dir + "/" + MD5(logoUrl).toString() + ".png";
    if (HttpDownloadFile(logoUrl, target, nullptr) != 0)
        return;
    if (m_deps.recordLogo)
        m_deps.recordLogo(logoUrl, target);
    if (auto notify = Notify())
        notify->PostTo<MSG_TAVLO_SCHOOL_LOGO>(hwnd, std::make_unique<TavloLogo>(schoolId, logoUrl));
}

// The service jobs of the live-class client, run on the REST pool's thread.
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

// Live-class notices and the membership actions of the live-class client.
namespace {

constexpr char kNoticeDomain[] = "schnotice.z";

}  // namespace

void CTavloMgr::SetMessageHandler(MessageHandler* handler) {
    std::shared_ptr<MessageHandler> previous;
    {
        std::lock_guard lock(m_handlerMutex);
        previous = std::move(m_handler);
        m_handler.reset(handler);
    }
    // released outside the lock: a notice being delivered keeps its own reference
}

bool CTavloMgr::HandleMessage(const gloox::Message& msg) {
    if (msg.from().server() != kNoticeDomain)
        return false;
    const std::string own =
        m_deps.account ? gloox::JID(m_deps.account->GetClientJid()).bare() : std::string();
    auto notice = std::make_shared<CServerMessage>(ReadServerMessage(msg, own));
    if (notice->message) {
        notice->message->state = MessageState::Unhandled;
        if (CDataMgr* store = Store())
            SaveMessageAndSession(*store, notice.get(), own);
        else
            WorkOutSession(*notice, own);
    }
    std::shared_ptr<MessageHandler> handler;
    {
        std::lock_guard lock(m_handlerMutex);
        handler = m_handler;
    }
    if (handler)
        handler->OnTavloNotice(notice);
    return true;
}

void CTavloMgr::QuitClass(const std::string& classId) {
    AddTask([this, classId] { QuitClassImpl(classId); });
}

void CTavloMgr::ReplyToApplyJoinClass(const std::string& requestId, bool agree) {
    AddTask([this, requestId, agree] {
        ReplyToApplyJoinImpl("Tavlo/complex/applyJoinClassAudit.do", "applyJoinClassId", requestId, agree);
    });
}

void CTavloMgr::ReplyToApplyJoinSchool(const std::string& requestId, bool agree) {
    AddTask([this, requestId, agree] {
        ReplyToApplyJoinImpl("Tavlo/complex/applyJoinSchoolAudit.do", "memberApplyId", requestId, agree);
    });
}

void CTavloMgr::ReplyToApplyJoinImpl(const char* path, const char* idKey, const std::string& requestId,
                                     bool agree) {
    const std::string auditor = m_deps.account ? m_deps.account->GetClientJid() : std::string();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key(idKey);
    writer.String(requestId.c_str(), static_cast<rapidjson::SizeType>(requestId.size()));
    writer.Key("auditor");
    writer.String(auditor.c_str(), static_cast<rapidjson::SizeType>(auditor.size()));
    writer.Key("auditResult");
    writer.Bool(agree);
    writer.EndObject();
    const std::string body(buffer.GetString(), buffer.GetSize());
    const std::string address = Address(path);
    VT_LOG_DEBUG("url = " << LoggedAddress(address) << ", body = " << body);
    std::string response;
    const int result = HttpPostJson(address, body, response);
    VT_LOG_DEBUG("nRet = " << result << ", strResponse = " << response);
    if (result != 0)
        VT_LOG_WARN("http request error " << result);
}
