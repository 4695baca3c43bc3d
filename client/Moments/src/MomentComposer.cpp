/*
 * Drives the panel where a moment is written and sent: its text, pictures, files, a shared link
 * and the choice of who may see it. The controls hold much of the state, since user data and tags
 * on cells, rows and the send button are written when something is added and read back when it is
 * removed or published. Local attachments start uploading on a thread pool when they are added,
 * and a failed upload comes back as a window message. Sending waits until the pool is idle and no
 * failure is unhandled, then gathers the upload addresses by walking the lists. Init has to run
 * before anything can upload, and Stop ends the uploading.
 */
#include "Moments/MomentComposer.h"
#include "MomentsShared.h"

#include <filesystem>

#include "Bodies/NormalBody.h"
#include "Common/EasyThreadPoolMgr.h"
#include "Face/RichEditEx.h"
#include "Moments/MomentPictures.h"
#include "Moments/MomentsWnd.h"
#include "Moments/PublishMomentMenu.h"
#include "MomentsLogic/MomentUploads.h"
#include "MomentsLogic/MomentsLayout.h"
#include "MomentsLogic/MomentsText.h"
#include "Services/AccountService.h"
#include "Services/ClientWindows.h"
#include "Services/DocumentsService.h"
#include "Services/FileService.h"
#include "Services/MomentsService.h"
#include "Services/OrgService.h"
#include "WindowParts/WindowHelpers.h"
#include "utilix/FileUtil.h"
#include "utilix/TimeUtil.h"
#include "utilix_ui/FileDialog.h"

using namespace DuiLib;
using namespace moments;

namespace {

// Width and height given to the preview image of a chosen picture.
constexpr int kPictureCell = 72;

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

CMomentComposer::CMomentComposer(CMomentsWnd& wnd, const ClientServices& services)
    : m_wnd(wnd), m_services(services) {
    SetFilePicker(nullptr);
}

// Defined here and not in the header because destroying m_pool needs CEasyThreadPoolMgr to be a
// complete type.
CMomentComposer::~CMomentComposer() = default;

CControlUI* CMomentComposer::Find(const std::string& name) const { return m_wnd.Find(name); }

// Replaces the way files are chosen. An empty picker brings back the default one, which opens the
// file dialog, so m_pickFiles is callable from construction on. The bool argument asks for
// pictures when true and for files of any kind when false; the result is a list of name and path
// pairs.
void CMomentComposer::SetFilePicker(FilePicker picker) {
    m_pickFiles = picker ? std::move(picker) : FilePicker([this](bool pictures) {
        std::vector<std::pair<std::string, std::string>> chosen;
        using namespace std::string_literals;
        // The filter is a row of label and pattern pairs parted by null characters. The s suffix
        // keeps the whole literal with its length; built from a plain char pointer, the string
        // would end at the first null and lose every pattern.
        static const std::string kPictureFilter =
            "图片文件(*.bmp;*.png;*.jpg;*.jpeg)\0*.png;*.jpg;*.bmp;*.jpeg\0"
            "Png(*.png)\0*.png\0Jpg(*.jpg)\0*.jpg\0Bmp(*.bmp)\0*.bmp\0"s;
        GetMultiFileNameUtil(chosen, pictures ? kPictureFilter : std::string(),
                             pictures ? nullptr : m_wnd.GetHWND());
        return chosen;
    });
}

// Creates the upload list and its thread pool and puts the composer in its idle state. The
// callbacks capture the service pointer and the window handle by value, not this object, so an
// upload job doesn't reach into the composer.
void CMomentComposer::Init() {
    IFileService* files = m_services.files;
    HWND hwnd = m_wnd.GetHWND();
    m_uploads = CMomentUploads::Create(
        [files](const std::string& path, bool picture, std::string& url) {
            return files ? files->UploadMomentFile(path, picture, url) : -1;
        },
        [files](const std::string& path) {
            if (files)
                files->CancelUpload(path);
        },
        [hwnd](const std::string& path, int kind) {
            // A failure is posted to the window and not handled in the callback, because removing
            // cells and asking the user belong on the window's thread. The path travels as an
            // owned payload; the result says whether the message was posted.
            return PostPayloadMessage<MSG_MOMENTS_UPLOAD_FAILED>(hwnd, std::make_unique<std::string>(path),
                                                                 kind) != FALSE;
        });
    const stThreadPoolParam param = MomentUploadPoolParam();
    m_pool = std::make_unique<CEasyThreadPoolMgr>(0, &param);
    if (auto* edit = static_cast<CRichEditEx*>(Find("richEditContent")))
        SetInputText(edit, kComposerPlaceholder, kPlaceholderColor);
    // The tag of the send button is the publishing flag: 0 is idle and 1 is publishing. Publishing
    // reads it and SetPublishing writes it.
    if (CControlUI* send = Find("sendBtn"))
        send->SetTag(0);
}

// Ends the uploads in a fixed order: workers are stopped, then the upload list is detached, and
// last the pool is destroyed. Afterwards m_pool is null, which StartUpload, RemoveAttachment,
// SendMoment and PublishIfReady test, so a late call starts no job.
void CMomentComposer::Stop() {
    if (m_pool)
        m_pool->StopWorkers();
    if (m_uploads)
        m_uploads->Detach();
    m_pool.reset();
}

// Returns the typed text with the placeholder counted as empty. Length checks, the remaining count
// and the test for content all go through here, so the hint text is not taken for the user's
// words.
std::string CMomentComposer::ComposerText() const {
    CControlUI* edit = Find("richEditContent");
    const std::string text = edit ? edit->GetText() : std::string();
    return text == kComposerPlaceholder ? std::string() : text;
}

bool CMomentComposer::HasPublishContent() const {
    // The leading :: selects the free function. The bare name would find this member, which takes
    // no arguments.
    return ::HasPublishContent(ComposerText(), PictureCells(), FileRows());
}

int CMomentComposer::PictureCells() const {
    auto* strip = static_cast<CContainerUI*>(Find("choiceSendPic"));
    return strip ? strip->GetCount() : 0;
}

int CMomentComposer::FileRows() const {
    auto* list = static_cast<CContainerUI*>(Find("choiceSendFile"));
    return list ? list->GetCount() : 0;
}

bool CMomentComposer::Publishing() const {
    CControlUI* send = Find("sendBtn");
    return send && send->GetTag() == 1;
}

// Keeps the remaining count up to date and swaps the placeholder in and out with the focus.
// Returns true only for messages of the editor, which tells the caller that the message was dealt
// with.
bool CMomentComposer::OnNotify(TNotifyUI& msg, const std::string& name) {
    if (msg.sType == DUI_MSGTYPE_TEXTCHANGED) {
        const std::string text = ComposerText();
        const int length = Utf16Length(text);
        // The label changes only while the text fits. With 10 units typed it shows kMaxMomentText
        // - 10; past the limit it keeps its last number, and SendMoment refuses the text through
        // TextLengthError.
        if (CControlUI* left = Find("canSendNum"); left && length <= kMaxMomentText)
            left->SetText(std::to_string(kMaxMomentText - length));
        return name == "richEditContent";
    }
    if (name != "richEditContent" ||
        (msg.sType != DUI_MSGTYPE_SETFOCUS && msg.sType != DUI_MSGTYPE_KILLFOCUS))
        return false;
    auto* edit = static_cast<CRichEditEx*>(msg.pSender);
    // Losing the focus while empty brings the placeholder back, and gaining it while the
    // placeholder stands clears it. Text the user has typed passes through both cases unchanged.
    if (msg.sType == DUI_MSGTYPE_KILLFOCUS && edit->GetText().empty())
        SetInputText(edit, kComposerPlaceholder, kPlaceholderColor);
    else if (msg.sType == DUI_MSGTYPE_SETFOCUS && edit->GetText() == kComposerPlaceholder)
        SetInputText(edit, std::string(), kTextColor);
    return true;
}

// Routes a click by the name of the control. False means that the name belongs to none of the
// composer's controls; a known control returns true even when the action was refused, for instance
// while offline.
bool CMomentComposer::OnClick(TNotifyUI& msg, const std::string& name) {
    if (name == "sendBtn") {
        SendMoment();
    } else if (name == "pic") {
        AddPictures();
    } else if (name == "file") {
        if (!m_wnd.CheckOnline() || !m_services.windows)
            return true;
        // GetPos is relative to the window's client area while the menu wants screen coordinates,
        // hence ClientToScreen. The menu opens 10 to the right of the button's left edge and 1
        // below it.
        const RECT rc = msg.pSender->GetPos();
        POINT at{rc.left + 10, rc.bottom + 1};
        ClientToScreen(m_wnd.GetHWND(), &at);
        m_services.windows->OpenMenu(ClientMenu::SendFile, m_wnd.GetHWND(), at.x, at.y);
    } else if (name == "choiceSendee") {
        if (m_wnd.CheckOnline())
            OpenVisibilityMenu(msg.pSender);
    } else if (name == "emoji") {
        m_wnd.OpenFaceChooser(msg.pSender, "richEditContent");
    } else if (name == "moment_delPicBtn") {
        RemovePictureCell(msg.pSender->GetParent());
    } else if (name == "moment_fileDel") {
        // The delete button sits two levels below its row, so the grandparent is what
        // RemoveFileRow gets. For a picture the parent is already the cell.
        CControlUI* parent = msg.pSender->GetParent();
        if (parent && parent->GetParent())
            RemoveFileRow(parent->GetParent());
    } else if (name == "moment_picBtn") {
        // Collects the paths of all cells in strip order, so that the viewer gets the whole set
        // together with the picture that was clicked.
        auto* strip = static_cast<CContainerUI*>(Find("choiceSendPic"));
        std::vector<std::string> list;
        for (int i = 0; strip && i < strip->GetCount(); ++i)
            if (CControlUI* picture = m_wnd.Sub(strip->GetItemAt(i), "moment_picBtn"))
                list.push_back(picture->GetUserData());
        if (m_services.windows)
            m_services.windows->ShowImage(list, msg.pSender->GetUserData());
    } else {
        return false;
    }
    return true;
}

void CMomentComposer::CloseAsked() {
    // An empty composer closes without a question. Otherwise only the answer 1 lets the window
    // close.
    if (HasPublishContent() && m_wnd.Ask("是否放弃发布", 1) != 1)
        return;
    m_wnd.Close(0);
}

// Pictures and files

void CMomentComposer::AddPictures() {
    if (m_shareLocked || !m_pickFiles)
        return;
    std::vector<std::pair<std::string, std::string>> chosen = m_pickFiles(true);
    if (chosen.empty())
        return;
    // The number chosen is checked together with the cells already there, and one picture too many
    // refuses the whole choice: nothing is added in part.
    if (auto error = PictureChoiceError(static_cast<int>(chosen.size()), PictureCells())) {
        m_wnd.Ask(*error);
        return;
    }
    for (auto& [name, path] : chosen) {
        // PrepareMomentPicture may hand back another path, which is then a temporary copy that has
        // to be registered for deletion. The prepared path replaces the chosen one for the cell as
        // well as the upload, because that path is the key that later links the two.
        const std::string prepared = PrepareMomentPicture(path);
        if (prepared != path && m_uploads)
            m_uploads->KeepTemporaryCopy(prepared);
        path = prepared;
    }
    AddPictureCells(chosen);
    for (const auto& picture : chosen)
        StartUpload(CMomentUploads::Pictures, picture.second);
}

void CMomentComposer::AddPictureCells(const std::vector<std::pair<std::string, std::string>>& pictures) {
    auto* strip = static_cast<CContainerUI*>(Find("choiceSendPic"));
    if (!strip)
        return;
    // The file list is hidden only while it has no rows, so files chosen earlier stay in view
    // beside the pictures.
    if (CControlUI* files = Find("choiceSendFile"); files && FileRows() == 0)
        files->SetVisible(false);
    strip->SetVisible(true);
    for (const auto& [name, path] : pictures) {
        CControlUI* cell = m_wnd.BuildItem("skin\\MomentChoicePic.xml");
        if (!cell)
            continue;
        if (CControlUI* picture = m_wnd.Sub(cell, "moment_picBtn")) {
            // The path goes on moment_picBtn and the name on the cell. Removal, upload failure,
            // the viewer and PublishMoment all find a picture through the path on that button.
            picture->SetBkImage(BuildImageAttrWithSource(kPictureCell, kPictureCell, path));
            picture->SetUserData(path);
        }
        cell->SetUserData(name);
        strip->Add(cell);
    }
    LayoutPictureStrip();
}

// Fits the strip to its number of cells. Call it after each change of the cells; a height of 0
// also hides the strip.
void CMomentComposer::LayoutPictureStrip() {
    if (CControlUI* strip = Find("choiceSendPic")) {
        const int height = PictureStripHeight(PictureCells());
        strip->SetFixedHeight(height);
        if (height == 0)
            strip->SetVisible(false);
    }
}

// Row 1 of the menu picks from the cloud and any other row picks local files. Nothing is added
// once a share has locked the composer.
void CMomentComposer::OnSendFileMenu(WPARAM row) {
    if (m_shareLocked)
        return;
    if (row == 1)
        AddCloudFiles();
    else
        AddLocalFiles();
}

void CMomentComposer::AddLocalFiles() {
    if (!m_pickFiles)
        return;
    const std::vector<std::pair<std::string, std::string>> chosen = m_pickFiles(false);
    if (chosen.empty())
        return;
    if (auto error = FileChoiceError(static_cast<int>(chosen.size()), FileRows())) {
        m_wnd.Ask(*error);
        return;
    }
    std::vector<stDocumentFile> files;
    for (const auto& [name, path] : chosen) {
        const int64_t size = GetFileSizeUtil(path);
        // Unlike the count check above, which refuses the whole choice, a file of a size that
        // isn't allowed is skipped by itself. Of three files with one too large, the other two are
        // still uploaded and listed.
        if (!FileSizeAllowed(size)) {
            m_wnd.Ask(kFileTooLarge);
            continue;
        }
        StartUpload(CMomentUploads::Files, path);
        files.push_back({name, path, std::string(), size, false, true});
    }
    AddFileRows(files);
}

void CMomentComposer::AddCloudFiles() {
    std::vector<stDocumentFile> files;
    // Only the result 6 with at least one file goes on; any other answer leaves the composer as it
    // was.
    if (!m_services.documents ||
        m_services.documents->PickFilesToShare(m_wnd.GetHWND(), kMaxMomentFiles, files) != 6 || files.empty())
        return;
    AddDocumentFiles(files);
}

// Adds files that are already described, from the cloud picker or from a publish request. Here too
// the count is checked for the whole set before any row appears.
void CMomentComposer::AddDocumentFiles(const std::vector<stDocumentFile>& files) {
    if (auto error = FileChoiceError(static_cast<int>(files.size()), FileRows())) {
        m_wnd.Ask(*error);
        return;
    }
    AddFileRows(files);
    // a file of the cloud is published with its cloud address
    for (const stDocumentFile& file : files)
        if (!file.cloud && FileSizeAllowed(file.size))
            StartUpload(CMomentUploads::Files, file.localPath);
}

void CMomentComposer::AddFileRows(const std::vector<stDocumentFile>& files) {
    auto* list = static_cast<CContainerUI*>(Find("choiceSendFile"));
    if (!list)
        return;
    if (CControlUI* strip = Find("choiceSendPic"); strip && PictureCells() == 0)
        strip->SetVisible(false);
    // The list is shown before the rows are built. If every file is skipped and the list stays
    // empty, LayoutFileList hides it again at the end.
    list->SetVisible(true);
    for (const stDocumentFile& file : files) {
        if (file.local && !FileSizeAllowed(file.size)) {
            m_wnd.Ask(kFileTooLarge);
            continue;
        }
        CControlUI* row = m_wnd.BuildItem("skin\\moment_choicefile.xml");
        if (!row)
            continue;
        if (CControlUI* icon = m_wnd.Sub(row, "moment_fileImg"); icon && m_services.documents)
            icon->SetBkImage(m_services.documents->FileIconImage(file.name));
        if (CControlUI* name = m_wnd.Sub(row, "moment_fileName")) {
            name->SetText(file.name);
            name->SetToolTip(file.name);
        }
        if (CControlUI* size = m_wnd.Sub(row, "moment_fileSize")) {
            size->SetText(" (" + TransFileSize(file.size) + ") ");
            // The label shows a rounded, readable size, so the exact byte count is kept in the
            // tag, where PublishMoment reads it.
            size->SetTag(static_cast<UINT_PTR>(file.size));
        }
        // Tag 1 marks a cloud row, whose user data is the cloud path; otherwise the user data is
        // the local path. RemoveFileRow and PublishMoment read both, so tag and path must be set
        // together.
        if (file.cloud) {
            row->SetTag(1);
            row->SetUserData(file.cloudPath);
        } else {
            row->SetUserData(file.localPath);
            // A local row repeats its path on a control named as in the picture cells. This lets
            // RemoveAttachment and OnUploadFailed search either list with the same code. Cloud
            // rows have no path there, so these searches don't match them.
            if (CControlUI* path = m_wnd.Sub(row, "moment_picBtn"))
                path->SetUserData(file.localPath);
        }
        list->Add(row);
    }
    LayoutFileList();
}

void CMomentComposer::LayoutFileList() {
    if (CControlUI* list = Find("choiceSendFile")) {
        list->SetFixedHeight(FileRows() * kComposerFileRowHeight);
        if (FileRows() == 0)
            list->SetVisible(false);
    }
}

// Takes a request from elsewhere to publish something. A share wins: when the request has one, its
// files and receiver are not looked at.
void CMomentComposer::OnPublishRequest(const stMomentsPublishRequest& request) {
    m_publishRequests.push_back(request);
    if (request.share)
        OnShare(*request.share);
    else
        OnPublishFiles(request);
}

void CMomentComposer::OnPublishFiles(const stMomentsPublishRequest& request) {
    if (auto* create = static_cast<COptionUI*>(Find("optCreate")))
        create->Selected(true);
    // The receiver is added before the checks on files, so a request with a receiver and no files
    // still sets who may see the moment.
    if (!request.receiver.empty()) {
        m_visibility.AddReceiver(request.receiver);
        UpdateReceiverLabel();
    }
    if (request.files.empty() || !m_services.documents || m_shareLocked)
        return;
    const std::vector<stDocumentFile> files = m_services.documents->DescribeFiles(request.files);
    if (!files.empty())
        AddDocumentFiles(files);
}

// Turns the composer into one for a shared link. Both attachment lists are hidden, their buttons
// disabled and m_shareLocked set; the flag is what stops AddPictures, OnSendFileMenu and
// OnPublishFiles, whatever state the buttons are in.
void CMomentComposer::OnShare(const stMomentRichText& share) {
    if (auto* create = static_cast<COptionUI*>(Find("optCreate")))
        create->Selected(true);
    for (const char* name : {"choiceSendFile", "choiceSendPic"})
        if (CControlUI* c = Find(name))
            c->SetVisible(false);
    for (const char* name : {"pic", "file"})
        if (CControlUI* c = Find(name))
            c->SetEnabled(false);
    m_shareLocked = true;
    ShowSharePreview(share);
}

// Shows the link and stores it at the same time. PublishMoment rebuilds the share from these
// controls: the address from the box's user data, the icon from the image's user data, title and
// abstract from their texts. The box being visible is the sign that there is a share.
void CMomentComposer::ShowSharePreview(const stMomentRichText& share) {
    CControlUI* box = Find("UrlShare_viewLayout");
    if (!box)
        return;
    box->SetVisible(true);
    box->SetFixedHeight(kLinkBoxHeight);
    box->SetUserData(share.url);
    if (CControlUI* image = Find("richtext_image"); image && !share.iconUrl.empty()) {
        image->SetUserData(share.iconUrl);
        m_wnd.m_attachments.ShowPicture(image, share.iconUrl, false, true);
        m_wnd.m_attachments.StartPictureDownloads();
    }
    if (CControlUI* title = Find("richtext_title"))
        title->SetText(share.title);
    if (CControlUI* abstract = Find("richtext_abstract"))
        abstract->SetText(share.abstract);
}

// Uploads

void CMomentComposer::StartUpload(int kind, const std::string& path) {
    if (m_uploads && m_pool && !path.empty())
        m_uploads->Start(*m_pool, kind, path);
}

// Undoes one StartUpload. The caller must have taken the cell or row out of its list first;
// otherwise the search below finds that very entry and returns early. With the same file added
// twice, the first removal drops one entry and leaves the job running, and the second stops the
// job and deletes the temporary copy.
void CMomentComposer::RemoveAttachment(int kind, const std::string& path) {
    if (!m_uploads)
        return;
    m_uploads->List(kind).RemoveFirst(path);
    // another cell or row of the same file keeps its upload
    auto* list = static_cast<CContainerUI*>(
        Find(kind == CMomentUploads::Pictures ? "choiceSendPic" : "choiceSendFile"));
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (CControlUI* p = m_wnd.Sub(list->GetItemAt(i), "moment_picBtn"); p && p->GetUserData() == path)
            return;
    if (m_pool)
        m_pool->StopJob(path);
    m_uploads->DeleteTemporaryCopy(path);
}

void CMomentComposer::RemovePictureCell(CControlUI* cell) {
    auto* strip = static_cast<CContainerUI*>(Find("choiceSendPic"));
    CControlUI* picture = m_wnd.Sub(cell, "moment_picBtn");
    if (!strip || !picture || strip->GetItemIndex(cell) < 0)
        return;
    // The path is copied before the cell is removed, since removal can destroy the cell and its
    // user data. RemoveAttachment then searches a strip that no longer holds it.
    const std::string path = picture->GetUserData();
    strip->Remove(cell);
    RemoveAttachment(CMomentUploads::Pictures, path);
    LayoutPictureStrip();
}

void CMomentComposer::RemoveFileRow(CControlUI* row) {
    auto* list = static_cast<CContainerUI*>(Find("choiceSendFile"));
    if (!list || list->GetItemIndex(row) < 0)
        return;
    const bool cloud = row->GetTag() == 1;
    const std::string path = row->GetUserData();
    list->Remove(row);
    // Only local files were uploaded, so a cloud row has no job or entry to undo.
    if (!cloud)
        RemoveAttachment(CMomentUploads::Files, path);
    LayoutFileList();
}

void CMomentComposer::OnUploadFailed(const std::string& path, int kind) {
    const bool pictures = kind == CMomentUploads::Pictures;
    // every entry of the file went: so does every cell or row that shows it
    auto* list = static_cast<CContainerUI*>(Find(pictures ? "choiceSendPic" : "choiceSendFile"));
    // Runs from the end because RemoveAt shifts the later entries. With three entries i takes 2, 1
    // and 0, and removing entry 1 doesn't move entry 0, which is still to be checked.
    for (int i = list ? list->GetCount() : 0; i-- > 0;)
        if (CControlUI* p = m_wnd.Sub(list->GetItemAt(i), "moment_picBtn"); p && p->GetUserData() == path)
            list->RemoveAt(i);
    if (pictures)
        LayoutPictureStrip();
    else
        LayoutFileList();
    // A publication that waits for this upload is called off, so the moment isn't sent without the
    // attachment the user chose. The content stays in the composer.
    if (Publishing())
        SetPublishing(false, true);
    if (m_uploads) {
        // Lowers the count of unhandled failures only now, with the cells gone and the waiting
        // publication ended. Until then SendMoment and PublishIfReady hold back, even if the pool
        // is already idle.
        m_uploads->FailureHandled();
        m_uploads->DeleteTemporaryCopy(path);
    }
    m_wnd.Ask("上传文件" + FileNameOf(path) + "失败");
}

// Visibility

void CMomentComposer::OpenVisibilityMenu(CControlUI* anchor) {
    const RECT rc = anchor->GetPos();
    POINT at{rc.left, rc.bottom + 1};
    ClientToScreen(m_wnd.GetHWND(), &at);
    auto* menu = new CPublishMomentMenu(m_wnd.GetHWND());
    menu->ShowAt(at.x, at.y);
}

// Choice 0 makes the moment visible to everyone at once, choice 1 opens the receiver window, and
// other values do nothing.
void CMomentComposer::OnVisibilityChoice(WPARAM choice) {
    if (choice == 0) {
        m_visibility.ChooseEveryone();
        UpdateReceiverLabel();
        return;
    }
    if (choice != 1)
        return;
    ChooseReceivers(m_services, m_wnd.GetHWND(), m_visibility, m_wnd.m_alive, [this] {
        if (!m_visibility.Everyone())
            UpdateReceiverLabel();
    });
}

// Lets the user pick receivers and writes the result to visibility. It uses no member of the
// composer, so the owner window, the visibility and the lifetime token are all passed in.
// BeginChoice supplies the present choice and EndChoice closes it when the window reports back.
void CMomentComposer::ChooseReceivers(const ClientServices& services, HWND owner,
                                      CMomentVisibility& visibility, std::weak_ptr<bool> alive,
                                      std::function<void()> done) {
    if (!services.windows)
        return;
    CMomentVisibility::Items items;
    CMomentVisibility::Orgs orgs;
    visibility.BeginChoice(items, orgs);
    auto chosen = std::make_shared<stSelection>();
    for (const auto& [kind, id] : items)
        chosen->emplace(kind, id);
    auto trees = std::make_shared<stChosenMap>(orgs.begin(), orgs.end());
    // The callback shares ownership of chosen and trees, so both outlive this call. The visibility
    // is only a reference, so alive is tested before it is touched: once the owner has gone, the
    // answer is dropped.
    services.windows->ShowSelectReceiversForMoment(owner, chosen, trees,
                                                   [&visibility, chosen, trees, done, alive](int result) {
                                                       if (alive.expired())
                                                           return;
                                                       CMomentVisibility::Items picked;
                                                       CMomentVisibility::Orgs pickedOrgs;
                                                       // A result other than 6 passes empty collections to
                                                       // EndChoice, and done still runs afterwards.
                                                       if (result == 6) {
                                                           for (const auto& [kind, id] : *chosen)
                                                               picked.emplace_back(kind, id);
                                                           pickedOrgs.insert(trees->begin(), trees->end());
                                                       }
                                                       visibility.EndChoice(picked, pickedOrgs);
                                                       if (done)
                                                           done();
                                                   });
}

void CMomentComposer::UpdateReceiverLabel() {
    if (CControlUI* label = Find("choiceSendee"))
        label->SetText(m_visibility.Label(m_services.org));
}

// Publishing

void CMomentComposer::EnableSendLayout(bool enabled) {
    if (auto* layout = static_cast<CContainerUI*>(Find("SendMomentLayout")))
        layout->SetMouseChildEnabled(enabled);
}

// Switches between publishing and idle. Page 0 shows while publishing; afterwards hide selects
// page 1 and makes the pages invisible, and without hide page 2 stays in view. OnPublishResult
// passes its success flag as hide, so only a failed result leaves page 2 showing.
void CMomentComposer::SetPublishing(bool publishing, bool hide) {
    EnableSendLayout(!publishing);
    if (auto* page = static_cast<CTabLayoutUI*>(Find("moment_showPublish"))) {
        page->SelectItem(publishing ? 0 : hide ? 1 : 2);
        page->SetVisible(publishing || !hide);
    }
    if (CControlUI* send = Find("sendBtn"))
        send->SetTag(publishing ? 1 : 0);
    if (publishing) {
        // The watch timer runs for the whole publication, every 3000 ms. It is separate from the
        // wait timer, which SendMoment starts only when uploads are still open.
        SetTimer(m_wnd.GetHWND(), CMomentsWnd::kPublishWatchTimer, 3000);
    } else {
        KillTimer(m_wnd.GetHWND(), CMomentsWnd::kPublishWatchTimer);
        // a publication that ended while it waited for its uploads is never sent
        KillTimer(m_wnd.GetHWND(), CMomentsWnd::kPublishWaitTimer);
    }
}

// Checks connection, text length and content in that order, and changes no state until all three
// pass. Then it publishes at once or, while uploads run or a failure is unhandled, starts a 500 ms
// timer to try again.
void CMomentComposer::SendMoment() {
    if (!m_wnd.CheckOnline())
        return;
    if (auto error = TextLengthError(ComposerText())) {
        m_wnd.Ask(*error);
        return;
    }
    if (!HasPublishContent()) {
        m_wnd.Ask("请先创建发布内容");
        return;
    }
    SetPublishing(true, true);
    if (m_pool && m_pool->IsAllIdle() && m_uploads && m_uploads->UnhandledFailures() == 0)
        PublishMoment();
    else
        SetTimer(m_wnd.GetHWND(), CMomentsWnd::kPublishWaitTimer, 500);
}

// The delayed half of SendMoment, with the same conditions. It returns with the timer still
// running while they don't hold, and stops the timer before publishing so that the moment goes out
// once.
void CMomentComposer::PublishIfReady() {
    if (!m_pool || !m_pool->IsAllIdle() || !m_uploads || m_uploads->UnhandledFailures() > 0)
        return;
    KillTimer(m_wnd.GetHWND(), CMomentsWnd::kPublishWaitTimer);
    PublishMoment();
}

// Ends a running publication when there is no account service or the account is offline; the
// content is kept.
void CMomentComposer::WatchPublishing() {
    if (!m_services.account || !m_services.account->IsOnline()) {
        m_wnd.Ask("网络异常，请稍后再试。");
        SetPublishing(false, true);
    }
}

// Gathers the moment from the controls and sends it. m_uploads is used without a test, so callers
// must have checked it, as SendMoment and PublishIfReady do.
void CMomentComposer::PublishMoment() {
    stMomentPublish publish;
    publish.receivers = m_visibility.Build(
        m_services.org ? m_services.org->RootDepartments() : std::vector<std::shared_ptr<stDepartment>>(),
        m_wnd.OwnJid());
    if (auto* edit = static_cast<CRichEditEx*>(Find("richEditContent")); edit && !ComposerText().empty()) {
        publish.text = CMomentsWnd::TypedText(edit);
        CleanXmlText(publish.text);
    }
    // pictures in the order of their cells; a cell without an uploaded file is left out
    auto* strip = static_cast<CContainerUI*>(Find("choiceSendPic"));
    for (int i = 0; strip && i < strip->GetCount(); ++i) {
        CControlUI* picture = m_wnd.Sub(strip->GetItemAt(i), "moment_picBtn");
        const std::string path = picture ? picture->GetUserData() : std::string();
        const std::string url = m_uploads->List(CMomentUploads::Pictures).UrlOf(path);
        // The size is read from the file on disk, so a temporary copy has to exist up to this
        // point; OnPublishResult deletes the copies only after success.
        if (!url.empty())
            publish.Files(MomentSection::Pictures).push_back({FileNameOf(path), GetFileSizeUtil(path), url});
    }
    auto* files = static_cast<CContainerUI*>(Find("choiceSendFile"));
    for (int i = 0; files && i < files->GetCount(); ++i) {
        CControlUI* row = files->GetItemAt(i);
        CControlUI* name = m_wnd.Sub(row, "moment_fileName");
        CControlUI* size = m_wnd.Sub(row, "moment_fileSize");
        // A cloud row already carries its address. A local row's path is looked up among the
        // uploads, and an empty address leaves the file out.
        const std::string url = row->GetTag() == 1
                                    ? row->GetUserData()
                                    : m_uploads->List(CMomentUploads::Files).UrlOf(row->GetUserData());
        if (!url.empty())
            publish.Files(MomentSection::Files)
                .push_back({name ? name->GetText() : std::string(),
                            size ? static_cast<int64_t>(size->GetTag()) : 0, url});
    }
    if (CControlUI* link = Find("UrlShare_viewLayout"); link && link->IsVisible()) {
        auto rich = std::make_shared<stMomentRichText>();
        CControlUI* title = Find("richtext_title");
        CControlUI* abstract = Find("richtext_abstract");
        CControlUI* image = Find("richtext_image");
        rich->title = title ? title->GetText() : std::string();
        rich->abstract = abstract ? abstract->GetText() : std::string();
        rich->iconUrl = image ? image->GetUserData() : std::string();
        rich->url = link->GetUserData();
        publish.richText = rich;
    }
    if (m_services.moments)
        m_services.moments->SendMomentIq(publish, m_wnd.GetHWND());
}

// Ends the publication. After a failure everything stays in place, so the user can send again
// without choosing or uploading anew; after success the composer is emptied and the home tab
// selected.
void CMomentComposer::OnPublishResult(bool ok) {
    SetPublishing(false, ok);
    if (!ok)
        return;
    if (auto* edit = static_cast<CRichEditEx*>(Find("richEditContent")))
        SetInputText(edit, kComposerPlaceholder, kPlaceholderColor);
    if (CControlUI* left = Find("canSendNum"))
        left->SetText(std::to_string(kMaxMomentText));
    m_visibility.Reset();
    UpdateReceiverLabel();
    for (const char* name : {"choiceSendPic", "choiceSendFile"})
        if (auto* list = static_cast<CContainerUI*>(Find(name))) {
            list->RemoveAll();
            list->SetVisible(false);
            list->SetFixedHeight(0);
        }
    if (m_uploads) {
        // Each file uploaded from this computer is also entered in the documents, which needs its
        // local path and address. This has to come before Clear, which empties the entries.
        for (const stUploadEntry& entry : m_uploads->List(CMomentUploads::Files).Entries())
            AddDownloadedFileToDocuments(m_services.documents, entry.localPath, std::string(), std::string(),
                                         entry.url, m_wnd.OwnJid());
        m_uploads->List(CMomentUploads::Pictures).Clear();
        m_uploads->List(CMomentUploads::Files).Clear();
        m_uploads->DeleteTemporaryCopies();
    }
    if (auto* home = static_cast<COptionUI*>(Find("optHome")))
        home->Selected(true);
}
