// The load balancer's reply to the server lookup: the datagram's check and the JSON read into the
// login servers and the file server. Half of the inputs get a valid check appended, so the JSON is
// read too.
#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "Logic/xmpp/LoadServer.h"
#include "utilix/MD5.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool signedReply = in.ConsumeBool();
    std::string datagram = in.ConsumeRemainingBytesAsString();
    if (signedReply)
        datagram += MD5(datagram).toString() + "\n";
    std::string json;
    if (!CLoadServer::VerifyReply(datagram, json))
        return 0;
    fuzz::Check(json.size() < datagram.size() && !json.empty() && json.back() == '}',
                "a checked reply is no JSON object text");
    CLoadServer lookup(nullptr);
    if (lookup.ParseReply(json)) {
        std::string host;
        uint16_t port = 0;
        fuzz::Check(lookup.GetFileServer(host, port), "a read reply has no file server");
        lookup.GetLoginServer(host, port);
    }
    return 0;
}
