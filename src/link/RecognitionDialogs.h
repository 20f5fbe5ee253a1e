#pragma once
// The two windows of drive recognition: "Scanning drive please wait..." while the
// identity is read, and "Automatic Drive Recognition" with the result, which closes
// itself after three seconds.

#include "link/DriveIdentity.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QTimer;

class RecognitionResultDialog : public QDialog {
    Q_OBJECT
public:
    explicit RecognitionResultDialog(QWidget* parent = nullptr);
    void setResult(const QString& model, const QString& firmware, const QString& driveType);
    // One second of the countdown; the window's timer calls it.
    void countDown();
    int secondsLeft() const { return m_secondsLeft; }
    QCheckBox* dontShowAgain() const { return m_dontShow; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QLabel* m_model;
    QLabel* m_firmware;
    QLabel* m_driveType;
    QLabel* m_seconds;
    QCheckBox* m_dontShow;
    QTimer* m_timer;
    int m_secondsLeft = 3;
};

// Both windows belong to `owner`, a window that lives for the whole run, and never to the
// window that happens to be active when a scan starts: that one may be a group window
// closed before the next scan. This object goes with its owner and uninstalls itself then.
class WidgetRecognitionWindows final : public QObject, public RecognitionWindows {
    Q_OBJECT
public:
    explicit WidgetRecognitionWindows(QWidget* owner);
    ~WidgetRecognitionWindows() override;

    void showScanning(const QString& text) override;
    void hideScanning() override;
    void showResult(const QString& model, const QString& firmware,
                    const QString& driveType) override;

    QDialog* scanningWindow() const { return m_scanning; }
    RecognitionResultDialog* resultWindow() const { return m_result; }

private:
    QDialog* m_scanning;
    QLabel* m_scanningText;
    RecognitionResultDialog* m_result;
};

// Creates the recognition windows for `owner` and installs them for RECOGNIZE_DRIVE.
WidgetRecognitionWindows* INSTALL_RECOGNITION_WINDOWS(QWidget* owner);
