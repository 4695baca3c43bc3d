// What a projection box sends the projection manager through the box SDK: each event code with its
// values (handleNetRespense), among them the box's demand for a newer client, whose "NewVersion"
// the manager has Elevrun write, and the restriction to H.264. A version from the box reaches
// Elevrun only as a checked version text, as the last of the five arguments the write takes, with
// the program folder's Elevrun; a restriction changes only the settings' encoding. The manager's
// address check (IsValidIPv4) agrees with an address reader of its own here.
#include <fuzzer/FuzzedDataProvider.h>

#include <arpa/inet.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "mirrana/ReflectManager.h"
#include "win/Process.h"

namespace {

namespace fs = std::filesystem;

class BoxSearch : public CARVOLINK::IBoxSearch {
public:
    void AddCallBack(CARVOLINK::IBoxSearchCallBack*) override {}
    void Search() override {}
};

class Trans : public CARVOLINK::ITransCtrl {
public:
    void AddCallBack(CARVOLINK::ITransCtrlCallBack*) override {}
    void SetCaptureCfg(CARVOLINK::SSCFG& cfg) override {
        ++configs;
        encodeType = cfg.encodeType;
    }
    void Connect(const CARVOLINK::BOX_MEETING_INFO&) override { ++connects; }
    void CancelConnect() override {}
    void Disconnect() override {}
    void StartShare() override {}
    void StopShare() override {}
    int GetState() override { return 0; }
    CARVOLINK::BOX_MEETING_INFO GetCurBox() override { return {}; }
    void CheckConnect(const char*) override {}

    int configs = 0, connects = 0, encodeType = -1;
};

// The program folder: an "elevrun" that is never run, as the elevation's runner records its calls.
const std::string& Folder() {
    static const std::string folder = [] {
        const std::string dir = fuzz::PrivateFolder() + "/";
        std::ofstream(dir + "elevrun") << "#!/bin/sh\n";
        fs::permissions(dir + "elevrun", fs::perms::owner_all);
        return dir;
    }();
    return folder;
}

struct Call {
    std::string program;
    std::vector<std::string> args;
};
std::vector<Call> g_calls;

// The runner stands for the elevation: it records the call and starts a program that ends at once.
BOOL Record(const std::string& program, const std::vector<std::string>& args, HANDLE* process, DWORD* pid) {
    g_calls.push_back({program, args});
    return StartProcess("/bin/true", {}, StartOptions{}, process, pid);
}

bool PlainVersion(const std::string& v) {
    if (v.empty() || v.size() > 64)
        return false;
    bool digit = false;
    for (char c : v) {
        if (c == '.') {
            if (!digit)
                return false;
            digit = false;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    return digit;
}

// Dotted decimal, each part without leading zeros, the first one not 0.
bool OwnIPv4(const std::string& text) {
    in_addr out{};
    if (text.size() > 15 || text.find('\0') != std::string::npos ||
        inet_pton(AF_INET, text.c_str(), &out) != 1)
        return false;
    size_t start = 0;
    for (int part = 0; part < 4; ++part) {
        const size_t end = text.find('.', start);
        const std::string piece =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (piece.size() > 1 && piece[0] == '0')
            return false;
        if (part == 0 && piece == "0")
            return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    static bool runner = [] {
        SetElevatedRunner(Record);
        return true;
    }();
    (void)runner;
    static BoxSearch search;
    static Trans trans;
    ReflectSettings settings;
    settings.programFolder = Folder();
    settings.updateInfoWritable = [](const std::string&) { return false; };
    CReflectManager manager(&search, &trans, settings);

    const std::string address = in.ConsumeRandomLengthString(24);
    fuzz::Check(CReflectManager::IsValidIPv4(address) == OwnIPv4(address),
                "the address check and an address reader disagree");

    while (in.remaining_bytes() > 0) {
        const int code = in.ConsumeIntegralInRange(0, 20);
        CARVOLINK::ZStringMap params;
        const int count = in.ConsumeIntegralInRange(0, 4);
        for (int i = 0; i < count; ++i) {
            const std::string key = in.ConsumeBool()
                                        ? std::string(in.PickValueInArray({"NewVersion", "Restrict"}))
                                        : in.ConsumeRandomLengthString(16);
            const std::string value = in.ConsumeRandomLengthString(80);
            params.insert(ZString(key.data(), static_cast<int>(key.size())),
                          ZString(value.data(), static_cast<int>(value.size())));
        }
        g_calls.clear();
        const int configs = trans.configs;
        manager.handleNetRespense(code, params);
        for (const Call& call : g_calls) {
            fuzz::Check(call.program == Folder() + "elevrun", "Elevrun is not the program folder's");
            fuzz::Check(call.args.size() == 5, "Elevrun got other arguments than the write's five");
            const std::string prefix = "-value=";
            fuzz::Check(call.args.size() == 5 && call.args[4].compare(0, prefix.size(), prefix) == 0 &&
                            PlainVersion(call.args[4].substr(prefix.size())),
                        "a version from the box reached Elevrun other than as a version text");
        }
        fuzz::Check(code == 2 || g_calls.empty(), "Elevrun ran for another event than the version's");
        fuzz::Check(code == 16 || trans.configs == configs, "the settings changed on another event");
        if (code == 16)
            fuzz::Check(trans.encodeType == 0 || trans.encodeType == 1, "a restriction set another encoding");
    }
    return 0;
}
