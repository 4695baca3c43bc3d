// Moments with their comments and likes (moments, momentComment, momentLike), and the moments
// notifications (moments_message).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/TableDefinitions.h"
#include "Records/MomentRecords.h"
#include "Records/MomentsMessage.h"
#include "Data/StoreTable.h"

class CMomentsStore {
public:
    void Open(sql::Database& account);
    void Release();

    bool AddOrUpdateMoment(const stMoment* moment);
    bool DeleteMoment(const std::string& momentId);
    bool DeleteMomentsByCondition(const std::string& publisher);
    std::unique_ptr<std::vector<stMoment>> GetMoments(const std::string& beforeId,
                                                      const std::string& publisher, int count);
    std::unique_ptr<stMoment> GetMoment(const std::string& momentId);
    bool AddOrUpdateMomentComment(const stMomentComment* comment);
    std::unique_ptr<std::vector<stMomentComment>> GetMomentComments(const std::string& momentId, int page,
                                                                    int pageSize);
    bool DeleteMomentComments(const std::string& momentId);
    // The caller holds a batch for a long list.
    bool SetMomentLike(const stMomentLike* likes);
    std::unique_ptr<stMomentLike> GetMomentLikes(const std::string& momentId);
    bool AddOrUpdateMomentMessage(const CMomentsMessage* notice);
    std::unique_ptr<std::vector<std::shared_ptr<CMomentsMessage>>> GetMomentMessages(
        const std::string& beforeId, int count);

private:
    CStoreTable m_moments{kRankMoments, "moments", definition_moments, true};
    CStoreTable m_comments{kRankMomentComments, "momentComment", definition_momentComment, true};
    CStoreTable m_likes{kRankMomentLikes, "momentLike", definition_momentLike, true};
    CStoreTable m_messages{kRankMomentsMessages, "moments_message", definition_moments_message, true};
};
