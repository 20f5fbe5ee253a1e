#pragma once
// What the "Drive Setup Selection" window chooses and how a choice takes effect: the
// product type (family), drive rating (model) and firmware, set by hand or by scanning
// the connected drive. The window shows this state and forwards its buttons here.

#include <QObject>
#include <QStringList>

struct DriveSetupChoices {
    int family = 0;
    int model = 0;     // position among the family's models
    int firmware = 0;  // position among the family's firmware entries
    bool operator==(const DriveSetupChoices&) const = default;
};

class DriveSetupSelection : public QObject {
    Q_OBJECT
public:
    // The lists the window offers for a family, in list order.
    static QStringList firmwareNames(int family);
    static QStringList modelNames(int family);
    // The window offers nothing to choose from: says so and ends the program.
    static void CHECK_CHOICE_LISTS();

    const DriveSetupChoices& choices() const { return m_choices; }
    const DriveSetupChoices& remembered() const { return m_remembered; }
    // The firmware choice is offered only without the "Standard software" option.
    bool firmwareChoiceEnabled() const;
    bool busy() const { return m_busy; }

    // The window opens: the choices are the program's selection, and are remembered.
    void show();
    // The user's choices.
    void setFamily(int family);
    void setModel(int position);
    void setFirmware(int position);

    // Accept: true when the window may close.
    bool CTRLOKClick();
    void CANCELClick();
    // Scan Drive: offers to go online first.
    void SCANDRIVEClick();
    // Recognises the connected drive and matches it; SCAN_FILL_WINDOW also selects it in
    // the choices, SCAN_RESULT_ONLY only sets the scan result.
    bool scandriveprocedure(int mode);
    // After a scan: the scanned drive becomes the program's selection.
    void Transfer_ScanData_to_Table();
    void Update_Control_Table_and_Default_settings();

signals:
    void changed();

private:
    void clampChoices();

    DriveSetupChoices m_choices;
    DriveSetupChoices m_remembered;
    bool m_busy = false;
};

// The one drive setup selection of the program.
DriveSetupSelection& driveSetupSelection();
// True while the window is open and after Cancel; false once Accept has begun.
extern bool DRIVE_SETUP_CANCELLED;
