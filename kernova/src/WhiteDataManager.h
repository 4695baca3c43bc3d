// The white-data manager behind getWhiteDataManager: each operation is one request task to the
// meeting service (any thread may call; the tasks report on the platform thread). No state.
#pragma once

#include "kernova/IWhiteDataManager.h"

class WhiteDataManager : public IWhiteDataManager {
public:
    static WhiteDataManager& instance();

    void createData(const TextMap& data, const TextMap& params, OnCreateDataResult* result,
                    const std::string& dataId) override;
    void deleteData(const std::string& dataId, CVT::OnResult* result) override;
    void queryData(const std::string& dataId, OnQueryDataResult* result) override;

private:
    WhiteDataManager() = default;
};
