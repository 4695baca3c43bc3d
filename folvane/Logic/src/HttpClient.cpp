#include "folvane/logic/HttpClient.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include <curl/curl.h>

namespace Logic {
namespace {

struct CurlFree {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
    void operator()(FILE* f) const { fclose(f); }
};
using Handle = std::unique_ptr<CURL, CurlFree>;

size_t OnWriteString(char* data, size_t size, size_t count, void* target) {
    if (!data || !target)
        return CURL_WRITEFUNC_ERROR;
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

size_t OnWriteFile(char* data, size_t size, size_t count, void* file) {
    return fwrite(data, size, count, static_cast<FILE*>(file));
}

struct ProgressTarget {
    CHttpClient::IProcess* process;
    const std::atomic<bool>* stop;
};

int OnProgress(void* data, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    auto* target = static_cast<ProgressTarget*>(data);
    if (target->stop && target->stop->load())
        return 1;
    if (target->process && !target->process->Progress(dlTotal, dlNow, ulTotal, ulNow))
        return 1;
    return 0;
}

void WatchProgress(CURL* h, ProgressTarget* target) {
    if (!target->process && !target->stop)
        return;
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, target);
}

int StatusOf(CURL* h, int result) {
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    return result == CURLE_OK && status != 200 ? static_cast<int>(status) : result;
}

}  // namespace

int CHttpClient::Get(const std::string& url, std::string& reply) {
    return Post(url, std::string(), reply, false);
}

int CHttpClient::Post(const std::string& url, const std::string& body, std::string& reply) {
    return Post(url, body, reply, true);
}

int CHttpClient::Post(const std::string& url, const std::string& body, std::string& reply, bool post) {
    Handle h(curl_easy_init());
    if (!h)
        return CURLE_FAILED_INIT;
    curl_easy_setopt(h.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, OnWriteString);
    curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(h.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h.get(), CURLOPT_CONNECTTIMEOUT, 3L);
    curl_easy_setopt(h.get(), CURLOPT_TIMEOUT, 3L);
    if (post) {
        curl_easy_setopt(h.get(), CURLOPT_POST, 1L);
        curl_easy_setopt(h.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(h.get(), CURLOPT_POSTFIELDS, body.c_str());
    }
    ProgressTarget target{nullptr, m_stop};
    WatchProgress(h.get(), &target);
    return curl_easy_perform(h.get());
}

int CHttpClient::Upload(const std::string& url, const std::string& path, IProcess* process,
                        std::string& reply) {
    if (process && !process->Begin())
        return -1;
    Handle h(curl_easy_init());
    if (!h) {
        if (process)
            process->End(-1, "curl_easy_init error");
        return CURLE_FAILED_INIT;
    }
    curl_easy_setopt(h.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(h.get(), CURLOPT_POST, 1L);
    std::unique_ptr<curl_slist, CurlFree> headers(curl_slist_append(nullptr, "Expect:"));
    headers.reset(curl_slist_append(headers.release(), "Content-Transfer-Encoding: binary"));
    curl_easy_setopt(h.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h.get(), CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, OnWriteString);
    curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &reply);
    std::unique_ptr<curl_mime, CurlFree> form(curl_mime_init(h.get()));
    curl_mimepart* part = curl_mime_addpart(form.get());
    curl_mime_name(part, "file");
    int result = curl_mime_filedata(part, path.c_str());
    curl_mime_type(part, "application/octet-stream; charset=utf-8");
    curl_easy_setopt(h.get(), CURLOPT_MIMEPOST, form.get());
    ProgressTarget target{process, m_stop};
    WatchProgress(h.get(), &target);
    if (result == CURLE_OK)
        result = StatusOf(h.get(), curl_easy_perform(h.get()));
    if (process)
        process->End(result, reply);
    return result;
}

int CHttpClient::Download(const std::string& url, const std::string& path, IProcess* process) {
    if (process && !process->Begin())
        return -1;
    const std::string partPath = path + ".part";
    std::unique_ptr<FILE, CurlFree> file(fopen(partPath.c_str(), "wb"));
    if (!file) {
        if (process)
            process->End(-1, "create file error");
        return -1;
    }
    std::error_code ec;
    Handle h(curl_easy_init());
    if (!h) {
        file.reset();
        std::filesystem::remove(partPath, ec);
        if (process)
            process->End(-1, "curl_easy_init error");
        return -1;
    }
    curl_easy_setopt(h.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, OnWriteFile);
    curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, file.get());
    curl_easy_setopt(h.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h.get(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    ProgressTarget target{process, m_stop};
    WatchProgress(h.get(), &target);
    int result = StatusOf(h.get(), curl_easy_perform(h.get()));
    if (fclose(file.release()) != 0 && result == 0)
        result = CURLE_WRITE_ERROR;
    h.reset();
    if (result == 0) {
        std::filesystem::rename(partPath, path, ec);  // replaces a file at path
        if (ec)
            result = -1;
    }
    if (result != 0)
        std::filesystem::remove(partPath, ec);
    if (process)
        process->End(result, result == 0 ? "ok" : "http request error");
    return result;
}

std::string CHttpClient::Escape(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace Logic
