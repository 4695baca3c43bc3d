/*
 * Builds a release in memory and serves it over HTTP in the steps an updater takes: the meeting
 * information, the client version, the update description, then the files it names. The
 * constructor packs each file and registers the handlers, which read the release and the
 * containers without a lock because nothing changes them afterwards. The mutex guards the request
 * log and the stop flag, both shared with the server's threads. Start comes after construction,
 * and the destructor wakes waiting handlers before it stops the server.
 */
#include "DemoUpdate.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>

#include "testing/Zf7z.h"

namespace demo {

namespace {

// For MD5 the digest is 16 bytes, so the result is 32 digits. The buffer of three holds two digits
// and the terminator snprintf writes.
std::string Md5Upper(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr);
    std::string hex;
    char two[3];
    for (unsigned i = 0; i < size; ++i) {
        std::snprintf(two, sizeof two, "%02X", digest[i]);
        hex += two;
    }
    return hex;
}

// EVP_EncodeBlock writes a terminating NUL after the text but does not count it, hence the extra
// byte, which the resize drops. The 13 bytes of "-DOMAIN=demo\n" need 4 * 5 = 20 characters, so
// the buffer has 21.
std::string Base64(const std::string& data) {
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]),
                                  reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    out.resize(size_t(n));
    return out;
}

// The file server's name of an installation file's container.
std::string PackedName(const std::string& name) {
    std::string packed = name;
    // Keeps the name one path segment: "bin/a.dat" becomes "bin_a.dat.7z". Names that differ only
    // in '/' against '_' would share a container name.
    std::replace(packed.begin(), packed.end(), '/', '_');
    return packed + ".7z";
}

}  // namespace

UpdateRelease DemoRelease(const std::string& version, const std::string& startCommand) {
    UpdateRelease release;
    release.version = version;
    release.startCommand = startCommand;
    release.files.push_back(
        {"ReleaseNotes.txt",
         "塔沃直播 " + version +
             " 更新说明\n\n"
             "- 这是演示更新服务器（testing/demo）送来的更新：升级程序查询了直播信息和客户端版本，\n"
             "  下载了更新说明和这个文件，检查了它的大小和 MD5，把它装进了程序文件夹，\n"
             "  然后启动了新版本的管理客户端（“关于”显示版本 " +
             version +
             "）。\n\n"
             "Tavlo " +
             version +
             " release notes\n\n"
             "- An update from the demo's update server (testing/demo): the updater asked for the\n"
             "  live information and the client version, downloaded the update description and\n"
             "  this file, checked its size and MD5, put it into the program folder and started\n"
             "  the new version of the management client (its About box shows " +
             version + ").\n"});
    return release;
}

// Each job line gives the size of the content and then that of its container, but the MD5 is the
// content's, to be checked after unpacking. The containers are packed again here, so their sizes
// hold for the served ones as long as packing the same content gives the same length.
std::string ReleaseDescription(const UpdateRelease& release) {
    std::string text = "[VER]\nVer=" + release.version + "\n[MAIN]\nJobString=0\n";
    int job = 0;
    for (const auto& [name, content] : release.files) {
        const std::string packed = vt::test::MakeZF7Z(content);
        text += "Job_" + std::to_string(++job) + "=dlfl;" + name + ";" + std::to_string(content.size()) +
                ";0;ZF7Z;" + PackedName(name) + ";" + std::to_string(packed.size()) + ";MD5;" +
                Md5Upper(content) + "\n";
    }
    text += "StartCmd=" + release.startCommand + "\n";
    return text;
}

DemoUpdateServer::DemoUpdateServer(UpdateRelease release, std::chrono::milliseconds pace)
    : release_(std::move(release)), pace_(pace) {
    // The leading slash is stored because the GET handler compares with the whole request path.
    for (const auto& [name, content] : release_.files)
        packed_.push_back({"/" + PackedName(name), vt::test::MakeZF7Z(content)});
    httplib::Server& s = http_.server();
    const auto note = [this](const httplib::Request& q) {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(q.method + " " + q.path);
    };
    // The meeting information: a domain, in the form of the command it was asked with.
    s.Post("/servlet/getClientAccKey", [this, note](const httplib::Request& q, httplib::Response& r) {
        note(q);
        Wait(pace_);
        // A body "abc:xyz" is answered with "abc:" and the encoded domain; one without a colon
        // gets "demo:".
        const size_t colon = q.body.find(':');
        const std::string prefix =
            colon == std::string::npos ? std::string("demo:") : q.body.substr(0, colon + 1);
        r.set_content(prefix + Base64("-DOMAIN=demo\n"), "text/plain");
    });
    // The client version: the offered version, and this server as the file server.
    s.Post("/servlet/QueryClientVer", [this, note](const httplib::Request& q, httplib::Response& r) {
        note(q);
        Wait(pace_);
        // hostPort() is read when the request comes, since the port is not known while the
        // constructor runs.
        r.set_content("-SPVER=" + release_.version + "\n-UPURL=" + hostPort() + "\n", "text/plain");
    });
    s.Get(R"(/(.*))", [this, note](const httplib::Request& q, httplib::Response& r) {
        note(q);
        Wait(pace_);
        std::string content;
        bool piecewise = false;
        if (q.path == "/UpdateInfo.ini." + release_.version) {
            content = ReleaseDescription(release_);
        } else {
            for (const auto& [path, container] : packed_) {
                if (path == q.path) {
                    content = container;
                    piecewise = true;
                }
            }
            if (!piecewise) {
                r.status = 404;
                return;
            }
        }
        if (!piecewise || pace_.count() == 0) {
            r.set_content(content, "application/octet-stream");
            return;
        }
        // In four pieces: the bar moves while they come.
        const size_t piece = std::max<size_t>(1, (content.size() + 3) / 4);
        // The content is captured by value because the provider runs after the handler has
        // returned.
        r.set_content_provider(content.size(), "application/octet-stream",
                               [this, content, piece](size_t offset, size_t length, httplib::DataSink& sink) {
                                   const size_t n = std::min(length, piece);
                                   sink.write(content.data() + offset, n);
                                   Wait(pace_ / 4);
                                   return true;
                               });
    });
}

DemoUpdateServer::~DemoUpdateServer() {
    {
        // The flag is set under the lock and announced before the server stops; otherwise a
        // handler in Wait would sleep out its pace first.
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    http_.Stop();
}

void DemoUpdateServer::Start() { http_.Start(); }

std::vector<std::string> DemoUpdateServer::Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void DemoUpdateServer::Wait(std::chrono::milliseconds time) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The lock is released while waiting, so other requests can still be noted. The predicate
    // ignores spurious wake-ups and returns at once when the stop came first.
    stopping_.wait_for(lock, time, [this] { return stopped_; });
}

}  // namespace demo
