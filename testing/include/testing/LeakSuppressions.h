// Leaks inside installed libraries that no test can avoid, kept out of the leak check. Included
// once by each of the two test mains (every test program links exactly one of them).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
// gloox's listening socket (the file transfers' SOCKS5 bytestream server) never frees the address
// list it resolves.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:gloox::ConnectionTCPServer::connect\n";
}
#endif
