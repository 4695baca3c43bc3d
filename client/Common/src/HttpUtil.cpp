#include "Common/HttpUtil.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>

#include <curl/curl.h>
#include <strings.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Common/MsgPayloads.h"
#include "win/Time.h"
#include "win/WinUser.h"

namespace {

std::atomic<bool> g_trace{false};
std::mutex g_cancelMutex;
std::set<std::string> g_cancelSet;

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using CurlPtr = std::unique_ptr<CURL, CurlDeleter>;

CurlPtr MakeHandle() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CurlPtr h(curl_easy_init());
    if (h) {
        curl_easy_setopt(h.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h.get(), CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    return h;
}

struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using SlistPtr = std::unique_ptr<curl_slist, SlistDeleter>;

struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
using MimePtr = std::unique_ptr<curl_mime, MimeDeleter>;

size_t AppendToText(char* data, size_t size, size_t n, void* user) {
    auto* text = static_cast<std::string*>(user);
    if (!text)
        return 0;
    text->append(data, size * n);
    return size * n;
}

int Trace(CURL*, curl_infotype type, char* data, size_t size, void*) {
    const char* tag = nullptr;
    switch (type) {
    case CURLINFO_HEADER_IN: tag = "HEADER_IN"; break;
    case CURLINFO_HEADER_OUT: tag = "HEADER_OUT"; break;
    case CURLINFO_DATA_IN: tag = "DATA_IN"; break;
    case CURLINFO_DATA_OUT: tag = "DATA_OUT"; break;
    default: return 0;
    }
    printf("[%s]%.*s\n", tag, static_cast<int>(size), data);
    return 0;
}

void SetTrace(CURL* h) {
    if (!g_trace)
        return;
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, Trace);
}

bool TakeCancel(const std::string& key, bool remove) {
    std::lock_guard lock(g_cancelMutex);
    auto it = g_cancelSet.find(key);
    if (it == g_cancelSet.end())
        return false;
    if (remove)
        g_cancelSet.erase(it);
    return true;
}

void ForgetCancel(const std::string& key) {
    std::lock_guard lock(g_cancelMutex);
    g_cancelSet.erase(key);
}

struct ProgressContext {
    stFileTransProgress* record;
    std::string cancelKey;
    bool upload;
    const HttpProgressObserver* observer = nullptr;
};

int ReportProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
    auto* ctx = static_cast<ProgressContext*>(user);
    if (stFileTransProgress* r = ctx->record) {
        r->done = static_cast<int32_t>(ctx->upload ? ulnow : dlnow);
        r->total = static_cast<int32_t>(ctx->upload ? ultotal : dltotal);
        r->tick = GetTickCount();
        if (r->hwnd)
            PostPayloadMessage<MSG_TRANS_PROGRESS>(r->hwnd, std::make_unique<stFileTransProgress>(*r));
        if (ctx->observer && *ctx->observer && !(*ctx->observer)(*r))
            return 1;
    }
    return TakeCancel(ctx->cancelKey, !ctx->upload) ? 1 : 0;
}

void SetProgress(CURL* h, ProgressContext* ctx) {
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, ctx);
}

int StatusResult(CURL* h, CURLcode code, long okStatus) {
    if (code != CURLE_OK)
        return code;
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    return status == okStatus ? 0 : static_cast<int>(status);
}

// The body of an upload: the file from an offset on.
struct UploadSource {
    FILE* file = nullptr;
    int64_t offset = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t n, void* user) {
    auto* src = static_cast<UploadSource*>(user);
    size_t got = fread(buffer, 1, size * n, src->file);
    if (got == 0 && ferror(src->file))
        return CURL_READFUNC_ABORT;
    return got;
}

int SeekUpload(void* user, curl_off_t pos, int origin) {
    auto* src = static_cast<UploadSource*>(user);
    if (origin != SEEK_SET)
        return CURL_SEEKFUNC_CANTSEEK;
    return fseeko(src->file, static_cast<off_t>(src->offset + pos), SEEK_SET) == 0 ? CURL_SEEKFUNC_OK
                                                                                   : CURL_SEEKFUNC_FAIL;
}

// The receiving side of a download: writes to the part file only for a 200 or 206 answer.
struct DownloadSink {
    CURL* handle = nullptr;
    int fd = -1;
    int64_t offset = 0;
    bool decided = false;  // the current answer's status has been looked at
    bool writing = false;
    bool truncated = false;
    std::string contentRange;
};

size_t ReadHeader(char* data, size_t size, size_t n, void* user) {
    auto* sink = static_cast<DownloadSink*>(user);
    std::string line(data, size * n);
    if (line.rfind("HTTP/", 0) == 0) {  // a new answer (after a redirection)
        sink->decided = false;
        sink->writing = false;
        sink->contentRange.clear();
    } else if (line.size() > 14 && strncasecmp(line.c_str(), "content-range:", 14) == 0) {
        sink->contentRange = line.substr(14);
    }
    return size * n;
}

bool RangeStartsAt(const std::string& header, int64_t offset) {
    size_t bytes = header.find("bytes");
    if (bytes == std::string::npos)
        return false;
    const char* p = header.c_str() + bytes + 5;
    while (*p == ' ')
        ++p;
    char* end = nullptr;
    long long start = strtoll(p, &end, 10);
    return end != p && *end == '-' && start == offset;
}

bool Truncate(DownloadSink* sink) {
    sink->truncated = true;
    return ftruncate(sink->fd, 0) == 0;
}

size_t WriteDownload(char* data, size_t size, size_t n, void* user) {
    auto* sink = static_cast<DownloadSink*>(user);
    size_t bytes = size * n;
    if (!sink->decided) {
        sink->decided = true;
        long status = 0;
        curl_easy_getinfo(sink->handle, CURLINFO_RESPONSE_CODE, &status);
        if (status == 206) {
            // a range other than the one asked for would corrupt the file
            if (!RangeStartsAt(sink->contentRange, sink->offset))
                return 0;
            sink->writing = true;
        } else if (status == 200) {
            // the server sends the whole file: it replaces the part
            if (!Truncate(sink))
                return 0;
            sink->writing = true;
        }
    }
    if (!sink->writing)
        return bytes;  // an error page: read and dropped
    size_t done = 0;
    while (done < bytes) {
        ssize_t w = write(sink->fd, data + done, bytes - done);
        if (w <= 0)
            return 0;
        done += static_cast<size_t>(w);
    }
    return bytes;
}

}  // namespace

void SetHttpTrace(bool on) { g_trace = on; }

std::string HttpUrlEscape(const std::string& text) {
    CurlPtr h = MakeHandle();
    if (!h)
        return std::string();
    char* escaped = curl_easy_escape(h.get(), text.data(), static_cast<int>(text.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}

int HttpGet(const std::string& url, std::string& answer) {
    CurlPtr h = MakeHandle();
    if (!h)
        return HTTP_NO_HANDLE;
    SetTrace(h.get());
    curl_easy_setopt(h.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, AppendToText);
    curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(h.get(), CURLOPT_CONNECTTIMEOUT, 3L);
    curl_easy_setopt(h.get(), CURLOPT_TIMEOUT, 3L);
    return curl_easy_perform(h.get());
}

int HttpPostJson(const std::string& url, const std::string& json, std::string& answer) {
    CurlPtr h = MakeHandle();
    if (!h)
        return HTTP_NO_HANDLE;
    SetTrace(h.get());
    SlistPtr headers(curl_slist_append(nullptr, "Content-Type:application/json;charset=UTF-8"));
    curl_easy_setopt(h.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(h.get(), CURLOPT_POST, 1L);
    curl_easy_setopt(h.get(), CURLOPT_POSTFIELDS, json.c_str());
    curl_easy_setopt(h.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(json.size()));
    curl_easy_setopt(h.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, AppendToText);
    curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(h.get(), CURLOPT_CONNECTTIMEOUT, 3L);
    curl_easy_setopt(h.get(), CURLOPT_TIMEOUT, 3L);
    return curl_easy_perform(h.get());
}

int HttpUploadFile(const std::string& url, const std::string& path, std::string& answer,
                   stFileTransProgress* record, int64_t offset) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(fopen(path.c_str(), "rbe"), fclose);
    if (!file)
        return HTTP_FILE_OPEN_FAILED;
    CurlPtr h = MakeHandle();
    if (!h)
        return HTTP_NO_HANDLE;
    struct stat st {};
    if (fstat(fileno(file.get()), &st) != 0)
        return HTTP_FILE_OPEN_FAILED;
    int64_t size = st.st_size;
    if (offset < 0 || offset > size)
        offset = offset < 0 ? 0 : size;  // a resume point past the end sends nothing more
    fseeko(file.get(), static_cast<off_t>(offset), SEEK_SET);
    UploadSource source{file.get(), offset};

    SlistPtr headers(curl_slist_append(nullptr, "Expect:"));
    curl_slist_append(headers.get(), "Content-Transfer-Encoding: binary");
    MimePtr mime(curl_mime_init(h.get()));
    curl_mimepart* part = curl_mime_addpart(mime.get());
    std::string name = path.substr(path.find_last_of('/') + 1);
    curl_mime_name(part, "file");
    curl_mime_filename(part, name.c_str());
    curl_mime_type(part, "application/octet-stream; charset=utf-8");
    curl_mime_data_cb(part, static_cast<curl_off_t>(size - offset), ReadUpload, SeekUpload, nullptr, &source);

    curl_easy_setopt(h.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(h.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h.get(), CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(h.get(), CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, AppendToText);
    curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &answer);
    ProgressContext progress{record, record ? record->path : path, true};
    SetProgress(h.get(), &progress);
    int result = StatusResult(h.get(), curl_easy_perform(h.get()), 200);
    ForgetCancel(progress.cancelKey);
    return result;
}

int HttpPostEmptyForm(const std::string& url, std::string& answer) {
    CurlPtr h = MakeHandle();
    if (!h)
        return HTTP_NO_HANDLE;
    MimePtr mime(curl_mime_init(h.get()));
    curl_mimepart* part = curl_mime_addpart(mime.get());
    curl_mime_name(part, "name");
    curl_mime_data(part, "", 0);
    curl_mime_filename(part, "data");
    curl_easy_setopt(h.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(h.get(), CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, AppendToText);
    curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &answer);
    return curl_easy_perform(h.get());
}

int HttpDownloadFile(const std::string& url, const std::string& target, stFileTransProgress* record) {
    return HttpDownloadFile(url, target, record, HttpProgressObserver());
}

int HttpDownloadFile(const std::string& url, const std::string& target, stFileTransProgress* record,
                     const HttpProgressObserver& observer) {
    stFileTransProgress ownRecord;
    if (!record && observer)
        record = &ownRecord;
    const std::string partPath = target + ".part";
    int fd = open(partPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return HTTP_FILE_OPEN_FAILED;
    CurlPtr h = MakeHandle();
    if (!h) {
        close(fd);
        return HTTP_NO_HANDLE;
    }
    struct stat st {};
    int64_t offset = fstat(fd, &st) == 0 ? st.st_size : 0;
    if (record)
        record->resumeOffset = static_cast<int32_t>(offset);

    DownloadSink sink;
    sink.handle = h.get();
    sink.fd = fd;
    sink.offset = offset;
    std::string range = std::to_string(offset) + "-";
    curl_easy_setopt(h.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(h.get(), CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(h.get(), CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, WriteDownload);
    curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h.get(), CURLOPT_MAXREDIRS, 5L);
    if (offset > 0)
        curl_easy_setopt(h.get(), CURLOPT_RANGE, range.c_str());
    ProgressContext progress{record, record ? record->path : target, false, &observer};
    SetProgress(h.get(), &progress);

    CURLcode code = curl_easy_perform(h.get());
    int result = StatusResult(h.get(), code, 200);
    if (result == 0 && !sink.decided && !sink.truncated && offset > 0)
        Truncate(&sink);  // an empty 200 answer: the file is empty
    close(fd);
    ForgetCancel(progress.cancelKey);
    if (result == 0 || result == 206) {
        std::error_code ec;
        std::filesystem::rename(partPath, target, ec);
        if (ec)
            result = HTTP_FILE_OPEN_FAILED;
    }
    return result;
}

int HttpCancelTransfer(const std::string& path) {
    std::lock_guard lock(g_cancelMutex);
    g_cancelSet.insert(path);
    return 0;
}

bool IsHttpCancelPending(const std::string& path) {
    std::lock_guard lock(g_cancelMutex);
    return g_cancelSet.count(path) != 0;
}
