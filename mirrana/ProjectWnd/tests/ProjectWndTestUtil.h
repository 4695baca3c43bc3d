// A recording projection service and the windows over it for the window tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ProjectWnd/ProjectWindows.h"
#include "dui/WindowApi.h"
#include "mirrana/ProjectionService.h"
#include "mirrana/ReflectMessageIds.h"
#include "win/TopWindows.h"
#include "win/WinUser.h"

// Records what the windows ask of the manager; found boxes travel as indexes into its table.
class RecordingProjectionService final : public IProjectionService {
public:
    void SetTargetWindow(HWND window) override { target = window; }
    ProjectionBox GetCurrentBox() const override { return current; }
    void Search() override { ++searches; }
    void ConnectBox(const ProjectionBox& box) override {
        current = box;
        connects.push_back(box);
    }
    void Reconnect() override { ++reconnects; }
    void SubmitConnectCode(const std::string& code) override { codes.push_back(code); }
    void Disconnect() override { ++disconnects; }
    void StartShare() override { ++starts; }
    void StopShare() override { ++stops; }
    void ClearShareTargets() override { ++clears; }
    void ApplyPriority(bool speed) override { priorities.push_back(speed); }
    void ShareProgram(uint32_t window) override {
        programs.push_back(window);
        sharedProcess = TopWindowProcessId(window);
    }
    void ShareRegion(const RECT& region) override { regions.push_back(region); }
    uint32_t GetSharedProcess() const override { return sharedProcess; }
    bool IsValidIPv4(const std::string& text) const override { return text == "127.0.0.1"; }
    std::optional<ProjectionBox> TakeFoundBox(WPARAM wParam) override {
        auto it = found.find(wParam);
        if (it == found.end())
            return std::nullopt;
        ProjectionBox box = it->second;
        found.erase(it);
        return box;
    }
    int TransferPort() const override { return 47001; }

    // Posts a found box to the target window.
    void PostFound(const ProjectionBox& box) {
        found[++lastFound] = box;
        PostMessage(target, MSG_REFLECT_BOX_JOIN, lastFound, 0);
    }

    HWND target = nullptr;
    ProjectionBox current;
    int searches = 0;
    int reconnects = 0;
    int disconnects = 0;
    int starts = 0;
    int stops = 0;
    int clears = 0;
    std::vector<bool> priorities;
    std::vector<RECT> regions;
    std::vector<uint32_t> programs;
    uint32_t sharedProcess = 0;
    std::vector<ProjectionBox> connects;
    std::vector<std::string> codes;
    std::map<WPARAM, ProjectionBox> found;
    WPARAM lastFound = 0;
};

// The windows of a test: what they tell the user is recorded; with openShareOptions false the share
// options a connection opens are only counted.
class RecordingProjectWindows final : public CProjectWindows {
public:
    explicit RecordingProjectWindows(IProjectionService& service) : CProjectWindows(service) {}
    void Tell(const std::string& text, HWND) override { told.push_back(text); }
    void ShowShareOptions() override {
        ++shareOptionsShown;
        if (openShareOptions)
            CProjectWindows::ShowShareOptions();
    }

    std::vector<std::string> told;
    int shareOptionsShown = 0;
    bool openShareOptions = true;
};
