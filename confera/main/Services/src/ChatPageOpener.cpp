/*
 * Makes the chat page through a stored factory function; create returns null while that function
 * is empty.
 */
#include "confera_services/ChatPageOpener.h"

#include <utility>

namespace {
std::function<QWidget*(QWidget*)> g_chatPageFactory;
}

QWidget* ChatPageOpener::create(QWidget* parent) {
    return g_chatPageFactory ? g_chatPageFactory(parent) : nullptr;
}

void ChatPageOpener::setFactory(std::function<QWidget*(QWidget* parent)> factory) {
    g_chatPageFactory = std::move(factory);
}
