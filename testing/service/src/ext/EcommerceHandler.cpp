// The account and payment services: "ecommerce" in "product.solvar", "order.solvar",
// "account.solvar" and "invoice.solvar" to "ecommerce.<domain>", and "epay" in "epay.solvar" to
// "epay.<domain>". A small shop: orders made by "createorder" are kept (ids "A1", "A2", ...), read by
// "qryorderdetail" (an order of no one's making by its standing answer "<action> <order id>"),
// cancelled by "cancelorder" and paid for by "callpay", which answers a WeChat link for pay type
// "02" and an HTML form otherwise. "account-config" keeps each user's spending
// account. Other actions get the standing answer scripted for them (SetShopAnswer), else an empty
// answer of their kind; tests script one-off ones with QueueAnswer and push payment notices
// ("paycallback" from "epay.<domain>") with Push.
#include <gloox/tag.h>

#include <ctime>
#include <map>

#include "XmlText.h"
#include "ext/Extensions.h"

namespace vt::svc {
namespace {

// The texts are kept as the client sent them and read back by "qryorderdetail"; no arithmetic is
// done on them.
struct Order {
    std::string paytypeid;
    std::string productid;
    std::string amount;
    std::string generalfee;
    std::string createdate;
    // 1 from creation, 9 once cancelled. The answer to "createorder" writes its "1" as a literal,
    // so the two must change together.
    int paystatus = 1;
};

// One instance is shared by both handlers, so that "callpay" finds the orders "createorder" made.
struct Shop {
    std::map<std::string, Order> orders;
    std::map<std::string, std::pair<std::string, std::string>> spending;  // user -> (type, value)
    // Grows with each order and is never set back. Cancelled orders stay in the map, so an id is
    // not given twice.
    int nextOrder = 1;
};

// The call records asked for: the page after a tag ("end"), else the calls of a pair of numbers,
// else the first page of a user's own.
std::string RecordFilter(const gloox::Tag& payload) {
    const gloox::Tag* table = payload.findChild("table");
    const gloox::Tag* item = table ? table->findChild("item") : nullptr;
    std::string end, pair, own;
    // Without a table or an item the loop runs over an empty list, and the result is an empty
    // text.
    for (const gloox::Tag* filter : item ? item->findChildren("filter") : gloox::TagList{}) {
        const std::string type = filter->findAttribute("type");
        if (type == "end")
            end = filter->findAttribute("value");
        else if (type == "allPhone")
            pair = filter->findAttribute("value");
        else if (type == "myPhone")
            own = filter->findAttribute("value");
    }
    // The choice is made after the loop, so the order of the filters does not matter: "myPhone"
    // before "end" still gives the value of "end". A filter with an empty value counts as not
    // sent.
    return !end.empty() ? end : !pair.empty() ? pair : own;
}

// Accepts a null tag, which lets callers pass on the result of a failed findChild without a test
// of their own. A missing child and an empty one both read as "".
std::string Text(const gloox::Tag* tag, const std::string& name) {
    const gloox::Tag* c = tag ? tag->findChild(name) : nullptr;
    return c ? c->cdata() : std::string();
}

std::string Now() { return StampText(std::time(nullptr)); }

// "u1@host/pc" gives "u1"; a text without "@" comes back whole, since find then returns npos.
std::string UserOf(const std::string& jid) { return jid.substr(0, jid.find('@')); }

// The payload goes in as finished XML and is not escaped here. The id is the request's, which is
// how the client matches the answer to it.
void Answer(ServiceContext& ctx, const gloox::Tag& stanza, const std::string& from,
            const std::string& payload) {
    ctx.Reply(Element(
        "iq",
        {{"type", "result"}, {"id", stanza.findAttribute("id")}, {"from", from}, {"to", ctx.senderJid()}},
        payload));
}

// Takes the sender before the stanza, the other way round from Answer. The text is plain and gets
// escaped here.
void AnswerError(ServiceContext& ctx, const std::string& from, const gloox::Tag& stanza,
                 const std::string& text) {
    const std::string error =
        Element("error", {{"type", "cancel"}},
                Element("item-not-found", {{"xmlns", "urn:ietf:params:xml:ns:xmpp-stanzas"}}, "") +
                    Element("text", {{"xmlns", "urn:ietf:params:xml:ns:xmpp-stanzas"}}, Escape(text)));
    ctx.Reply(Element(
        "iq",
        {{"type", "error"}, {"id", stanza.findAttribute("id")}, {"from", from}, {"to", ctx.senderJid()}},
        error));
}

// Results and errors are turned down, as is a request to another address; the handlers then return
// false and leave the stanza alone.
bool IsRequest(const gloox::Tag& stanza, const std::string& service) {
    const std::string type = stanza.findAttribute("type");
    return stanza.name() == "iq" && (type == "get" || type == "set") && stanza.findAttribute("to") == service;
}

// Tries the order operations first, then "account-config", then the standing answers, and ends
// with an empty answer. One instance serves several namespaces, so each branch tests the namespace
// along with the action.
class EcommerceHandler : public StanzaHandler {
public:
    explicit EcommerceHandler(std::shared_ptr<Shop> shop) : m_shop(std::move(shop)) {}

    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& payload) override {
        const std::string service = "ecommerce." + ctx.domain();
        if (!IsRequest(stanza, service))
            return false;
        const std::string action = payload.findAttribute("action");
        const std::string xmlns = payload.xmlns();
        const gloox::Tag* item = payload.findChild("item");
        const gloox::Tag* info = item ? item->findChild("orderinfo") : nullptr;
        // Captures by reference, so it must not outlive this call. It repeats the request's
        // namespace and action on the answer.
        auto wrap = [&](const std::string& inner) {
            return Element("ecommerce", {{"xmlns", xmlns}, {"action", action}}, inner);
        };
        if (xmlns == "order.solvar" && action == "createorder") {
            Order o;
            o.paytypeid = Text(info, "paytypeid");
            const std::string method = Text(info, "paymethodid");
            if (o.paytypeid != "01" && o.paytypeid != "02" && o.paytypeid != "03")
                ctx.Violation("createorder with pay type " + o.paytypeid);
            // Pay type "02" goes with method "04", the other types with "01". A wrong pair is
            // noted, yet the order is still made.
            if (method != (o.paytypeid == "02" ? "04" : "01"))
                ctx.Violation("createorder with pay method " + method + " for pay type " + o.paytypeid);
            // Looks at the first product alone. If any level is missing, product is null and Text
            // leaves productid and amount empty.
            const gloox::Tag* products = info ? info->findChild("products") : nullptr;
            const gloox::Tag* product = products ? products->findChild("product") : nullptr;
            o.productid = Text(product, "productid");
            o.amount = Text(product, "amount");
            o.generalfee = Text(info, "generalfee");
            o.createdate = Now();
            const std::string id = "A" + std::to_string(m_shop->nextOrder++);
            m_shop->orders[id] = o;
            Answer(ctx, stanza, service,
                   wrap(Element("item", {},
                                Element("orderinfo", {},
                                        TextElement("orderid", id) + TextElement("paystatus", "1")))));
            return true;
        }
        if (xmlns == "order.solvar" && (action == "qryorderdetail" || action == "cancelorder")) {
            const std::string id = Text(info, "orderid");
            auto it = m_shop->orders.find(id);
            // An order the shop did not make is looked up as, for example, "order.solvar
            // qryorderdetail 77". A match is sent as it was scripted: neither wrapped nor with
            // "{to}" filled in, unlike the standing answers further down.
            if (it == m_shop->orders.end()) {
                const auto& standing = ctx.Scripted().shopAnswers;
                if (auto known = standing.find(xmlns + " " + action + " " + id); known != standing.end())
                    Answer(ctx, stanza, service, known->second);
                else
                    AnswerError(ctx, service, stanza, "订单不存在");
                return true;
            }
            // A reference, not a copy: the cancelled state has to stay in the shop for a later
            // "qryorderdetail" to report it.
            Order& o = it->second;
            std::string inner = TextElement("orderid", id);
            if (action == "cancelorder") {
                o.paystatus = 9;
            } else {
                // The creation time was fixed when the order was made, while "currentdate" is
                // taken anew at each query.
                inner +=
                    TextElement("ordername", "order " + id) + TextElement("orderdetail", o.productid) +
                    TextElement("generalfee", o.generalfee) + TextElement("createdate", o.createdate) +
                    TextElement("paystatus", std::to_string(o.paystatus)) +
                    TextElement("paytypeid", o.paytypeid) + TextElement("currentdate", Now()) +
                    TextElement("ordertimeout", "24") +
                    Element("products", {},
                            Element("product", {},
                                    TextElement("amount", o.amount) + TextElement("productid", o.productid)));
            }
            Answer(ctx, stanza, service, wrap(Element("item", {}, Element("orderinfo", {}, inner))));
            return true;
        }
        if (xmlns == "account.solvar" && action == "account-config") {
            // Keyed by the name before "@", so a user's devices share one setting. operator[]
            // makes an empty entry on first use, and the reference lets both branches below write
            // to it.
            auto& spending = m_shop->spending[UserOf(ctx.senderJid())];
            // A set without an item stores two empty texts, which the next get treats as not
            // configured.
            if (stanza.findAttribute("type") == "set") {
                spending = {item ? item->findAttribute("type") : "",
                            item ? item->findAttribute("value") : ""};
                Answer(
                    ctx, stanza, service,
                    wrap(Element("item", {{"code", "000000"}, {"status", "1"}, {"desp", "设置成功"}}, "")));
            } else {
                // The default is stored as well as answered: type "private" with the user's own
                // name as value.
                if (spending.first.empty())
                    spending = {"private", UserOf(ctx.senderJid())};
                Answer(ctx, stanza, service,
                       wrap(Element("item", {{"type", spending.first}, {"value", spending.second}}, "")));
            }
            return true;
        }
        const auto& standing = ctx.Scripted().shopAnswers;
        // An "opt" on the item wins even when it is empty; the payload's is read when the item has
        // none.
        const std::string opt =
            item && item->hasAttribute("opt") ? item->findAttribute("opt") : payload.findAttribute("opt");
        // The object asked for: a product, or an invoice's detail.
        std::string object = Text(&payload, "product_id");
        if (object.empty())
            object = Text(item, "invoiceid");
        if (object.empty() && action == "query-record-terminal")
            object = RecordFilter(payload);
        // Goes from the most specific key to the least. For object "P1" and opt "2" the keys end
        // in "2 P1", then "P1", then "2", then the "para" and "type" values, and last comes the
        // bare action. The first match wins, so a general answer can stand beside exceptions for
        // single objects.
        auto it =
            object.empty() ? standing.end() : standing.find(xmlns + " " + action + " " + opt + " " + object);
        if (it == standing.end() && !object.empty())
            it = standing.find(xmlns + " " + action + " " + object);
        // With an empty opt this key ends in a blank and does not match one scripted as namespace
        // and action alone; the last lookup below finds that one.
        if (it == standing.end())
            it = standing.find(xmlns + " " + action + " " + opt);
        // "para" comes before "type", and the test inside the loop keeps a match from being
        // replaced.
        for (const char* attribute : {"para", "type"})
            if (it == standing.end())
                it = standing.find(xmlns + " " + action + " " + payload.findAttribute(attribute));
        if (it == standing.end())
            it = standing.find(xmlns + " " + action);
        if (it != standing.end()) {
            // A copy, so the scripted text keeps its "{to}" for the next user.
            std::string xml = it->second;
            const std::string bare = ctx.senderJid().substr(0, ctx.senderJid().find('/'));
            // The 4 is the length of "{to}". The search goes on behind the inserted address, so
            // the new text is not searched again.
            for (size_t at = xml.find("{to}"); at != std::string::npos;
                 at = xml.find("{to}", at + bare.size()))
                xml.replace(at, 4, bare);
            Answer(ctx, stanza, service, xml);
            return true;
        }
        Answer(ctx, stanza, service, wrap(""));
        return true;
    }

private:
    std::shared_ptr<Shop> m_shop;
};

// Reads the orders but does not change them: after "callpay" the order keeps its paystatus, and a
// payment notice has to be pushed by the test.
class EPayHandler : public StanzaHandler {
public:
    explicit EPayHandler(std::shared_ptr<Shop> shop) : m_shop(std::move(shop)) {}

    bool Handle(ServiceContext& ctx, const gloox::Tag& stanza, const gloox::Tag& payload) override {
        const std::string service = "epay." + ctx.domain();
        if (!IsRequest(stanza, service))
            return false;
        const gloox::Tag* item = payload.findChild("item");
        const gloox::Tag* info = item ? item->findChild("payinfo") : nullptr;
        const std::string id = Text(info, "orderid");
        auto it = m_shop->orders.find(id);
        // Another action and an unknown order get the same error; standing answers are not
        // consulted here.
        if (payload.findAttribute("action") != "callpay" || it == m_shop->orders.end()) {
            AnswerError(ctx, service, stanza, "订单不存在");
            return true;
        }
        const std::string type = Text(info, "paytypeid");
        // After a mismatch the answer follows the type asked for, not the type of the order.
        if (type != it->second.paytypeid)
            ctx.Violation("callpay with pay type " + type + " for an order of " + it->second.paytypeid);
        const std::string postdata = type == "02"
                                         ? "weixin://wxpay/bizpayurl?pr=" + id
                                         : "<form action='https://pay.invalid/gateway'><input name='order' "
                                           "value='" +
                                               id + "'/></form>";
        const std::string inner = TextElement("orderid", id) + TextElement("paytypeid", type) +
                                  TextElement("paymethodid", Text(info, "paymethodid")) +
                                  TextElement("postdata", postdata);
        Answer(ctx, stanza, service,
               Element("epay", {{"xmlns", "epay.solvar"}, {"action", "callpay"}},
                       Element("item", {}, Element("payinfo", {}, inner))));
        return true;
    }

private:
    std::shared_ptr<Shop> m_shop;
};

}  // namespace

// Both handlers must get the same shop. With one each, "callpay" would find no order.
void RegisterEcommerce(HandlerMap& handlers) {
    auto shop = std::make_shared<Shop>();
    auto ecommerce = std::make_shared<EcommerceHandler>(shop);
    for (const char* ns : {"product.solvar", "order.solvar", "account.solvar", "invoice.solvar"})
        handlers[{"ecommerce", ns}].push_back(ecommerce);
    handlers[{"epay", "epay.solvar"}].push_back(std::make_shared<EPayHandler>(shop));
}

}  // namespace vt::svc
