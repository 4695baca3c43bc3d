// MD5 digest (RFC 1321) of byte strings, texts and files.
#pragma once

#include <fstream>
#include <string>

#include "utilix_export.h"

// A finished digest does not end the object: a later update continues the same message, and the
// next digest()/toString() gives the digest of the longer message.
class UTILIX_API MD5 {
public:
    MD5();
    MD5(const void* input, size_t length);
    explicit MD5(const std::string& str);
    explicit MD5(std::ifstream& in);

    void update(const void* input, size_t length);
    void update(const std::string& str);
    // Reads the stream to its end in BUFFER_SIZE pieces, then closes it. A stream already in a
    // failed state is left alone.
    void update(std::ifstream& in);

    const unsigned char* digest();  // 16 bytes, valid until the next call on the object
    std::string toString();         // 32 lower-case hex digits
    void reset();

    static const size_t BUFFER_SIZE = 1024;
    static const char HEX[16];
    static const unsigned char PADDING[64];

private:
    void update(const unsigned char* input, size_t length);
    void final();
    void transform(const unsigned char block[64]);
    static void encode(const uint32_t* input, unsigned char* output, size_t length);
    static void decode(const unsigned char* input, uint32_t* output, size_t length);
    static std::string bytesToHexString(const unsigned char* input, size_t length);

    uint32_t _state[4];
    uint32_t _count[2];  // bit count, low word first
    unsigned char _buffer[64];
    unsigned char _digest[16];
    bool _finished;
};
