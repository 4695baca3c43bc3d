/*
 * Looks up an item by message id and gives null for an unknown one; the pointer leads into the
 * map, so it must not outlive the entry.
 */
#include "ChatUILogic/ChatItemDetails.h"

const stChatItemDetail* CChatItemDetails::Find(const std::string& messageId) const {
    auto it = m_items.find(messageId);
    return it == m_items.end() ? nullptr : &it->second;
}
