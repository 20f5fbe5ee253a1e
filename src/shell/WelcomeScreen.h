#pragma once
// "Welcome" (TWelc): the start screen with the six ways into the program, the product
// type, the search row and the "Show welcome screen" switch. The main window acts on
// WELCOME_CHOICE after it closes.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

class TWelc : public QDialog {
    Q_OBJECT
public:
    enum Choice { None = 0, GoOnline, NewProject, OpenProject, QuickSetup, VisualSetup,
                  RecoverDrive, Search };

    explicit TWelc(QWidget* parent = nullptr);

    // A choice whose command is not there yet is shown but cannot be picked.
    void setChoiceEnabled(int choice, bool enabled);
    QPushButton* choiceButton(int choice) const;
    QComboBox* modelType() const { return m_modelType; }
    QComboBox* searchBox() const { return m_searchBox; }
    QCheckBox* welcomeBox() const { return m_welcomeBox; }
    QWidget* searchRow() const { return m_searchRow; }

    void done(int result) override;  // every way of closing ends here

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void choose(int choice);

    QPushButton* m_buttons[8] = {};
    QComboBox* m_modelType;
    QCheckBox* m_welcomeBox;
    QComboBox* m_searchBox;
    QWidget* m_searchRow;
};
