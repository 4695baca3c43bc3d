// A received picture as the chat shows it: the file is loaded into a picture object (its format
// told from its content, its size and frames within the limits, every frame with its delay), as
// a downloaded picture is before it is shown.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "dui/PictureObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path =
        fuzz::WriteFile("received-picture", std::string(reinterpret_cast<const char*>(data), size));
    DuiLib::IPictureObject* picture = nullptr;
    if (DuiLib::CreatePictureObject(path, DuiLib::IID_IPictureObject, reinterpret_cast<void**>(&picture)) !=
        S_OK)
        return 0;
    fuzz::Check(picture != nullptr, "a picture loaded without its object");
    const int frames = picture->GetFrameCount();
    fuzz::Check(frames >= 1 && frames <= DuiLib::kMaxPictureFrames, "a picture with no frame or too many");
    for (int i = 0; i < frames; ++i)
        fuzz::Check(picture->GetFrameDelay(i) >= 20, "a frame shown for less than 20 ms");
    fuzz::Check(!picture->IsAnimating(), "a picture animates with no one watching");
    picture->Release();
    return 0;
}
