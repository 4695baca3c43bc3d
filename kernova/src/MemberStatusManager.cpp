/*
 * Turns each status request into a new task object and hands it to ZTaskManager together with the
 * caller's result object; nothing is returned directly.
 */
#include "MemberStatusManager.h"

#include "Tasks/TaskChangeStatus.h"
#include "Tasks/TaskQueryStatus.h"
#include "Tasks/ZTaskManager.h"

MemberStatusManager& MemberStatusManager::instance() {
    static MemberStatusManager manager;
    return manager;
}

void MemberStatusManager::queryStatus(const std::vector<std::string>& idMembers,
                                      OnQueryMemberStatusResult* result) {
    ZTaskManager::instance().addTask(new TaskQueryStatus(idMembers, result), 0);
}

// The braces build a one-element vector, which selects the list overload; passing the plain string
// would call this function again.
void MemberStatusManager::queryStatus(const std::string& idMember, OnQueryMemberStatusResult* result) {
    queryStatus(std::vector<std::string>{idMember}, result);
}

void MemberStatusManager::changeStatus(const std::string& idMeeting, CVT::OnResult* result, int status,
                                       bool role) {
    ZTaskManager::instance().addTask(new TaskChangeStatus(idMeeting, result, status, role ? 1 : 0), 0);
}
