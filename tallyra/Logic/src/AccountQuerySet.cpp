#include "tallyra/logic/AccountQuerySet.h"

#include "tallyra/services/AccountNames.h"
#include "tallyra/logic/AccountText.h"
#include "tallyra/logic/ResultTable.h"

namespace Tallyra {

namespace {

void AddFilter(gloox::Tag* parent, const std::string& key, const std::string& value) {
    auto* f = new gloox::Tag(parent, "filter");
    AddAttr(f, "type", key);
    AddAttr(f, "value", value);
}

// The rows of table/item, or null when either is missing.
std::unique_ptr<ResultTable> TableItemRows(const gloox::Tag* tag) {
    const gloox::Tag* table = tag->findChild("table");
    const gloox::Tag* item = table ? table->findChild("item") : nullptr;
    return item ? std::make_unique<ResultTable>(item->children()) : nullptr;
}

}  // namespace

CAccountQuerySet::CAccountQuerySet(const std::string& act) : CAccountBase(kAccountXmlns, act) {}

void CAccountQuerySet::ReadItemState(const gloox::Tag* item) {
    if (!item)
        return;
    status = item->findAttribute("status");
    desp = item->findAttribute("desp");
    code = item->findAttribute("code");
}

CAccountQuerySet::CAccountQuerySet(const gloox::Tag* tag)
    : CAccountBase(kAccountXmlns, tag->findAttribute("action")) {
    const gloox::Tag* item = tag->findChild("item");
    if (action == action::kQueryBillCount) {
        type = tag->findAttribute("type");
        countResult = std::make_unique<stQueryCountResult>();
        countResult->type = type;
        ReadItemState(item);
        if (const gloox::Tag* table = item ? item->findChild("table") : nullptr) {
            ResultTable rows(table->children());
            if (rows.RowCount() > 0)
                countResult->count = ToInt(rows.Value(0, "count"));
        }
    } else if (action == action::kQueryBillTerminal) {
        type = tag->findAttribute("type");
        auto rows = TableItemRows(tag);
        if (!rows)
            return;
        if (type == "voice") {
            voiceBills = std::make_unique<TelRecordList>();
            for (size_t i = 0; i < rows->RowCount(); ++i) {
                voiceBills->push_back({rows->Value(i, "accountType"), rows->Value(i, "accountId"),
                                       rows->Value(i, "time"), rows->Value(i, "duration"),
                                       rows->Value(i, "called"), rows->Value(i, "calledName"),
                                       rows->Value(i, "tag")});
            }
        } else if (type == "sms") {
            smsBills = std::make_unique<SmsRecordList>();
            for (size_t i = 0; i < rows->RowCount(); ++i) {
                smsBills->push_back({rows->Value(i, "accountType"), rows->Value(i, "accountId"),
                                     rows->Value(i, "time"), rows->Value(i, "receiverName"),
                                     rows->Value(i, "receiverPhone"), ToInt(rows->Value(i, "count")),
                                     ToInt(rows->Value(i, "categoryType")), rows->Value(i, "tag")});
            }
        }
    } else if (action == action::kSetAccount) {
        ReadItemState(item);
    } else if (action == action::kQueryAccount) {
        if (tag->children().empty())
            return;
        accountList = std::make_unique<stAccountBalance>();
        for (const gloox::Tag* child : tag->children()) {
            accountList->accounts.push_back({child->findAttribute("accountType"), child->findAttribute("id"),
                                             child->findAttribute("sms"), child->findAttribute("call")});
        }
    } else if (action == action::kQueryConsumeAccount) {
        if (item) {
            consumeAccount = std::make_unique<stAccountBalanceItem>(
                stAccountBalanceItem{item->findAttribute("account-type"), item->findAttribute("account-id"),
                                     item->findAttribute("sms"), item->findAttribute("call")});
        }
    } else if (action == action::kAccountConfig) {
        if (!item)
            return;
        if (item->findAttribute("code").empty())
            accountConfig = std::make_unique<stPhoneAccount>(
                stPhoneAccount{item->findAttribute("type"), item->findAttribute("value")});
        else
            ReadItemState(item);
    } else if (action == action::kQueryRecordTerminal) {
        auto rows = TableItemRows(tag);
        if (!rows)
            return;
        records = std::make_unique<VoiceRecordList>();
        for (size_t i = 0; i < rows->RowCount(); ++i) {
            auto r = std::make_shared<stVoiceRecord>();
            r->name = rows->Value(i, "name");
            r->phone = rows->Value(i, "phone");
            r->time = rows->Value(i, "time");
            r->duration = ToInt64(rows->Value(i, "duration"));
            r->state = rows->Value(i, "state") == "1";
            r->avatar = rows->Value(i, "avatar");
            r->sex = rows->Value(i, "sex");
            r->tag = rows->Value(i, "tag");
            records->push_back(std::move(r));
        }
    }
}

const std::string& CAccountQuerySet::filterString() const {
    static const std::string filter = Filter(kAccountXmlns);
    return filter;
}

gloox::Tag* CAccountQuerySet::tag() const {
    gloox::Tag* t = BaseTag();
    if (action == action::kQueryAccount) {
        for (const auto& [kind, id] : accounts) {
            auto* item = new gloox::Tag(t, "item");
            AddAttr(item, "accountType", kind);
            AddAttr(item, "id", id);
        }
    } else if (action == action::kAccountConfig || action == action::kQueryConsumeAccount) {
        for (const auto& [key, value] : filters) {
            auto* item = new gloox::Tag(t, "item");
            AddAttr(item, "type", key);
            AddAttr(item, "value", value);
        }
    } else if (action == action::kQueryBillCount) {
        AddAttr(t, "type", type);
        auto* table = new gloox::Tag(t, "table");
        for (const auto& [key, value] : filters)
            AddFilter(table, key, value);
    } else if (action == action::kQueryBillTerminal || action == action::kQueryRecordTerminal) {
        const bool record = action == action::kQueryRecordTerminal;
        AddAttr(t, "type", record ? std::string("voice") : type);
        AddAttr(t, "pageSize", record ? "20" : "9");
        auto* table = new gloox::Tag(t, "table");
        AddAttr(table, "p", fields);
        auto* item = new gloox::Tag(table, "item");
        for (const auto& [key, value] : filters)
            AddFilter(item, key, value);
    }
    return t;
}

}  // namespace Tallyra
