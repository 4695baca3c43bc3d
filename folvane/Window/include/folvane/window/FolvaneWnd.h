// The document window: the user's files by category, as the document manager (mode 0) and as the
// modal file pickers (forward 1, share 2, pick 3). It paints and forwards; its rules are in
// folvane/windowlogic, the module reached through FolvaneSvc::IDocumentService.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dui/UIlib.h"
#include "folvane/services/DocumentService.h"
#include "folvane/windowlogic/DocPage.h"
#include "folvane/windowlogic/DocTransfer.h"
#include "folvane/windowlogic/DocWndRules.h"

// The reminder box the window asks and tells with (text, owner) -> 6 confirmed, else another
// value; replaceable for tests.
using DocRemindBox = std::function<int(const std::string& text, HWND owner)>;
void SetDocRemindBox(DocRemindBox box);

// The folder chooser and the shell open the file actions use; replaceable for tests. An unset
// member is the real one (Utilix's folder dialog, platform/win's ShellOpen).
struct DocWndHooks {
    // 1 with the chosen folder in path (empty when cancelled), 0 when the dialog failed.
    std::function<int(std::string& path, HWND owner)> chooseFolder;
    std::function<bool(const std::string& path)> shellOpen;
    // The cloud folder chooser: 6 confirmed with the folder in category, else another value.
    std::function<int(int& category, const FileList& files, HWND owner)> chooseCloudFolder;
    // Files from the computer: (file name, full path) pairs, none when cancelled.
    std::function<std::vector<std::pair<std::string, std::string>>(HWND owner)> chooseLocalFiles;
    // The target of "save as": path holds the proposed name; non-zero when chosen.
    std::function<int(std::string& path, HWND owner)> chooseSaveName;
    // Shows an existing item in the file manager.
    std::function<void(const std::string& path)> showInFolder;
    // The delete question: 6 confirmed, deleteLocal then says whether local copies go too.
    std::function<int(HWND owner, bool& deleteLocal)> confirmDelete;
};
void SetDocWndHooks(DocWndHooks hooks);

class CFolvaneWnd : public DuiLib::WindowImplBase {
public:
    // The document manager.
    explicit CFolvaneWnd(FolvaneSvc::IDocumentService& service);
    // The share (2) and pick (3) modes: pickList (may be null) receives the chosen records.
    CFolvaneWnd(FolvaneSvc::IDocumentService& service, int mode, FileList* pickList, int maxSelect,
                bool withOrgPages);
    // The forward mode (1): "sendFileBtn" forwards the checked files to targets (shared with the
    // caller) and the window ends with 6 once a forward went through.
    CFolvaneWnd(FolvaneSvc::IDocumentService& service, std::shared_ptr<ForwardTargets> targets,
                int maxSelect);
    ~CFolvaneWnd() override;

    static constexpr const char* kCaption = "文件管理器";
    static constexpr const char* kQuietModeQuestion = "有未完成任务，程序将以安静模式继续完成。";
    // wParam of the facade's close that does not ask.
    static constexpr WPARAM kForcedClose = 3;

    int GetMode() const { return m_mode; }
    // The page of a category ("filePageTab" key), or null.
    const FolvaneWndLogic::CDocPage* PageOf(const std::string& key) const;

protected:
    void InitWindow() override;
    void OnFinalMessage(HWND hwnd) override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) override;

private:
    struct PageView {
        DuiLib::CControlUI* page = nullptr;  // the category page in "filePageTab"
        DuiLib::CListUI* list = nullptr;     // its "fileList"
        FolvaneWndLogic::CDocPage model;
    };

    void BuildOrgPages();
    // Registers a category page under its key and finds its file list.
    void AddPageView(const std::string& key, DuiLib::CControlUI* page);
    void OnCategorySelect();
    void OnFileTypeSelect();
    void OnListReport(WPARAM wParam, LPARAM event);
    void ClearAllLists();
    void Search(const std::string& text);
    void OnRowCheck(DuiLib::CControlUI* box);
    void OnAllCheck(DuiLib::CControlUI* box);
    void UpdateCheckedView();
    void ConfirmPick();
    void SendToTargets();

    // File actions and the engines' reports.
    void OnTransferReport(UINT msg, WPARAM wParam, LPARAM event);
    void OnBatchReport(UINT msg, WPARAM wParam, LPARAM event);
    void ShowRowResult(DuiLib::CControlUI* row, FolvaneWndLogic::DocTransferKind kind,
                       const CFileDetail& file, int code);
    void ShowRowProgress(DuiLib::CControlUI* row, const FolvaneSvc::DocProgress& sample);
    void SetSummary(UINT msg, const std::string& text);
    void ShowTransferTips(bool show);
    // The row of a file on its page, or null.
    DuiLib::CControlUI* RowOfFile(const CFileDetail& file);
    void RemoveRowOfFile(const CFileDetail& file);
    // The page and row index of the list row holding a control; false when it is in none.
    bool FindRowOf(DuiLib::CControlUI* control, PageView*& view, size_t& index, DuiLib::CControlUI*& row);
    FileList CheckedOrTell();
    void OpenRow(DuiLib::CControlUI* button);
    void CancelRow(DuiLib::CControlUI* button);
    void OpenLocalFile(const std::string& path);
    void DownloadChecked();
    void DeleteChecked();
    void ShareChecked();
    void TransmitChecked();
    void SaveRowAs(DuiLib::CControlUI* button);
    void OpenMoreMenu(DuiLib::CControlUI* button);
    void OpenOrderMenu(DuiLib::CControlUI* button);
    void SortCurrentPage(bool bySize);
    void OnRowCommand(WPARAM command, LPARAM row);
    void ShowInFolder(const std::string& path);
    void UploadChecked();
    void UploadFromComputer();
    void MoveChecked();

    PageView* CurrentPage();
    PageView* FindPage(const std::string& key);
    void AddRecord(PageView& view, std::shared_ptr<CFileDetail> file);
    void SetLoadingRow(PageView& view, bool loading);
    int LoadingOffset(const PageView& view) const;
    DuiLib::CControlUI* BuildRow(const CFileDetail& file, bool forSearch);
    void FillRow(DuiLib::CControlUI* row, const CFileDetail& file);
    void SelectToolPanel(int page);
    DuiLib::CControlUI* ToolPageControl(const char* name);

    int m_mode = FolvaneWndLogic::ModeNormal;
    FileList* m_pickList = nullptr;
    int m_maxSelect = 100;
    bool m_withOrgPages = false;
    std::shared_ptr<ForwardTargets> m_forwardTargets;  // mode 1 only
    FolvaneSvc::IDocumentService& m_service;
    bool m_registered = false;

    DuiLib::CControlUI* m_searchEdit = nullptr;
    DuiLib::CListUI* m_fileCategory = nullptr;
    DuiLib::CTabLayoutUI* m_toolPanel = nullptr;
    DuiLib::CTabLayoutUI* m_filePageTab = nullptr;
    DuiLib::CListUI* m_searchResultPage = nullptr;
    DuiLib::CControlUI* m_selectTooltip = nullptr;
    DuiLib::CControlUI* m_transmitTooltip = nullptr;
    std::map<std::string, PageView> m_pages;  // by page key
    std::string m_currentKey;
    std::map<std::string, std::string> m_displayNames;  // user id -> display name, asked once
};
