// The lower half of the member system status window: the ping list (at most 100 rows, oldest
// dropped first) under a bar with the network quality line and the network label. Also shows
// messages about the watched member in the quality line and the list. GUI thread only.
#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

class userUpingPage : public QWidget {
    Q_OBJECT
public:
    explicit userUpingPage(QWidget* parent = nullptr);

    // Refreshes the quality line when the score changed, then appends one row per delay entry.
    void setPingData(int score, const QString& delayJson);
    void addMessage(const QString& text);
    void clearAll();
    void setNetworkText(const QString& text);

    QListWidget* list() const { return m_list; }
    QLabel* qualityLabel() const { return m_quality; }
    QLabel* networkLabel() const { return m_network; }
    int score() const { return m_score; }

private:
    void appendRow(const QString& text);

    QListWidget* m_list;
    QLabel* m_quality;
    QLabel* m_network;
    int m_score = -1;
    int m_rowLimit = 100;
};
