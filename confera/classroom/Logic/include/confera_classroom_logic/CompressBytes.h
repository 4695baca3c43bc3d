// zlib compression of a byte array, as the feedback report sends it.
#pragma once

#include <QByteArray>

// output gets the compressed input (cleared on failure); the zlib result, 0 on success.
int compressBytes(const QByteArray& input, QByteArray& output, int level);
