/*
 * Passes the windows' projection calls on to the process's one CReflectManager and translates
 * between the windows' plain types and the SDK's. Boxes and regions are copied field by field in
 * both directions, so no SDK type reaches a window. The adapter keeps no state of its own, and
 * callers get a reference to one shared object that they do not own.
 */
#include "ProjectionServiceImpl.h"

#include "carvokit/CarvoSDK.h"
#include "mirrana/ReflectManager.h"
#include "mirrana/ReflectMessages.h"

namespace {

// Copies by the stored length instead of looking for a terminator.
std::string ServiceText(const ZString& s) {
    return std::string(s.GetBuffer(), static_cast<size_t>(s.GetLength()));
}

ProjectionBox ToProjectionBox(const CARVOLINK::BOX_MEETING_INFO& box) {
    ProjectionBox out;
    out.boxId = ServiceText(box.BoxID);
    out.address = ServiceText(box.address);
    out.port = box.port;
    out.dispName = ServiceText(box.DispName);
    return out;
}

class CReflectProjectionService final : public IProjectionService {
public:
    void SetTargetWindow(HWND window) override { Manager().SetTargetWindow(window); }
    ProjectionBox GetCurrentBox() const override { return ToProjectionBox(Manager().GetCurrentBox()); }
    void Search() override { Manager().Search(); }
    void ConnectBox(const ProjectionBox& box) override {
        // Only these four fields are filled; anything else in the record keeps its constructed
        // value.
        CARVOLINK::BOX_MEETING_INFO info;
        info.BoxID = ZString(box.boxId.c_str());
        info.address = ZString(box.address.c_str());
        info.port = box.port;
        info.DispName = ZString(box.dispName.c_str());
        Manager().ConnectBox(info);
    }
    void Reconnect() override { Manager().Reconnect(); }
    void SubmitConnectCode(const std::string& code) override { Manager().SubmitConnectCode(code); }
    void Disconnect() override { Manager().Disconnect(); }
    void StartShare() override { Manager().StartShare(); }
    void StopShare() override { Manager().StopShare(); }
    void ClearShareTargets() override { Manager().ClearShareTargets(); }
    void ApplyPriority(bool speed) override { Manager().ApplyPriority(speed); }
    void ShareProgram(uint32_t window) override { Manager().ShareProgram(window); }
    void ShareRegion(const RECT& region) override {
        CARVOLINK::SSRECT r;
        r.left = region.left;
        r.top = region.top;
        r.right = region.right;
        r.bottom = region.bottom;
        Manager().ShareRegion(r);
    }
    uint32_t GetSharedProcess() const override { return Manager().GetSharedProcess(); }
    bool IsValidIPv4(const std::string& text) const override { return CReflectManager::IsValidIPv4(text); }
    std::optional<ProjectionBox> TakeFoundBox(WPARAM wParam) override {
        // Ownership passes to this pointer, so the record is freed on return, after its fields
        // have been copied. A message without a record gives nullopt.
        std::unique_ptr<CARVOLINK::BOX_MEETING_INFO> box = TakeMessagePayload<MSG_REFLECT_BOX_JOIN>(wParam);
        if (!box)
            return std::nullopt;
        return ToProjectionBox(*box);
    }
    // Read on every call, so a port set later through SetBoxNetwork is used from then on.
    int TransferPort() const override { return CARVOSDK::GetNetSettings().transferPort; }

private:
    static CReflectManager& Manager() { return CReflectManager::GetInstance(); }
};

}  // namespace

IProjectionService& ReflectProjectionService() {
    // Made on the first call and kept until the process ends, so the reference stays valid for the
    // windows that hold it.
    static CReflectProjectionService service;
    return service;
}
