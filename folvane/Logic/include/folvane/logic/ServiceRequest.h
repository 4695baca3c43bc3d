// The document service as the engines speak it: request addresses and the reading of its JSON
// replies. Every query value is percent-encoded.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "folvane/logic/HttpRequestResult.h"

namespace Logic {

enum : int {
    kCodeSuccess = 200,
    kCodeNoAnswer = 199,      // no usable answer
    kCodeNotOrgMember = 198,  // the organisation is not among the user's
    kCodeNotFound = 404,
    kCodeTooLarge = 413,
};

// The service's operations, which are also the paths of their requests.
extern const char kOpUpload[], kOpDownload[], kOpDelete[], kOpMove[], kOpTransmit[], kOpShare[], kOpList[];

using QueryList = std::vector<std::pair<std::string, std::string>>;

// base + "/" + operation + "?token=" + token + "&key=value"...
std::string BuildServiceUrl(const std::string& base, const std::string& operation, const std::string& token,
                            const QueryList& query);
// The address with the token's value replaced by "***", for log lines.
std::string RedactUrl(const std::string& url);

enum ReplyField : int {
    kReadDescription = 1,           // "description" whatever "result" says
    kReadDescriptionOnFailure = 2,  // "description" only when "result" is not 200
    kReadUrl = 4,                   // "url" into detail's RemotePath when "result" is 200
};
// Reads a JSON reply into result. False when the reply is unreadable or has no "result" (the code
// then stays as it was) or when "result" is not 200 (the code is then its leading number).
bool ReadServiceReply(const std::string& reply, CHttpRequestResult& result, int fields);
// The leading decimal digits of a text as a number; 0 when there are none.
int LeadingNumber(const std::string& text);

}  // namespace Logic
