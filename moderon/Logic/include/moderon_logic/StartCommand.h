// The engine's start answer, made ready for the meeting application: its lines are decoded,
// parsed and encoded again in key order behind the same prefix. Plain function.
#pragma once

#include <QString>

namespace moderon {

// text: a prefix ending in ':' followed by the Base64 of "-KEY=value" lines. decoded (may be null)
// tells whether the text could be decoded; the result is built from whatever was decoded.
QString reencodeStartCommand(const QString& text, bool* decoded);

}  // namespace moderon
