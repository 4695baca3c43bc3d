// Account, bill and call-record payloads ("account.solvar"). A request sets the type, field list,
// filters or account pairs; a parsed answer holds the typed result of its action.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tallyra/AccountRecords.h"
#include "tallyra/BillRecords.h"
#include "tallyra/logic/AccountBase.h"

namespace Tallyra {

class CAccountQuerySet : public CAccountBase {
public:
    explicit CAccountQuerySet(const std::string& action);
    explicit CAccountQuerySet(const gloox::Tag* tag);  // an answer

    const std::string& filterString() const override;
    gloox::Tag* tag() const override;
    // The request texts only; the answer's results stay with the answer.
    gloox::StanzaExtension* clone() const override { return new CAccountQuerySet(action); }

    void SetFilter(const std::string& key, const std::string& value) { filters[key] = value; }

    std::string type;
    std::string fields;
    std::map<std::string, std::string> filters;
    std::vector<std::pair<std::string, std::string>> accounts;  // (account type, account id)

    std::string status, desp, code;
    std::unique_ptr<stAccountBalance> accountList;
    std::unique_ptr<stAccountBalanceItem> consumeAccount;
    std::unique_ptr<stQueryCountResult> countResult;
    std::unique_ptr<TelRecordList> voiceBills;
    std::unique_ptr<SmsRecordList> smsBills;
    std::unique_ptr<stPhoneAccount> accountConfig;
    std::unique_ptr<VoiceRecordList> records;

private:
    void ReadItemState(const gloox::Tag* item);
};

}  // namespace Tallyra
