// The live-class schools, classes and class members as the windows show them. The answers of the
// requests are posted to the window given (0xA160-0xA162 and the school and class pictures). UI
// thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Records/LiveClassRecords.h"
#include "win/WinDef.h"

class CServerMessage;

// The service's changes of the schools and classes (the main window hears them). Called on the
// receive thread "Veltis_IM": the handler moves its work to its own thread by posting messages.
class ILiveClassInforms {
public:
    virtual void OnSchoolListUpdate() = 0;
    virtual void OnClassListUpdate(const std::string& schoolId) = 0;
    virtual void OnClassMemberUpdate(const std::string& classId) = 0;

protected:
    ~ILiveClassInforms() = default;
};

class ILiveClassService {
public:
    using SchoolList = std::vector<std::shared_ptr<stSchool>>;
    using ClassList = std::vector<std::shared_ptr<stClass>>;
    using MemberList = std::vector<std::shared_ptr<stTavloMember>>;

    virtual ~ILiveClassService() = default;
    // The stored school, null when none is stored.
    virtual std::shared_ptr<stSchool> GetSchoolById(const std::string& schoolId) = 0;
    // Asks for the lists again; the stored list is returned (classes and members when returnStored).
    virtual std::unique_ptr<SchoolList> SyncSchools(HWND hwnd) = 0;
    virtual std::unique_ptr<ClassList> SyncClasses(const std::string& schoolId, HWND hwnd,
                                                   bool returnStored) = 0;
    virtual std::unique_ptr<MemberList> SyncMembers(const std::string& classId, HWND hwnd,
                                                    bool returnStored) = 0;
    virtual void RefreshSchoolInfo(const std::string& schoolId, HWND hwnd) = 0;
    virtual void RefreshClassInfo(const std::string& classId, HWND hwnd) = 0;
    virtual void DownloadSchoolLogo(const std::string& schoolId, const std::string& logoUrl, HWND hwnd) = 0;
    // The live-class web service's address, ending with "/" ("" when none is known).
    virtual std::string ServiceAddress() { return std::string(); }
    // Whether the signed-in account has created a school.
    virtual bool HasCreatedSchool() = 0;
    // Asks the live-class service whether the account created a school.
    virtual void SyncHasCreatedSchool() {}
    // Who hears of live-class notices (stored already; called on "Veltis_IM"); an empty one stops
    // them. A notice being delivered keeps the handler it was given to.
    using NoticeHandler = std::function<void(std::shared_ptr<CServerMessage> notice)>;
    virtual void SetNoticeHandler(NoticeHandler handler) = 0;
    // The one handler of the school and class changes; not owned, null clears it.
    virtual void SetInformHandler(ILiveClassInforms* handler) = 0;
    // The stored members whose name or pinyin holds the text, page p (from 0) of pageSize from row
    // p * pageSize; null when none matched.
    virtual std::unique_ptr<MemberList> SearchMembers(const std::string& /*text*/, int /*page*/,
                                                      int /*pageSize*/) {
        return nullptr;
    }
};
