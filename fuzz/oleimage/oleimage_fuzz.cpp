// The chat input's clipboard block, which any program can put on the clipboard: what reads writes
// back to a block that reads the same.
#include <string>

#include "FaceLogic/OleImageBlock.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<OleImageItem> items =
        ReadOleImageBlock(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<OleImageItem> again = ReadOleImageBlock(WriteOleImageBlock(items));
    fuzz::Check(again.size() == items.size(), "a written block reads back with another number of items");
    for (size_t i = 0; i < items.size(); ++i)
        fuzz::Check(again[i].key == items[i].key && again[i].values == items[i].values,
                    "a written block reads back other items");
    return 0;
}
