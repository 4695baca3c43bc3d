// What a web page asks of the client through the JavaScript bridge: the router query, its JSON
// arguments (the web-window options, the add window's and a member's telephone's) and the answer,
// against a host that only records; the browser window's contact-selector request, whose chosen
// contacts written back for the page read again the same; the server's list of authorised hosts; and
// the name a page suggests for a download, kept as a plain file name.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "browser/HostRules.h"
#include "MainWndLogic/BrowserRecords.h"
#include "MainWndLogic/JsBridge.h"

namespace {

struct RecordingHost : IBridgeHost {
    bool IsGuestAccount() override { return false; }
    bool BindMobile(HWND) override { return true; }
    void OpenWebWindow(const std::string& url, const stWebWndOptions& options) override {
        calls += url.size() + options.title.size();
    }
    void OpenAddWindow(HWND, int, const std::string& searchUrl) override { calls += searchUrl.size(); }
    std::string GetLoginUserName() override { return "13800000000"; }
    bool FindMemberMobile(const std::string& userPart, std::string* mobile) override {
        fuzz::Check(userPart.find('@') == std::string::npos, "a member looked up with a server part");
        *mobile = "13900000000";
        return true;
    }
    size_t calls = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string request(reinterpret_cast<const char*>(data), size);
    std::string json;
    const BridgeQuery query = MatchQuery(request, &json);
    RecordingHost host;
    const stBridgeAnswer answer = AnswerQuery(request, host, nullptr);
    fuzz::Check(answer.handled == (query != BridgeQuery::None), "a query answered other than it matched");
    std::string url;
    ParseWebWindowOptions(request, &url);

    stSelectUserParam select;
    const bool selects = ParseSelectUserRequest(request, &select);
    fuzz::Check(selects == (request.rfind("Dialog.getSelectUser", 0) == 0), "a selector request misread");
    if (selects) {
        fuzz::Check(select.selection != nullptr, "a selector request without a selection");
        const std::string written =
            "Dialog.getSelectUser {\"selected\":" + SelectionToJson(*select.selection) + "}";
        stSelectUserParam again;
        fuzz::Check(ParseSelectUserRequest(written, &again) && again.selection &&
                        *again.selection == *select.selection,
                    "the chosen contacts written back read other contacts");
    }

    for (const std::string& h : ParseAuthHosts(request)) {
        fuzz::Check(!h.empty(), "an empty authorised host");
        fuzz::Check(h.front() != ' ' && h.front() != '\t' && h.back() != ' ' && h.back() != '\t',
                    "an authorised host with blanks around it");
    }
    fuzz::CheckPlainFileName(browser::SafeDownloadFileName(request),
                             "a page's download is saved under a name that is not a plain file name");
    return 0;
}
