// The ranks of the client core's locks, beside the data manager's (Data/LockRanks.h, from 100).
// Locks held together are taken in rising rank, and the checked builds report a breach (Lock.h).
//
// Held together today: an account's queued work as it sends or stores, then any below; the file
// transfer's receive side, then its send side, then its file lists, then a store; the load-server
// lookup's result, then its server list; a worker's pointer (the avatars', the send thread's), then
// the retired workers. The leaves below never take another ranked lock while held; they rank above
// every store, since a caller may hold a store's batch while it reads the own JID or a cached path.
#pragma once

enum CoreLockRank : int {
    kRankCoreAccount = 5,  // an account's queued work while it sends or stores, before all below
    kRankCoreServiceMgrs = 10,
    kRankCoreTavlo,
    kRankCorePendingFiles,
    kRankCorePendingImages,
    kRankCoreAvatars,
    kRankCoreSendThread,
    kRankCoreTransfers,
    kRankFileTransRecv = 30,
    kRankFileTransSend,
    kRankFileTransRecvFiles,
    kRankFileTransSendFiles,
    kRankLoadServerResult = 40,
    kRankLoadServerLogins,
    kRankLoadServerFile,
    // The leaves.
    kRankCoreSelf = 900,
    kRankCoreActive,
    kRankCorePaths,
    kRankCoreIqRequestors,
    kRankCoreResends,
    kRankCorePendingSends,
    kRankCoreRetired,
};
