#pragma once
// The program's own help window: the help pages beside the program in a text browser, with
// a list of the topics, back and forward. Needs no browser on the machine.

#include <QWidget>

class QAction;
class QListWidget;
class QTextBrowser;
class QUrl;

class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // Shows the page of a help keyword and brings the window to the front; false when the
    // page is missing.
    bool showTopic(const QString& keyword);

    QTextBrowser* browser() const { return m_browser; }
    QListWidget* topics() const { return m_topics; }
    QAction* backAction() const { return m_back; }
    QAction* forwardAction() const { return m_forward; }

private:
    void fillTopics();
    void pageShown(const QUrl& page);
    void bringUp();

    QTextBrowser* m_browser;
    QListWidget* m_topics;
    QAction* m_back;
    QAction* m_forward;
};
