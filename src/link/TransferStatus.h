#pragma once
// What the "Transfer Status" window shows while a list or single transfer runs, and what
// the user can do to it. The transfer engine drives it; the window (TStatusWin) follows
// it through its signals and forwards its Abort button, its close box and the loss of
// the application's focus here, so the link itself holds no widget.

#include <QObject>
#include <QRect>
#include <QString>
#include <QtGlobal>

// Steps of the running transfer (0: none).
extern quint16 STATUS_STEP_COUNT;
// The program hid the window (the user did not close it).
extern bool STATUS_HIDDEN_BY_PROGRAM;

class TransferStatus : public QObject {
    Q_OBJECT
public:
    void SetStatusMinMax(int count);
    // Without a step count nothing changes.
    void SetBar(int step, const QString& valueText, const QString& parameterName);
    // The window's caption.
    void SetInfo(const QString& text);

    int barPosition() const { return m_position; }  // 0..100
    const QString& parameterText() const { return m_parameter; }
    const QString& valueText() const { return m_value; }
    const QString& caption() const { return m_caption; }
    bool shown() const { return m_shown; }

    // Where the window stands on the screen: its frame, and its part from the top down to
    // the value line, which an error report must leave readable. Kept by the window.
    void setScreenArea(const QRect& frame, const QRect& readable);
    const QRect& frameArea() const { return m_frameArea; }
    const QRect& readableArea() const { return m_readableArea; }

    // The window's own events.
    // Abort: the transfer ends before its next parameter.
    void abortPressed();
    // The user closed the window: abort, and say so.
    void closedByUser();
    // The application lost the focus to another program while the window was up: the
    // user is asked whether to abort. The program's own message boxes do not count.
    void applicationDeactivated();

    void show();
    void hide();

signals:
    void showRequested();
    void hideRequested();
    // Bring the window to the front before the question about aborting.
    void raiseRequested();
    void changed();

private:
    int m_position = 0;
    QString m_parameter;
    QString m_value;
    QString m_caption = QStringLiteral("Transfer Status");
    bool m_shown = false;
    bool m_asking = false;
    QRect m_frameArea;
    QRect m_readableArea;
};

TransferStatus& transferStatus();

void SHOW_STATUS_WINDOW();
void HIDE_STATUS_WINDOW();
