// The query text that signs the user in on the service's web pages, and the reachability check.
#pragma once

#include <cstdint>
#include <string>

class IOwnAccount;

// Asks "<webBase>SolvarGateWay/authToken/getValidCode.do" for a token and returns
// "sign=..&code=..&from=..&tokenType=0" (values percent-encoded) for the account, or "" on any
// failure and without an account.
std::string GetAuthToken(IOwnAccount* account, const std::string& webBase);
// The token ("validToken") of the service's answer to the token query; "" when it has none.
std::string ReadAuthTokenAnswer(const std::string& answer);
// The sign of a token: lower-case hex MD5 of the login password followed by the token.
std::string MakeAuthSign(const std::string& password, const std::string& token);
// True when host accepts a TCP connection on port within timeoutMs.
bool IsNetworkAvailable(const std::string& host, uint16_t port = 80, int timeoutMs = 3000);
