#pragma once
// The "Transfer Status" window: which parameter a transfer is at, its value, how much is
// done, and an Abort button. It follows transferStatus() and reports the user's Abort,
// its closing and the application losing the focus back to it.

#include <QDialog>

class QFormLayout;
class QLabel;
class QProgressBar;
class QPushButton;

class TStatusWin : public QDialog {
    Q_OBJECT
public:
    explicit TStatusWin(QWidget* parent = nullptr);

    QLabel* parameterLabel() const { return m_parameter; }
    QLabel* valueLabel() const { return m_value; }
    QProgressBar* bar() const { return m_bar; }
    QPushButton* abortButton() const { return m_abort; }

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The close box and Escape: the user closes the window.
    void reject() override;

private:
    void refresh();
    void showForTransfer();
    void publishScreenArea();

    QLabel* m_parameter;
    QLabel* m_value;
    QProgressBar* m_bar;
    QLabel* m_picture;
    QPushButton* m_abort;
    QFormLayout* m_form;
};
