/*
 * Lets the user pick a camera and shows its live preview with a status text. The id in
 * g_previewCameraId ties the parts together: choosing a list entry stores it and binds the
 * preview, open results are matched against it, and a device change refills the list around it.
 * The list is filled once before signals are connected, so the first bind is made by a direct
 * call.
 */
#include "confera_windows/tabCamera.h"

#include <QVBoxLayout>

#include "confera_logic/DevicePageRules.h"
#include "confera_services/CameraPreview.h"
#include "confera_windows/systemSettingDlg.h"
#include "plenova/Plenova.h"
#include "ui_tabCameraForm.h"

namespace {

QString g_previewCameraId;

VideoMgr* cameraPageVideo() { return getVideoMgrInstance(); }

}  // namespace

QString tabCamera::currentPreviewCamera() { return g_previewCameraId; }

tabCamera::tabCamera(systemSettingDlg* dialog) : tabBase(dialog) {
    m_form = new Ui_tabCameraForm;
    QWidget* page = dialog->pageWidget(systemSettingDlg::CameraPage);
    auto* host = new QWidget(page);
    m_form->setupUi(host);
    if (!page->layout())
        new QVBoxLayout(page);
    page->layout()->addWidget(host);
    tabCamera::initUI();
    tabCamera::initConnect();
}

// Frees only the struct of widget pointers; the widgets themselves belong to the dialog's camera
// page through their Qt parents.
tabCamera::~tabCamera() { delete m_form; }

void tabCamera::initUI() {
    m_preview = CameraPreview::make(m_form->uis_video);
    if (!m_preview) {
        // No video window in this process: a dark area where the picture would be.
        m_preview = new QWidget(m_form->uis_video);
        m_preview->setObjectName(QStringLiteral("cameraPreviewArea"));
        m_preview->setAutoFillBackground(true);
        QPalette dark = m_preview->palette();
        dark.setColor(QPalette::Window, QColor(32, 32, 32));
        m_preview->setPalette(dark);
    }
    m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(m_form->uis_video);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);

    const QStringList ids = cameraPageVideo()->getDevSIds();
    if (!ids.isEmpty())
        g_previewCameraId = ids.first();
    fillCameraList(g_previewCameraId);
    // No signal is connected yet, and fillCameraList sees the first camera as already chosen, so
    // without this call the preview would start unbound. With no camera the index is -1 and the
    // call returns at once.
    slot_cameraChanged(m_form->cb_devs->currentIndex());
}

void tabCamera::initConnect() {
    connect(m_form->cb_devs, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &tabCamera::slot_cameraChanged);
    VideoMgr* video = cameraPageVideo();
    // The string form is matched at run time, so both signatures must be spelled exactly as
    // declared; a mismatch still compiles and merely prints a warning.
    connect(video, SIGNAL(s_cammeraDevChanged(short)), this, SLOT(slot_cameraDevcChanged(short)));
    connect(video, &VideoMgr::s_openDevRslt, this, &tabCamera::ss_openDevRslt);
}

int tabCamera::selectCamera(const QString& id) const {
    for (int i = 0; i < m_form->cb_devs->count(); ++i) {
        if (m_form->cb_devs->itemData(i).toString() == id)
            return i;
    }
    return -1;
}

void tabCamera::fillCameraList(const QString& wanted) {
    QComboBox* box = m_form->cb_devs;
    // Adding the first item to an empty combo box selects it. Unblocked, that would bind the
    // preview to the first camera during each refill and overwrite g_previewCameraId.
    box->blockSignals(true);
    box->clear();
    VideoMgr* video = cameraPageVideo();
    for (const QString& id : video->getDevSIds())
        box->addItem(video->getDevNameBySId(id), id);
    box->blockSignals(false);
    // The index is looked up before setCurrentIndex, because wanted can refer to g_previewCameraId
    // itself, which slot_cameraChanged overwrites. If B was previewed and only A is left, the
    // lookup gives -1 and entry 0 is used. If the list is empty, the old id is kept, so that
    // camera is picked again when it returns.
    const int index = selectCamera(wanted);
    box->setCurrentIndex(index < 0 ? 0 : index);
    // The wanted camera went while it was already the first entry: no index change announced it,
    // so the preview follows the list here.
    if (box->currentIndex() >= 0 && box->currentData().toString() != g_previewCameraId)
        slot_cameraChanged(box->currentIndex());
}

void tabCamera::showCamState(int state) { m_form->label_errMsg->setText(confera::cameraStateText(state)); }

void tabCamera::slot_cameraChanged(int index) {
    if (index < 0)
        return;
    const QString id = m_form->cb_devs->itemData(index).toString();
    g_previewCameraId = id;
    VideoMgr* video = cameraPageVideo();
    CameraPreview::show(m_preview, getMemberInstance()->getMyTermId(), video->getCameraIDBySID(id));
    // This is the state known right after binding; ss_openDevRslt replaces the text once the open
    // result for the same id arrives.
    showCamState(confera::cameraStateAfterBind(video->getDevState(id)));
}

void tabCamera::ss_openDevRslt(const QString& sid, bool ok) {
    // Results for other cameras are dropped, such as a late one for a camera the user has just
    // switched away from.
    if (m_preview && sid == g_previewCameraId)
        showCamState(confera::cameraStateAfterResult(ok));
}

// Device changes are reported with a terminal id; those of other terminals do not concern this
// list.
void tabCamera::slot_cameraDevcChanged(short termId) {
    if (termId == getMemberInstance()->getMyTermId())
        fillCameraList(g_previewCameraId);
}
