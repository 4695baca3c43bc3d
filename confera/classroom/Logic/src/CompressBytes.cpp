#include "confera_classroom_logic/CompressBytes.h"

#include <zlib.h>

#include <climits>

int compressBytes(const QByteArray& input, QByteArray& output, int level) {
    output.clear();
    // compressBound is the worst case of incompressible input; a fixed margin is not enough for
    // large inputs.
    uLongf size = compressBound(uLong(input.size()));
    if (size > uLongf(INT_MAX))
        return Z_BUF_ERROR;
    output.resize(int(size));
    const int result =
        compress2(reinterpret_cast<Bytef*>(output.data()), &size,
                  reinterpret_cast<const Bytef*>(input.constData()), uLong(input.size()), level);
    if (result == Z_OK)
        output.resize(int(size));
    else
        output.clear();
    return result;
}
