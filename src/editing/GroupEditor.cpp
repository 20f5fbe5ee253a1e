/*
 * Holds the editable state of a group window's fields and moves it between the widgets and
 * PARAM_LIST. Each Row copies a table field, and bindControl gives it its list number. fill reads
 * program memory into texts or combo items and emits rowChanged. The widgets report typing, picks
 * and focus loss through setText, pick and leaveField, where cross-field rules and value limits
 * rewrite the text. accept and the transmit paths check pending fields, then store writes back any
 * values that differ. Busy is set while transmitting, so further requests are ignored.
 */
#include "editing/GroupEditor.h"

#include "editing/EditingEvents.h"
#include "editing/FieldValues.h"
#include "link/CommBusy.h"
#include "link/DriveCheck.h"
#include "link/Requests.h"
#include "link/Transfer.h"
#include "link/TransferStatus.h"
#include "model/DriveRatings.h"
#include "model/ListNumbers.h"
#include "model/ParamTables.h"
#include "model/ParameterValues.h"
#include "model/QuickStartPairs.h"
#include "model/vardrive.h"
#include "platform/Fatal.h"
#include "platform/Prompter.h"

#include <algorithm>
#include <cmath>
#include <optional>

using platform::Button;
using platform::PromptKind;

namespace {

// This is the page index emitted through pageRequested when two input terminals share a function.
constexpr int kInputFunctionsPage = 2;  // "Multi-function Inputs  "

const QString kInputSelectionError = QStringLiteral(
    "Multi-function Input Terminal Selection Error: It is prohibited to select identical "
    "functions for the input terminal functions, please correct this before continuing.");

int maxFrequencyEntry()
{
    // Returns 0 when the maximum-frequency entry lies past PARAM_COUNT; callers then skip all
    // maximum handling.
    return JOV_MAX_FREQUENCY <= PARAM_COUNT ? JOV_MAX_FREQUENCY : 0;
}

void markChanged()
{
    // Both flags are only ever set here, and only when a stored value differs.
    GROUP_CHANGED = true;
    PARAMS_MODIFIED = true;
}

}  // namespace

GroupEditor::GroupEditor(const GroupWindowTable& table, QObject* parent)
    : QObject(parent), m_table(table)
{
    // Rows follow the table's field order. fill and store end the program for a row whose listNo
    // is 0, so SHOW_GROUP must bind the rows first.
    for (const GroupField& f : table.fields()) {
        Row r;
        r.field = f;
        m_rows.push_back(r);
    }
}

// This is a linear search by field number, returning -1 when the window has no such field. If
// numbers repeat, the first row wins.
int GroupEditor::rowOf(int number) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].field.number == number)
            return int(i);
    return -1;
}

bool GroupEditor::bindControl(GroupControl control, const QString& name, int listNo,
                              const QString&)
{
    // Only the first row whose name matches is bound. Only the field records listNo and the text
    // is unused, so binding a title, unit or button merely confirms that the name exists.
    for (Row& r : m_rows) {
        if (COMPONENT_NAME(m_table, r.field.number, control)
                .compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (control == GroupControl::Field)
            r.listNo = listNo;
        return true;
    }
    return false;
}

// ---- fill and store -------------------------------------------------------------------

void GroupEditor::fill()
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row& r = m_rows[i];
        if (r.field.kind == FieldKind::List)
            fillCombo(r);
        else
            fillEdit(r);
        // Filling discards unfinished typing, so checkPendingFields will not re-clamp the freshly
        // filled text.
        r.pending = false;
        emit rowChanged(int(i));
    }
}

void GroupEditor::store()
{
    for (Row& r : m_rows) {
        if (r.field.kind == FieldKind::List)
            storeCombo(r);
        else
            storeEdit(r);
    }
}

void GroupEditor::fillEdit(Row& r)
{
    if (r.listNo == 0)
        platform::fatalError(QStringLiteral("LIST TAG NUMBER = 0"));
    const PARAM_REC& e = PARAM_LIST[r.listNo];
    // Unavailable or excluded parameters show '-' and are disabled, and storeEdit skips them, so
    // '-' is never read back as 0.
    if (!FIELD_AVAILABLE(e) || e.Excluded) {
        r.enabled = false;
        r.text = QStringLiteral("-");
        return;
    }
    r.text = VALUE_TEXT(SHOWN_VALUE(e), FILL_DECIMALS(e.Scale));
    r.enabled = IS_OPEN_FOR_EDITING(e);
}

void GroupEditor::fillCombo(Row& r)
{
    if (r.listNo == 0)
        platform::fatalError(QStringLiteral("TAG NUMBER = 0"));
    const PARAM_REC& e = PARAM_LIST[r.listNo];
    const QString tag = QString::number(r.listNo);
    // A list row requires an option-type parameter; anything else ends the program.
    if (e.EditType != EditType::Option)
        platform::fatalError(QStringLiteral("Parameter not of List Type! = NO : ") + tag +
                             QStringLiteral(" TAG NO : ") + tag);
    r.items.clear();
    r.itemValues.clear();
    r.keepsValue = false;
    if (!FIELD_AVAILABLE(e)) {
        r.enabled = false;
        r.items = {QStringLiteral("-")};
        r.itemValues = {int(std::lround(SHOWN_VALUE(e)))};
        r.selected = 0;
        return;
    }
    // This is the same clamp as FieldValues' method(); it picks the per-method column of Avail.
    const size_t m = size_t(qBound(0, CONTROL_METHOD, 3));
    const PARAM_STRING_LIST& s = e.Strings;
    // The loop is bounded by Count and by all three arrays' sizes. Options with Avail 0 for this
    // method are left out, which keeps items and itemValues index-aligned.
    for (int i = 0; i < s.Count && i < s.Text.size() && i < s.Value.size(); ++i) {
        if (i < s.Avail.size() && s.Avail[i][m] == 0)
            continue;
        r.items.append(s.Text[i]);
        r.itemValues.append(s.Value[i]);
    }
    if (r.items.isEmpty())
        platform::fatalError(QStringLiteral("No item in list, set enable to false! = NO : ") + tag);
    const int value = int(std::lround(SHOWN_VALUE(e)));
    // lastIndexOf means that when options share a value, the later one is selected. Example:
    // values {0,1,1} with the value 1 select index 2.
    r.selected = int(r.itemValues.lastIndexOf(value));
    if (r.selected < 0) {
        // No option has the value: it is kept, and shown as the overview shows it, until
        // the user picks an option.
        r.keepsValue = true;
        r.items.append(NOT_IN_LIST_TEXT(SHOWN_VALUE(e)));
        r.itemValues.append(value);
        r.selected = int(r.items.size()) - 1;
        // The warning names the group and the parameter number, joined by the table's separator.
        platform::ask(PromptKind::Warning, QStringLiteral("PARAMETER SETTING DISABLED : ") +
                                               m_table.group + m_table.disabledSeparator +
                                               QString::number(e.Number));
    }
    r.enabled = IS_OPEN_FOR_EDITING(e);
}

void GroupEditor::storeEdit(Row& r)
{
    if (r.listNo == 0)
        platform::fatalError(QStringLiteral("LIST TAG NUMBER = 0"));
    PARAM_REC& e = PARAM_LIST[r.listNo];
    if (!FIELD_AVAILABLE(e) || e.Excluded)
        return;
    // '12.' reads as 12. The comparison is exact, so only a differing value is written and marks
    // the group changed.
    const float v = TEXT_VALUE(r.text);
    if (v != SHOWN_VALUE(e)) {
        SET_PROGRAM_VALUE(e, v);
        markChanged();
    }
}

void GroupEditor::storeCombo(Row& r)
{
    if (r.listNo == 0)
        platform::fatalError(QStringLiteral("TAG NUMBER = 0"));
    PARAM_REC& e = PARAM_LIST[r.listNo];
    // A kept out-of-list value, an unavailable parameter or an out-of-range selection leaves
    // program memory as it is.
    if (!FIELD_AVAILABLE(e) || r.keepsValue || r.selected < 0 ||
        r.selected >= r.itemValues.size())
        return;
    const float v = float(r.itemValues[r.selected]);
    if (v != SHOWN_VALUE(e)) {
        SET_PROGRAM_VALUE(e, v);
        markChanged();
    }
}

// ---- typing and leaving a field -------------------------------------------------------

QString GroupEditor::KEYLOCK(const QString& text)
{
    // Keeps only digits, '-' and '.', in their original order; for example, '1a2-.3' gives
    // '12-.3'.
    QString kept;
    for (QChar c : text)
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            kept.append(c);
    return kept;
}

QString GroupEditor::typedText(const QString& before, const QString& edited)
{
    const QString filtered = KEYLOCK(edited);
    // A filtered text longer than FIELD_LENGTH is refused only when it grows, so deleting from an
    // over-long text still goes through.
    if (filtered.size() > FIELD_LENGTH && filtered.size() > before.size())
        return before;
    return filtered;
}

void GroupEditor::setText(int row, const QString& text)
{
    Row& r = m_rows[size_t(row)];
    // List rows and disabled fields are ignored. pending marks text that has not been checked yet.
    if (r.field.kind != FieldKind::Numeric || !r.enabled)
        return;
    r.text = text;
    r.pending = true;
}

void GroupEditor::pick(int row, int index)
{
    Row& r = m_rows[size_t(row)];
    // Disabled rows, numeric rows and out-of-range indexes are ignored.
    if (r.field.kind != FieldKind::List || !r.enabled || index < 0 || index >= r.items.size())
        return;
    // The entry of a value no option has is the last item while it is kept.
    r.keepsValue = r.keepsValue && index == r.items.size() - 1;
    r.selected = index;
}

void GroupEditor::leaveField(int row)
{
    Row& r = m_rows[size_t(row)];
    // Rows with no bound parameter are never checked.
    if (r.field.kind != FieldKind::Numeric || !r.enabled || r.listNo == 0)
        return;
    // The cross rules run before the clamp, so any value they substitute is still brought within
    // the limits.
    applyCrossRules(row);
    clamp(row);
}

void GroupEditor::clamp(int row)
{
    Row& r = m_rows[size_t(row)];
    const PARAM_REC& e = PARAM_LIST[r.listNo];
    // CHECK_DECIMALS sets the precision of the rewritten text, which can differ from what fill
    // used.
    const int d = CHECK_DECIMALS(e.Scale);
    const float v = TEXT_VALUE(r.text);
    // A quick-start field keeps also to its master's limits: what it shows is stored in both.
    const ValueLimits limits = VALUE_LIMITS(r.listNo);
    // Example: with limits 0..50, the text '75' is rewritten as the maximum and '-3' as the
    // minimum, both at d decimals.
    if (v > limits.max)
        r.text = VALUE_TEXT(limits.max, d);
    else if (v < limits.min)
        r.text = VALUE_TEXT(limits.min, d);
    else
        r.text = VALUE_TEXT(v + 0.0f, d);  // "-0" reads as 0
    // Clearing pending and emitting rowChanged lets SHOW_FIELD_ROW display the clamped text.
    r.pending = false;
    emit rowChanged(row);
}

// A value typed and not yet left (Ok or Transmit by keyboard) is checked like a left one.
void GroupEditor::checkPendingFields()
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].pending)
            leaveField(int(i));
}

bool GroupEditor::enabledRow(int number) const
{
    const int i = rowOf(number);
    // A row counts only if it is present, enabled and bound.
    return i >= 0 && m_rows[size_t(i)].enabled && m_rows[size_t(i)].listNo != 0;
}

float GroupEditor::fieldValue(int number) const
{
    // Precondition: the window has a row for this number. The callers check enabledRow or use a
    // known row first.
    return TEXT_VALUE(m_rows[size_t(rowOf(number))].text);
}

// A rule rewrites a field; another field than the one being left keeps to its own limits.
void GroupEditor::rewrite(int number, const QString& text)
{
    // The same precondition applies here. The rewritten row is clamped and emitted at once.
    const int i = rowOf(number);
    m_rows[size_t(i)].text = text;
    clamp(i);
}

void GroupEditor::applyCrossRules(int row)
{
    const int number = m_rows[size_t(row)].field.number;
    if (m_table.hasRule(SleepWakeRule) && (number == 54 || number == 55) && enabledRow(54) &&
        enabledRow(55)) {
        // The field being left gives way: sleep never stays above wake.
        if (fieldValue(54) > fieldValue(55)) {
            const int other = number == 54 ? 55 : 54;
            // Example: leaving 54 at 60 while 55 holds 40 copies 40 into 54. Leaving 55 at 30
            // while 54 holds 45 copies 45 into 55.
            m_rows[size_t(row)].text = m_rows[size_t(rowOf(other))].text;
        }
    }
    if (m_table.hasRule(RatedNoLoadRule) && (number == 1 || number == 2) && enabledRow(1) &&
        enabledRow(2)) {
        // The no-load current follows the rated current the field will hold, not a typed
        // value out of range.
        if (number == 1)
            clamp(row);
        const float rated = fieldValue(1);
        const float noLoad = fieldValue(2);
        if (number == 1 && rated < noLoad) {
            // Example: a rated value of 10 below a no-load value of 12 rewrites the no-load to
            // 4.0.
            rewrite(2, VALUE_TEXT(float(0.4L * rated), 1));
        } else if (number == 2 && noLoad > float(0.99L * rated)) {
            // The no-load value is held at 99% of the lower of the rated value and IDRIVE, at one
            // decimal. If that text equals the base's, 0.1 more is taken off. Example: a base of
            // 10 gives 9.9.
            const float base = rated < IDRIVE ? rated : IDRIVE;
            float limited = float(0.99L * base);
            if (VALUE_TEXT(limited, 1) == VALUE_TEXT(base, 1))
                limited = float(limited - 0.1L);
            m_rows[size_t(row)].text = VALUE_TEXT(limited, 1);
        }
    }
    if (m_table.hasRule(UnderCurrentRule) && number == 11) {
        // The under-current level is bounded by the motor's rated current in program memory.
        const int motorCurrent = JOV_MOTOR_CURRENT <= PARAM_COUNT ? JOV_MOTOR_CURRENT : 0;
        if (motorCurrent != 0) {
            // The limit comes from program memory, not from this window's field for that
            // parameter.
            const float limit = SHOWN_VALUE(PARAM_LIST[motorCurrent]);
            if (fieldValue(11) > limit)
                m_rows[size_t(row)].text = VALUE_TEXT(limit, 1);
        }
    }
}

// ---- Ok -------------------------------------------------------------------------------

bool GroupEditor::CHECK_INPUT_FUNCTIONS() const
{
    // The four terminals are field numbers 12 to 15. Each holds its combo index, not the option
    // value, and a missing row counts as -1.
    int chosen[4];
    for (int k = 0; k < 4; ++k) {
        const int i = rowOf(12 + k);
        // A value no option has chooses no function.
        chosen[k] = i < 0 || m_rows[size_t(i)].keepsValue ? -1 : m_rows[size_t(i)].selected;
    }
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
            if (a != b && chosen[a] > 0 && chosen[a] == chosen[b])
                return false;
    return true;
}

void GroupEditor::reportInputSelection()
{
    platform::ask(PromptKind::Information, kInputSelectionError);
    emit pageRequested(kInputFunctionsPage);
}

bool GroupEditor::checkFields()
{
    // Pending text is checked first, so the input test and store see the clamped values.
    checkPendingFields();
    if (m_table.hasRule(InputFunctionCheck) && !CHECK_INPUT_FUNCTIONS()) {
        reportInputSelection();
        return false;
    }
    return true;
}

bool GroupEditor::accept()
{
    // Ok is refused while a transmit is running.
    if (m_busy || !checkFields())
        return false;
    if (OPTION_CONFIRM_PROGRAM_CHANGE &&
        platform::ask(PromptKind::Warning,
                      QStringLiteral("Settings will now be changed in program memory!, Continue?"),
                      Button::Yes | Button::Cancel) != Button::Yes)
        return false;
    // Storing only after confirmation leaves program memory untouched on Cancel.
    store();
    return true;
}

// ---- transmitting ---------------------------------------------------------------------

void GroupEditor::setBusy(bool busy)
{
    m_busy = busy;
    emit busyChanged(busy);
}

void GroupEditor::transmitGroup()
{
    if (m_busy)
        return;
    checkPendingFields();
    // The CommBusyScope lives until the method returns, covering the restore below.
    CommBusyScope commBusy;
    setBusy(true);
    LOAD_ACTIVE_VALUES();  // the backup of program memory
    // The fields are stored before the checks. STORE_ACTIVE_VALUES and clearing busy run whatever
    // transmitChecks returns.
    store();
    TRANSFER_ABORT = false;
    if (transmitChecks()) {
        // With PrepareDriveBeforeWrite, transmitChecks has already asked CONFIRM_DRIVE_CHANGE, so
        // TRANSMIT_LIST is told not to ask again.
        const DriveChangeQuestion question = m_table.hasRule(PrepareDriveBeforeWrite)
                                                 ? DriveChangeQuestion::AlreadyAnswered
                                                 : DriveChangeQuestion::Ask;
        TRANSMIT_LIST(GroupSets::ofGroup(m_table.group), CONTROL_METHOD, EXCLUDE_SIZE_DEPENDENT,
                      EXCLUDE_MOTOR_DEPENDENT, question);
    }
    HIDE_STATUS_WINDOW();
    STORE_ACTIVE_VALUES();
    setBusy(false);
}

bool GroupEditor::transmitChecks()
{
    // The input test comes first and needs no drive. The drive match, the frequency reads and
    // finally the prepare step follow, and the prepare step changes the drive.
    if (m_table.hasRule(InputFunctionCheck) && !CHECK_INPUT_FUNCTIONS()) {
        reportInputSelection();
        return false;
    }
    if (!CHECK_DRIVE_MATCHES_PROGRAM(1))
        return false;
    if (m_table.hasRule(PresetFrequencyCheck) && !checkPresetFrequencies())
        return false;
    if (m_table.hasRule(JogAndSetpointCheck)) {
        const QStringList jog = {
            QStringLiteral("Jog frequency 50.21 is greater than the maximum frequency setting "
                           "currently programmed in the drive."),
            QStringLiteral("The drive will not allow the jog frequency to be higher than the "
                           "programmed maximum frequency."),
            QStringLiteral("Would you like to increase the maximum frequency to the jog "
                           "frequency?")};
        const QStringList setpoint = {
            QStringLiteral("Set-point frequency 50.43 is greater than the maximum frequency "
                           "setting currently programmed in the drive."),
            QStringLiteral("The drive will not allow the set-point to be higher than the "
                           "programmed maximum frequency."),
            QStringLiteral("Would you like to increase the maximum frequency to the set-point "
                           "frequency?")};
        // A list number of 0 passes checkFrequencyAgainstMaximum without reading the drive.
        if (!checkFrequencyAgainstMaximum(FIND_PARAMETER(QStringLiteral("50"), 21), jog) ||
            !checkFrequencyAgainstMaximum(FIND_PARAMETER(QStringLiteral("50"), 43), setpoint))
            return false;
    }
    // The terminals are set to 0 only after the user agreed to change the drive.
    if (m_table.hasRule(PrepareDriveBeforeWrite) &&
        (!CONFIRM_DRIVE_CHANGE() || !PREPARE_DRIVE_FOR_WRITE()))
        return false;
    return true;
}

bool GroupEditor::readDriveMaximum(float& maximum)
{
    quint16 raw = 0;
    if (!READ_DRIVE_MAX_FREQUENCY(raw))
        return false;
    // The drive reports tenths: a raw value of 500 reads as 50.0.
    maximum = float(raw / 10.0);
    return true;
}

bool GroupEditor::checkPresetFrequencies()
{
    float driveMaximum = 0;
    if (!readDriveMaximum(driveMaximum))
        return false;
    float highest = 0;
    bool above = false;
    // These are presets 18 to 24 of group 30, read from program memory; absent ones are skipped.
    for (int number = 18; number <= 24; ++number) {
        const int n = FIND_PARAMETER(QStringLiteral("30"), number);
        if (n == 0)
            continue;
        const float v = SHOWN_VALUE(PARAM_LIST[n]);
        highest = std::max(highest, v);
        above = above || v > driveMaximum;
    }
    if (!above)
        return true;
    const Button answer = platform::ask(
        PromptKind::Warning,
        QStringLiteral("One or more preset frequencies fall outside the maximum frequency "
                       "setting currently programmed in the drive.") +
            '\r' +
            QStringLiteral("The drive will not allow any of the frequencies to be higher than the "
                           "programmed maximum frequency.") +
            '\r' +
            QStringLiteral("Would you like to increase the maximum frequency to the maximum of "
                           "the preset frequencies?"),
        Button::Yes | Button::No | Button::Abort);
    if (answer == Button::Yes)
        raiseMaximumFrequency(std::max(driveMaximum, highest));
    // No sends the values unchanged; Abort, or any other answer, stops the transmit.
    return answer == Button::Yes || answer == Button::No;
}

// The maximum 50.04 this transmit sends, when the window holds it: the value it shows.
std::optional<float> GroupEditor::maximumBeingSent() const
{
    const int maxEntry = maxFrequencyEntry();
    if (maxEntry == 0)
        return std::nullopt;
    const PARAM_REC& p = PARAM_LIST[maxEntry];
    // A value is returned only when the maximum entry belongs to this window, its row is usable
    // and it is selectable under the control method.
    if (p.Group != m_table.group || !enabledRow(p.Number) || !IS_SELECTABLE(p, CONTROL_METHOD))
        return std::nullopt;
    return SHOWN_VALUE(p);
}

bool GroupEditor::checkFrequencyAgainstMaximum(int listNo, const QStringList& question)
{
    if (listNo == 0)
        return true;
    float driveMaximum = 0;
    if (!readDriveMaximum(driveMaximum))
        return false;
    // The drive checks against its maximum when the frequency arrives; the 50.04 sent first
    // may lower it, and one the drive does not take (a running drive) leaves it as it is.
    const std::optional<float> sent = maximumBeingSent();
    // Example: with a drive maximum of 60 and 50 in the window, a frequency of 55 exceeds 50 and
    // prompts. Without the maximum in the window, 55 passes against 60.
    const float maximum = sent ? std::min(driveMaximum, *sent) : driveMaximum;
    const float needed = SHOWN_VALUE(PARAM_LIST[listNo]);
    if (needed <= maximum)
        return true;
    const Button answer = platform::ask(PromptKind::Warning, question.join('\r'),
                                        Button::Yes | Button::No | Button::Abort);
    if (answer == Button::Yes)
        raiseMaximumFrequency(std::max({driveMaximum, needed, sent.value_or(needed)}));
    return answer == Button::Yes || answer == Button::No;
}

// Never lowers: the drive's maximum, program memory's 50.04 and the one this transmit
// sends count as well. The quick-start copy of 50.04 follows, so that nothing brings the
// old maximum back.
void GroupEditor::raiseMaximumFrequency(float atLeast)
{
    const int n = maxFrequencyEntry();
    if (n == 0)
        return;
    PARAM_REC& p = PARAM_LIST[n];
    // Example: atLeast 55 with Active 60 keeps 60.
    const float m = std::max(atLeast, p.Active);
    SET_PROGRAM_VALUE(p, m);
    p.Active = m;
    MIRROR_FOLLOWS_MASTER(n);
    markChanged();
    // The new maximum is sent immediately, ahead of the rest of the transmit.
    TRANSMIT_PARAMETER(n, CONTROL_METHOD);
    // The window's row is refreshed only when the window shows this entry and the row is enabled.
    if (p.Group == m_table.group) {
        const int i = rowOf(p.Number);
        if (i >= 0 && m_rows[size_t(i)].enabled) {
            m_rows[size_t(i)].text = VALUE_TEXT(m, FILL_DECIMALS(p.Scale));
            emit rowChanged(i);
        }
    }
}

void GroupEditor::transmitSingle(int row)
{
    if (m_busy)
        return;
    const int listNo = m_rows[size_t(row)].listNo;
    if (listNo == 0)
        return;
    checkPendingFields();
    const PARAM_REC& e = PARAM_LIST[listNo];
    // Excluded and advanced parameters stop here with a message, before anything is stored or
    // sent.
    if (e.Excluded) {
        platform::ask(PromptKind::Information,
                      QStringLiteral("This is a monitor parameter and can not be changed.") + '\r' +
                          QStringLiteral("Use the online monitoring function in this program to "
                                         "view this parameter."));
        return;
    }
    if (e.Advanced > 0 && !OPTION_ADVANCED_PARAMETERS) {
        platform::ask(PromptKind::Information,
                      QStringLiteral("You currently do not have permission to edit/transmit "
                                     "parameter in the advanced parameter group.") +
                          '\r' +
                          QStringLiteral("Check the \"Edit/View advanced parameters\" checkbox to "
                                         "enable this feature."));
        return;
    }
    if (!PORT_ONLINE) {
        if (platform::ask(PromptKind::Confirmation,
                          QStringLiteral("You are currently OFFLINE!, would you like to go ONLINE?"),
                          Button::Yes | Button::No) != Button::Yes)
            return;
        // After the setup request is emitted, the transmit continues without checking PORT_ONLINE
        // again.
        emit editingEvents().serialSetupRequested();
    }
    CommBusyScope commBusy;
    setBusy(true);
    LOAD_ACTIVE_VALUES();
    // The whole window is stored into program memory, but only this row's parameter is sent.
    store();
    TRANSFER_ABORT = false;
    if (CHECK_DRIVE_MATCHES_PROGRAM(1))
        TRANSMIT_PARAMETER(listNo, CONTROL_METHOD);
    HIDE_STATUS_WINDOW();
    STORE_ACTIVE_VALUES();
    setBusy(false);
}
