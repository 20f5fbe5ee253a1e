/*
 * Builds the two drive-recognition windows and the object that installs them for RECOGNIZE_DRIVE.
 * Showing the result dialog sets its checkbox from OPTION_SCAN_INFO_DIALOG and starts a one-second
 * timer. Each tick lowers the count, and the dialog accepts itself at zero. Every way of closing
 * runs done(), which stops the timer and stores the option. showResult runs the dialog modally, so
 * it returns only when the countdown ends or the user closes it.
 */
#include "link/RecognitionDialogs.h"

#include "model/vardrive.h"
#include "platform/FormScaling.h"
#include "platform/ScreenFit.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kCountdownSeconds = 3;
}

RecognitionResultDialog::RecognitionResultDialog(QWidget* parent)
    : QDialog(parent),
      m_model(new QLabel),
      m_firmware(new QLabel),
      m_driveType(new QLabel),
      m_seconds(new QLabel),
      m_dontShow(new QCheckBox(QStringLiteral("Don't show this dialog next time"))),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("TWinV"));
    setWindowTitle(QStringLiteral("Automatic Drive Recognition"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    m_dontShow->setToolTip(QStringLiteral("Check to hide dialog next time."));
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setToolTip(QStringLiteral("Close window"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Drive Model:"), m_model);
    form->addRow(QStringLiteral("Firmware Version:"), m_firmware);
    form->addRow(QStringLiteral("Drive Type:"), m_driveType);
    form->addRow(QStringLiteral("Auto Close in:"), m_seconds);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_dontShow);
    layout->addWidget(close);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &RecognitionResultDialog::countDown);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    platform::SCALE_FORM_TO_SCREEN(this);
    platform::setOpeningPlace(this, platform::OpeningPlace::ScreenCentre);
}

void RecognitionResultDialog::setResult(const QString& model, const QString& firmware,
                                        const QString& driveType)
{
    m_model->setText(model);
    m_firmware->setText(firmware);
    m_driveType->setText(driveType);
}

void RecognitionResultDialog::showEvent(QShowEvent* event)
{
    // The checkbox reads as the inverse of the option: the option on means the dialog is shown, so
    // the box starts unchecked.
    m_dontShow->setChecked(!OPTION_SCAN_INFO_DIALOG);
    // Each showing restarts the count, so a dialog reused for a later scan again gets the full
    // time.
    m_secondsLeft = kCountdownSeconds;
    m_seconds->setText(QStringLiteral("%1 sec.").arg(m_secondsLeft));
    m_timer->start();
    QDialog::showEvent(event);
}

void RecognitionResultDialog::countDown()
{
    // The count is lowered before it is shown: from 3, the ticks show 2, 1 and 0, and the third
    // tick accepts, about three seconds after the dialog appears.
    m_seconds->setText(QStringLiteral("%1 sec.").arg(--m_secondsLeft));
    if (m_secondsLeft <= 0)
        accept();
}

void RecognitionResultDialog::done(int result)
{
    m_timer->stop();
    // done() is reached by Close, by the countdown's accept and by Escape's reject, so the
    // checkbox is written to the setup store whichever way the dialog ends.
    OPTION_SCAN_INFO_DIALOG = !m_dontShow->isChecked();
    platform::SettingsStore(platform::kSetupKey)
        .writeBool(QStringLiteral("PRG"), QStringLiteral("L12"), OPTION_SCAN_INFO_DIALOG);
    QDialog::done(result);
}

WidgetRecognitionWindows::WidgetRecognitionWindows(QWidget* owner)
    : QObject(owner),
      m_scanning(new QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)),
      m_scanningText(new QLabel),
      m_result(new RecognitionResultDialog(owner))
{
    m_scanning->setObjectName(QStringLiteral("TWinV2"));
    m_scanningText->setObjectName(QStringLiteral("Label1"));
    auto* layout = new QVBoxLayout(m_scanning);
    layout->addWidget(m_scanningText);
    platform::SCALE_FORM_TO_SCREEN(m_scanning);
    platform::setOpeningPlace(m_scanning, platform::OpeningPlace::ScreenCentre);
}

WidgetRecognitionWindows::~WidgetRecognitionWindows()
{
    // Taking the installed object out shows which one is there; if another was installed since, it
    // is put back, so destroying this object never removes a newer one.
    RecognitionWindows* installed = installRecognitionWindows(nullptr);
    if (installed != this)
        installRecognitionWindows(installed);
}

void WidgetRecognitionWindows::showScanning(const QString& text)
{
    m_scanning->setWindowTitle(QApplication::applicationName());
    m_scanningText->setText(text);
    m_scanning->show();
}

void WidgetRecognitionWindows::hideScanning()
{
    m_scanning->hide();
}

void WidgetRecognitionWindows::showResult(const QString& model, const QString& firmware,
                                          const QString& driveType)
{
    m_result->setResult(model, firmware, driveType);
    // exec() blocks in a nested event loop until the countdown or the user closes the dialog.
    m_result->exec();
}

WidgetRecognitionWindows* INSTALL_RECOGNITION_WINDOWS(QWidget* owner)
{
    auto* windows = new WidgetRecognitionWindows(owner);
    installRecognitionWindows(windows);
    return windows;
}
