/*
 * Keeps peer files and messages in four states from passing the chat filter.
 */
#include "Records/MessageStruct.h"

bool CMessageStruct::PassesChatFilter() const {
    return contentType != ContentType::PeerFile && state != MessageState::Sending &&
           state != MessageState::SendCancelled && state != MessageState::FileOpenFailed &&
           state != MessageState::Hidden;
}
