// Update descriptions ("finger files") from the update server: the section walk with its jobs and
// switches, the file records and their lists, and the job fields on their own.
#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "updater/FingerFile.h"
#include "updater/NBUpdateIni.h"

using namespace launchet;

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
    return 0;
}
