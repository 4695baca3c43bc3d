#include "confera_members_windows/MutePrompt.h"

#include "confera_services/PlaybackMute.h"
#include "ui_MutePromt.h"
#include "ui_controls/StandardTitleBar.h"

namespace {
MutePrompt* g_mutePrompt = nullptr;
}

MutePrompt::MutePrompt(const QString& deviceName, QWidget* parent)
    : ui_controls::QNoNCDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
      m_ui(new Ui::MutePromt),
      m_deviceName(deviceName) {
    initUi();
    initConnect();
}

MutePrompt::~MutePrompt() {
    if (g_mutePrompt == this)
        g_mutePrompt = nullptr;
    delete m_ui;
}

MutePrompt* MutePrompt::instance(const QString& deviceName, QWidget* parent) {
    if (!g_mutePrompt)
        g_mutePrompt = new MutePrompt(deviceName, parent);
    return g_mutePrompt;
}

void MutePrompt::initUi() {
    auto* bar = new ui_controls::StandardTitleBar(this, ui_controls::TitleBar::CloseButton);
    auto* client = new QWidget(this);
    m_ui->setupUi(client);
    bar->setTitleText(client->windowTitle());
    setTitleBar(bar, true);
    setClientWidget(client, true);
    m_ui->label_2->setText(
        tr("<h2><font color = red>Tips:</font></h2> The system has been muted, please click the \"turn off\" "
           "button  below to close it."));
    m_ui->label_2->setWordWrap(true);
    m_ui->label_2->setAlignment(Qt::AlignTop);
}

void MutePrompt::initConnect() {
    connect(m_ui->butCal, &QPushButton::clicked, this, &MutePrompt::close);
    connect(m_ui->butOk, &QPushButton::clicked, this, &MutePrompt::DisMute);
}

void MutePrompt::DisMute() {
    confera::PlaybackMute::set(false, m_deviceName);
    close();
}
