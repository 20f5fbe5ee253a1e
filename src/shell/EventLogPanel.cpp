/*
 * Shows the shared event log in a read-only, unwrapped, fixed-font text area beside a column of
 * tool buttons. The text area is filled from the log when the panel is built and again on each
 * reset, and takes each added line as it arrives. The buttons forward to the log's open, save,
 * clear and print commands and to the text area's copy.
 */
#include "shell/EventLogPanel.h"

#include "model/EventLog.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

EventLogPanel::EventLogPanel(QWidget* parent)
    : QWidget(parent),
      m_memo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("infoC"));
    m_memo->setObjectName(QStringLiteral("InfoCenter"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    const QStyle* s = style();
    struct Button {
        const char* name;
        const char* hint;
        QStyle::StandardPixmap icon;
        void (EventLogPanel::*click)();
    };
    // Each row gives a button's object name, tooltip, standard icon and click handler; buttons are
    // created in row order, top to bottom.
    const Button table[] = {
        {"OpenEventLog", "Open previously saved event log", QStyle::SP_DialogOpenButton,
         &EventLogPanel::OpenEventLogClick},
        {"SaveEventLog", "Save event log", QStyle::SP_DialogSaveButton,
         &EventLogPanel::SaveEventLogClick},
        {"SpeedButton2", "Copy event log contents to Windows clipboard",
         QStyle::SP_FileDialogContentsView, &EventLogPanel::SpeedButton2Click},
        {"ClearInfo", "Clear event log", QStyle::SP_DialogResetButton,
         &EventLogPanel::ClearInfoClick},
        {"PrinterSetup1", "Print event log contents", QStyle::SP_FileDialogDetailedView,
         &EventLogPanel::PrinterSetup1Click},
    };
    for (const Button& b : table) {
        QToolButton* button = addButton(QLatin1String(b.name), QLatin1String(b.hint), s->standardIcon(b.icon));
        connect(button, &QToolButton::clicked, this, b.click);
        buttons->addWidget(button);
    }
    // The stretch after the last button keeps the column packed at the top.
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // Stretch factor 1 gives the text area all extra width, while the button column keeps its size
    // hint.
    layout->addWidget(m_memo, 1);
    layout->addLayout(buttons);

    // New lines are appended one by one, while a reset rebuilds the whole text from the log; the
    // first reload covers lines logged before the panel existed.
    connect(&eventLog(), &EventLog::lineAdded, m_memo, &QPlainTextEdit::appendPlainText);
    connect(&eventLog(), &EventLog::reset, this, &EventLogPanel::reload);
    reload();
}

EventLogPanel::~EventLogPanel() = default;

QToolButton* EventLogPanel::addButton(const QString& name, const QString& hint, const QIcon& icon)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setAutoRaise(true);
    return button;
}

void EventLogPanel::reload()
{
    m_memo->setPlainText(eventLog().lines().join('\n'));
    // Leaves the view at the newest line.
    m_memo->moveCursor(QTextCursor::End);
}

void EventLogPanel::ClearInfoClick()
{
    CLEAR_EVENT_LOG();
}

void EventLogPanel::SaveEventLogClick()
{
    SAVE_EVENT_LOG();
}

void EventLogPanel::OpenEventLogClick()
{
    OPEN_EVENT_LOG();
}

void EventLogPanel::PrinterSetup1Click()
{
    // Prints the log's own lines rather than the text area's contents, with print settings that
    // the panel keeps between prints.
    PRINT_EVENT_LOG(eventLog().lines(), m_printSettings);
}

void EventLogPanel::SpeedButton2Click()
{
    m_memo->copy();
}
