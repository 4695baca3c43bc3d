// The projection manager: holds the chosen box and the capture settings, drives the box SDK
// wrapper and turns each of its events into a message (ReflectMessages.h) posted to the window that
// leads the flow. When a box demands a newer client it has Elevrun write the version the box asked
// for and connects again.
//
// The operations run on the window thread; the callbacks run in the SDK's threads. The box and the
// capture settings are shared between the two under one lock; the target window is atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "carvolink/Carvolink.h"
#include "mirrana/IDataReadHandler.h"
#include "mirrana/UdpSender.h"
#include "win/WinDef.h"

struct ReflectSettings {
    std::string programFolder;  // where Elevrun and "UpdateInfo.ini" are, ending with '/'
    std::string broadcastAddress = "255.255.255.255";
    uint16_t broadcastPort = 5222;
    // Whether "UpdateInfo.ini" may be written without administrator rights (empty: asks the file
    // system); when it may, Elevrun runs without elevation.
    std::function<bool(const std::string& folder)> updateInfoWritable;
};

class CReflectManager final : public CARVOLINK::IBoxSearchCallBack,
                              public CARVOLINK::ITransCtrlCallBack,
                              public IDataReadHandler {
public:
    // The process's manager over the wrapper's engines; the first call (on the window thread, after
    // the wrapper's Init) builds it and registers it with both engines.
    static CReflectManager& GetInstance();
    // The settings the process's manager is built with: the broadcast goes to the box protocol's
    // broadcast address (Carvokit's settings, which tests point at loopback).
    static ReflectSettings& InstanceSettings();

    // Registers with both engines, which must outlive the manager.
    CReflectManager(CARVOLINK::IBoxSearch* search, CARVOLINK::ITransCtrl* trans, ReflectSettings settings);
    CReflectManager(const CReflectManager&) = delete;
    CReflectManager& operator=(const CReflectManager&) = delete;

    void SetTargetWindow(HWND window) { m_target.store(window); }
    HWND GetTargetWindow() const { return m_target.load(); }
    CARVOLINK::BOX_MEETING_INFO GetCurrentBox() const;
    CARVOLINK::SSCFG GetCaptureCfg() const;
    uint32_t GetSharedProcess() const { return m_sharedProcess.load(); }

    // Asks the SDK to search and sends an empty broadcast datagram.
    void Search();
    void ConnectBox(const CARVOLINK::BOX_MEETING_INFO& box);
    void Reconnect();
    void SubmitConnectCode(const std::string& code);
    void Disconnect();
    void StartShare();
    void StopShare();
    void ClearShareTargets();
    // Bit rate and quality for speed or for picture, then hands the settings to the SDK.
    void ApplyPriority(bool speed);
    void ShareProgram(uint32_t window);
    void ShareRegion(const CARVOLINK::SSRECT& region);

    static void EnumVisibleTopWindows(ZArray<uint32_t>& windows);
    // Four decimal numbers 0-255 without leading zeros, the first one 1-255, and nothing else.
    static bool IsValidIPv4(const std::string& text);

    // SDK threads.
    void OnBoxJoin(const CARVOLINK::BOX_MEETING_INFO& box) override;
    void handleNetRespense(int netCode, const CARVOLINK::ZStringMap& params) override;

    void OnDataRead(void*) override {}

private:
    void Post(UINT msg, WPARAM wParam);
    void ClearShareTargetsLocked();
    // Event 2: true when the version was written and the connection asked for again.
    bool handleNeedUpdate(const CARVOLINK::ZStringMap& params);
    void handleRestriction(const CARVOLINK::ZStringMap& params);

    CARVOLINK::IBoxSearch* m_search;
    CARVOLINK::ITransCtrl* m_trans;
    const ReflectSettings m_settings;
    std::atomic<HWND> m_target{nullptr};
    std::atomic<uint32_t> m_sharedProcess{0};
    std::atomic<int> m_needUpdate{0};  // event 2 since the last event 9
    mutable std::mutex m_mutex;        // m_box and m_cfg
    CARVOLINK::BOX_MEETING_INFO m_box;
    CARVOLINK::SSCFG m_cfg;
    bool m_readNotified = false;  // window thread
    UdpSender m_sender;
};
