#pragma once
// The window of a Report: a white bold header on red, each section's title over its
// text, and the report's buttons with their hints. A button that does not apply stays
// visible but disabled; Esc and the close box press the report's escape button.

#include "platform/Prompter.h"

#include <QDialog>
#include <QMap>

class QLabel;
class QPushButton;

namespace platform {

class ReportWindow final : public QDialog {
    Q_OBJECT
public:
    explicit ReportWindow(const Report& report, QWidget* parent = nullptr);

    // The button pressed; the escape button until one is.
    Button answer() const { return m_answer; }
    QLabel* header() const { return m_header; }
    QList<QLabel*> sectionTitles() const { return m_titles; }
    QPushButton* button(Button which) const { return m_buttons.value(which); }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Button m_escape;
    Button m_answer;
    QRect m_below;
    QRect m_keepClear;
    QLabel* m_header;
    QList<QLabel*> m_titles;
    QMap<Button, QPushButton*> m_buttons;
};

}  // namespace platform
