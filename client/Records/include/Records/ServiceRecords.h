// Service accounts and ad spaces, as the service manager, the organisation cache and the store
// share them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stServiceInfo {
    std::string serviceID;  // the service account's JID
    std::string serviceName;
    std::string forwardUrl;
    std::string iconUrl;
    int64_t sortIndex = 0;
    std::string remark;
    std::string localIconPath;  // not stored
    int oper = 0;               // not stored
};

struct stAdPicInfo {
    std::string adPicId;
    std::string adUrl;
    std::string forwardUrl;
    int64_t sortIndex = 0;
    std::string location;
};

struct stAdListInfo {
    std::vector<std::shared_ptr<stAdPicInfo>> pictures;
    int intervalTime = 0;
    std::string etag;  // not set by the store
};
