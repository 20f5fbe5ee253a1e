#pragma once
// "Signal Scaling" (TSCALE): the custom maximum of meter SCALE_SLOT and whether it is used.
// The maximum field takes digits and '.'; leaving it or accepting clamps the value to
// 1..2000, and text that is no number gives back the value the field had.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

class SignalScalingDialog : public QDialog {
    Q_OBJECT
public:
    explicit SignalScalingDialog(QWidget* parent = nullptr);
    ~SignalScalingDialog() override;

    QLineEdit* maximumField() const { return m_maxL; }
    QCheckBox* activeBox() const { return m_active; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fieldLeft();
    void accepted();

    QLineEdit* m_maxL;
    QCheckBox* m_active;
    QLabel* m_comment;
    double m_fieldValue = 100.0;  // the field's last good value
};
