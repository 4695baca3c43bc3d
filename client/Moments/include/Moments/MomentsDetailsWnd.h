// The details window of one moment ("动态详情"): the moment with its pictures, files and shared
// link, its likes and comments with replies, and its forward page. One window per moment
// (MomentsWindows.h); the object deletes itself when its window ends. UI thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Moments/MomentsWnd.h"
#include "MomentsLogic/MomentComposer.h"
#include "MomentsLogic/MomentDetails.h"
#include "Records/MomentRecords.h"
#include "Services/ClientServices.h"
#include "dui/UIlib.h"

// Runs one moment's window on top of DuiLib's WindowImplBase. Clicks, notifications and window
// messages come in through the overridden handlers, and the private methods, grouped by moment,
// comments, forwarding and files, do the work on shared control pointers and state. Sending
// returns nothing: the outcome of a comment, a forward or another action comes in separately
// through its result handler. The window can therefore change or close between a request and its
// answer.
class CFaceSelDlg;
class CRichEditEx;
struct stDownloadData;
struct stFileTransProgress;
struct stMemberSummary;

class CMomentsDetailsWnd : public DuiLib::WindowImplBase {
public:
    static constexpr UINT_PTR kCommentTipTimer = 0x2046;
    static constexpr UINT_PTR kForwardTipTimer = 0x2047;

    // The services are kept by reference, so they must outlive the window; the moment id is
    // copied.
    CMomentsDetailsWnd(const std::string& momentId, const ClientServices& services);
    // Declared here for definition where CFaceSelDlg is complete: the unique_ptr to it cannot be
    // destroyed with only the forward declaration.
    ~CMomentsDetailsWnd() override;

    // Makes the window titled "动态详情", centres and shows it.
    HWND Create();
    const std::string& MomentId() const { return m_momentId; }
    void SetPrompt(CMomentsWnd::Prompt prompt) { m_prompt = std::move(prompt); }
    // The function types are those of CMomentsWnd, so the same replacements fit both windows.
    void SetDesktop(CMomentsWnd::Desktop open, CMomentsWnd::Desktop showInFolder,
                    CMomentsWnd::SavePath chooseSavePath);
    // What the window shows (tests).
    int LikeItems() const;
    int CommentItems() const;
    const CMomentVisibility& Visibility() const { return m_visibility; }

    void InitWindow() override;
    // The object ends its own life with its window, so it has to come from new, and a pointer to
    // it must not be used once the window is gone.
    void OnFinalMessage(HWND hwnd) override;
    void OnClick(DuiLib::TNotifyUI& msg) override;
    void Notify(DuiLib::TNotifyUI& msg) override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
    DuiLib::CControlUI* CreateControl(const std::string& className) override;

    // The face chooser once a face button opened it (tests).
    CFaceSelDlg* FaceChooser() const { return m_faceChooser.get(); }

private:
    // Null when no control has the name, so the result needs a check before use.
    DuiLib::CControlUI* Find(const std::string& name) const { return m_PaintManager.FindControl(name); }
    DuiLib::CControlUI* Sub(DuiLib::CControlUI* parent, const std::string& name) const;
    int Ask(const std::string& text, uint32_t flags = 0);
    bool CheckOnline();
    std::string OwnJid() const;
    std::string MemberName(const std::string& jid, std::string* avatar) const;
    void SelectPage(int page);
    void OnTimer(UINT_PTR id);

    // the moment
    void ShowMoment(const stMoment& moment);
    void ShowMomentBody(const stMomentContent& content, const std::string& authorJid);
    void InsertAuthorPrefix(const std::string& name);
    void ShowPictures(const std::vector<stMomentFile>& pictures);
    void ShowFiles(const std::vector<stMomentFile>& files);
    void ShowLink(const std::shared_ptr<stMomentRichText>& link);
    void LayoutContentArea();
    void OnMemberSummary(const stMemberSummary& member);
    void OnAvatarClick(const std::string& jid);
    // likes and comments
    void ShowLikes(const stMoment& moment);
    void AddCommentItems(const MomentCommentList& comments);
    void UpdateMoreCommentsArea();
    void LayoutInteractionArea();
    void OnLikeClick(DuiLib::COptionUI* clicked);
    void OnCommentPage();
    void OnReplyClick(const std::string& commentId);
    void SendComment();
    void DeleteComment(const std::string& commentId);
    void OnCommentResult(bool ok, const std::string& code);
    void OnServiceResult(MomentAction action, bool ok, const std::string& code);
    // forward
    void OnVisibilityChoice(WPARAM choice);
    void SendForward();
    void OnForwardResult(bool ok);
    // pictures and files
    void ShowImage(DuiLib::CControlUI* control, const std::string& url, int kind);
    void OnPictureClick(DuiLib::CControlUI* picture);
    // Finds a row by its address when needed; no member keeps row pointers or a list of running
    // downloads.
    DuiLib::CControlUI* FindFileRow(const std::string& url) const;
    void OpenAttachment(DuiLib::CControlUI* row);
    void SaveAttachmentAs(DuiLib::CControlUI* row);
    void StartFileDownload(DuiLib::CControlUI* row, const std::string& target);
    void CancelFileDownload(DuiLib::CControlUI* row, DuiLib::CControlUI* cancel);
    void OpenLocalFile(const std::string& path);
    void OnDownloadFinished(const stDownloadData& record);
    // faces and pasted text
    void OpenFaceChooser(DuiLib::CControlUI* button, CRichEditEx* target);
    void InsertChosenFace();
    bool InsertPastedText(LPARAM note);

    std::string m_momentId;
    const ClientServices& m_services;
    CMomentsWnd::Prompt m_prompt;
    CMomentsWnd::Desktop m_open;
    CMomentsWnd::Desktop m_showInFolder;
    CMomentsWnd::SavePath m_chooseSavePath;
    std::string m_listenerKey;
    std::string m_publisherJid;
    std::string m_replyPrefix;
    std::string m_sameOrgMember;
    bool m_headerShown = false;
    bool m_commented = false;
    CMomentVisibility m_visibility;
    // The control pointers from here to m_tab own nothing and start null; they must not be deleted
    // here, nor used before they are set.
    CRichEditEx* m_content = nullptr;
    CRichEditEx* m_forwardInput = nullptr;
    CRichEditEx* m_replyInput = nullptr;
    DuiLib::CContainerUI* m_pictures = nullptr;
    DuiLib::CContainerUI* m_files = nullptr;
    DuiLib::CContainerUI* m_likes = nullptr;
    DuiLib::CContainerUI* m_comments = nullptr;
    DuiLib::CTabLayoutUI* m_tab = nullptr;
    std::unique_ptr<CFaceSelDlg> m_faceChooser;
    // One chooser serves more than one input. OpenFaceChooser is given the input, while
    // InsertChosenFace has no parameter and depends on what was remembered; null until then.
    CRichEditEx* m_faceTarget = nullptr;
    // Lets a late callback find out whether the window still exists: ChooseReceivers takes a
    // weak_ptr and skips its done step once that has expired. Hand out weak copies only, since a
    // shared copy held elsewhere would keep the flag alive after the window. As the last member it
    // is destroyed first, before the state a callback would touch.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
