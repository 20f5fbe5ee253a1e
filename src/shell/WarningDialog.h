#pragma once
// "Warning" (TWarning): shown before the keypad takes control of the drive.

#include <QDialog>

class QCheckBox;

class TWarning : public QDialog {
    Q_OBJECT
public:
    explicit TWarning(QWidget* parent = nullptr);

    QCheckBox* showDialogBox() const { return m_showDialog; }

    // Shows the warning while option L28 is on. True when it was not asked or the user
    // answered "&Yes"; "&Cancel" never opens a window that can run a motor, even with
    // "Don't display this warning next time" ticked.
    bool confirmKeypad();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCheckBox* m_showDialog;
};
