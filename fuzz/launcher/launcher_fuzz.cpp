// The launcher's command lines and URL commands (from the browser, other programs and the update
// server): key/value parsing, the URL command's decoding and encoding, the "-do" command and the
// redaction of what gets logged; the plug-in a URL command's meeting type chooses is one of the
// program folder's, and a library name made from outside text is a plain file name.
#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "core/Base64.h"
#include "core/CmdParamDeal.h"
#include "core/Dispatch.h"
#include "core/ProductStrings.h"
#include "core/UrlCommand.h"
#include "qtutil/Redact.h"

using namespace launchet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    CCmdLineAnalyse line;
    line.Parse(text, ' ', '=');
    for (const auto& [key, value] : line.Items()) {
        line.GetInt(key);
        ParseDoCommand(value);
    }
    qtutil::redactCommandLine(text);
    qtutil::redactBody(text);

    std::string prefix, body;
    if (DecodeCmdLine(text, prefix, body)) {
        fuzz::Check(!body.empty() && body[0] == '-' && !prefix.empty() && prefix.back() == ':',
                    "a decoded URL command has no prefix or a body not starting with '-'");
        CmdParamDeal params;
        params.Parse(body, '\n', '=');
        // The meeting type chooses the plug-in: a plain library name of the program folder, or none.
        static const CProductStrings strings = [] {
            CProductStrings table;
            table.Set(IDS_PLUGIN_MAP,
                      "MAIN:Confera.dll;MEET:Confera.dll;PSTN:Dialvane.dll;MEETMGR:Moderon.dll;");
            return table;
        }();
        const std::string file = PluginFileName(MeetTypeToDll(strings, params.GetString("-MEETTYPE")));
        fuzz::Check(
            file.empty() || file == "libconfera.so" || file == "libdialvane.so" || file == "libmoderon.so",
            "a meeting type chose another library than the table's");
        const std::string named = PluginFileName(params.GetString("-MEETTYPE"));
        fuzz::Check(named.empty() ||
                        (named.compare(0, 3, "lib") == 0 && named.find_first_of("/\\") == std::string::npos &&
                         named != "lib..so" && named != "lib.so"),
                    "a library name from outside names a path outside the program folder");
        std::string prefixAgain, bodyAgain;
        fuzz::Check(DecodeCmdLine(EncodeCmdLine(prefix, body), prefixAgain, bodyAgain) &&
                        prefixAgain == prefix && bodyAgain == body,
                    "an encoded URL command does not decode to what was encoded");
        qtutil::redactUrlCommand(text);
    }

    std::string field;
    for (int n = 0; n < 8; ++n)
        GetDataFromItemStr(text, n, ';', field);
    ParseDecimalInt(text);
    return 0;
}
