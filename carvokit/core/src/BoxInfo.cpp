/*
 * Keeps the current network settings behind one mutex, handing out copies so that a caller works
 * on one consistent set, and converts box records between the SDK's std types and the Qt types
 * used inside.
 */
#include "core/BoxInfo.h"

#include <mutex>

namespace carvo {

namespace {
std::mutex g_netMutex;
CARVOSDK::NetSettings g_net;
}  // namespace

CARVOSDK::NetSettings CurrentNetSettings() {
    std::lock_guard<std::mutex> lock(g_netMutex);
    return g_net;
}

void SetNetSettingsImpl(const CARVOSDK::NetSettings& s) {
    std::lock_guard<std::mutex> lock(g_netMutex);
    g_net = s;
}

std::map<std::string, std::string> ToStdMap(const QMap<QString, QString>& in) {
    std::map<std::string, std::string> out;
    for (auto it = in.cbegin(); it != in.cend(); ++it)
        out[it.key().toStdString()] = it.value().toStdString();
    return out;
}

void ToPublic(const BOX_MEETING_INFO& in, CARVOSDK::BOX_MEETING_INFO& out) {
    out.boxId = in.boxId.toStdString();
    out.port = in.port;
    out.address = in.address.toStdString();
    out.params = ToStdMap(in.params);
    out.dispName = in.dispName.toStdString();
}

void ToInternal(const CARVOSDK::BOX_MEETING_INFO& in, BOX_MEETING_INFO& out) {
    out.boxId = QString::fromStdString(in.boxId);
    out.port = in.port;
    out.address = QString::fromStdString(in.address);
    // The loop only inserts, so without this a reused out would keep keys of the box it held
    // before. ToPublic() needs no such step because it assigns a whole new map.
    out.params.clear();
    for (const auto& [k, v] : in.params)
        out.params.insert(QString::fromStdString(k), QString::fromStdString(v));
    out.dispName = QString::fromStdString(in.dispName);
}

}  // namespace carvo
