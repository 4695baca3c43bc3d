#include "Logic/CoreServices.h"

#include "Logic/TavloMgr.h"

CTavloMgrService::~CTavloMgrService() {
    if (m_informs.target.load())
        CInformManager::GetInstance().SetHandler(nullptr);
}

std::shared_ptr<stSchool> CTavloMgrService::GetSchoolById(const std::string& schoolId) {
    std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr;
    return tavlo ? tavlo->GetSchoolById(schoolId) : nullptr;
}

std::unique_ptr<ILiveClassService::SchoolList> CTavloMgrService::SyncSchools(HWND hwnd) {
    std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr;
    return tavlo ? tavlo->SyncSchools(hwnd) : nullptr;
}

std::unique_ptr<ILiveClassService::ClassList> CTavloMgrService::SyncClasses(const std::string& schoolId,
                                                                            HWND hwnd, bool returnStored) {
    std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr;
    return tavlo ? tavlo->SyncClasses(schoolId, hwnd, returnStored) : nullptr;
}

std::unique_ptr<ILiveClassService::MemberList> CTavloMgrService::SyncMembers(const std::string& classId,
                                                                             HWND hwnd, bool returnStored) {
    std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr;
    return tavlo ? tavlo->SyncMembers(classId, hwnd, returnStored) : nullptr;
}

std::unique_ptr<ILiveClassService::MemberList> CTavloMgrService::SearchMembers(const std::string& text,
                                                                               int page, int pageSize) {
    std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr;
    return tavlo ? tavlo->SearchMembers(text, page, pageSize) : nullptr;
}

void CTavloMgrService::RefreshSchoolInfo(const std::string& schoolId, HWND hwnd) {
    if (std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr)
        tavlo->RefreshSchoolInfo(schoolId, hwnd);
}

void CTavloMgrService::RefreshClassInfo(const std::string& classId, HWND hwnd) {
    if (std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr)
        tavlo->RefreshClassInfo(classId, hwnd);
}

std::string CTavloMgrService::ServiceAddress() {
    std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr;
    return tavlo ? tavlo->ServiceAddress() : std::string();
}

bool CTavloMgrService::HasCreatedSchool() {
    std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr;
    return tavlo && tavlo->HasCreatedSchool();
}

void CTavloMgrService::SyncHasCreatedSchool() {
    if (std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr)
        tavlo->SyncHasCreatedSchool();
}

void CTavloMgrService::DownloadSchoolLogo(const std::string& schoolId, const std::string& logoUrl,
                                          HWND hwnd) {
    if (std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr)
        tavlo->DownloadSchoolLogo(schoolId, logoUrl, hwnd);
}

namespace {

class NoticeForwarder : public CTavloMgr::MessageHandler {
public:
    explicit NoticeForwarder(ILiveClassService::NoticeHandler handler) : m_handler(std::move(handler)) {}
    void OnTavloNotice(std::shared_ptr<CServerMessage> notice) override { m_handler(std::move(notice)); }

private:
    ILiveClassService::NoticeHandler m_handler;
};

}  // namespace

void CTavloMgrService::SetNoticeHandler(NoticeHandler handler) {
    if (std::shared_ptr<CTavloMgr> tavlo = m_source ? m_source() : nullptr)
        tavlo->SetMessageHandler(handler ? new NoticeForwarder(std::move(handler)) : nullptr);
}

void CTavloMgrService::SetInformHandler(ILiveClassInforms* handler) {
    m_informs.target = handler;
    CInformManager::GetInstance().SetHandler(handler ? &m_informs : nullptr);
}

void CTavloMgrService::Informs::OnSchoolListUpdate() {
    if (ILiveClassInforms* t = target.load())
        t->OnSchoolListUpdate();
}

void CTavloMgrService::Informs::OnClassListUpdate(const std::string& schoolId) {
    if (ILiveClassInforms* t = target.load())
        t->OnClassListUpdate(schoolId);
}

void CTavloMgrService::Informs::OnClassMemberUpdate(const std::string& classId) {
    if (ILiveClassInforms* t = target.load())
        t->OnClassMemberUpdate(classId);
}
