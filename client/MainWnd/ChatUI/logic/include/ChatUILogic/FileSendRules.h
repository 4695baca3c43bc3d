// Whether a file may go to a conversation from the chat page (the file button, pasted and dropped
// files): the refusal text, or "" when it is sent. Files go through the file server. Any thread.
#pragma once

#include <cstdint>
#include <string>

constexpr int64_t kMaxSendFileBytes = 2147483647;   // 2 GB and more are never sent
constexpr int64_t kMaxOfflineFileBytes = 52428800;  // 50 MiB through the file server
constexpr char kFileQueuedText[] = "文件已加入发送列表";

// size: the file's size in bytes, negative when it cannot be read; offline: through the file
// server (a peer-to-peer file is only held to the 2 GB limit).
std::string FileSendRefusal(int64_t size, bool offline = true);
// Whether a peer-to-peer file's row offers to send it offline instead.
inline bool OffersSendOffline(int64_t size) { return size >= 0 && size <= kMaxOfflineFileBytes; }
