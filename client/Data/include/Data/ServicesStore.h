// The service directory: service accounts (service_info) with the local files of their icons
// (service_icon), and the ad spaces (service_ad) with their pictures (service_ad_pic). The caches
// pull the lists.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/TableDefinitions.h"
#include "Records/ServiceRecords.h"
#include "Data/StoreTable.h"

class CServicesStore {
public:
    void Open(sql::Database& account);
    void Release();

    void SetServiceIconLocalPath(const std::string& iconUrl, const std::string& localPath);
    std::string GetServiceIconLocalPath(const std::string& iconUrl);
    bool UpdateServiceIconLocalPath(const std::string& iconUrl, const std::string& localPath);
    std::vector<std::shared_ptr<stServiceInfo>> GetServiceInfos();
    bool AddOrUpdateServiceInfo(const std::shared_ptr<stServiceInfo>& info);
    bool DeleteServiceInfo(const std::string& serviceId);
    bool ClearServiceInfo();
    std::unique_ptr<stAdListInfo> GetServiceAds(const std::string& location);
    bool AddOrUpdateServiceAd(std::pair<std::string, int> locationAndInterval);
    bool AddOrUpdateServiceAdPic(const std::shared_ptr<stAdPicInfo>& pic);
    bool DeleteServiceAdPic(const std::string& adPicId);
    bool DeleteServiceAdPicsAt(const std::string& location);

private:
    CStoreTable m_icons{kRankServiceIcons, "service_icon", definition_service_icon};
    CStoreTable m_infos{kRankServiceInfos, "service_info", definition_service_info};
    CStoreTable m_ads{kRankServiceAds, "service_ad", definition_service_ad};
    CStoreTable m_adPics{kRankServiceAdPics, "service_ad_pic", definition_service_ad_pic};
};
