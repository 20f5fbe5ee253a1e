/*
 * Declares the Qt dialog that shows and edits a DriveSetupSelection, which it holds by reference
 * and does not own. It has three combo boxes, a picture label and four buttons, overrides
 * showEvent and reject, and emits helpRequested with a topic.
 */
#pragma once
// "Drive Setup Selection": product type, drive rating and firmware, by hand or by scan.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class DriveSetupSelection;

class DriveSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit DriveSetupDialog(DriveSetupSelection& selection, QWidget* parent = nullptr);

signals:
    void helpRequested(const QString& topic);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void refresh();

    DriveSetupSelection& m_selection;
    QComboBox* m_modelType;
    QComboBox* m_driveType;
    QComboBox* m_flashNo;
    QLabel* m_picture;
    QPushButton* m_scan;
    QPushButton* m_help;
    QPushButton* m_cancel;
    QPushButton* m_accept;
    bool m_refreshing = false;
};
