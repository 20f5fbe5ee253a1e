/*
 * Drives a quick-setup wizard from its family's table. The constructor makes one group editor per
 * bound group. FormShow goes to the first step, reads the step 2 sources from program memory and
 * binds every editor's fields, also to an optional view. Once start-up is done it fills them.
 * Next, Back and tab clicks move m_step and emit stepChanged and buttonsChanged for the widgets.
 * The step 2 setters only record the radio, box and drop-down state; the source tables turn it
 * into values when a step 6 action transfers. Each step 6 action checks every editor and asks
 * first. It then writes the sources and fields, copies the quick-start values to the masters and
 * asks whether to leave.
 */
#include "editing/QuickSetupWizard.h"

#include "editing/EditingEvents.h"
#include "editing/FieldValues.h"
#include "model/ParamTables.h"
#include "model/ParameterValues.h"
#include "model/QuickStartPairs.h"
#include "model/vardrive.h"
#include "platform/Prompter.h"

#include <cmath>

using platform::Button;
using platform::PromptKind;

namespace {

const QString kTransferQuestion =
    QStringLiteral("Settings will now be transferred to program memory!, Continue?");
const QString kSaveQuestion =
    QStringLiteral("Settings will be transferred to program memory and saved to disk!, Continue?");
const QString kTransferred = QStringLiteral("Settings have been transferred to program memory!");
const QString kExitQuestion = QStringLiteral("Would you like to exit the Quick Setup Screen?");

// Binding reaches the group's editor, which knows the wizard's fields, and the window's
// labels when there is a window.
class WizardBinding final : public GroupControls {
public:
    WizardBinding(GroupEditor& editor, GroupControls* view) : m_editor(editor), m_view(view) {}
    bool bindControl(GroupControl control, const QString& name, int listNo,
                     const QString& text) override
    {
        // The editor decides. A control it refuses is not passed on to the view, so the view only
        // gets labels for the wizard's own fields.
        if (!m_editor.bindControl(control, name, listNo, text))
            return false;
        // The view's result is ignored; only the editor's acceptance decides what is returned.
        if (m_view)
            m_view->bindControl(control, name, listNo, text);
        return true;
    }

private:
    GroupEditor& m_editor;
    GroupControls* m_view;
};

// The value a choice stands for: the first row of its button whose detail matches.
int sourceValue(const std::vector<SourceSetting>& table, int button, int detail)
{
    // Rows are searched in table order, so a detail -1 row placed before more specific rows of the
    // same button wins for every detail. Example: button 1 with detail 0 returns the first
    // button-1 row whose detail is -1 or 0. The result -1 means no row matched, and callers then
    // leave the source alone.
    for (const SourceSetting& s : table)
        if (s.button == button && (s.detail < 0 || s.detail == detail))
            return s.value;
    return -1;
}

const SourceSetting* sourceOf(const std::vector<SourceSetting>& table, int value)
{
    // The reverse lookup: the first row holding this value gives back the button and detail that
    // program memory's value stands for.
    for (const SourceSetting& s : table)
        if (s.value == value)
            return &s;
    return nullptr;
}

// Program memory's value of the first list number, when it has one.
const SourceSetting* programSource(const std::vector<SourceSetting>& table,
                                   const QList<int>& listNumbers)
{
    if (listNumbers.isEmpty())
        return nullptr;
    const int n = listNumbers.first();
    // Entries of PARAM_LIST are counted from 1. A number outside PARAM_COUNT or the list's size
    // reads no source, and the group shows no checked button.
    if (n < 1 || n > PARAM_COUNT || n > PARAM_LIST.size())
        return nullptr;
    // The shown value is rounded to the nearest integer before the lookup, so 2.0 and 1.9999 both
    // find the row whose value is 2.
    return sourceOf(table, int(std::lround(SHOWN_VALUE(PARAM_LIST[n]))));
}

QString keptSourceText(int button, const QList<int>& listNumbers)
{
    // Text is only wanted when no button is checked (-1), that is when program memory holds a
    // source the wizard offers no choice for.
    if (button >= 0 || listNumbers.isEmpty())
        return {};
    const int n = listNumbers.first();
    if (n < 1 || n > PARAM_COUNT || n > PARAM_LIST.size())
        return {};
    return OPTION_TEXT(PARAM_LIST[n], SHOWN_VALUE(PARAM_LIST[n]));
}

bool askToContinue(const QString& question)
{
    // With OPTION_CONFIRM_PROGRAM_CHANGE off, the transfer goes ahead without a prompt. Otherwise
    // any answer but Yes stops it.
    return !OPTION_CONFIRM_PROGRAM_CHANGE ||
           platform::ask(PromptKind::Warning, question, Button::Yes | Button::Cancel) ==
               Button::Yes;
}

bool askToExit(const QString& text)
{
    return platform::ask(PromptKind::Confirmation, text, Button::Yes | Button::No) == Button::Yes;
}

}  // namespace

QuickSetupWizard::QuickSetupWizard(int family, QObject* parent)
    : QObject(parent), m_table(QUICK_SETUP_TABLE(family))
{
    // Editors are created in the order of m_table.groups, so m_editors[i] and m_table.groups[i]
    // belong together; BIND_WIZARD_FIELDS depends on that pairing.
    for (const GroupWindowTable& t : m_table.groups)
        m_editors.push_back(std::make_unique<GroupEditor>(t));
}

QuickSetupWizard::~QuickSetupWizard() = default;

QString QuickSetupWizard::caption() const
{
    return FAMILY_NAME(m_table.family) + QStringLiteral(" Quick Setup : ") +
           (PORT_ONLINE ? QStringLiteral("ONLINE") : QStringLiteral("OFFLINE"));
}

void QuickSetupWizard::FormShow(GroupControls* view)
{
    setStep(0);
    m_backVisible = false;
    m_nextVisible = true;
    emit buttonsChanged();
    // Sources are read before binding so step 2 already shows program memory's choices. m_filled
    // is cleared afterwards so a transfer before fill() stores no fields.
    readSources();
    BIND_WIZARD_FIELDS(view);
    m_filled = false;
    // Before start-up is done the fields are left empty; a later fill() call fills them and sets
    // m_filled.
    if (STARTUP_DONE)
        fill();
}

void QuickSetupWizard::BIND_WIZARD_FIELDS(GroupControls* view)
{
    for (size_t i = 0; i < m_editors.size(); ++i) {
        // Each binding lives for one SHOW_GROUP call and forwards the controls its editor accepts
        // to the view.
        WizardBinding binding(*m_editors[i], view);
        SHOW_GROUP(m_table.groups[i], binding);
    }
}

void QuickSetupWizard::fill()
{
    for (const auto& editor : m_editors)
        editor->fill();
    m_filled = true;
}

QuickSetupWizard::FieldRef QuickSetupWizard::field(const QString& group, int number) const
{
    // Editors are tried in order. An editor of the right group that lacks the number does not end
    // the search.
    for (const auto& editor : m_editors)
        if (editor->table().group == group) {
            const int row = editor->rowOf(number);
            if (row >= 0)
                return {editor.get(), row};
        }
    return {};
}

// ---- steps ----------------------------------------------------------------------------

void QuickSetupWizard::setStep(int step)
{
    m_step = step;
    emit stepChanged(step);
}

void QuickSetupWizard::NextPageClick()
{
    m_backVisible = true;
    if (m_step < stepCount() - 1) {
        // Next hides when the new step is the last. Example: with six steps, moving from index 4
        // to 5 hides Next because 5 is the last index.
        m_nextVisible = m_step + 1 != stepCount() - 1;
        setStep(m_step + 1);
    } else {
        // Already on the last step: the step stays and only the buttons are refreshed.
        m_nextVisible = false;
    }
    emit buttonsChanged();
}

void QuickSetupWizard::BackStepButtonClick()
{
    if (m_step > 0) {
        m_nextVisible = true;
        setStep(m_step - 1);
        // Back stays visible until the first step is reached.
        m_backVisible = m_step > 0;
    } else {
        m_backVisible = false;
    }
    emit buttonsChanged();
}

void QuickSetupWizard::showStep(int step)
{
    // A tab out of range or the current step changes nothing, so no stepChanged is emitted for it.
    if (step >= 0 && step < stepCount() && step != m_step)
        setStep(step);
}

// ---- step 2 ---------------------------------------------------------------------------

bool QuickSetupWizard::stopActive(int commandButton) const
{
    // There are three boxes, one per command button. Any other index, -1 included, reads as
    // unchecked.
    return commandButton >= 0 && commandButton < 3 && m_stopActive[commandButton];
}

void QuickSetupWizard::setCommandButton(int button)
{
    m_commandButton = button;
    emit sourcesChanged();
}

void QuickSetupWizard::setFrequencyButton(int button)
{
    m_frequencyButton = button;
    emit sourcesChanged();
}

void QuickSetupWizard::setStopActive(int commandButton, bool checked)
{
    if (commandButton >= 0 && commandButton < 3)
        m_stopActive[commandButton] = checked;
    emit sourcesChanged();
}

void QuickSetupWizard::setAnalogInput(int item)
{
    m_analogInput = item;
    emit sourcesChanged();
}

QString QuickSetupWizard::keptCommandSource() const
{
    return keptSourceText(m_commandButton, m_table.commandListNumbers);
}

QString QuickSetupWizard::keptFrequencySource() const
{
    return keptSourceText(m_frequencyButton, m_table.frequencyListNumbers);
}

int QuickSetupWizard::commandValue() const
{
    // The checked button's box becomes the detail: 1 when checked, 0 when not, for rows that tell
    // Stop Key Active apart.
    return sourceValue(m_table.commandSources, m_commandButton, stopActive(m_commandButton) ? 1 : 0);
}

int QuickSetupWizard::frequencyValue() const
{
    // The drop-down item is the detail; rows with detail -1 accept any item.
    return sourceValue(m_table.frequencySources, m_frequencyButton, m_analogInput);
}

// Step 2 shows what program memory holds, so a transfer without a visit to step 2 leaves
// the sources as they were. The boxes and the drop-down not named by the value keep their
// opening state (checked, first item).
void QuickSetupWizard::readSources()
{
    // Every box starts checked and the drop-down starts at its first item. Only the one named by
    // program memory's value is then changed.
    m_stopActive[0] = m_stopActive[1] = m_stopActive[2] = true;
    m_analogInput = 0;
    const SourceSetting* command = programSource(m_table.commandSources, m_table.commandListNumbers);
    m_commandButton = command ? command->button : -1;
    // A row with a detail fixes that button's box. Example: a value matching {button 1, detail 0}
    // checks button 1 and clears its box.
    if (command && command->detail >= 0)
        m_stopActive[command->button] = command->detail == 1;
    const SourceSetting* frequency =
        programSource(m_table.frequencySources, m_table.frequencyListNumbers);
    m_frequencyButton = frequency ? frequency->button : -1;
    if (frequency && frequency->detail >= 0)
        m_analogInput = frequency->detail;
    emit sourcesChanged();
}

bool QuickSetupWizard::SET_VALUE_BY_LIST_NUMBER(int listNo, float value)
{
    // Every entry with this list number is visited, not just the first. Entries whose shown value
    // already equals the new one (an exact float comparison) are skipped, so the flags only rise
    // on a real change.
    for (int i = 1; i <= PARAM_COUNT && i <= PARAM_LIST.size(); ++i) {
        PARAM_REC& p = PARAM_LIST[i];
        if (p.ListNo != listNo || SHOWN_VALUE(p) == value)
            continue;
        SET_PROGRAM_VALUE(p, value);
        GROUP_CHANGED = true;
        PARAMS_MODIFIED = true;
    }
    return true;
}

void QuickSetupWizard::SET_SOURCE_SELECTIONS()
{
    const int command = commandValue();
    // -1 means no button is checked. The source parameters are then not written and keep what
    // program memory held.
    if (command >= 0)
        for (int listNo : m_table.commandListNumbers)
            SET_VALUE_BY_LIST_NUMBER(listNo, float(command));
    const int frequency = frequencyValue();
    if (frequency >= 0)
        for (int listNo : m_table.frequencyListNumbers)
            SET_VALUE_BY_LIST_NUMBER(listNo, float(frequency));
}

// ---- step 6 ---------------------------------------------------------------------------

// The checks of the group windows before they store; a failed one shows its step.
bool QuickSetupWizard::checkFields()
{
    for (const auto& editor : m_editors) {
        if (editor->checkFields())
            continue;
        const GroupWindowTable& t = editor->table();
        // The failing group's step is found through its first page's first field, so every group
        // table needs at least one page with a field.
        const int step = m_table.stepOf(t.group, t.pages.front().fields.front().number);
        setStep(step);
        // The buttons are set as if the user had walked to that step.
        m_backVisible = step > 0;
        m_nextVisible = step < stepCount() - 1;
        emit buttonsChanged();
        return false;
    }
    return true;
}

void QuickSetupWizard::transferToProgramMemory()
{
    SET_SOURCE_SELECTIONS();
    // Fields never filled hold no values of program memory: storing them would write 0s.
    if (m_filled)
        for (const auto& editor : m_editors)
            editor->store();
    // The copy to the masters runs after the sources and fields are written, whatever m_filled is.
    COPY_QUICK_START_TO_MASTERS();
}

// The transfer, then the main window's command when one is given, then the question
// whether to leave.
bool QuickSetupWizard::transferThen(const QString& question, void (EditingEvents::*command)())
{
    // A failed check moves to the failing step, and a declined question stops before anything is
    // written. Both return false, so the wizard stays open.
    if (!checkFields() || !askToContinue(question))
        return false;
    transferToProgramMemory();
    if (!command)
        return askToExit(kTransferred + QStringLiteral("\n\n") + kExitQuestion);
    // The signal is emitted on the shared EditingEvents object through the member pointer, so
    // writing to the drive or saving happens outside the wizard, before the exit question.
    emit(editingEvents().*command)();
    return askToExit(kExitQuestion);
}

bool QuickSetupWizard::TransferClick()
{
    return transferThen(kTransferQuestion, nullptr);
}

bool QuickSetupWizard::TransmitParameters()
{
    return transferThen(kTransferQuestion, &EditingEvents::writeAllToDriveRequested);
}

bool QuickSetupWizard::SaveParaClick()
{
    return transferThen(kSaveQuestion, &EditingEvents::saveAsRequested);
}
