#pragma once
// "Warning" (TWarning): shown before the keypad takes control of the drive.
// Afterwards the caller opens the keypad only when keypadMayOpen().

#include <QDialog>

class QCheckBox;

class TWarning : public QDialog {
    Q_OBJECT
public:
    explicit TWarning(QWidget* parent = nullptr);

    QCheckBox* showDialogBox() const { return m_showDialog; }

    // L28 is off now, or the user answered "&Yes".
    static bool keypadMayOpen();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCheckBox* m_showDialog;
};
