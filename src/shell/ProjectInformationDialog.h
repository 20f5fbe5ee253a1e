#pragma once
// "Project Information" (TUserInformation): the project name, the user name and up to 20
// note lines that travel with project files and appear on printed overviews. Created at
// start and kept; shown by "&Project information", New, the file loaders (for reading,
// with only "&Close") and the project file writer.

#include <QDialog>

class InformationMemo;
class QLineEdit;
class QPushButton;

class TUserInformation : public QDialog {
    Q_OBJECT
public:
    explicit TUserInformation(QWidget* parent = nullptr);

    // Fills the fields from program memory.
    void LOAD_PROJECT_INFO_DIALOG();
    // Stores the fields into program memory (names cut to 60 characters, 20 note lines).
    void STORE_PROJECT_INFO_DIALOG();

    QLineEdit* projectName() const { return m_projectName; }
    QLineEdit* userName() const { return m_userName; }
    InformationMemo* userBlock() const { return m_userBlock; }
    QPushButton* acceptButton() const { return m_accept; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* closeButton() const { return m_close; }

    // Escape and the close box answer as "&Cancel": nothing is stored.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void storeAndClose();

    QLineEdit* m_projectName;
    QLineEdit* m_userName;
    InformationMemo* m_userBlock;
    QPushButton* m_accept;
    QPushButton* m_cancel;
    QPushButton* m_close;
};
