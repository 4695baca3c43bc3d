// Base64 and URL decoding of texts from outside (tokens, URL commands, query values): every
// decoder takes any text, and what the encoders write decodes back to what they were given.
#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "core/Base64.h"
#include "utilix/Base64.h"
#include "utilix/StringUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    decode64(text);
    std::string bytes;
    base64Decode(text.c_str(), static_cast<unsigned>(text.size()), bytes);
    calcDecodeLength(text.c_str(), static_cast<unsigned>(text.size()));
    UrlDecode(text);
    HandleCDATAString(text);
    Base64DecodeString(text, bytes);
    launchet::DecodeText(text);

    fuzz::Check(decode64(encode64(text)) == text, "decode64 does not undo encode64");
    const std::string encoded = base64Encode(data, static_cast<unsigned>(size));
    std::string back;
    fuzz::Check(base64Decode(encoded.c_str(), static_cast<unsigned>(encoded.size()), back) ==
                        static_cast<int>(size) &&
                    back == text,
                "base64Decode does not undo base64Encode");
    fuzz::Check(Base64DecodeString(Base64EncodeString(text), back) && back == text,
                "the strict Base64 does not decode what it encodes");
    fuzz::Check(UrlDecode(UrlEncode(text)) == text, "UrlDecode does not undo UrlEncode");
    return 0;
}
