/*
 * Builds the two quick-setup tables, one per drive family, and the lookups over them. Each table
 * lists six steps with headings, fields and notes, a terminal drawing on the fourth step, the
 * command and frequency choices for the second, and one binding table per parameter group. A
 * group's fields are gathered from the steps, and the numbers it passes over are listed by hand.
 * QUICK_SETUP_TABLE builds both tables once on first call and returns a reference; stepOf and
 * groupTable search a table by group and number.
 */
#include "editing/QuickSetupTables.h"

#include "model/ListNumbers.h"
#include "model/vardrive.h"

namespace {

// Inclusive on both ends: range(10, 14) gives 10, 11, 12, 13, 14; a first above last gives an
// empty list.
QList<int> range(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.append(n);
    return numbers;
}

// One field per number from first to last inclusive, all of one group, kind and unit setting;
// fields("20", 1, 2) gives numbers 1 and 2.
std::vector<WizardField> fields(const QString& group, int first, int last,
                                FieldKind kind = FieldKind::Numeric, bool unitLabel = true)
{
    std::vector<WizardField> f;
    for (int n = first; n <= last; ++n)
        f.push_back({group, n, kind, unitLabel});
    return f;
}

// Takes the left side by value and appends the right, so fields(g, 1, 2) + fields(g, 5, 7) keeps
// 1, 2, 5, 6, 7 in that order.
std::vector<WizardField> operator+(std::vector<WizardField> a, const std::vector<WizardField>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Steps without fields or notes, such as the source and confirmation steps, take the empty
// defaults.
WizardStep step(const QString& heading, std::vector<WizardField> fields = {},
                QStringList notes = {})
{
    WizardStep s;
    s.heading = heading;
    s.fields = std::move(fields);
    s.notes = std::move(notes);
    return s;
}

// The binding table of one group: the wizard's fields of the group, the numbers it passes
// over; every other number of the group is a fault of the definitions.
GroupWindowTable group(const QuickSetupTable& wizard, const QString& group, QList<int> passed,
                       unsigned rules = NoRule)
{
    GroupWindowTable t;
    t.className = wizard.className;
    t.family = wizard.family;
    t.group = group;
    // The group name read as a number: "05" gives 5, "20" gives 20.
    t.captionNumber = group.toInt();
    t.disabledSeparator = QChar('.');
    GroupPage page;
    // The single page gathers the group's fields in step order. A group no step uses, such as
    // "60", gets a page with no fields and lists all its numbers as passed.
    for (const WizardStep& step : wizard.steps)
        for (const WizardField& f : step.fields)
            if (f.group == group)
                page.fields.push_back({f.number, f.kind});
    t.pages.push_back(page);
    t.ignored = std::move(passed);
    t.rules = rules;
    return t;
}

// The maximum-frequency parameter number is spliced into each line naming it. Example 1 works out
// as 45 / 60 × 20 = 15 seconds, Example 2 as (50 − 20) / 60 × 20 = 10 seconds.
QStringList rampNotes(const QString& maxFrequency)
{
    return {
        QStringLiteral("The acceleration time specifies the amount of time it takes"),
        QStringLiteral("the drive to go from 0Hz to maximum output frequency ") + maxFrequency +
            '.',
        QStringLiteral("The deceleration time specifies the amount of time it takes"),
        QStringLiteral("the drive to go from maximum output frequency ") + maxFrequency +
            QStringLiteral(" to 0Hz."),
        QStringLiteral("The frequency upper limit prevents the output frequency "),
        QStringLiteral("from going above the specified frequency."),
        QStringLiteral("The frequency lower limit prevents the output frequency "),
        QStringLiteral("from going below the specified frequency."),
        QStringLiteral("Example 1."),
        QStringLiteral("Acceleration time set to 20 sec. Maximum frequency ") + maxFrequency +
            QStringLiteral(" set to 60Hz, and reference frequency set to 45Hz."),
        QStringLiteral("It will take 15 sec. to ramp up the output frequency from 0 to 45Hz"),
        QStringLiteral("Example 2."),
        QStringLiteral("Acceleration time set to 20 sec. Maximum frequency ") + maxFrequency +
            QStringLiteral(" set to 60Hz, and reference frequency set to 20Hz."),
        QStringLiteral("Drive is running at 20Hz, reference is changed to 50Hz. It will take "
                       "(50Hz-20Hz)/60Hz x 20 sec is 10 seconds to ramp to 50Hz."),
        QStringLiteral("Acceleration and deceleration ramp times can be influenced by motor load."),
    };
}

const QString kWiringTitle = QStringLiteral("External Drive Wiring");
const QString kMotorWiring = QStringLiteral("Connect Motor to terminals T1, T2, T3.");
const QString kGroundWiring = QStringLiteral("Connect Earth Ground to Designated Ground Terminal.");
const QString kPresetNote =
    QStringLiteral("Preset frequencies used depend on the digital input configuration.");
const QString kSourcesHeading = QStringLiteral("Source of Master Frequency and Operation Command");
const QString kConfirmationHeading = QStringLiteral("Confirmation");
const QString kUserTerminal = QStringLiteral("User Terminal");

// Three choices in fixed order; their index is the dialog's button id and what stopActiveUnder
// refers to. Only the terminals line differs between families.
std::vector<SourceChoice> commandChoices(const QString& terminals)
{
    return {
        {QStringLiteral("RUNSTOP00"), QStringLiteral("Keypad Control"),
         {QStringLiteral("Use button on the keypad"), QStringLiteral("to start and stop the drive.")}},
        {QStringLiteral("RUNSTOP01"), QStringLiteral("User terminals"),
         {QStringLiteral("Start/Stop drive by external control terminals."), terminals}},
        {QStringLiteral("RUNSTOP02"), QStringLiteral("Communication"),
         {QStringLiteral("Start/Stop drive via serial communication. "),
          QStringLiteral("MODBUS ASCII/RTU RS485")}},
    };
}

// Four choices; index 2 takes the family's analog caption and is the one the dialog hangs the
// analog input list under.
std::vector<SourceChoice> frequencyChoices(const QString& analogInput)
{
    return {
        {QStringLiteral("REFERENCE00"), QStringLiteral("Keypad"),
         {QStringLiteral("Use buttons on the keypad"), QStringLiteral("to set reference frequency.")}},
        {QStringLiteral("REFERENCE01"), QStringLiteral("Potentiometer"),
         {QStringLiteral("Use potentiometer on the keypad"),
          QStringLiteral("to set reference frequency.")}},
        {QStringLiteral("REFERENCE02"), analogInput,
         {QStringLiteral("Use analog input terminal to set reference frequency")}},
        {QStringLiteral("REFERENCE03"), QStringLiteral("Communication"),
         {QStringLiteral("Set reference frequency via serial communication. "),
          QStringLiteral("MODBUS ASCII/RTU RS485")}},
    };
}

QuickSetupTable jov6600()
{
    const QString g20 = QStringLiteral("20"), g30 = QStringLiteral("30"),
                  g40 = QStringLiteral("40"), g50 = QStringLiteral("50");
    QuickSetupTable w;
    w.className = QStringLiteral("TQuickSetup");
    w.family = FAMILY_JOV6600;
    // Six steps: index 1 is built as the source step and the last as the confirmation step, so
    // both carry no fields here.
    w.steps = {
        step(QStringLiteral("Motor Nameplate Data, Minimum and Maximum Output Frequency"),
             fields(g20, 1, 2) + fields(g20, 5, 7),
             {QStringLiteral("Connect Power Supply to Terminals L1, L2 and L3 for Three Phase "
                             "Supply or Terminals L1 and N for Single Phase Supply."),
              kMotorWiring, kGroundWiring,
              QStringLiteral("Connect Braking Resistor to Terminals B1 and B2 (Optional).")}),
        step(kSourcesHeading),
        step(QStringLiteral("Acceleration, Deceleration Time and Frequencies Limits"),
             fields(g20, 8, 9) + fields(g50, 27, 28), rampNotes(QStringLiteral("(20.07)"))),
        step(QStringLiteral("Digital Input Configuration"),
             fields(g30, 11, 15, FieldKind::List, false) +
                 fields(g40, 3, 4, FieldKind::List, false)),
        step(QStringLiteral("Preset Frequencies"), fields(g30, 18, 24), {kPresetNote}),
        step(kConfirmationHeading),
    };
    // Steps 0 and 3 are adjusted after the list is built: step 0 titles its notes, and step 3 gets
    // the terminal drawing and its caption.
    w.steps[0].notesTitle = kWiringTitle;
    w.steps[3].terminals = {
        {QStringLiteral("Relay Output"), {"RO1", "RO2", "RO3"}},
        {QStringLiteral("Digital Inputs / Reference / Analog Output / OC Output"),
         {"DI1", "DI2", "DI3", "DI4", "DI5", "DI6", "COM", "AO+", "AI1", "+10V", "AI2", "COM",
          "DO1", "DOC"}}};
    w.steps[3].terminalsCaption = kUserTerminal;
    // Passed numbers plus the wizard's fields cover each group: in "20" the wizard uses 1, 2 and 5
    // to 9 and passes 3, 4 and 10 to 14; in "50" it uses 27 and 28 and passes 1 to 26 and 29 to
    // 60.
    w.groups = {
        group(w, g20, QList<int>{3, 4} + range(10, 14)),
        group(w, g50, range(1, 26) + range(29, 60)),
        group(w, g30, range(1, 10) + QList<int>{16, 17} + range(25, 27), InputFunctionCheck),
        group(w, g40, QList<int>{1, 2} + range(5, 7)),
        group(w, QStringLiteral("60"), range(1, 60)),
        group(w, QStringLiteral("70"), range(1, 60)),
        group(w, QStringLiteral("80"), range(1, 60)),
    };
    w.commandChoices = commandChoices(QStringLiteral("Terminals DI1 and DI2."));
    w.frequencyChoices = frequencyChoices(QStringLiteral("Analog Input Terminal"));
    // Only the Communication command choice gets a stop box, named plain STOPACTIVE since the list
    // has one entry.
    w.stopActiveUnder = {2};
    w.analogInputs = {QStringLiteral("Terminal AI1 0-10V"), QStringLiteral("Terminal AI2 4-20mA")};
    w.keyHints = {QStringLiteral("Start Command"), QStringLiteral("Stop/Reset Command"),
                  QStringLiteral("Frequency Up"), QStringLiteral("Frequency Down")};
    w.commandSources = {{0, -1, 0}, {1, -1, 1}, {2, 1, 3}, {2, 0, 4}};
    w.frequencySources = {{0, -1, 0}, {1, -1, 1}, {2, 0, 2}, {2, 1, 3}, {3, -1, 4}};
    w.commandListNumbers = {JOV_OPERATION_SOURCE, JOV_QUICK_OPERATION_SOURCE};
    w.frequencyListNumbers = {JOV_FREQUENCY_SOURCE, JOV_QUICK_FREQUENCY_SOURCE};
    return w;
}

QuickSetupTable wez6600()
{
    const QString g01 = QStringLiteral("01"), g03 = QStringLiteral("03"),
                  g04 = QStringLiteral("04"), g05 = QStringLiteral("05");
    QuickSetupTable w;
    w.className = QStringLiteral("TQuickSetup2");
    w.family = FAMILY_WEZ6600;
    // Same six-step shape as the other family, with its own groups, headings and wiring notes.
    w.steps = {
        step(QStringLiteral("Basic Motor, V/f Parameters"), fields(g01, 0, 6),
             {QStringLiteral("Connect Power Supply to Terminals L1, L2 and L3 for Three Phase "
                             "Supply or Terminals L1 and L2 for Single Phase Supply."),
              kMotorWiring, kGroundWiring}),
        step(kSourcesHeading),
        step(QStringLiteral("Acceleration, Deceleration Time and Frequencies Limits"),
             fields(g01, 7, 10), rampNotes(QStringLiteral("(01.00)"))),
        step(QStringLiteral("Digital Output and Input Configuration"),
             fields(g03, 3, 3, FieldKind::List) + fields(g04, 4, 6, FieldKind::List)),
        step(QStringLiteral("Step Speed  Frequencies"), fields(g05, 0, 2), {kPresetNote}),
        step(kConfirmationHeading),
    };
    w.steps[0].notesTitle = kWiringTitle;
    w.steps[3].terminals = {{QStringLiteral("Relay Output / Reference / Digital Inputs"),
                             {"RA", "RC", "+10V", "AVI", "D1", "D2", "D3", "D4", "GND"}}};
    w.steps[3].terminalsCaption = kUserTerminal;
    // Group "01" takes fields 0 to 6 from step 0 and 7 to 10 from step 2 and passes 11 to 18.
    // Group "03" uses 3 and passes 0 to 2 and 4 to 9.
    w.groups = {
        group(w, QStringLiteral("00"), {3, 4, 5, 7, 8}),
        group(w, g01, range(11, 18)),
        group(w, QStringLiteral("02"), range(0, 9)),
        group(w, g03, range(0, 2) + range(4, 9)),
        group(w, g04, range(0, 3) + range(7, 9)),
        group(w, g05, range(3, 9)),
        group(w, QStringLiteral("06"), range(0, 9)),
        group(w, QStringLiteral("07"), range(0, 9)),
        group(w, QStringLiteral("08"), range(0, 17)),
        group(w, QStringLiteral("09"), {2, 3}),
    };
    w.commandChoices = commandChoices(QStringLiteral("Terminals D1 and D2."));
    w.frequencyChoices = frequencyChoices(QStringLiteral("Analog Input Terminal (AVI)"));
    // User terminals and Communication each get a box, named STOPACTIVE1 and STOPACTIVE2.
    w.stopActiveUnder = {1, 2};
    w.analogInputs = {QStringLiteral("Terminal AVI 1 0-10V"), QStringLiteral("Terminal AVI 4-20mA")};
    w.keyHints = {QStringLiteral("Run/Stop Command"), QStringLiteral("Frequency Up"),
                  QStringLiteral("Frequency Down")};
    w.commandSources = {{0, -1, 0}, {1, 1, 1}, {1, 0, 2}, {2, 1, 3}, {2, 0, 4}};
    w.frequencySources = {{0, -1, 0}, {1, -1, 3}, {2, 0, 1}, {2, 1, 2}, {3, -1, 4}};
    w.commandListNumbers = {WEZ_OPERATION_SOURCE};
    w.frequencyListNumbers = {WEZ_FREQUENCY_SOURCE};
    return w;
}

}  // namespace

int QuickSetupTable::stepOf(const QString& group, int number) const
{
    // Returns the index of the first step holding the field, searched in step order, or -1 when no
    // step has it.
    for (size_t i = 0; i < steps.size(); ++i)
        for (const WizardField& f : steps[i].fields)
            if (f.group == group && f.number == number)
                return int(i);
    return -1;
}

const GroupWindowTable* QuickSetupTable::groupTable(const QString& group) const
{
    // Returns a pointer into the table's own groups, or nullptr for a group without a binding
    // table.
    for (const GroupWindowTable& t : groups)
        if (t.group == group)
            return &t;
    return nullptr;
}

const QuickSetupTable& QUICK_SETUP_TABLE(int family)
{
    // Function-local statics: both tables are built together on the first call and only once, with
    // thread-safe initialisation, and they live until program exit, so returned references and
    // groupTable pointers stay valid.
    static const QuickSetupTable jov = jov6600();
    static const QuickSetupTable wez = wez6600();
    // Any family value other than the one tested gets the first table, so an unknown family gets
    // it too.
    return family == FAMILY_WEZ6600 ? wez : jov;
}
