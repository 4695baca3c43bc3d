/*
 * Keeps one process-wide list of event handlers in the order they registered, without nulls or
 * duplicates; it holds plain pointers, so a handler must unregister before it is destroyed.
 */
#include "MainWnd/WndEventHandler.h"

#include <algorithm>

namespace {

std::vector<IWndEventMsgHandler*>& List() {
    static std::vector<IWndEventMsgHandler*> list;
    return list;
}

}  // namespace

void RegisterWndEventHandler(IWndEventMsgHandler* handler) {
    auto& list = List();
    if (handler && std::find(list.begin(), list.end(), handler) == list.end())
        list.push_back(handler);
}

void UnregisterWndEventHandler(IWndEventMsgHandler* handler) {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), handler), list.end());
}

// This is the live list, so registering or unregistering during a walk over it invalidates the
// iterators.
const std::vector<IWndEventMsgHandler*>& WndEventHandlers() { return List(); }
