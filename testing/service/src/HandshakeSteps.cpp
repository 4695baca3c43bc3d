// The service's side of the token handshake: token-get, token-response and t-auth of one connection.
#include <algorithm>

#include <gloox/parser.h>
#include <gloox/tag.h>

#include "Handshake.h"
#include "ServiceImpl.h"
#include "XmlText.h"

namespace vt::svc {
namespace {

constexpr size_t kBlockPlain = 116;  // plain bytes per RSA block, as the client's cipher cuts them

// Every root element of a text, in order.
class TagList : public gloox::TagHandler {
public:
    void handleTag(gloox::Tag* tag) override {
        if (tag)
            tags.emplace_back(tag->clone());
    }
    std::vector<std::unique_ptr<gloox::Tag>> tags;
};

std::vector<std::string> ChildNames(const gloox::Tag& t) {
    std::vector<std::string> names;
    for (const gloox::Tag* c : t.children())
        names.push_back(c->name());
    return names;
}

bool AllOf(const std::string& s, size_t n, const char* chars) {
    return s.size() == n && s.find_first_not_of(chars) == std::string::npos;
}

// d.d.d.d
bool IsVersion(const std::string& s) {
    int dots = 0;
    bool digit = false;
    for (char c : s) {
        if (c == '.') {
            if (!digit)
                return false;
            ++dots;
            digit = false;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    return dots == 3 && digit;
}

}  // namespace

bool ScriptedService::Impl::TakeStepAction(Conn& c, Step step, const std::string& errorElement) {
    auto& q = stepActions[step];
    // a late answer belongs to the next element of the step
    if (q.empty() || q.front().kind == StepAction::Kind::Late)
        return false;
    StepAction a = q.front();
    q.pop_front();
    switch (a.kind) {
    case StepAction::Kind::Error: SendLater(c.id, HandshakeError(errorElement, a.code), a.delay); break;
    case StepAction::Kind::Raw: SendLater(c.id, a.raw, a.delay); break;
    case StepAction::Kind::Late: break;
    case StepAction::Kind::Silent: break;
    case StepAction::Kind::Drop:
    case StepAction::Kind::Reset: {
        bool reset = a.kind == StepAction::Kind::Reset;
        if (a.delay.count() > 0) {
            int id = c.id;
            After(a.delay, [this, id, reset] {
                if (Conn* cc = FindConn(id))
                    Close(*cc, reset);
            });
        } else {
            Close(c, reset);
        }
        break;
    }
    }
    return true;
}

void ScriptedService::Impl::OnTokenGet(Conn& c, const gloox::Tag& tag) {
    if (ChildNames(tag) != std::vector<std::string>{"c-pkey", "t-type"})
        Violation("token-get children are not c-pkey, t-type");
    if (!tag.attributes().empty())
        Violation("token-get with attributes");
    const gloox::Tag* pkey = tag.findChild("c-pkey");
    const gloox::Tag* ttype = tag.findChild("t-type");
    std::string body = pkey ? pkey->cdata() : std::string();
    if (body.size() < 2 || body.front() != '\n' || body.back() != '\n')
        Violation("c-pkey is not the PEM body between its marker lines");
    std::string clientTType = ttype ? ttype->cdata() : std::string();
    if (!AllOf(clientTType, 1, "12345"))
        Violation("t-type of token-get is \"" + clientTType + "\"");
    if (TakeStepAction(c, Step::TokenGet, "token-result"))
        return;
    c.clientKey = PublicKeyFromBody(body);
    if (!c.clientKey) {
        Violation("c-pkey holds no RSA public key");
        Send(c, HandshakeError("token-result", "0210104"));
        return;
    }
    // the client echoes the challenge's t-type, or an empty one when the challenge has none
    c.tTypeSent = omitTType ? std::string() : challengeTType ? *challengeTType : clientTType;
    c.needParams = SplitParams(needParams);
    c.state = Conn::State::Challenged;
    Send(c, ChallengeXml(keyBody, needParams, omitTType ? std::nullopt : std::optional(c.tTypeSent)));
}

void ScriptedService::Impl::OnTokenResponse(Conn& c, const gloox::Tag& tag) {
    if (c.state != Conn::State::Challenged) {
        Violation("token-response without a challenge");
        Send(c, HandshakeError("token-result", "0210104"));
        return;
    }
    if (!tag.children().empty() || !tag.attributes().empty())
        Violation("token-response with children or attributes");
    std::string text = tag.cdata();
    auto cipher = Base64Decode(text);
    if (!cipher)
        Violation("token-response is not Base64 without line breaks");
    std::optional<std::string> plain = cipher ? DecryptBlocks(key.get(), *cipher) : std::nullopt;
    TagList roots;
    if (plain) {
        gloox::Parser parser(&roots);
        std::string copy = *plain;
        if (parser.feed(copy) != -1)
            roots.tags.clear();
    }
    std::string login, password;
    bool readable = plain && roots.tags.size() == 2 && roots.tags[0]->name() == "t-type" &&
                    roots.tags[1]->name() == "params";
    if (readable) {
        for (const gloox::Tag* p : roots.tags[1]->children()) {
            if ((p->name() == "tel" || p->name() == "jid") && login.empty())
                login = p->cdata();
            if ((p->name() == "pwd" || p->name() == "ver" || p->name() == "code") && password.empty())
                password = p->cdata();
        }
        if (*plain != ExpectedTokenPlain(c.tTypeSent, c.needParams, login, password))
            Violation("token-response plain text is not the t-type and params asked for");
    } else {
        Violation("token-response cannot be deciphered into t-type and params");
    }
    if (TakeStepAction(c, Step::TokenResponse, "token-result"))
        return;
    if (!readable) {
        Send(c, HandshakeError("token-result", "0210104"));
        return;
    }
    const Account* account = FindAccount(login);
    if (!account || account->password != password) {
        Send(c, HandshakeError("token-result", "0210101"));
        return;
    }
    GrantState g;
    g.grant.login = account->login;
    g.grant.token = RandomHex(16);
    g.grant.sequenceId = RandomHex(8);
    g.grant.fullJid = (account->node.empty() ? account->login : account->node) + "@" + options.domain + "/" +
                      account->resource;
    std::erase_if(grants, [&](const GrantState& x) { return x.grant.login == account->login; });
    grants.push_back(g);
    std::string tokenCipher = EncryptBlocks(
        c.clientKey.get(), TokenPlain(g.grant.token, g.grant.fullJid, g.grant.sequenceId), kBlockPlain);
    if (tokenTail.badBlock)
        tokenCipher += BadPaddingBlock(c.clientKey.get());
    tokenCipher += RandomBytes(tokenTail.remainder);
    std::string b64 = Base64Encode(tokenCipher);
    if (tokenLineBreaks) {
        std::string wrapped;
        for (size_t i = 0; i < b64.size(); i += 64)
            wrapped += (i ? "\n" : "") + b64.substr(i, 64);
        b64 = wrapped;
    }
    c.login = account->login;
    c.state = Conn::State::Granted;
    Send(c, Element("token-result", {{"type", "result"}}, b64));
}

void ScriptedService::Impl::OnTAuth(Conn& c, const gloox::Tag& tag, const std::string& raw) {
    static const std::vector<std::string> order{"sequence-id", "device-token", "jid", "version-info", "sign"};
    if (ChildNames(tag) != order)
        Violation("t-auth children are not sequence-id, device-token, jid, version-info, sign");
    auto text = [&](const char* n) {
        const gloox::Tag* t = tag.findChild(n);
        return t ? t->cdata() : std::string();
    };
    if (!AllOf(text("device-token"), 28, "0123456789ABCDEF"))
        Violation("device-token is not 28 upper-case hex digits");
    const gloox::Tag* vi = tag.findChild("version-info");
    if (!vi || ChildNames(*vi) != std::vector<std::string>{"version", "channel-id"} ||
        !IsVersion(vi->findChild("version")->cdata()) || vi->findChild("channel-id")->cdata() != "guanwang")
        Violation("version-info is not version d.d.d.d and channel-id guanwang");
    if (!AllOf(text("sign"), 32, "0123456789abcdef"))
        Violation("sign is not 32 lower-case hex digits");
    if (TakeStepAction(c, Step::TAuth, "t-auth-result"))
        return;

    const std::string seq = text("sequence-id");
    GrantState* g = nullptr;
    bool stale = false;
    for (GrantState& x : grants) {
        if (x.grant.sequenceId == seq && !seq.empty())
            g = &x;
        else if (std::find(x.oldSequenceIds.begin(), x.oldSequenceIds.end(), seq) != x.oldSequenceIds.end())
            stale = true;
    }
    std::string code;
    if (!g)
        code = stale ? "0210203" : "0210201";
    else if (g->expired)
        code = "0210205";
    else if (text("jid") != g->grant.fullJid)
        code = "0210204";
    else if (AuthSign(ChildSlices(raw), g->grant.token) != text("sign"))
        code = "0210202";
    if (!code.empty()) {
        Send(c, HandshakeError("t-auth-result", code));
        return;
    }
    g->oldSequenceIds.push_back(g->grant.sequenceId);
    g->grant.sequenceId = RandomHex(8);
    c.login = g->grant.login;
    c.fullJid = g->grant.fullJid;
    c.state = Conn::State::Online;
    Send(c, Element("t-auth-result", {{"type", "result"}}, TextElement("sequence-id", g->grant.sequenceId)));
    DeliverOffline(c);
}

}  // namespace vt::svc
