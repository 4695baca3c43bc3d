// The bar at the top of the chat view: "Click to load more", a waiting animation while a page
// loads, or "No more data".
#pragma once

#include <QWidget>

#include "confera_chat_logic/ChatHistoryRules.h"

class QLabel;
class QMovie;
class QPushButton;

class WidgetLoadMore : public QWidget {
    Q_OBJECT
public:
    explicit WidgetLoadMore(QWidget* parent = nullptr);
    ~WidgetLoadMore() override;

    void setState(int state);
    int state() const { return m_state; }
    bool canLoadMore() const { return m_state == confera_chat::kChatCanLoadMore; }
    QPushButton* loadButton() const { return m_button; }

private:
    QPushButton* m_button;
    QLabel* m_waiting;
    QLabel* m_noData;
    QMovie* m_movie;
    int m_state = confera_chat::kChatCanLoadMore;
};
