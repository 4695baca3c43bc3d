#include "folvane/window/FolvaneWnd.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "folvane/window/DeleteRemindDialog.h"
#include "folvane/window/DocMenus.h"
#include "folvane/window/SaveAsDialog.h"
#include "qtutil/ShellHelpers.h"
#include "utilix/FileUtil.h"
#include "utilix_ui/FileDialog.h"
#include "utilix_ui/MessageBox.h"
#include "win/MessagePayload.h"
#include "win/Shell.h"
#include "win/Time.h"

using namespace DuiLib;
using namespace FolvaneWndLogic;

namespace {

DocRemindBox& DocRemindBoxSlot() {
    static DocRemindBox box;
    return box;
}

// question: the box offers a cancel button too.
int AskDocRemindBox(const std::string& text, HWND owner, bool question = false) {
    if (DocRemindBoxSlot())
        return DocRemindBoxSlot()(text, owner);
    return VeltisMessageBox(text, owner, "Veltis", question ? 1 : 0) == 1 ? kPickConfirmed : 8;
}

DocWndHooks& DocWndHooksSlot() {
    static DocWndHooks hooks;
    return hooks;
}

int ChooseDocFolder(std::string& path, HWND owner) {
    if (DocWndHooksSlot().chooseFolder)
        return DocWndHooksSlot().chooseFolder(path, owner);
    return BrowseForFolderUtil(path, owner, "请选择保存目录");
}

bool DocShellOpen(const std::string& path) {
    if (DocWndHooksSlot().shellOpen)
        return DocWndHooksSlot().shellOpen(path);
    return ShellOpen(path) != FALSE;
}

int ChooseDocCloudFolder(int& category, const FileList& files, HWND owner) {
    if (DocWndHooksSlot().chooseCloudFolder)
        return DocWndHooksSlot().chooseCloudFolder(category, files, owner);
    return ShowSaveAsDialog(owner, category, files);
}

std::vector<std::pair<std::string, std::string>> ChooseDocLocalFiles(HWND owner) {
    if (DocWndHooksSlot().chooseLocalFiles)
        return DocWndHooksSlot().chooseLocalFiles(owner);
    std::vector<std::pair<std::string, std::string>> files;
    GetMultiFileNameUtil(files, std::string(), owner);
    return files;
}

int ChooseDocSaveName(std::string& path, HWND owner) {
    if (DocWndHooksSlot().chooseSaveName)
        return DocWndHooksSlot().chooseSaveName(path, owner);
    return GetSaveFileNameUtil(path, std::string(), owner);
}

void DocShowInFolder(const std::string& path) {
    if (DocWndHooksSlot().showInFolder)
        return DocWndHooksSlot().showInFolder(path);
    qtutil::openInExplorer(QString::fromStdString(path));
}

int ConfirmDocDelete(HWND owner, bool& deleteLocal) {
    deleteLocal = false;
    if (DocWndHooksSlot().confirmDelete)
        return DocWndHooksSlot().confirmDelete(owner, deleteLocal);
    return ShowDeleteRemind(owner, &deleteLocal);
}

bool DocFileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The transfer counters of the summary bar, for all document windows of the process.
int g_docUploadTotal = 0, g_docUploadCurrent = 0, g_docDownloadTotal = 0, g_docDownloadCurrent = 0;

constexpr char kDocNoFileChecked[] = "请先选择文件,再进行操作";
constexpr char kDocRunning[] = "RUNNING";
constexpr char kDocOvered[] = "OVERED";

const char* const kDocFixedPageNames[] = {"ReceivedFilePage",       "SentFilePage",
                                          "CloudDocFilePage",       "CloudImageFilePage",
                                          "CloudImportantFilePage", "CloudOtherFilePage"};

const char* DocRowTemplate(FileCategoryID category) {
    switch (category) {
    case CategoryReceived: return "skin\\FileDetails_Received.xml";
    case CategorySent: return "skin\\FileDetails_Sent.xml";
    case CategoryCloudDoc:
    case CategoryCloudImage:
    case CategoryCloudImportant:
    case CategoryCloudOther: return "skin\\FileDetails_Cloud.xml";
    case CategoryOrgDoc:
    case CategoryOrgOffice:
    case CategoryOrgOther: return "skin\\FileDetails_Org.xml";
    default: return nullptr;
    }
}

COptionUI* AsDocOption(CControlUI* control) {
    return control ? static_cast<COptionUI*>(control->GetInterface("Option")) : nullptr;
}

}  // namespace

void SetDocRemindBox(DocRemindBox box) { DocRemindBoxSlot() = std::move(box); }

void SetDocWndHooks(DocWndHooks hooks) { DocWndHooksSlot() = std::move(hooks); }

CFolvaneWnd::CFolvaneWnd(FolvaneSvc::IDocumentService& service)
    : WindowImplBase("NimbrelFolvaneWnd", "skin\\FolvaneWnd.xml", true), m_service(service) {}

CFolvaneWnd::CFolvaneWnd(FolvaneSvc::IDocumentService& service, int mode, FileList* pickList, int maxSelect,
                         bool withOrgPages)
    : CFolvaneWnd(service) {
    m_mode = mode;
    m_pickList = pickList;
    m_maxSelect = maxSelect > 0 ? maxSelect : 100;
    m_withOrgPages = withOrgPages;
}

CFolvaneWnd::CFolvaneWnd(FolvaneSvc::IDocumentService& service, std::shared_ptr<ForwardTargets> targets,
                         int maxSelect)
    : CFolvaneWnd(service, ModeForward, nullptr, maxSelect, false) {
    m_forwardTargets = std::move(targets);
}

CFolvaneWnd::~CFolvaneWnd() = default;

const CDocPage* CFolvaneWnd::PageOf(const std::string& key) const {
    auto it = m_pages.find(key);
    return it == m_pages.end() ? nullptr : &it->second.model;
}

void CFolvaneWnd::InitWindow() {
    SetIcon(107);
    m_searchEdit = m_PaintManager.FindControl("searchEdit");
    auto* category = m_PaintManager.FindControl("fileCategory");
    m_fileCategory = category ? static_cast<CListUI*>(category->GetInterface("List")) : nullptr;
    auto* tool = m_PaintManager.FindControl("toolPanleTab");
    m_toolPanel = tool ? static_cast<CTabLayoutUI*>(tool->GetInterface("TabLayout")) : nullptr;
    auto* pages = m_PaintManager.FindControl("filePageTab");
    m_filePageTab = pages ? static_cast<CTabLayoutUI*>(pages->GetInterface("TabLayout")) : nullptr;
    auto* search = m_PaintManager.FindControl("SearchResultPage");
    m_searchResultPage = search ? static_cast<CListUI*>(search->GetInterface("List")) : nullptr;
    m_selectTooltip = m_PaintManager.FindControl("selectTooltip");
    m_transmitTooltip = m_PaintManager.FindControl("transmitTooltip");

    for (int i = 0; i < 6; ++i) {
        CControlUI* page = m_PaintManager.FindControl(kDocFixedPageNames[i]);
        if (!page)
            continue;
        AddPageView(PageKey(i + 1, ""), page);
    }
    if (m_withOrgPages)
        BuildOrgPages();

    m_service.RegisterWindow(m_hWnd);
    m_registered = true;

    // the type filter shows what it keeps from the start: all files
    if (auto* filter = m_toolPanel ? SubControlOf(m_toolPanel->GetItemAt(0), "fileTypeCombo") : nullptr)
        if (auto* combo = static_cast<CComboUI*>(filter->GetInterface("Combo")))
            combo->SelectItem(kTypeFilterAll);

    if (auto* send = m_PaintManager.FindControl("sendFileBtn"))
        send->SetVisible(ShowsSendButton(m_mode));
    if (auto* select = m_PaintManager.FindControl("SelectFileBtn"))
        select->SetVisible(ShowsSelectButton(m_mode));
    if (auto* cancel = m_PaintManager.FindControl("cancelBtn"))
        cancel->SetVisible(m_mode != ModeNormal);

    if (m_fileCategory) {
        for (int i = 0; i < m_fileCategory->GetCount(); ++i) {
            if (m_fileCategory->GetItemAt(i)->GetName() == "receivedFile") {
                m_fileCategory->SelectItem(i);
                break;
            }
        }
    }
}

void CFolvaneWnd::BuildOrgPages() {
    if (!m_fileCategory || !m_filePageTab)
        return;
    static const struct {
        FileCategoryID category;
        const char* item;
        const char* text;
    } kOrgDocItems[] = {{CategoryOrgDoc, "orgDocFile", "文档"},
                        {CategoryOrgOffice, "orgOfficeFile", "办公文件"},
                        {CategoryOrgOther, "orgOtherFile", "其他"}};
    for (const auto& [id, name] : m_service.GetOrgList()) {
        CDialogBuilder headBuilder;
        CControlUI* head = headBuilder.Create(
            R"(<ListLabelElement name="orgNode" height="30" textpadding="12,0,8,0" enabled="false" textcolor="#FF8A9299"/>)",
            nullptr, nullptr, &m_PaintManager, nullptr);
        if (!head)
            return;
        head->SetText(name);
        head->SetToolTip(name);
        head->SetUserData(id);
        m_fileCategory->Add(head);
        for (const auto& item : kOrgDocItems) {
            CDialogBuilder itemBuilder;
            CControlUI* node = itemBuilder.Create(R"(<ListLabelElement height="34" textpadding="28,0,8,0"/>)",
                                                  nullptr, nullptr, &m_PaintManager, nullptr);
            if (!node)
                continue;
            node->SetName(item.item);
            node->SetText(item.text);
            node->SetUserData(id);
            m_fileCategory->Add(node);

            CDialogBuilder pageBuilder;
            CControlUI* page = pageBuilder.Create("skin\\FolvaneOrgFilePage.xml", nullptr, nullptr,
                                                  &m_PaintManager, nullptr);
            if (!page)
                continue;
            AddPageView(PageKey(item.category, id), page);
            m_filePageTab->Add(page);
        }
    }
}

void CFolvaneWnd::OnFinalMessage(HWND hwnd) {
    if (m_registered)
        m_service.UnregisterWindow(hwnd);
    m_registered = false;
    WindowImplBase::OnFinalMessage(hwnd);
    delete this;
}

void CFolvaneWnd::AddPageView(const std::string& key, CControlUI* page) {
    page->SetUserData(key);
    PageView& view = m_pages[key];
    view.page = page;
    auto* list = SubControlOf(page, "fileList");
    view.list = list ? static_cast<CListUI*>(list->GetInterface("List")) : nullptr;
    // The pickers have no operations column.
    if (!ShowsOperations(m_mode) && view.list && view.list->GetHeader() &&
        view.list->GetHeader()->GetCount() > 0)
        view.list->GetHeader()->RemoveAt(view.list->GetHeader()->GetCount() - 1);
}

CFolvaneWnd::PageView* CFolvaneWnd::CurrentPage() { return FindPage(m_currentKey); }

CFolvaneWnd::PageView* CFolvaneWnd::FindPage(const std::string& key) {
    auto it = m_pages.find(key);
    return it == m_pages.end() ? nullptr : &it->second;
}

CControlUI* CFolvaneWnd::ToolPageControl(const char* name) {
    if (!m_toolPanel)
        return nullptr;
    return SubControlOf(m_toolPanel->GetItemAt(m_toolPanel->GetCurSel()), name);
}

void CFolvaneWnd::SelectToolPanel(int page) {
    if (m_toolPanel)
        m_toolPanel->SelectItem(ToolPanelFor(m_mode, page));
}

void CFolvaneWnd::Notify(TNotifyUI& msg) {
    const std::string sender = msg.pSender ? msg.pSender->GetName() : std::string();
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT) {
        if (msg.pSender == m_fileCategory) {
            OnCategorySelect();
            return;
        }
        if (sender == "fileTypeCombo") {
            if (TypeFilterChanges(static_cast<int>(msg.lParam), static_cast<int>(msg.wParam)))
                OnFileTypeSelect();
            return;
        }
    } else if (msg.sType == DUI_MSGTYPE_SELECTCHANGED) {
        if (sender == "selectOpt") {
            OnRowCheck(msg.pSender);
            return;
        }
        if (sender == "allSelectOpt") {
            OnAllCheck(msg.pSender);
            return;
        }
    } else if (msg.sType == DUI_MSGTYPE_ITEMCLICK && sender == "fileDetails") {
        return;
    } else if (msg.sType == DUI_MSGTYPE_TEXTCHANGED && msg.pSender == m_searchEdit) {
        Search(m_searchEdit->GetText());
        return;
    }
    WindowImplBase::Notify(msg);
}

void CFolvaneWnd::OnClick(TNotifyUI& msg) {
    const std::string name = msg.pSender ? msg.pSender->GetName() : std::string();
    if (name == "cancelBtn") {
        Close(kPickCancelled);
        return;
    }
    if (name == "searchBtn") {
        Search(m_searchEdit ? m_searchEdit->GetText() : std::string());
        return;
    }
    if (name == "hideBtn") {
        if (m_transmitTooltip)
            m_transmitTooltip->SetVisible(false);
        return;
    }
    // the buttons of a row act on that row, the others on the checked rows
    using RowAction = void (CFolvaneWnd::*)(CControlUI*);
    static const std::pair<const char*, RowAction> kDocRowButtons[] = {
        {"openBtn", &CFolvaneWnd::OpenRow},      {"orderBtn", &CFolvaneWnd::OpenOrderMenu},
        {"moreBtn", &CFolvaneWnd::OpenMoreMenu}, {"saveAsBtn", &CFolvaneWnd::SaveRowAs},
        {"cancel", &CFolvaneWnd::CancelRow},
    };
    using CheckedAction = void (CFolvaneWnd::*)();
    static const std::pair<const char*, CheckedAction> kDocCheckedButtons[] = {
        {"SelectFileBtn", &CFolvaneWnd::ConfirmPick},
        {"sendFileBtn", &CFolvaneWnd::SendToTargets},
        {"downloadBtn", &CFolvaneWnd::DownloadChecked},
        {"deleteBtn", &CFolvaneWnd::DeleteChecked},
        {"shareBtn", &CFolvaneWnd::ShareChecked},
        {"transmitBtn", &CFolvaneWnd::TransmitChecked},
        {"saveAsCloudFileBtn", &CFolvaneWnd::UploadChecked},
        {"UploadFromLocalBtn", &CFolvaneWnd::UploadFromComputer},
        {"moveBtn", &CFolvaneWnd::MoveChecked},
    };
    for (const auto& [button, action] : kDocRowButtons)
        if (name == button) {
            (this->*action)(msg.pSender);
            return;
        }
    for (const auto& [button, action] : kDocCheckedButtons)
        if (name == button) {
            (this->*action)();
            return;
        }
    WindowImplBase::OnClick(msg);
}

void CFolvaneWnd::OnCategorySelect() {
    if (!m_fileCategory)
        return;
    CControlUI* item = m_fileCategory->GetItemAt(m_fileCategory->GetCurSel());
    CategoryChoice choice;
    if (!item || !CategoryOfItem(item->GetName(), choice))
        return;
    if (PageView* old = CurrentPage()) {
        old->model.UncheckAll();
        for (int i = 0; old->list && i < old->list->GetCount(); ++i)
            if (auto* box = AsDocOption(SubControlOf(old->list->GetItemAt(i), "selectOpt")))
                box->Selected(false, false);
    }
    if (auto* all = AsDocOption(ToolPageControl("allSelectOpt")))
        all->Selected(false, false);
    const std::string orgId = choice.filePage < 0 ? item->GetUserData() : std::string();
    m_currentKey = PageKey(choice.category, orgId);
    SelectToolPanel(choice.toolPage);
    if (PageView* view = CurrentPage(); view && m_filePageTab)
        m_filePageTab->SelectItem(view->page);
    UpdateCheckedView();
    m_service.ListFiles(choice.category, orgId);
}

void CFolvaneWnd::OnFileTypeSelect() {
    for (const char* key : {"1", "2"}) {
        PageView* view = FindPage(key);
        if (!view)
            continue;
        view->model.Clear();
        if (view->list)
            view->list->RemoveAll();
        m_service.ReloadFiles(static_cast<FileCategoryID>(std::stoi(key)), "");
    }
    UpdateCheckedView();
}

LRESULT CFolvaneWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (uMsg == kDocCommandMsg) {
        bHandled = TRUE;
        OnRowCommand(wParam, lParam);
        return 0;
    }
    if (uMsg == FolvaneSvc::kDocReportList) {
        bHandled = TRUE;
        OnListReport(wParam, lParam);
        return 0;
    }
    if (uMsg == FolvaneSvc::kDocReportRegistered) {
        bHandled = TRUE;
        ClearAllLists();
        return 0;
    }
    if (uMsg == kDocRightsReplyMsg) {
        bHandled = TRUE;
        if (RightsRefused(m_service.GetOrgRights(wParam, lParam)))
            AskDocRemindBox(kDocNoRightText, m_hWnd);
        return 0;
    }
    if (uMsg == FolvaneSvc::kDocReportUpload || uMsg == FolvaneSvc::kDocReportDownload ||
        uMsg == FolvaneSvc::kDocReportOpen) {
        bHandled = TRUE;
        OnTransferReport(uMsg, wParam, lParam);
        return 0;
    }
    if (uMsg == FolvaneSvc::kDocReportDelete || uMsg == FolvaneSvc::kDocReportMove ||
        uMsg == FolvaneSvc::kDocReportForward || uMsg == FolvaneSvc::kDocReportShare) {
        bHandled = TRUE;
        OnBatchReport(uMsg, wParam, lParam);
        return 0;
    }
    return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

void CFolvaneWnd::OnListReport(WPARAM wParam, LPARAM event) {
    OwnedMessagePayload payload = TakePostedPayload(FolvaneSvc::kDocReportList, wParam);
    if (event == FolvaneSvc::kDocListStarted || event == FolvaneSvc::kDocListEnded) {
        auto key = TakePayloadAs<std::string>(std::move(payload), FolvaneSvc::kDocReportList);
        PageView* view = key ? FindPage(*key) : nullptr;
        if (!view)
            return;
        if (event == FolvaneSvc::kDocListStarted)
            view->model.SetOrder(SortTimeAsc);
        SetLoadingRow(*view, event == FolvaneSvc::kDocListStarted);
        return;
    }
    if (event != FolvaneSvc::kDocListBatch)
        return;
    auto batch = TakePayloadAs<FileList>(std::move(payload), FolvaneSvc::kDocReportList);
    if (!batch)
        return;
    // Local files obey the type filter as it stands for the whole batch.
    CComboUI* typeCombo = nullptr;
    if (m_toolPanel)
        if (auto* combo = SubControlOf(m_toolPanel->GetItemAt(0), "fileTypeCombo"))
            typeCombo = static_cast<CComboUI*>(combo->GetInterface("Combo"));
    const int typeSel = typeCombo ? typeCombo->GetCurSel() : -1;
    for (auto& file : *batch) {
        if (!file)
            continue;
        PageView* view = FindPage(PageKey(file->GetCategory(), file->GetOrgId()));
        if (!view)
            continue;
        if (file->GetStatus() == StatusDeleted) {
            const int at = view->model.Find(*file);
            if (at >= 0 && view->list)
                view->list->RemoveAt(at + LoadingOffset(*view));
            view->model.Remove(*file);
            continue;
        }
        if (file->IsLocalFile() && typeCombo && !TypeFilterKeeps(typeSel, file->GetName()))
            continue;
        AddRecord(*view, std::make_shared<CFileDetail>(*file));
    }
    UpdateCheckedView();
}

int CFolvaneWnd::LoadingOffset(const PageView& view) const { return view.model.IsLoading() ? 1 : 0; }

void CFolvaneWnd::SetLoadingRow(PageView& view, bool loading) {
    if (view.model.IsLoading() == loading || !view.list)
        return;
    if (loading) {
        CDialogBuilder builder;
        CControlUI* row =
            builder.Create("skin\\load_control_h.xml", nullptr, nullptr, &m_PaintManager, nullptr);
        if (!row)
            return;
        view.list->AddAt(row, 0);
    } else if (view.list->GetCount() > 0 && view.list->GetItemAt(0)->GetName() == "loadControl") {
        view.list->RemoveAt(0);
    }
    view.model.SetLoading(loading);
}

void CFolvaneWnd::AddRecord(PageView& view, std::shared_ptr<CFileDetail> file) {
    view.model.TakeLocalCopy(*file);
    bool added = false;
    const size_t at = view.model.Upsert(file, false, &added);
    if (!view.list)
        return;
    const int index = static_cast<int>(at) + LoadingOffset(view);
    if (!added) {
        FillRow(view.list->GetItemAt(index), *file);
        return;
    }
    if (CControlUI* row = BuildRow(*file, false))
        view.list->AddAt(row, index);
}

CControlUI* CFolvaneWnd::BuildRow(const CFileDetail& file, bool forSearch) {
    const char* skin = DocRowTemplate(file.GetCategory());
    if (!skin)
        return nullptr;
    CDialogBuilder builder;
    CControlUI* row = builder.Create(skin, nullptr, nullptr, &m_PaintManager, nullptr);
    if (!row)
        return nullptr;
    if (CControlUI* tool = SubControlOf(row, "operationTab"))
        tool->SetVisible(ShowsOperations(m_mode) && !forSearch);
    else if (CControlUI* tool = SubControlOf(row, "tool"))
        tool->SetVisible(ShowsOperations(m_mode) && !forSearch);
    if (forSearch)
        if (CControlUI* box = SubControlOf(row, "selectOpt"))
            box->SetVisible(false);
    FillRow(row, file);
    return row;
}

void CFolvaneWnd::FillRow(CControlUI* row, const CFileDetail& file) {
    if (!row)
        return;
    row->SetUserData(file.GetFileId());
    if (CControlUI* name = SubControlOf(row, "name")) {
        name->SetText(file.GetName());
        name->SetToolTip(file.GetName());
    }
    if (CControlUI* icon = SubControlOf(row, "icon"))
        icon->SetBkImage(FindFileIcon(file.GetName()));
    if (CControlUI* time = SubControlOf(row, "datetime"))
        time->SetText(FormatLocalMinute(file.GetDateTime()));
    if (CControlUI* size = SubControlOf(row, "size"))
        size->SetText(FormatSize(file.GetSize()));
    const bool received = file.IsReceivedFile();
    if (CControlUI* who = SubControlOf(row, received ? "from" : "to")) {
        const std::string& user = received ? file.GetFrom() : file.GetTo();
        auto it = m_displayNames.find(user);
        if (it == m_displayNames.end())
            it = m_displayNames.emplace(user, m_service.GetDisplayName(user)).first;
        const std::string label = SourceLabel(file, it->second);
        who->SetText(label);
        who->SetToolTip(label);
    }
}

void CFolvaneWnd::ClearAllLists() {
    for (auto& [key, view] : m_pages) {
        view.model.Clear();
        if (view.list)
            view.list->RemoveAll();
    }
    UpdateCheckedView();
}

void CFolvaneWnd::Search(const std::string& text) {
    PageView* view = CurrentPage();
    if (!view || !m_searchResultPage || !m_filePageTab)
        return;
    m_searchResultPage->RemoveAll();
    if (text.empty()) {
        m_filePageTab->SelectItem(view->page);
        return;
    }
    for (const auto& hit : view->model.Search(text))
        if (CControlUI* row = BuildRow(*hit, true))
            m_searchResultPage->Add(row);
    if (m_searchResultPage->GetCount() == 0) {
        CDialogBuilder builder;
        if (CControlUI* none =
                builder.Create("skin\\FileDetails_NoResult.xml", nullptr, nullptr, &m_PaintManager, nullptr))
            m_searchResultPage->Add(none);
    }
    m_filePageTab->SelectItem(0);
}

void CFolvaneWnd::OnRowCheck(CControlUI* box) {
    PageView* view = CurrentPage();
    auto* option = AsDocOption(box);
    if (!view || !view->list || !option)
        return;
    CControlUI* row = box->GetParent();
    const int index = view->list->GetItemIndex(row) - LoadingOffset(*view);
    if (index < 0)
        return;
    const bool checked = option->IsSelected();
    const DocCheckResult result = view->model.SetChecked(static_cast<size_t>(index), checked, m_maxSelect);
    if (!result.accepted) {
        option->Selected(false, false);
        UpdateCheckedView();
        char text[128];
        std::snprintf(text, sizeof text, "已选择文件超过%d项，不可再选择", m_maxSelect);
        AskDocRemindBox(text, m_hWnd);
        return;
    }
    if (auto* all = AsDocOption(ToolPageControl("allSelectOpt"))) {
        if (result.allChecked && !all->IsSelected())
            all->Selected(true, false);
        if (!checked && all->IsSelected())
            all->Selected(false, false);
    }
    UpdateCheckedView();
}

void CFolvaneWnd::OnAllCheck(CControlUI* box) {
    PageView* view = CurrentPage();
    auto* all = AsDocOption(box);
    if (!view || !view->list || !all)
        return;
    if (!all->IsSelected()) {
        if (view->model.CheckedCount() == view->model.Count())
            view->model.UncheckAll();
    } else {
        const DocCheckAllResult result = view->model.CheckAll();
        if (result.capped) {
            all->Selected(false, false);
            AskDocRemindBox("文件数过多，已选择100项", m_hWnd);
        }
    }
    const int offset = LoadingOffset(*view);
    for (size_t i = 0; i < view->model.Count(); ++i)
        if (auto* rowBox =
                AsDocOption(SubControlOf(view->list->GetItemAt(static_cast<int>(i) + offset), "selectOpt")))
            rowBox->Selected(view->model.Row(i).checked, false);
    UpdateCheckedView();
}

void CFolvaneWnd::UpdateCheckedView() {
    PageView* view = CurrentPage();
    const size_t count = view ? view->model.CheckedCount() : 0;
    const DocToolButtons buttons = ToolButtonsFor(count);
    const std::pair<const char*, bool> states[] = {
        {"saveAsCloudFileBtn", buttons.saveAsCloud}, {"shareBtn", buttons.share},
        {"transmitBtn", buttons.transmit},           {"deleteBtn", buttons.remove},
        {"downloadBtn", buttons.download},           {"moveBtn", buttons.move},
    };
    for (const auto& [name, on] : states)
        if (CControlUI* button = ToolPageControl(name))
            button->SetEnabled(on);
    if (m_mode == ModeNormal || !m_selectTooltip)
        return;
    m_selectTooltip->SetVisible(count > 0);
    if (CControlUI* text = m_PaintManager.FindControl("selectCount"); text && count > 0) {
        char line[128];
        std::snprintf(line, sizeof line, "已选%zu个文件(%s)", count,
                      FormatSize(view->model.CheckedSize()).c_str());
        text->SetText(line);
    }
    for (const char* name : {"SelectFileBtn", "sendFileBtn"})
        if (CControlUI* button = m_PaintManager.FindControl(name))
            button->SetEnabled(count > 0);
}

void CFolvaneWnd::ConfirmPick() {
    PageView* view = CurrentPage();
    if (!view || view->model.CheckedCount() == 0)
        return;
    FileList files = view->model.CheckedFiles();
    // the share picker ends when the service has shared the files (their result fills the list)
    if (m_mode == ModeShare) {
        m_service.ShareFiles(m_hWnd, files);
        return;
    }
    if (m_mode == ModeGetFile)
        m_service.FillDownloadUrls(files);
    if (m_pickList)
        *m_pickList = std::move(files);
    Close(kPickConfirmed);
}

void CFolvaneWnd::SendToTargets() {
    PageView* view = CurrentPage();
    if (m_mode != ModeForward || !view || view->model.CheckedCount() == 0)
        return;
    // the window ends when the forward's result came (a file may fail on the way)
    m_service.TransmitFiles(m_hWnd, view->model.CheckedFiles(),
                            m_forwardTargets ? m_forwardTargets : std::make_shared<ForwardTargets>());
}

LRESULT CFolvaneWnd::OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) {
    if (m_mode == ModeNormal && wParam != kForcedClose && m_service.IsRunning()) {
        bHandled = TRUE;
        if (AskDocRemindBox(kQuietModeQuestion, m_hWnd) == kPickConfirmed)
            ShowWindow(false, false);
        return 0;
    }
    return WindowImplBase::OnClose(uMsg, wParam, lParam, bHandled);
}

// --- engine reports

CControlUI* CFolvaneWnd::RowOfFile(const CFileDetail& file) {
    PageView* view = FindPage(PageKey(file.GetCategory(), file.GetOrgId()));
    if (!view || !view->list)
        return nullptr;
    const int at = view->model.Find(file);
    return at < 0 ? nullptr : view->list->GetItemAt(at + LoadingOffset(*view));
}

void CFolvaneWnd::RemoveRowOfFile(const CFileDetail& file) {
    PageView* view = FindPage(PageKey(file.GetCategory(), file.GetOrgId()));
    if (!view)
        return;
    const int at = view->model.Find(file);
    if (at < 0)
        return;
    if (view->list)
        view->list->RemoveAt(at + LoadingOffset(*view));
    view->model.Remove(file);
    UpdateCheckedView();
}

void CFolvaneWnd::SetSummary(UINT msg, const std::string& text) {
    const char* name = msg == FolvaneSvc::kDocReportUpload ? "uploadProcess" : "downloadProcess";
    if (CControlUI* label = m_PaintManager.FindControl(name))
        label->SetText(text);
}

void CFolvaneWnd::ShowTransferTips(bool show) {
    if (show)
        for (const char* name : {"uploadProcess", "downloadProcess"})
            if (CControlUI* label = m_PaintManager.FindControl(name))
                label->SetVisible(strcasecmp(label->GetUserData().c_str(), kDocRunning) == 0);
    if (m_transmitTooltip)
        m_transmitTooltip->SetVisible(show);
}

void CFolvaneWnd::OnTransferReport(UINT msg, WPARAM wParam, LPARAM event) {
    OwnedMessagePayload payload = TakePostedPayload(msg, wParam);
    const bool upload = msg == FolvaneSvc::kDocReportUpload;
    const bool open = msg == FolvaneSvc::kDocReportOpen;
    int& total = upload ? g_docUploadTotal : g_docDownloadTotal;
    int& current = upload ? g_docUploadCurrent : g_docDownloadCurrent;
    auto summary = [&](int done) {
        SetSummary(msg, upload ? UploadSummaryText(done, total, current)
                               : DownloadSummaryText(done, total, current));
    };
    CControlUI* process =
        open ? nullptr : m_PaintManager.FindControl(upload ? "uploadProcess" : "downloadProcess");

    if (!open && event == FolvaneSvc::kDocQueueStarted) {
        current = 0;
        summary(-1);
        if (process) {
            process->SetTag(0);
            process->SetUserData(kDocRunning);
        }
        ShowTransferTips(true);
        return;
    }
    if (!open && event == FolvaneSvc::kDocQueueEnded) {
        summary(process ? static_cast<int>(process->GetTag()) : 0);
        if (process)
            process->SetUserData(kDocOvered);
        total = 0;
        current = 0;
        return;
    }
    const LPARAM started = upload ? FolvaneSvc::kDocUploadStarted : FolvaneSvc::kDocDownloadStarted;
    const LPARAM progress = upload ? FolvaneSvc::kDocUploadProgress : FolvaneSvc::kDocDownloadProgress;
    const LPARAM ended = upload ? FolvaneSvc::kDocUploadEnded : FolvaneSvc::kDocDownloadEnded;
    if (event == progress) {
        auto sample = TakePayloadAs<FolvaneSvc::DocProgress>(std::move(payload), msg);
        if (sample)
            ShowRowProgress(RowOfFile(sample->file), *sample);
        return;
    }
    auto result = TakePayloadAs<FolvaneSvc::DocFileResult>(std::move(payload), msg);
    if (!result)
        return;
    CControlUI* row = RowOfFile(result->file);
    CControlUI* tabControl = SubControlOf(row, "operationTab");
    auto* tab = tabControl ? static_cast<CTabLayoutUI*>(tabControl->GetInterface("TabLayout")) : nullptr;
    CControlUI* cancel = SubControlOf(row, "cancel");
    if (!open && event == FolvaneSvc::kDocTaskQueued) {
        ++total;
        summary(-1);
        if (tab)
            tab->SelectItem(1);
        if (cancel)
            cancel->SetTag(TransferQueued);
        return;
    }
    if (event == started) {
        if (!open) {
            ++current;
            summary(-1);
        }
        if (tab)
            tab->SelectItem(1);
        if (cancel)
            cancel->SetTag(TransferRunning);
        return;
    }
    if (event == ended) {
        const DocTransferKind kind = upload ? TransferUpload : open ? TransferOpen : TransferDownload;
        if (result->code == 200 && process)
            process->SetTag(process->GetTag() + 1);
        ShowRowResult(row, kind, result->file, result->code);
    }
}

void CFolvaneWnd::ShowRowProgress(CControlUI* row, const FolvaneSvc::DocProgress& sample) {
    CControlUI* bar = SubControlOf(row, "progress");
    CControlUI* tip = SubControlOf(row, "tip");
    if (!bar || !tip)
        return;
    const uint64_t done = sample.done > 0 ? static_cast<uint64_t>(sample.done) : 0;
    if (auto speed = SpeedText(static_cast<uint32_t>(tip->GetTag()), bar->GetTag(), sample.tick, done)) {
        tip->SetText(*speed);
        tip->SetTag(sample.tick);
        bar->SetTag(static_cast<UINT_PTR>(done));
    }
    if (auto* progress = static_cast<CProgressUI*>(bar->GetInterface("Progress")))
        progress->SetValue(TransferPercent(sample.done, sample.total));
}

void CFolvaneWnd::ShowRowResult(CControlUI* row, DocTransferKind kind, const CFileDetail& file, int code) {
    const DocResultView view = TransferResultView(kind, code, DocFileExists(file.GetLocalPath()));
    if (!row)
        return;
    if (CControlUI* bar = SubControlOf(row, "progress"))
        bar->SetTag(0);
    if (CControlUI* tip = SubControlOf(row, "tip")) {
        tip->SetText(view.text);
        if (kind != TransferUpload)
            tip->SetToolTip(view.text);
        tip->SetTag(0);
    }
    if (CControlUI* cancel = SubControlOf(row, "cancel"))
        cancel->SetTag(view.state);
    if (!view.succeeded)
        return;
    if (CControlUI* tab = SubControlOf(row, "operationTab"))
        if (auto* layout = static_cast<CTabLayoutUI*>(tab->GetInterface("TabLayout")))
            layout->SelectItem(0);
    if (kind == TransferUpload) {
        // while a cloud folder is shown, the row pinned by the upload gives way to the file as the
        // service lists it (with its check box)
        CControlUI* item = m_fileCategory ? m_fileCategory->GetItemAt(m_fileCategory->GetCurSel()) : nullptr;
        CategoryChoice shown;
        if (!item || !CategoryOfItem(item->GetName(), shown) || shown.toolPage != 1)
            return;
        // the listed file keeps the copy it was uploaded from ("open", "show in folder")
        if (PageView* page = FindPage(PageKey(file.GetCategory(), file.GetOrgId())))
            page->model.RememberUpload(file);
        if (CControlUI* hole = SubControlOf(row, "holePlace"); hole && hole->IsVisible())
            RemoveRowOfFile(file);
        // also right after the page's last listing, which a plain listing would skip
        m_service.ReloadFiles(file.GetCategory(), "");
        return;
    }
    CControlUI* openBtn = SubControlOf(row, "openBtn");
    if (!openBtn)
        return;
    openBtn->SetUserData(file.GetLocalPath());
    // an open asked for while the file came down opens it now
    if (kind == TransferOpen || openBtn->GetTag() == 1) {
        openBtn->SetTag(0);
        OpenLocalFile(openBtn->GetUserData());
    }
}

void CFolvaneWnd::OnBatchReport(UINT msg, WPARAM wParam, LPARAM event) {
    OwnedMessagePayload payload = TakePostedPayload(msg, wParam);
    const bool ended = (msg == FolvaneSvc::kDocReportDelete && event == FolvaneSvc::kDocDeleteEnded) ||
                       (msg == FolvaneSvc::kDocReportMove && event == FolvaneSvc::kDocMoveEnded) ||
                       (msg == FolvaneSvc::kDocReportForward && event == FolvaneSvc::kDocForwardEnded) ||
                       (msg == FolvaneSvc::kDocReportShare && event == FolvaneSvc::kDocShareEnded);
    if (!ended)
        return;
    auto batch = TakePayloadAs<FolvaneSvc::DocBatchResult>(std::move(payload), msg);
    if (!batch)
        return;
    const DocBatchKind kind = msg == FolvaneSvc::kDocReportDelete    ? BatchDelete
                              : msg == FolvaneSvc::kDocReportMove    ? BatchMove
                              : msg == FolvaneSvc::kDocReportForward ? BatchForward
                                                                     : BatchShare;
    std::vector<DocBatchEntry> entries;
    for (const auto& r : batch->results)
        entries.push_back({r.code, r.file.IsLocalFile(), DocFileExists(r.file.GetLocalPath())});
    const DocBatchOutcome outcome = BatchOutcome(kind, entries);
    for (const std::string& text : outcome.messages)
        AskDocRemindBox(text, m_hWnd);
    FileList passed;
    for (size_t i : outcome.passed)
        passed.push_back(std::make_shared<CFileDetail>(batch->results[i].file));
    if (kind == BatchDelete || kind == BatchMove) {
        for (const auto& file : passed)
            RemoveRowOfFile(*file);
        // the target folder may have been listed a moment ago: a plain listing would be skipped
        if (kind == BatchMove && !passed.empty())
            m_service.ReloadFiles(static_cast<FileCategoryID>(batch->category), "");
        return;
    }
    if (passed.empty())
        return;
    if (kind == BatchForward) {
        m_service.PostForwarded(passed, batch->targets);
        if (m_mode == ModeForward)
            Close(kPickConfirmed);
        return;
    }
    if (m_mode == ModeShare) {
        if (m_pickList)
            *m_pickList = std::move(passed);
        Close(kPickConfirmed);
        return;
    }
    m_service.PostShared(passed);
}

// --- file actions

bool CFolvaneWnd::FindRowOf(CControlUI* control, PageView*& view, size_t& index, CControlUI*& row) {
    view = CurrentPage();
    if (!view || !view->list)
        return false;
    for (CControlUI* c = control; c; c = c->GetParent()) {
        const int at = view->list->GetItemIndex(c) - LoadingOffset(*view);
        if (view->list->GetItemIndex(c) >= 0 && at >= 0 && static_cast<size_t>(at) < view->model.Count()) {
            index = static_cast<size_t>(at);
            row = c;
            return true;
        }
    }
    return false;
}

FileList CFolvaneWnd::CheckedOrTell() {
    PageView* view = CurrentPage();
    FileList files = view ? view->model.CheckedFiles() : FileList();
    if (files.empty())
        AskDocRemindBox(kDocNoFileChecked, m_hWnd);
    return files;
}

void CFolvaneWnd::OpenLocalFile(const std::string& path) {
    if (!DocFileExists(path)) {
        AskDocRemindBox("文件不存在", m_hWnd);
        return;
    }
    // no program for the type: Linux has no "Open With" dialog to offer instead
    if (!DocShellOpen(path)) {
        const DWORD error = GetLastError();
        AskDocRemindBox(OpenFailureText(error == ERROR_FILE_NOT_FOUND  ? OpenFailure::OpenerMissing
                                        : error == ERROR_ACCESS_DENIED ? OpenFailure::OpenerDenied
                                                                       : OpenFailure::Other),
                        m_hWnd);
    }
}

void CFolvaneWnd::OpenRow(CControlUI* button) {
    PageView* view = nullptr;
    size_t index = 0;
    CControlUI* row = nullptr;
    if (!FindRowOf(button, view, index, row))
        return;
    const auto file = std::make_shared<CFileDetail>(*view->model.Row(index).file);
    const std::string known = button->GetUserData().empty() ? file->GetLocalPath() : button->GetUserData();
    switch (file->GetCategory()) {
    case CategoryReceived:
    case CategorySent: OpenLocalFile(known); return;
    case CategoryCloudDoc:
    case CategoryCloudImage:
    case CategoryCloudImportant:
    case CategoryCloudOther:
    case CategoryOrgDoc:
    case CategoryOrgOffice:
    case CategoryOrgOther:
        if (DocFileExists(known)) {
            DocShellOpen(known);
            return;
        }
        button->SetTag(1);
        m_service.OpenFile(file);
        return;
    default: AskDocRemindBox("抱歉，出现未知错误。", m_hWnd); return;
    }
}

void CFolvaneWnd::CancelRow(CControlUI* button) {
    PageView* view = nullptr;
    size_t index = 0;
    CControlUI* row = nullptr;
    if (!FindRowOf(button, view, index, row))
        return;
    const UINT_PTR state = button->GetTag();
    if (CControlUI* tab = SubControlOf(row, "operationTab"))
        if (auto* layout = static_cast<CTabLayoutUI*>(tab->GetInterface("TabLayout")))
            layout->SelectItem(0);
    if (state == TransferDone || state == TransferFailed)
        return;
    const auto file = std::make_shared<CFileDetail>(*view->model.Row(index).file);
    if (state == TransferNotFound) {
        RemoveRowOfFile(*file);
        return;
    }
    CControlUI* openBtn = SubControlOf(row, "openBtn");
    if (openBtn && openBtn->GetTag() == 1) {
        openBtn->SetTag(0);
        button->SetTag(0);
        m_service.CancelOpen(file);
    } else if (!file->IsLocalFile()) {
        m_service.CancelDownload(*file);
    } else {
        m_service.CancelUpload(*file);
    }
}

void CFolvaneWnd::DownloadChecked() {
    FileList files = CheckedOrTell();
    if (files.empty())
        return;
    std::string folder;
    if (ChooseDocFolder(folder, m_hWnd) == 0) {
        AskDocRemindBox("选择保存路径出错", m_hWnd);
        return;
    }
    if (folder.empty())
        return;
    m_service.SaveFiles(m_hWnd, files, folder);
}

void CFolvaneWnd::DeleteChecked() {
    bool deleteLocal = false;
    if (ConfirmDocDelete(m_hWnd, deleteLocal) != kPickConfirmed)
        return;
    FileList files = CheckedOrTell();
    if (files.empty())
        return;
    // local rows go at once; cloud rows when the service confirms
    for (const auto& file : files)
        if (file->IsLocalFile())
            RemoveRowOfFile(*file);
    m_service.DeleteFiles(files, deleteLocal);
}

void CFolvaneWnd::ShareChecked() {
    FileList files = CheckedOrTell();
    if (!files.empty())
        m_service.ShareFiles(m_hWnd, files);
}

void CFolvaneWnd::TransmitChecked() {
    FileList files = CheckedOrTell();
    if (files.empty())
        return;
    auto targets = std::make_shared<ForwardTargets>();
    if (m_service.SelectForwardTargets(m_hWnd, targets) == kPickConfirmed)
        m_service.TransmitFiles(m_hWnd, files, targets);
}

void CFolvaneWnd::UploadChecked() {
    FileList files = CheckedOrTell();
    if (files.empty())
        return;
    int category = CategoryCloudDoc;
    if (ChooseDocCloudFolder(category, files, m_hWnd) == kPickConfirmed)
        m_service.UploadFiles(m_hWnd, files, static_cast<FileCategoryID>(category));
}

void CFolvaneWnd::UploadFromComputer() {
    const auto chosen = ChooseDocLocalFiles(m_hWnd);
    if (chosen.empty())
        return;
    FileList files;
    for (const auto& [name, path] : chosen) {
        auto file = std::make_shared<CFileDetail>(CategoryCloudDoc);
        file->SetName(name);
        file->SetLocalPath(path);
        file->SetFileId(path);
        file->SetDateTime(CDateTime::Now());
        const int64_t size = GetFileSizeUtil(path);
        file->SetSize(size > 0 ? static_cast<uint64_t>(size) : 0);
        files.push_back(std::move(file));
    }
    int category = CategoryCloudDoc;
    if (ChooseDocCloudFolder(category, files, m_hWnd) != kPickConfirmed)
        return;
    PageView* view = FindPage(PageKey(category, ""));
    if (!view || !view->list)
        return;
    // the new rows stay on top of the page while they go up
    for (const auto& file : files) {
        file->SetCategory(static_cast<FileCategoryID>(category));
        CControlUI* row = BuildRow(*file, false);
        if (!row)
            return;
        bool added = false;
        const size_t at = view->model.Upsert(file, true, &added);
        if (!added) {
            delete row;
            FillRow(view->list->GetItemAt(static_cast<int>(at) + LoadingOffset(*view)), *file);
            continue;
        }
        if (CControlUI* box = SubControlOf(row, "selectOpt"))
            box->SetVisible(false);
        if (CControlUI* hole = SubControlOf(row, "holePlace"))
            hole->SetVisible(true);
        view->list->AddAt(row, static_cast<int>(at) + LoadingOffset(*view));
    }
    if (m_fileCategory) {
        const std::string item = CategoryItemName(category);
        for (int i = 0; i < m_fileCategory->GetCount(); ++i)
            if (m_fileCategory->GetItemAt(i)->GetName() == item) {
                m_fileCategory->SelectItem(i);
                break;
            }
    }
    m_service.UploadFiles(m_hWnd, files, static_cast<FileCategoryID>(category));
}

void CFolvaneWnd::MoveChecked() {
    FileList files = CheckedOrTell();
    if (files.empty())
        return;
    int category = CategoryCloudDoc;
    if (ChooseDocCloudFolder(category, files, m_hWnd) != kPickConfirmed)
        return;
    if (MoveChangesFolder(category, files.front()->GetCategory()))
        m_service.MoveFiles(files, static_cast<FileCategoryID>(category));
}

void CFolvaneWnd::SaveRowAs(CControlUI* button) {
    PageView* view = nullptr;
    size_t index = 0;
    CControlUI* row = nullptr;
    if (!FindRowOf(button, view, index, row))
        return;
    const auto file = std::make_shared<CFileDetail>(*view->model.Row(index).file);
    std::string local = file->GetLocalPath();
    if (CControlUI* openBtn = SubControlOf(row, "openBtn"); openBtn && !openBtn->GetUserData().empty())
        local = openBtn->GetUserData();
    const char* home = std::getenv("HOME");
    std::string target =
        SaveProposal(DocFileExists(local), m_service.ReceiveFolder(), home ? home : "", file->GetName());
    // the dialog runs the event loop: reports may remove the row meanwhile
    if (!ChooseDocSaveName(target, m_hWnd) || target.empty())
        return;
    CControlUI* openBtn = SubControlOf(RowOfFile(*file), "openBtn");
    if (DocFileExists(local)) {
        std::error_code error;
        std::filesystem::rename(local, target, error);
        if (error) {  // another file system: copy, then drop the old copy
            std::filesystem::copy_file(local, target, std::filesystem::copy_options::overwrite_existing,
                                       error);
            if (!error)
                std::filesystem::remove(local, error);
            else {
                AskDocRemindBox("保存文件失败", m_hWnd);
                return;
            }
        }
        if (openBtn)
            openBtn->SetUserData(target);
        return;
    }
    file->SetLocalPath(target);
    m_service.DownloadFile(m_hWnd, file);
}

void CFolvaneWnd::OpenMoreMenu(CControlUI* button) {
    PageView* view = nullptr;
    size_t index = 0;
    CControlUI* row = nullptr;
    if (!FindRowOf(button, view, index, row))
        return;
    const char* skin = MoreMenuSkinFor(view->model.Row(index).file->GetCategory());
    if (!skin)
        return;
    const RECT at = button->GetPos();
    POINT corner{at.left + 5, at.bottom};
    ClientToScreen(m_hWnd, &corner);
    (new CMoreMenu(skin, m_hWnd, row))->ShowAt(corner.x, corner.y);
}

void CFolvaneWnd::ShowInFolder(const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error)) {
        AskDocRemindBox("文件不存在", m_hWnd);
        return;
    }
    DocShowInFolder(path);
}

void CFolvaneWnd::OnRowCommand(WPARAM command, LPARAM rowParam) {
    if (command == CmdOrderByTime || command == CmdOrderBySize) {
        SortCurrentPage(command == CmdOrderBySize);
        return;
    }
    // the row may have gone since the menu posted: only a row still listed is used
    PageView* view = CurrentPage();
    auto* posted = reinterpret_cast<CControlUI*>(rowParam);
    if (!view || !view->list || !posted)
        return;
    const int listed = view->list->GetItemIndex(posted) - LoadingOffset(*view);
    if (view->list->GetItemIndex(posted) < 0 || listed < 0 ||
        static_cast<size_t>(listed) >= view->model.Count())
        return;
    CControlUI* row = posted;
    const auto file = std::make_shared<CFileDetail>(*view->model.Row(static_cast<size_t>(listed)).file);
    const FileList one{file};
    switch (command) {
    case CmdUploadToCloud: {
        int category = CategoryCloudDoc;
        if (ChooseDocCloudFolder(category, one, m_hWnd) == kPickConfirmed && category != file->GetCategory())
            m_service.UploadFiles(m_hWnd, one, static_cast<FileCategoryID>(category));
        return;
    }
    case CmdShareToWorkshop: m_service.ShareFiles(m_hWnd, one); return;
    case CmdTransmitTo: {
        auto targets = std::make_shared<ForwardTargets>();
        if (m_service.SelectForwardTargets(m_hWnd, targets) == kPickConfirmed)
            m_service.TransmitFiles(m_hWnd, one, targets);
        return;
    }
    case CmdOpenDirectory: {
        CControlUI* openBtn = SubControlOf(row, "openBtn");
        ShowInFolder(openBtn && !openBtn->GetUserData().empty() ? openBtn->GetUserData()
                                                                : file->GetLocalPath());
        return;
    }
    case CmdDelete: {
        bool deleteLocal = false;
        if (ConfirmDocDelete(m_hWnd, deleteLocal) != kPickConfirmed)
            return;
        if (file->IsLocalFile())
            RemoveRowOfFile(*file);
        m_service.DeleteFiles(one, deleteLocal);
        return;
    }
    case CmdDownload: SaveRowAs(row); return;
    case CmdMove: {
        int category = CategoryCloudDoc;
        if (ChooseDocCloudFolder(category, one, m_hWnd) != kPickConfirmed ||
            !MoveChangesFolder(category, file->GetCategory()))
            return;
        if (m_fileCategory) {
            const std::string item = CategoryItemName(category);
            for (int i = 0; i < m_fileCategory->GetCount(); ++i)
                if (m_fileCategory->GetItemAt(i)->GetName() == item) {
                    m_fileCategory->SelectItem(i);
                    break;
                }
        }
        m_service.MoveFiles(one, static_cast<FileCategoryID>(category));
        return;
    }
    default: return;
    }
}

void CFolvaneWnd::OpenOrderMenu(CControlUI* button) {
    PageView* view = CurrentPage();
    if (!view)
        return;
    const RECT at = button->GetPos();
    POINT corner{at.left + 5, at.bottom};
    ClientToScreen(m_hWnd, &corner);
    (new COrderMenu(m_hWnd, view->model.Order()))->ShowAt(corner.x, corner.y);
}

void CFolvaneWnd::SortCurrentPage(bool bySize) {
    PageView* view = CurrentPage();
    if (!view)
        return;
    std::map<const CFileDetail*, CControlUI*> rows;
    const int offset = LoadingOffset(*view);
    for (size_t i = 0; view->list && i < view->model.Count(); ++i)
        rows[view->model.Row(i).file.get()] = view->list->GetItemAt(static_cast<int>(i) + offset);
    view->model.SortBy(bySize);
    for (size_t i = 0; view->list && i < view->model.Count(); ++i)
        if (CControlUI* row = rows[view->model.Row(i).file.get()])
            view->list->SetItemIndex(row, static_cast<int>(i) + offset);
}
