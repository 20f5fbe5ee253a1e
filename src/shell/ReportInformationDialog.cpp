/*
 * Shows the Report Information dialog and hands its text to the monitoring reports as their notes.
 * The dialog's constructor builds a free-text memo with three buttons that all accept. showEvent
 * resets the buttons and editing each time the program shows it. INSTALL_REPORT_NOTES attaches a
 * ShellReportNotes to the dialog, and each askNotes call runs the dialog modally and returns its
 * text as lines.
 */
#include "shell/ReportInformationDialog.h"

#include "platform/FormScaling.h"
#include "shell/InformationMemo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TUserInformation2::TUserInformation2(QWidget* parent)
    : QDialog(parent),
      m_userBlock(new InformationMemo),
      m_accept(new QPushButton(QStringLiteral("&Accept"))),
      m_cancel(new QPushButton(QStringLiteral("&Cancel"))),
      m_close(new QPushButton(QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("TUserInformation2"));
    setWindowTitle(QStringLiteral("Report Information"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    m_accept->setObjectName(QStringLiteral("F3OK"));
    m_cancel->setObjectName(QStringLiteral("ESCCANCEL"));
    m_cancel->setToolTip(QStringLiteral("Proceed without adding user information"));
    m_close->setObjectName(QStringLiteral("CloseB"));
    // All three buttons, Cancel included, accept, so the dialog always closes the same way and the
    // text is read whatever was pressed.
    for (QPushButton* b : {m_accept, m_cancel, m_close})
        connect(b, &QPushButton::clicked, this, &QDialog::accept);

    auto* note = new QVBoxLayout;
    for (const char* line : {"Additional Information will be", "located on the bottom if the ",
                             "final report."})
        note->addWidget(new QLabel(QString::fromLatin1(line)));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Additional Information:")));
    layout->addWidget(m_userBlock, 1);
    layout->addLayout(note);
    layout->addLayout(buttons);
    resize(420, 360);
    platform::SCALE_FORM_TO_SCREEN(this, 96);
}

void TUserInformation2::showEvent(QShowEvent* event)
{
    // Only a show made by the program resets the dialog: Accept and Cancel are shown, Close is
    // hidden, the memo is editable and Enter presses Accept.
    if (!event->spontaneous()) {
        m_accept->setVisible(true);
        m_cancel->setVisible(true);
        m_close->setVisible(false);
        m_userBlock->setReadOnly(false);
        m_accept->setDefault(true);
    }
    QDialog::showEvent(event);
}

ShellReportNotes::~ShellReportNotes()
{
    // Uninstalls only while it is still the installed notes, so a later installation is not
    // cleared by an older object going away.
    if (reportNotes() == this)
        installReportNotes(nullptr);
}

void INSTALL_REPORT_NOTES(TUserInformation2* dialog)
{
    // The new object has the dialog as its QObject parent, so it is deleted with the dialog and
    // uninstalls itself then.
    installReportNotes(new ShellReportNotes(dialog));
}

QStringList ShellReportNotes::askNotes()
{
    m_dialog->exec();
    const QString text = m_dialog->userBlock()->toPlainText();
    // exec blocks until a button closes the dialog. An empty memo gives no lines, and "a\nb" gives
    // {"a", "b"}.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
