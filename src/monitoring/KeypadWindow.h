#pragma once
// The keypad window of one family (TOPERATOR "Keypad" for JOV6600, TOPERATOR2 for
// WEZ6600): a copy of the drive's operator panel. The drive traffic is KeypadCycle's and
// the keys' rules KeypadKeys'; this window draws what the passes read and hands the
// clicks on.

#include "monitoring/KeypadCycle.h"
#include "monitoring/KeypadKeys.h"

#include <QDialog>
#include <QTimer>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace platform {
class Knob;
class Lamp;
class SevenSegmentReadout;
class ValueDisplay;
}  // namespace platform

class KeypadWindow : public QDialog {
    Q_OBJECT
public:
    explicit KeypadWindow(const KeypadFamily& family, QWidget* parent = nullptr);
    ~KeypadWindow() override;

    KeypadCycle& cycle() { return m_cycle; }
    KeypadKeys& keys() { return m_keys; }
    // Components by their layout names ("RUN1", "REF1", "FAULTLED", ...).
    QWidget* component(const QString& name) const;
    QComboBox* selector(int display) const { return m_selectors[size_t(display)]; }

    // Menu "Exit": the LOCAL-mode question when it applies, then close.
    void ExitClick();

signals:
    void helpRequested(const QString& topic);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override { ExitClick(); }

private:
    QWidget* createDisplays();
    QWidget* createLamps();
    QWidget* createKeys();
    QWidget* createReference();
    QToolButton* addKey(const QString& name, const QString& text, const QString& hint);
    platform::Lamp* addLamp(const QString& name, const QString& caption, const QColor& colour);

    void FormShow();
    void Monitor1Change();
    void stepMainDisplay(int step);
    void showStatus(const KeypadStatus& status, bool pidMode);
    void showFault(int code, const FaultText& text);
    void showReading(const KeypadReading& reading);
    void showCommLost(bool lost);
    void showOffline();
    void referenceEdited();
    void setKeyBusy(KeypadRequest request, bool busy);

    const KeypadFamily& m_family;
    KeypadCycle m_cycle;
    KeypadKeys m_keys;
    QList<QWidget*> m_components;
    platform::SevenSegmentReadout* m_display = nullptr;
    std::array<platform::ValueDisplay*, KEYPAD_DISPLAYS + 1> m_values{};
    std::array<QComboBox*, KEYPAD_DISPLAYS + 1> m_selectors{};
    QFrame* m_faultDisplay = nullptr;
    QLabel* m_faultCode = nullptr;
    QLabel* m_faultText = nullptr;
    QLabel* m_faultText2 = nullptr;
    QLabel* m_commLost = nullptr;
    QLabel* m_referenceLabel = nullptr;
    QLabel* m_referenceUnit = nullptr;
    QLabel* m_knobEnd = nullptr;
    QLineEdit* m_reference = nullptr;
    platform::Knob* m_knob = nullptr;
    QPushButton* m_referenceSwitch = nullptr;
    QPushButton* m_operationSwitch = nullptr;
    QTimer m_commLostTimer;
};

// The two keypads, created once for the run.
struct KeypadWindows {
    KeypadWindow* Operator = nullptr;   // TOPERATOR
    KeypadWindow* Operator2 = nullptr;  // TOPERATOR2
    KeypadWindow* keypadOf(int family) const { return family == 1 ? Operator2 : Operator; }
};
KeypadWindows createKeypadWindows(QWidget* parent);
