// Update descriptions ("finger files") from the update server: the section walk with its jobs and
// switches, the file records and their lists, and the job fields on their own. The text is also
// read as the web server's two answers (meeting information, client version). A text that starts
// like an HTTP answer is served as it stands by a peer on 127.0.0.1 to a connection of the
// downloader that resumes a file: it takes bytes only where the answer's range starts, in order.
#include <fuzzer/FuzzedDataProvider.h>

#include <condition_variable>
#include <mutex>

#include "FuzzHttp.h"
#include "FuzzSupport.h"
#include "download/HttpConnection.h"
#include "updater/FingerFile.h"
#include "updater/NBUpdateIni.h"
#include "updater/UpdateThread.h"

using namespace launchet;

namespace {

struct Transfer : CConnectionCallBack {
    void OnRecvData(CHttpConnection*, int64_t pos, int len, const char*) override {
        std::lock_guard<std::mutex> lock(mutex);
        inOrder = inOrder && (next < 0 || pos == next);
        first = first < 0 ? pos : first;
        next = pos + len;
    }
    void OnTransfFin(CHttpConnection*, int) override {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        finished.notify_all();
    }
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool inOrder = true;
    int64_t first = -1, next = -1;
};

void OverHttp(const std::string& answer) {
    static CHttpConnection* const connection = [] {
        StartHttpLibrary();
        return CreateHttpConnection(1);
    }();
    fuzz::RawHttpPeer& peer = fuzz::RawHttpPeer::Instance();
    peer.SetAnswer(answer);
    constexpr int64_t kStart = 4096;
    Transfer transfer;
    if (!connection->DoTransfer(&transfer, peer.Url("/UpdateInfo.ini"), kStart, -1, std::string()))
        return;
    std::unique_lock<std::mutex> lock(transfer.mutex);
    transfer.finished.wait(lock, [&] { return transfer.done; });
    fuzz::Check(transfer.inOrder, "a transfer's bytes out of order");
    fuzz::Check(
        transfer.first < 0 || (transfer.first == kStart && fuzz::RawHttpPeer::RangeNames(answer, kStart)),
        "bytes taken from an answer whose range does not start where the transfer does");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string root = in.ConsumeRandomLengthString(16);
    const std::string text = in.ConsumeRemainingBytesAsString();
    UpdaterEnv().appDir = fuzz::PrivateFolder() + "/";
    UpdaterEnv().oemId = "Tavlo";

    CNBUpdateIni description;
    description.SetFile(fuzz::WriteFile("UpdateInfo.ini", text));
    for (const std::string& start : {root, std::string("MAIN")}) {
        CFingerFile finger;
        if (!finger.InitSection(&description, start))
            continue;
        fuzz::Check(finger.okItems.size() + finger.unOkItems.size() <= finger.allItems.size(),
                    "more records sorted than read");
        for (const SFingerItem* item : finger.allItems)
            fuzz::Check(IsSafeRelativeName(item->name), "a record names a file outside the folder");
    }

    // A line of the text as a job on its own.
    const std::string job = text.substr(0, text.find('\n'));
    std::string field;
    for (int n = 0; n < 12; ++n)
        GetJobField(job, n, field);
    GetJobType(job);
    ParseFileItem(job);

    const WebAnswer meeting = ReadMeetInfoAnswer(text);
    fuzz::Check(meeting.code != 0 || (!meeting.value.empty() && !meeting.stated),
                "a meeting answer read as given without its domain");
    std::string version, urls;
    const WebAnswer client = ReadClientVerAnswer(text, version, urls);
    fuzz::Check(client.code != 0 || (!version.empty() && !urls.empty() && !client.stated),
                "a version answer read as given without its version and addresses");
    if (text.rfind("HTTP/", 0) == 0)
        OverHttp(text);
    return 0;
}
