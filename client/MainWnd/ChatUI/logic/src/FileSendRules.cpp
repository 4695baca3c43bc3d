/*
 * Gives the text that refuses a file, or an empty string if it may be sent; a size exactly at the
 * general limit is refused, one exactly at the offline limit passes.
 */
#include "ChatUILogic/FileSendRules.h"

std::string FileSendRefusal(int64_t size, bool offline) {
    if (size < 0)
        return "文件不存在";
    if (size >= kMaxSendFileBytes)
        return "发送文件大小不能超过2GB";
    if (offline && size > kMaxOfflineFileBytes)
        return "发送离线文件不能超过50M。";
    return std::string();
}
