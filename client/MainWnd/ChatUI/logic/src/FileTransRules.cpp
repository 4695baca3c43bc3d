/*
 * Computes what a file transfer displays, from states and plain numbers: bubble page, send status,
 * panel width, percentage, speed and shortened name. Nothing is remembered between calls;
 * CTransferSpeeds keeps the earlier sample that TransferSpeed needs.
 */
#include "ChatUILogic/FileTransRules.h"

#include <algorithm>

#include "Records/MessageKinds.h"
#include "utilix/TimeUtil.h"

int FinishedFileBubblePage(ContentType contentType, MessageState state) {
    if (contentType != ContentType::File)
        return 3;
    return state == MessageState::Read ? 1 : state == MessageState::ReceiveCancelled ? 2 : 3;
}

OwnFileSend OwnFileSendOf(bool own, ContentType contentType, MessageState state, bool fileAddressIsLocal) {
    if (!own || contentType != ContentType::File)
        return OwnFileSend::NotOwnSend;
    if (state == MessageState::SendCancelled || state == MessageState::FileOpenFailed)
        return OwnFileSend::Failed;
    if (state != MessageState::Sending)
        return OwnFileSend::NotOwnSend;
    // While the state is Sending, the address decides: a local one means the send failed, another
    // one that it is under way.
    return fileAddressIsLocal ? OwnFileSend::Failed : OwnFileSend::Sending;
}

int SidePanelMinWidth(int skinMinWidth, int panelWidth, int room) {
    // The panel widens the minimum only as far as the room allows, and never below the skin's own:
    // skin 300, panel 200 and room 400 give 400, room 250 gives 300.
    return std::max(skinMinWidth, std::min(skinMinWidth + std::max(panelWidth, 0), room));
}

int TransferPercent(int64_t offset, int64_t done, int64_t total) {
    // total counts only the part after offset, so a transfer resumed at 50 with 25 of 50 done
    // stands at 75 * 100 / 100 = 75 percent.
    const int64_t all = offset + total;
    if (all <= 0)
        return 0;
    const int64_t percent = (offset + done) * 100 / all;
    return static_cast<int>(percent < 0 ? 0 : percent > 100 ? 100 : percent);
}

std::string TransferSpeedText(int64_t bytesPerSecond) {
    return TransFileSize(bytesPerSecond) + (bytesPerSecond < 1024 ? "/S" : "B/S");
}

int64_t TransferSpeed(int64_t doneBefore, int64_t doneNow, int64_t elapsedMs) {
    // Below one second, or with a negative interval, -1 says that there is no speed yet.
    if (elapsedMs < 1000)
        return -1;
    return static_cast<int64_t>(static_cast<double>(doneNow - doneBefore) * 1000.0 /
                                static_cast<double>(elapsedMs));
}

// Keeps the last two characters before the extension: "report.txt" with "3KB" becomes
// "...rt.txt（3KB）". Without a dot the last two characters of the name remain.
std::string FileRowTail(const std::string& fileName, const std::string& sizeText) {
    const size_t dot = fileName.rfind('.');
    size_t from = dot == std::string::npos ? fileName.size() : dot;
    for (int back = 0; back < 2 && from > 0; ++back) {
        --from;
        // Bytes of the form 10xxxxxx continue a UTF-8 character; stepping back to its first byte
        // keeps it from being cut in half.
        while (from > 0 && (static_cast<unsigned char>(fileName[from]) & 0xC0) == 0x80)
            --from;
    }
    return "..." + fileName.substr(from) + "（" + sizeText + "）";
}
