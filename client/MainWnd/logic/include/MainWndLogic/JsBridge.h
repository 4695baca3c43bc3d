// The JavaScript bridge's decisions: which router query a page's request is, the answer to it, the
// web-window options of "veltis.openWebWindow", the login script and the authorised hosts. The
// router answers only pages of authorised hosts (the browser layer refuses the others).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/WinDef.h"

enum class BridgeQuery {
    None,
    GetLoginType,      // "veltis.getLonginType"
    JumpBindMobile,    // "veltis.jumpBindMobile"
    OpenWebWindow,     // "veltis.openWebWindow" + options
    OpenAddWindow,     // "veltis.openAddWindow" + {"selectedid", "searchTavloUrl"}
    GetMyTelephone,    // "veltis.getMyTelephone"
    GetUserTelephone,  // "veltis.getUserTelephone" + {"jid"}
};

// The first query name the request starts with; json receives the text after the name and one
// separator character (the queries with arguments).
BridgeQuery MatchQuery(const std::string& request, std::string* json);

struct stWebWndOptions {
    std::string title;
    int left = static_cast<int>(0x80000000);  // the default position
    int top = static_cast<int>(0x80000000);
    int width = static_cast<int>(0x80000000);
    int height = static_cast<int>(0x80000000);
    bool resizable = false;
    int borderSize = 1;
    uint32_t borderColor = 0xFF22D0B4;
    bool titleBarVisible = true;
    int titleBarHeight = 31;
    uint32_t titleBarColor = 0xFF22D0B4;
    uint32_t titleTextColor = 0xFFFFFFFF;
    bool refreshButton = false;
    bool minButton = true;
    bool maxButton = false;
    bool restoreButton = false;
    bool closeButton = true;
};

// Fills the options from the query's JSON ("top" is the horizontal position, "left" the vertical
// one); a text that is no JSON object counts as an empty object.
stWebWndOptions ParseWebWindowOptions(const std::string& json, std::string* url);

// What the bridge asks of the client for its answers. UI thread.
class IBridgeHost {
public:
    virtual ~IBridgeHost() = default;
    virtual bool IsGuestAccount() = 0;
    // Opens the phone-binding window modally over parent; true when the binding was completed.
    virtual bool BindMobile(HWND parent) = 0;
    virtual void OpenWebWindow(const std::string& url, const stWebWndOptions& options) = 0;
    virtual void OpenAddWindow(HWND parent, int selectedId, const std::string& searchUrl) = 0;
    virtual std::string GetLoginUserName() = 0;
    // The cached member's mobile number by the JID's user part; false when it is not cached.
    virtual bool FindMemberMobile(const std::string& userPart, std::string* mobile) = 0;
};

struct stBridgeAnswer {
    bool handled = false;
    bool success = false;
    int code = 0;
    std::string text;
};

// Runs the query (the actions happen through host) and gives its one answer.
stBridgeAnswer AnswerQuery(const std::string& request, IBridgeHost& host, HWND browserWindow);

// The hosts of the server's comma-separated "webauthhosts" value, blanks trimmed, empty ones left out.
std::vector<std::string> ParseAuthHosts(const std::string& commaText);
// The lower-case hex MD5 of a text's UTF-8 bytes (the page function "GetMd5Hex").
std::string Md5Hex(const std::string& text);
