// The ranks of the data manager's locks. Locks held together are taken in rising rank, and the
// checked builds report a breach (Lock.h). Held together today: the batch lock before any other;
// friends, then member_profile; session, then message (error rows show their message), then the
// account's user name; urllocalpath, then defaultavatar; service_ad, then service_ad_pic; moments,
// then momentLike or momentComment. The pinyin lookup's own locks come after all of these.
#pragma once

enum LockRank : int {
    kRankBatch = 100,
    kRankFriends,
    kRankSessions,
    kRankMessages,
    kRankSearch,
    kRankUrlLocalPath,
    kRankETag,
    kRankUpdateTime,
    kRankDefaultAvatars,
    kRankServiceIcons,
    kRankServiceInfos,
    kRankServiceAds,
    kRankServiceAdPics,
    kRankMoments,
    kRankMomentLikes,
    kRankMomentComments,
    kRankMomentsMessages,
    kRankNotices,
    kRankNoticeReceivers,
    kRankRooms,
    kRankRoomMembers,
    kRankDepartments,
    kRankMemberDepts,
    kRankOrganizations,
    kRankMemberOrgs,
    kRankIsVeltiser,
    kRankMembers,
    kRankPhoneContacts,
    kRankPresence,
    kRankUserName,
};
