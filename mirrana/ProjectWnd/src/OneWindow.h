// The one window of a kind the projection module keeps: brought up again when shown twice, built
// self-deleting, forgotten when it ends. UI thread.
#pragma once

#include "dui/SelfDeletingWindow.h"
#include "dui/WindowApi.h"

template <class Wnd>
class COneWindow {
public:
    HWND Handle() const { return m_wnd && IsWindow(m_wnd->GetHWND()) ? m_wnd->GetHWND() : nullptr; }
    Wnd* operator->() const { return m_wnd; }

    void Close() {
        if (Handle())
            m_wnd->Close();
    }
    // Brings the window up, or builds the one made by make(), centred.
    template <class Make>
    void Show(Make make, HWND parent, DWORD style, DWORD exStyle) {
        if (HWND wnd = Handle()) {
            m_wnd->ShowWindow(true);
            SetForegroundWindow(wnd);
            return;
        }
        Wnd* wnd = make();
        m_wnd = wnd;
        if (!CreateSelfDeleting(wnd, parent, "Veltis", style, exStyle)) {
            m_wnd = nullptr;
            return;
        }
        wnd->CenterWindow();
        wnd->ShowWindow(true);
    }
    // From the window's final message.
    void Forget(const Wnd* wnd) {
        if (m_wnd == wnd)
            m_wnd = nullptr;
    }

private:
    Wnd* m_wnd = nullptr;
};
