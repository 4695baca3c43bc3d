#include "Records/MessageStruct.h"

bool CMessageStruct::PassesChatFilter() const {
    return contentType != kContentPeerFile && state != kStateSending && state != kStateSendCancelled &&
           state != kStateFileOpenFailed && state != kStateHidden;
}
