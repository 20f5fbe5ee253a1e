#pragma once
// A panel of the main window's status bar: text that acts on a click while it has a
// command behind it.

#include <QLabel>

class StatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit StatusPanel(const QString& name, const QString& hint, QWidget* parent = nullptr);
    void setClickable(bool clickable);
    bool clickable() const { return m_clickable; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_clickable = false;
};
