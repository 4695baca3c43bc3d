// The document module's way onto the network, over libcurl's easy interface: GET and POST with the
// reply in a string, a multipart upload of one file, a download to disk through "<path>.part", and
// percent-encoding. Every call runs whole on the calling thread with a handle of its own; nothing
// is shared, so any number of threads may use the class at once.
//
// Result codes: 0 success; 1..99 libcurl's codes (2: no handle, 42: stopped by a progress callback
// or the stop flag); 100 and above an HTTP status other than 200 (upload and download); -1 a
// failure before any transfer.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace Logic {

class CHttpClient {
public:
    // Progress and end of an upload or download, called on the transferring thread.
    class IProcess {
    public:
        virtual ~IProcess() = default;
        virtual bool Begin() { return true; }  // false refuses the transfer
        // Counts as libcurl reports them; false stops the transfer (code 42).
        virtual bool Progress(int64_t downloadTotal, int64_t downloaded, int64_t uploadTotal,
                              int64_t uploaded) {
            (void)downloadTotal, (void)downloaded, (void)uploadTotal, (void)uploaded;
            return true;
        }
        virtual void End(int code, const std::string& text) { (void)code, (void)text; }
        virtual bool Reserved(int) { return false; }
    };

    // stop (may be null): when it becomes true, the transfer in hand ends with code 42 at its next
    // progress callback (libcurl calls it at least about once a second, also while waiting).
    explicit CHttpClient(const std::atomic<bool>* stop = nullptr) : m_stop(stop) {}

    // 3 s to connect, 3 s in all; any status counts, the caller judges the body.
    int Get(const std::string& url, std::string& reply);
    int Post(const std::string& url, const std::string& body, std::string& reply);
    // One part "file" (application/octet-stream; charset=utf-8, the file's base name), headers
    // "Expect:" and "Content-Transfer-Encoding: binary"; no time limit. End gets the reply body.
    int Upload(const std::string& url, const std::string& path, IProcess* process, std::string& reply);
    // Writes "<path>.part" and renames it over path only after a complete 200 answer; on any failure
    // the part file is removed and path is left as it was. At most 5 redirections, http(s) only.
    int Download(const std::string& url, const std::string& path, IProcess* process);
    // RFC 3986: every byte but letters, digits and "-._~" as %XX.
    static std::string Escape(const std::string& text);

private:
    int Post(const std::string& url, const std::string& body, std::string& reply, bool post);

    const std::atomic<bool>* m_stop;
};

}  // namespace Logic
