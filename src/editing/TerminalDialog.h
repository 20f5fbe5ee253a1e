#pragma once
// The terminal dialog "Visual Setup" (TDlg1): names a terminal of the visual programming
// window, shows what program memory sets it to and describes it. "&Change setting "
// closes it asking for the terminal's parameter in the search.

#include <QDialog>

class QLabel;
class QPushButton;

class TDlg1 : public QDialog {
    Q_OBJECT
public:
    explicit TDlg1(QWidget* parent = nullptr);

    // Set by "&Change setting ", cleared by "&Close" and whenever the dialog is shown.
    bool TERMINAL_CHANGE_REQUESTED = false;

    QLabel* TERMINALTEXT;
    QLabel* TERMINALPROGRAMMEDFOR;
    QLabel* TERMINALDESCRIPTION;
    QPushButton* PRGBUTTON;
    QPushButton* F3OK;

    void set_Header(const QString& caption);
    // Nothing to clear: every terminal sets all three texts.
    void memo_clear() {}

public slots:
    void PRGBUTTONClick();
    void OKCLOSE();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};
