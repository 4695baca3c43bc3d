// Registered with IFileTransfer::setCallback and kept; the wrapper calls none of it.
#pragma once

class IFileTransferCallback {
protected:
    ~IFileTransferCallback() = default;
};
