/*
 * Forwards the moment operations to CMomentsHandler: With is given a lambda that takes the handler
 * by reference, and the lambda passes the arguments on unchanged. The forwarding calls return
 * nothing, so a caller gets no result from the call itself; the window handle it gave travels
 * along to the handler. Reading content is the exception, as it parses text directly and needs no
 * handler.
 */
#include "Logic/CoreServices.h"

#include "Logic/MomentXml.h"
#include "Logic/MomentsHandler.h"

void CMomentsHandlerService::SendMomentIq(const stMomentPublish& publish, HWND hwnd) {
    // The lambda captures the arguments by reference, here and in the calls below. They are valid
    // only until this function returns, so With has to run the lambda before it does.
    With([&](CMomentsHandler& m) { m.SendMomentIq(publish, hwnd); });
}

void CMomentsHandlerService::DeleteMoment(const std::string& momentId, HWND hwnd) {
    With([&](CMomentsHandler& m) { m.DeleteMoment(momentId, hwnd); });
}

void CMomentsHandlerService::SendComment(const stMomentComment& comment, HWND hwnd) {
    With([&](CMomentsHandler& m) { m.SendComment(comment, hwnd); });
}

void CMomentsHandlerService::DeleteComment(const std::string& momentId, const std::string& commentId,
                                           HWND hwnd) {
    With([&](CMomentsHandler& m) { m.DeleteComment(momentId, commentId, hwnd); });
}

void CMomentsHandlerService::SetLike(const std::string& momentId, bool like, HWND hwnd) {
    With([&](CMomentsHandler& m) { m.SetLike(momentId, like, hwnd); });
}

void CMomentsHandlerService::QueryComments(const std::string& momentId, const std::string& commentId,
                                           HWND hwnd) {
    With([&](CMomentsHandler& m) { m.QueryComments(momentId, commentId, hwnd); });
}

void CMomentsHandlerService::SetMessagesRead(HWND hwnd) {
    With([&](CMomentsHandler& m) { m.SetMessagesRead(hwnd); });
}

void CMomentsHandlerService::QueryUnreadMessages(HWND hwnd) {
    With([&](CMomentsHandler& m) { m.QueryUnreadMessages(hwnd); });
}

void CMomentsHandlerService::QueryMoments(HWND hwnd, const std::string& momentId, bool refresh,
                                          const std::string& publisherJid) {
    With([&](CMomentsHandler& m) { m.QueryMoments(hwnd, momentId, refresh, publisherJid); });
}

void CMomentsHandlerService::QueryMomentMessages(HWND hwnd, const std::string& msgId, bool refresh) {
    With([&](CMomentsHandler& m) { m.QueryMomentMessages(hwnd, msgId, refresh); });
}

void CMomentsHandlerService::QueryMomentDetail(const std::string& momentId, HWND hwnd, bool serviceOnly) {
    With([&](CMomentsHandler& m) { m.QueryMomentDetail(momentId, hwnd, serviceOnly); });
}

// Works without With, so it can be used whether or not there is a handler.
stMomentContent CMomentsHandlerService::ReadContent(const std::string& text) {
    return ReadMomentContent(text);
}
