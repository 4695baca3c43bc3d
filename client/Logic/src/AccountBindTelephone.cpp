/*
 * Sends the phone-binding requests of an account to the web service as JSON posts and reports each
 * outcome to a result object supplied by the caller. Each public call packs copies of its
 * arguments and the result object into a runnable, and Start runs it on the object's single
 * thread, so one request runs at a time. Run posts the body, parses the reply, passes it through
 * the checks all three requests share, and calls one of OnError, OnFailed or OnSuccess on that
 * thread. The result object must not be null, since Run dereferences it unchecked.
 */
#include "Logic/AccountBindTelephone.h"

#include <utility>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Common/HttpUtil.h"
#include "LogFile/LogLine.h"

namespace {

// The paths are appended to the web base as they stand, so the base must end with a slash: "b/"
// gives "b/Tavlo/wxgzh/getVC.do".
constexpr char kGetCodePath[] = "Tavlo/wxgzh/getVC.do";
constexpr char kConfirmCodePath[] = "Tavlo/wxgzh/confirmVC.do";
constexpr char kBindPath[] = "Tavlo/account/bind.do";
// The longest a new call blocks its caller while an earlier request is still running.
constexpr DWORD kPreviousRequestWaitMs = 100;

using Members = std::initializer_list<std::pair<const char*, const std::string*>>;

// The members as one JSON object without spaces, then "returnResult": true when asked.
std::string JsonBody(Members members, bool returnResult = false) {
    // Members are written in the order given. For example, profileId "p1" and mobile "555" with
    // returnResult set give {"profileId":"p1","mobile":"555","returnResult":true}. The list holds
    // pointers, so the strings must outlive the call.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [name, value] : members) {
        writer.Key(name);
        writer.String(value->data(), static_cast<rapidjson::SizeType>(value->size()));
    }
    if (returnResult) {
        writer.Key("returnResult");
        writer.Bool(true);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Posts the body and reads the reply into reply (whatever the transfer's outcome); the libcurl code.
int Request(const std::string& url, const std::string& body, rapidjson::Document& reply) {
    std::string answer;
    const int code = HttpPostJson(url, body, answer);
    // Text that is not valid JSON, an empty answer included, leaves a fresh document null, which
    // ReportUnlessSuccess catches as "no object". Callers must therefore pass a new document: a
    // failed parse would keep an older value in a reused one.
    reply.Parse(answer.data(), answer.size());
    if (code != 0)
        VT_LOG_ERROR("web service request failed, code " << code);
    return code;
}

// A missing member and one of another type both give an empty text, so the number 5 reads as "".
// The value must be an object, as FindMember requires.
std::string TextOf(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString())
        return std::string();
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// "statusCode" as decimal text; "-1" when it is missing or not a whole number.
std::string StatusOf(const rapidjson::Value& reply) {
    auto it = reply.FindMember("statusCode");
    if (it == reply.MemberEnd())
        return "-1";
    // The number 200 gives "200", while the string "200" and the fraction 200.5 give "-1". The
    // unsigned branch below serves only values above the signed 64-bit range.
    if (it->value.IsInt64())
        return std::to_string(it->value.GetInt64());
    if (it->value.IsUint64())
        return std::to_string(it->value.GetUint64());
    return "-1";
}

// The steps every reply goes through: a transfer failure, a reply that is no object and a status
// other than success are reported to result here; true when the request succeeded.
template <class Result>
bool ReportUnlessSuccess(int curlCode, const rapidjson::Document& reply, Result& result) {
    // The transfer code comes first because Request parses even after a failure: code 28 reports
    // OnError(28) whatever text arrived. The object check must precede StatusOf, which looks up a
    // member.
    if (curlCode != 0) {
        result.OnError(curlCode);
        return false;
    }
    if (!reply.IsObject()) {
        result.OnFailed("-1", "unknown error");
        return false;
    }
    const std::string status = StatusOf(reply);
    if (status != CAccountBindTelephone::kSuccessStatus) {
        result.OnFailed(status, TextOf(reply, "info"));
        return false;
    }
    return true;
}

class CGetCodeRunnable : public Runnable {
public:
    CGetCodeRunnable(std::string url, std::string mobile,
                     std::unique_ptr<CAccountBindTelephone::OnGetCodeResult> result)
        : m_url(std::move(url)), m_mobile(std::move(mobile)), m_result(std::move(result)) {}
    void Run() override {
        rapidjson::Document reply;
        const int code = Request(m_url, JsonBody({{"mobile", &m_mobile}}), reply);
        if (ReportUnlessSuccess(code, reply, *m_result))
            m_result->OnSuccess(m_mobile);
        // Frees the result object on the worker thread as soon as it has been told; otherwise it
        // would live until the next request replaces this runnable.
        m_result.reset();
    }

private:
    std::string m_url, m_mobile;
    std::unique_ptr<CAccountBindTelephone::OnGetCodeResult> m_result;
};

class CConfirmCodeRunnable : public Runnable {
public:
    CConfirmCodeRunnable(std::string url, std::string mobile, std::string code,
                         std::unique_ptr<CAccountBindTelephone::OnConfirmtCodeResult> result)
        : m_url(std::move(url)),
          m_mobile(std::move(mobile)),
          m_code(std::move(code)),
          m_result(std::move(result)) {}
    void Run() override {
        rapidjson::Document reply;
        const int code = Request(m_url, JsonBody({{"mobile", &m_mobile}, {"vc", &m_code}}), reply);
        if (ReportUnlessSuccess(code, reply, *m_result)) {
            auto data = reply.FindMember("data");
            // OnSuccess(false) is possible, so the receiver must look at the flag. Without a
            // boolean "data" the outcome is OnFailed, carrying the success status itself.
            if (data != reply.MemberEnd() && data->value.IsBool())
                m_result->OnSuccess(data->value.GetBool());
            else
                m_result->OnFailed(StatusOf(reply), TextOf(reply, "info"));
        }
        m_result.reset();
    }

private:
    std::string m_url, m_mobile, m_code;
    std::unique_ptr<CAccountBindTelephone::OnConfirmtCodeResult> m_result;
};

class CBindRunnable : public Runnable {
public:
    CBindRunnable(std::string url, std::string profileId, std::string mobile,
                  std::unique_ptr<CAccountBindTelephone::OnBindResult> result)
        : m_url(std::move(url)),
          m_profileId(std::move(profileId)),
          m_mobile(std::move(mobile)),
          m_result(std::move(result)) {}
    void Run() override {
        rapidjson::Document reply;
        const int code =
            Request(m_url, JsonBody({{"profileId", &m_profileId}, {"mobile", &m_mobile}}, true), reply);
        if (ReportUnlessSuccess(code, reply, *m_result)) {
            // These stay empty when "data" is missing or no object, and OnSuccess is still called;
            // the receiver must expect empty texts.
            std::string profileId, openId, mobile, loginCode;
            auto data = reply.FindMember("data");
            if (data != reply.MemberEnd() && data->value.IsObject()) {
                profileId = TextOf(data->value, "profileId");
                mobile = TextOf(data->value, "mobile");
                openId = TextOf(data->value, "openId");
                loginCode = TextOf(data->value, "loginCode");
            }
            m_result->OnSuccess(profileId, openId, mobile, loginCode);
            std::fill(loginCode.begin(), loginCode.end(), '\0');
        }
        m_result.reset();
    }

private:
    std::string m_url, m_profileId, m_mobile;
    std::unique_ptr<CAccountBindTelephone::OnBindResult> m_result;
};

}  // namespace

CAccountBindTelephone::CAccountBindTelephone(std::string webBase) : m_webBase(std::move(webBase)) {}

CAccountBindTelephone::~CAccountBindTelephone() = default;

bool CAccountBindTelephone::GetCode(const std::string& mobile, std::unique_ptr<OnGetCodeResult> result) {
    return Start(std::make_unique<CGetCodeRunnable>(m_webBase + kGetCodePath, mobile, std::move(result)));
}

bool CAccountBindTelephone::ConfirmCode(const std::string& mobile, const std::string& code,
                                        std::unique_ptr<OnConfirmtCodeResult> result) {
    return Start(std::make_unique<CConfirmCodeRunnable>(m_webBase + kConfirmCodePath, mobile, code,
                                                        std::move(result)));
}

bool CAccountBindTelephone::Bind(const std::string& profileId, const std::string& mobile,
                                 std::unique_ptr<OnBindResult> result) {
    return Start(
        std::make_unique<CBindRunnable>(m_webBase + kBindPath, profileId, mobile, std::move(result)));
}

// False means the request did not start and no callback will come. The caller has given up its
// result object either way.
bool CAccountBindTelephone::Start(std::unique_ptr<Runnable> work) {
    if (!m_thread.JoinFor(kPreviousRequestWaitMs))
        return false;  // work and its result object are freed unreported
    // the previous work's Run has returned: it may go now
    m_work = std::move(work);
    // The thread gets a bare pointer, so m_work has to own the runnable before the start and keep
    // it until Run returns.
    return m_thread.Start(m_work.get());
}
