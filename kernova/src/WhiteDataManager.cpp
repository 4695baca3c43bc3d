#include "WhiteDataManager.h"

#include "kernova_data/KernovaLog.h"
#include "Tasks/TaskCreateData.h"
#include "Tasks/TaskDeleteData.h"
#include "Tasks/TaskQueryData.h"
#include "Tasks/ZTaskManager.h"

WhiteDataManager& WhiteDataManager::instance() {
    static WhiteDataManager manager;
    return manager;
}

void WhiteDataManager::createData(const TextMap& data, const TextMap& params, OnCreateDataResult* result,
                                  const std::string& dataId) {
    KLOG(0, "idData = " << dataId);
    ZTaskManager::instance().addTask(new TaskCreateData(data, params, result, dataId));
}

void WhiteDataManager::deleteData(const std::string& dataId, CVT::OnResult* result) {
    KLOG(0, "idData = " << dataId);
    ZTaskManager::instance().addTask(new TaskDeleteData(dataId, result));
}

void WhiteDataManager::queryData(const std::string& dataId, OnQueryDataResult* result) {
    KLOG(0, "idData = " << dataId);
    ZTaskManager::instance().addTask(new TaskQueryData(dataId, result));
}
