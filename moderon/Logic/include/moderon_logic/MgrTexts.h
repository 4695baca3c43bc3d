// The texts of the management engine's error codes and the numbered skin pictures. GUI thread
// (the texts are translated).
#pragma once

#include <QString>

namespace moderon {

// The translated text of an engine error code; "%1" in it is the meeting kind's name.
QString getMgrErrDesc(int code);
// ":/Res/<file>" of a picture number 0 to 29, else empty.
QString getSkinPicPath(int number);

}  // namespace moderon
