#pragma once
// "Quick Setup Selection" (TQSetupSelection): whether the quick-setup wizard sets up the
// connected drive or makes a file for later. Created, shown and freed by the quick setup
// command, which then reads QUICK_SETUP_CHOICE.

#include <QDialog>

class QLabel;
class QPushButton;

// 0 cancel, 1 offline, 2 online.
extern int QUICK_SETUP_CHOICE;
inline constexpr int QUICK_SETUP_CANCEL = 0;
inline constexpr int QUICK_SETUP_OFFLINE = 1;
inline constexpr int QUICK_SETUP_ONLINE = 2;

class TQSetupSelection : public QDialog {
    Q_OBJECT
public:
    explicit TQSetupSelection(QWidget* parent = nullptr);

    QLabel* mainTitle() const { return m_mainTitle; }
    QPushButton* onlineButton() const { return m_online; }
    QPushButton* offlineButton() const { return m_offline; }
    QPushButton* cancelButton() const { return m_cancel; }

    void reject() override;  // "&Cancel", Escape

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choose(int choice);

    QLabel* m_mainTitle;
    QPushButton* m_online;
    QPushButton* m_offline;
    QPushButton* m_cancel;
};
