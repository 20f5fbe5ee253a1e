#pragma once
// The "Communications Setup" dialog: port, speed, parity, station address, delays, echo
// suppression and USB converter, Test communication, Accept and Cancel. One exists for
// the whole run; SHOW_SERIAL_SETUP() shows it modally.

#include "link/SerialSetup.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TSerialsetup final : public QDialog {
    Q_OBJECT
public:
    explicit TSerialsetup(QWidget* parent = nullptr);
    ~TSerialsetup() override;

    // The controls, by the names the program uses for them.
    QComboBox* Comport;
    QLineEdit* DevicePath;
    QComboBox* BAUDR;
    QComboBox* PARITY;
    QComboBox* STOPBITS;
    QComboBox* DATAFORMAT;
    QLineEdit* Address;
    QLineEdit* RESPONSE;
    QLineEdit* TRANSMIT_DELAY;
    QCheckBox* ECHOB;
    QCheckBox* USB;
    QPushButton* TestCom;
    QProgressBar* PBAR1;
    QLabel* RXLIGHT;
    QLabel* TXLIGHT;
    QLabel* ProtocolText;
    QPushButton* OkBtn;
    QPushButton* CANCEL;
    QPushButton* HELP;

    void OKBTNClick();
    void CANCELClick();
    void TestComClick();

signals:
    void helpRequested(const QString& topic);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    SerialSetupFields fields() const;
    void setFields(const SerialSetupFields& f);
    void showStopBits();
    bool checkField(QLineEdit* field);
    void setButtonsEnabled(bool enabled);
    void flash(QLabel* lamp);

    bool m_lampsOn = false;
    bool m_leftApplication = false;
};
