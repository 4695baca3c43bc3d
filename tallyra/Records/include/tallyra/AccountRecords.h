// Balances of the user's accounts, the default spending account and one payment request.
#pragma once

#include <string>
#include <vector>

struct stAccountBalanceItem {
    std::string accountType;  // "org" or "private"
    std::string id;
    std::string sms;
    std::string call;
};

struct stAccountBalance {
    std::vector<stAccountBalanceItem> accounts;
};

// The default spending account: kind "org" or "private", and the account id.
struct stPhoneAccount {
    std::string kind;
    std::string id;
};

struct stPayInfo {
    std::string orderid;
    std::string paymethodid;
    std::string paytypeid = "0";
    int paystatus = 0;
};
