// The chat page's file transfers without a window: what a file bubble shows while its message goes
// out and when a transfer ends, and the numbers of a transfer row. Any thread.
#pragma once

#include <cstdint>
#include <string>
#include "Records/MessageKinds.h"

// The page of "filetrans_btnTab" when a transfer of the bubble's message ended: 1 received, 2
// cancelled by the user, 3 any other end.
int FinishedFileBubblePage(ContentType contentType, MessageState state);

// How an own file message's bubble shows its send state.
enum class OwnFileSend {
    NotOwnSend,  // not an own file message being sent: the usual rules
    Sending,     // uploaded and on its way to the server: no failure text, the sending mark runs
    Failed,      // never reached the file server: failed at once, sent again from its menu
};
// fileAddressIsLocal: the body's file address names a file of this computer (the upload never
// gave it a server address).
OwnFileSend OwnFileSendOf(bool own, ContentType contentType, MessageState state, bool fileAddressIsLocal);

// The window's least width while a page's side panel of panelWidth shows: the skin's least width
// and the panel's, but not past the screen's available area, room being what it leaves from the
// window's left edge to its right; never below the skin's. The panel then fits in the window as
// wide as it may grow.
int SidePanelMinWidth(int skinMinWidth, int panelWidth, int room);

// Percentage of a transfer that resumed at offset: (offset + done) of (offset + total), 0..100.
int TransferPercent(int64_t offset, int64_t done, int64_t total);
// The speed text of a row: "512B/S", "1.50KB/S".
std::string TransferSpeedText(int64_t bytesPerSecond);
// The speed between two reports, or -1 when less than a second passed (the text stays).
int64_t TransferSpeed(int64_t doneBefore, int64_t doneNow, int64_t elapsedMs);
// A row's name: the file name and its size, shortened from the middle while the measured width
// is wider than the label (measure gives the width of a text).
template <typename Measure>
std::string FileRowName(const std::string& fileName, const std::string& sizeText, int labelWidth,
                        Measure measure);
std::string FileRowTail(const std::string& fileName, const std::string& sizeText);

template <typename Measure>
std::string FileRowName(const std::string& fileName, const std::string& sizeText, int labelWidth,
                        Measure measure) {
    std::string text = fileName + "（" + sizeText + "）";
    std::string name = fileName;
    const std::string tail = FileRowTail(fileName, sizeText);
    while (labelWidth > 0 && measure(text) > labelWidth && !name.empty()) {
        size_t half = name.size() / 2;
        while (half > 0 && (static_cast<unsigned char>(name[half]) & 0xC0) == 0x80)
            --half;  // never cut inside a character
        name.resize(half);
        text = name + tail;
    }
    return text;
}
