#pragma once
// "Program setup" (TPSetup): the program options on five pages. Created once at start,
// when it reads every option into memory; shown by the main window's command.

#include <QDialog>
#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

class TPSetup : public QDialog {
    Q_OBJECT
public:
    explicit TPSetup(QWidget* parent = nullptr);
    ~TPSetup() override;

    // Runs the drive selection (after the standard-software question).
    void setDriveSelection(std::function<void()> run) { m_driveSelection = std::move(run); }

    QCheckBox* option(const QString& name) const;
    QComboBox* modelType() const { return m_modelType; }
    QLineEdit* scanNodes() const { return m_scanNodes; }
    QTabWidget* pages() const { return m_pages; }

    void SaveSetupClick();  // "&Accept"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void normaliseScanNodes();

    std::map<QString, QCheckBox*> m_options;
    QRadioButton* m_hz50;  // L24
    QRadioButton* m_hz60;  // L25
    QComboBox* m_modelType;
    QLineEdit* m_scanNodes;
    QTabWidget* m_pages;
    bool m_standardWhenOpened = true;
    std::function<void()> m_driveSelection;
};
