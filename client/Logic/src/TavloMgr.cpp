#include "Logic/TavloMgr.h"

#include <rapidjson/document.h>

#include "Common/AppFolders.h"
#include "Common/AuthToken.h"
#include "Common/ConfigMgr.h"
#include "Common/FileServer.h"
#include "Common/HttpUtil.h"
#include "Common/NotifyUI.h"
#include "Data/DataMgr.h"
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
