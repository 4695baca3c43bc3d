// One window's control tree: layout, painting, input dispatch, focus, timers, notifications,
// message filters, fonts, images and default attributes. Also the process-wide toolkit settings
// (instance, resource folder, message loop). UI thread only.
//
// Coordinates of controls and of the mouse messages a window handles are logical pixels: the
// window's scale (GetScale, from the screen's logical DPI or SetDPI) is applied when painting.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QImage>

#include "dui/ControlUI.h"
#include "dui/UIDefine.h"

class QPainter;
class QWidget;

namespace DuiLib {

struct TFontInfo {
    QFont font;
    std::string sFontName;
    int iSize = 12;  // pixels
    bool bBold = false;
    bool bUnderline = false;
    bool bItalic = false;
    int tmHeight = 0;  // line height in pixels
    int tmAveCharWidth = 0;
};

struct TImageInfo {
    QImage image;  // ARGB32 premultiplied
    int nX = 0;
    int nY = 0;
    bool bAlpha = false;
    DWORD dwMask = 0;
    std::string sResType;
};

class VTDUI_API CPaintManagerUI {
public:
    CPaintManagerUI();
    ~CPaintManagerUI();
    CPaintManagerUI(const CPaintManagerUI&) = delete;
    CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

    // Binds the manager to its window; host is the window's widget (null: no window, e.g. to lay
    // out and paint a tree off screen).
    void Init(HWND hWnd, QWidget* host = nullptr);
    HWND GetPaintWindow() const;
    QWidget* GetPaintWidget() const;
    // A painter for measuring text with the window's fonts (Utilix's GetTextLength takes it).
    QPainter* GetPaintDC() const;
    void NeedUpdate();
    void Invalidate();
    void Invalidate(const RECT& rc);
    POINT GetMousePos() const;
    // Client size in logical pixels (the init size when there is no window).
    SIZE GetClientSize() const;
    void SetClientSize(int cx, int cy);  // without a window only
    SIZE GetInitSize() const;
    void SetInitSize(int cx, int cy);
    const RECT& GetSizeBox() const;
    void SetSizeBox(const RECT& rc);
    const RECT& GetCaptionRect() const;
    void SetCaptionRect(const RECT& rc);  // bottom < 0: the whole window height
    SIZE GetRoundCorner() const;
    void SetRoundCorner(int cx, int cy);
    SIZE GetMinInfo() const;
    void SetMinInfo(int cx, int cy);
    SIZE GetMaxInfo() const;
    void SetMaxInfo(int cx, int cy);
    bool IsShowUpdateRect() const { return false; }

    // Scale of this window: logical DPI / 96 rounded to quarters (SetDPI pins it).
    int GetDPI() const;
    void SetDPI(int dpi);
    double GetScale() const;

    // The folder of this window's skin file; relative image paths are looked up there first,
    // then under the resource path.
    std::string GetSkinFolder() const;
    void SetSkinFolder(const std::string& folder);

    static HINSTANCE GetInstance();
    static void SetInstance(HINSTANCE instance);
    // The program folder with a trailing "/".
    static std::string GetInstancePath();
    static std::string GetCurrentPath();
    static std::string GetResourcePath();
    // "\" is read as "/"; a trailing "/" is added.
    static void SetResourcePath(const std::string& path);
    // Runs the UI thread's event loop until PostQuitMessage.
    static void MessageLoop();
    // Ends what the toolkit holds for the process (shared images, render hooks).
    static void Term();
    static void AddExtRenderEngine(IRenderEngine* engine);
    static void RemoveExtRenderEngine(IRenderEngine* engine);
    static void RunExtRenderEngines();

    // Fonts. Ids are the skin's; sizes in pixels.
    DWORD GetDefaultDisabledColor() const { return m_dwDefaultDisabledColor; }
    void SetDefaultDisabledColor(DWORD c) { m_dwDefaultDisabledColor = c; }
    DWORD GetDefaultFontColor() const { return m_dwDefaultFontColor; }
    void SetDefaultFontColor(DWORD c) { m_dwDefaultFontColor = c; }
    DWORD GetDefaultLinkFontColor() const { return m_dwDefaultLinkFontColor; }
    void SetDefaultLinkFontColor(DWORD c) { m_dwDefaultLinkFontColor = c; }
    DWORD GetDefaultLinkHoverFontColor() const { return m_dwDefaultLinkHoverFontColor; }
    void SetDefaultLinkHoverFontColor(DWORD c) { m_dwDefaultLinkHoverFontColor = c; }
    DWORD GetDefaultSelectedBkColor() const { return m_dwDefaultSelectedBkColor; }
    void SetDefaultSelectedBkColor(DWORD c) { m_dwDefaultSelectedBkColor = c; }
    TFontInfo* GetDefaultFontInfo();
    void SetDefaultFont(const std::string& name, int size, bool bold, bool underline, bool italic);
    void AddFont(int id, const std::string& name, int size, bool bold, bool underline, bool italic);
    // The font of the id, or the default font.
    QFont GetFont(int id);
    TFontInfo* GetFontInfo(int id);
    bool RemoveFont(int id);
    void RemoveAllFonts();

    // Images by file name (relative names resolved as above) with their sizes; cached.
    const TImageInfo* GetImage(const std::string& bitmap);
    const TImageInfo* GetImageEx(const std::string& bitmap, const char* type = nullptr, DWORD mask = 0);
    const TImageInfo* AddImage(const std::string& bitmap, const char* type = nullptr, DWORD mask = 0);
    // An image made in memory, reachable under the given name.
    const TImageInfo* AddImage(const std::string& name, const QImage& image);
    bool RemoveImage(const std::string& bitmap);
    void RemoveAllImages();
    std::string ResolveImagePath(const std::string& bitmap) const;

    // Attribute lists applied to every control of a skin tag before its own attributes.
    void AddDefaultAttributeList(const std::string& controlName, const std::string& list);
    std::string GetDefaultAttributeList(const std::string& controlName) const;
    bool RemoveDefaultAttributeList(const std::string& controlName);
    void RemoveAllDefaultAttributeList();

    // The tree. AttachDialog takes ownership of the root (deleting an earlier one).
    bool AttachDialog(CControlUI* root);
    bool InitControls(CControlUI* control, CControlUI* parent = nullptr);
    // A control leaves the manager: focus, hover, timers, names and queued notices forget it.
    void ReapObjects(CControlUI* control);
    // Names of controls change through CControlUI::SetName, which calls this.
    void RenameControl(CControlUI* control, const std::string& oldName);

    bool AddOptionGroup(const std::string& group, CControlUI* control);
    const std::vector<CControlUI*>* GetOptionGroup(const std::string& group) const;
    void RemoveOptionGroup(const std::string& group, CControlUI* control);
    void RemoveAllOptionGroups();

    CControlUI* GetFocus() const;
    void SetFocus(CControlUI* control);
    void SetFocusNeeded(CControlUI* control);
    bool SetNextTabControl(bool forward = true);

    // Control timers arrive as "timer" notifications with the id in wParam.
    bool SetTimer(CControlUI* control, UINT timerId, UINT elapse);
    bool KillTimer(CControlUI* control, UINT timerId);
    void KillTimer(CControlUI* control);
    void RemoveAllTimers();

    void SetCapture();
    void ReleaseCapture();
    bool IsCaptured() const;

    bool AddNotifier(INotifyUI* notifier);
    bool RemoveNotifier(INotifyUI* notifier);
    void SendNotify(TNotifyUI& msg, bool async = false);
    void SendNotify(CControlUI* control, const std::string& type, WPARAM wParam = 0, LPARAM lParam = 0,
                    bool async = false);

    bool AddPreMessageFilter(IMessageFilterUI* filter);
    bool RemovePreMessageFilter(IMessageFilterUI* filter);
    bool AddMessageFilter(IMessageFilterUI* filter);
    bool RemoveMessageFilter(IMessageFilterUI* filter);

    void AddDelayedCleanup(CControlUI* control);

    CControlUI* GetRoot() const;
    CControlUI* FindControl(POINT pt) const;
    CControlUI* FindControl(const std::string& name) const;
    // Every control of the name, in the order they were registered (FindControl finds the first).
    const std::vector<CControlUI*>& FindControls(const std::string& name) const;
    CControlUI* FindSubControlByPoint(CControlUI* parent, POINT pt) const;
    CControlUI* FindSubControlByName(CControlUI* parent, const std::string& name) const;
    CControlUI* FindSubControlByClass(CControlUI* parent, const std::string& className, int index = 0) const;
    std::vector<CControlUI*> FindSubControlsByClass(CControlUI* parent, const std::string& className) const;

    // Message filters first, then the controls. True when handled (lRes holds the result).
    bool PreMessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);
    bool MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& lRes);

    // Lays out what needs it; the first layout sends "windowinit".
    void UpdateLayout();
    // Lays out and paints the part of the tree inside rcPaint (logical pixels).
    void Paint(QPainter* painter, const RECT& rcPaint);

    // Size of a text in a font; width > 0 wraps at that width (DT_WORDBREAK in style).
    SIZE GetTextSize(const std::string& text, int font, UINT style = DT_SINGLELINE, int width = 0);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    DWORD m_dwDefaultDisabledColor = 0xFFA7A6AA;
    DWORD m_dwDefaultFontColor = 0xFF000000;
    DWORD m_dwDefaultLinkFontColor = 0xFF0000FF;
    DWORD m_dwDefaultLinkHoverFontColor = 0xFFD3215F;
    DWORD m_dwDefaultSelectedBkColor = 0xFFBAE4FF;

    void DispatchMouse(UINT msg, WPARAM wParam, LPARAM lParam);
    void DispatchKey(UINT msg, WPARAM wParam, LPARAM lParam);
    void DispatchTimer(WPARAM id);
    void FlushAsyncNotify();
    void SetHover(CControlUI* control, POINT pt, WORD keys);
    void ShowToolTip();
    friend struct PaintManagerAccess;
};

}  // namespace DuiLib
