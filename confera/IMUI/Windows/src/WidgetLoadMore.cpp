/*
 * Shows a centred bar holding a button, a waiting animation or a closing notice; setState picks
 * which one is visible, and a new bar starts by offering the button.
 */
#include "confera_chat_windows/WidgetLoadMore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>

#include "qtutil/ScreenHelpers.h"

WidgetLoadMore::WidgetLoadMore(QWidget* parent) : QWidget(parent) {
    setFixedHeight(int(30 * qtutil::getScreenScale()));
    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_button = new QPushButton(tr("Click to load more"), this);
    m_button->setObjectName(QStringLiteral("btnLoadMore"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setFlat(true);
    m_waiting = new QLabel(this);
    m_waiting->setFocusPolicy(Qt::NoFocus);
    m_movie = new QMovie(QStringLiteral(":/Res/waitting.gif"), QByteArray(), this);
    m_waiting->setMovie(m_movie);
    m_noData = new QLabel(tr("No more data"), this);
    m_noData->setObjectName(QStringLiteral("lbNoData"));
    row->addWidget(m_button);
    row->addWidget(m_waiting);
    row->addWidget(m_noData);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Comes last because setState uses the three child widgets and the movie, which must all exist
    // by then.
    setState(confera_chat::kChatCanLoadMore);
}

WidgetLoadMore::~WidgetLoadMore() { m_movie->stop(); }

void WidgetLoadMore::setState(int state) {
    m_state = state;
    // The three tests compare one value with different states, so at most one child shows. A value
    // outside the three hides them all and stops the movie.
    m_noData->setVisible(state == confera_chat::kChatNoMoreData);
    m_waiting->setVisible(state == confera_chat::kChatLoading);
    m_button->setVisible(state == confera_chat::kChatCanLoadMore);
    if (state == confera_chat::kChatLoading)
        m_movie->start();
    else
        m_movie->stop();
}
