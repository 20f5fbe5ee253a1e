/*
 * Builds the quick-setup window from its family's table and keeps it in step with the
 * QuickSetupWizard it owns. The constructor lays out one tab per step: field steps, the source
 * step at index 1 and the confirmation step last. It then adds the button bar and wires both
 * directions. Widget clicks call the wizard's setters, step moves and transfers, and the wizard's
 * stepChanged, buttonsChanged, sourcesChanged and rowChanged signals call the show methods that
 * redraw. After building, named children are indexed by lower-case name so bindControl and showRow
 * can reach controls by component name; the wizard itself starts only on the first non-spontaneous
 * show.
 */
#include "editing/QuickSetupDialog.h"

#include "editing/EditingEvents.h"
#include "editing/FieldRowWidgets.h"
#include "editing/PagePrinter.h"
#include "platform/FormScaling.h"
#include "platform/ScreenFit.h"
#include "platform/instruments/Knob.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One way out of the confirmation step: caption and explanation for the row, the button's object
// name, caption, standard icon and tooltip, and the wizard method the button runs, whose bool
// result decides whether the dialog closes.
struct ConfirmationRow {
    const char* caption;
    const char* explanation;
    const char* button;
    const char* action;  // the button's caption, short for the row's caption
    QStyle::StandardPixmap icon;
    const char* hint;
    bool (QuickSetupWizard::*transfer)();
};

// Rows are drawn top to bottom in this order, each with its own button; a click closes the window
// only when that row's transfer returns true, as finish shows.
const ConfirmationRow kConfirmationRows[] = {
    {"Transfer to Program Memory", "Transfer wizard parameters to internal program parameters.",
     "BitBtn5", "&Transfer", QStyle::SP_ArrowRight, "Transfer parameters",
     &QuickSetupWizard::TransferClick},
    {"Transfer to Program Memory then write to the Drive",
     "Transfer wizard parameters to internal program parameters then write all parameters "
     "settings to the drive.",
     "BitBtn6", "Transfer and &Write", QStyle::SP_ArrowUp, "Transfer and write parameters to the drive",
     &QuickSetupWizard::TransmitParameters},
    {"Transfer to Program Memory then Save to Disk",
     "Transfer wizard parameters to internal program parameters and after that save complete "
     "parameter file to disk.",
     "BitBtn7", "Transfer and &Save", QStyle::SP_DialogSaveButton,
     "Transfer parameters and save parameters to disk", &QuickSetupWizard::SaveParaClick},
};

// Prefix of the bold note under a source group; showSources appends the kept source's text to it
// and shows the label only when that text is non-empty.
const QString kKeptSource = QStringLiteral("Kept as program memory holds it: ");

// Neither auto-default nor default, so focus on a bar or transfer button never makes Enter click
// it; keyPressEvent swallows Enter and Esc as well.
QPushButton* barButton(const QString& name, const QString& caption, const QString& hint,
                       QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    // Bold at 1.3 times the label's own point size: a 9 pt font becomes 11.7 pt.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    label->setFont(f);
    return label;
}

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QLabel* textLines(const QStringList& lines, QWidget* parent)
{
    // Joins the lines with newlines into one wrapping label, so each table line starts a new line
    // and a long one wraps further inside the page width.
    auto* label = new QLabel(lines.join('\n'), parent);
    label->setWordWrap(true);
    return label;
}

// Where program memory holds a source none of the choices stands for, the empty choice
// says which source stays.
QLabel* keptSourceLabel(const QString& name, QWidget* parent)
{
    auto* label = boldLabel(QString(), parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    // Hidden and empty until showSources hands it a non-empty source.
    label->hide();
    return label;
}

// The drawing of the control terminal strip: each run of terminals in framed boxes under
// its label.
QWidget* terminalStrip(const WizardStep& step, QWidget* parent)
{
    auto* strip = new QFrame(parent);
    strip->setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(strip);
    auto* runs = new QHBoxLayout;
    // Each entry of step.terminals is a label with its terminals. Runs sit side by side, and the
    // stretch added after the last keeps them packed to the left.
    for (const auto& [label, terminals] : step.terminals) {
        auto* run = new QVBoxLayout;
        run->addWidget(new QLabel(label, strip));
        auto* boxes = new QHBoxLayout;
        for (const QString& t : terminals) {
            auto* box = new QLabel(t, strip);
            box->setFrameShape(QFrame::Box);
            box->setAlignment(Qt::AlignCenter);
            box->setMinimumWidth(34);
            box->setMargin(2);  // "+10V" and "COM" clear of their frames
            boxes->addWidget(box);
        }
        run->addLayout(boxes);
        runs->addLayout(run);
    }
    runs->addStretch(1);
    outer->addLayout(runs);
    // The caption sits centred under all the runs together.
    outer->addWidget(boldLabel(step.terminalsCaption, strip), 0, Qt::AlignHCenter);
    return strip;
}

}  // namespace

QuickSetupDialog::QuickSetupDialog(int family, QWidget* parent)
    : QDialog(parent), m_wizard(family, this)
{
    // m_wizard is built in the initialiser list from the family, so its table is ready before any
    // page is laid out.
    const QuickSetupTable& t = m_wizard.table();
    setObjectName(t.className);
    setFixedSize(792, 566);

    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("WizardPages"));
    // The steps scroll on a screen lower than the design; the button row stays in sight.
    layout->addWidget(new platform::ScrollWhenLarge(m_pages, this), 1);
    // Index 1 is the source step and the last index the confirmation step; any other index is a
    // field step. With six steps, indices 0, 2, 3 and 4 are field steps, and tab names run from
    // Step 1 to Step 6 through i + 1.
    for (int i = 0; i < m_wizard.stepCount(); ++i) {
        const WizardStep& step = t.steps[size_t(i)];
        QWidget* page = i == 1                          ? buildSourceStep(step)
                        : i == m_wizard.stepCount() - 1 ? buildConfirmationStep(step)
                                                        : buildFieldStep(step);
        m_pages->addTab(page, QStringLiteral("Step ") + QString::number(i + 1));
    }

    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(QStringLiteral("ButtonMenu"));
    auto* bar = new QHBoxLayout(m_buttonBar);
    bar->setContentsMargins(0, 0, 0, 0);
    QPushButton* help = barButton(QStringLiteral("Help"), QStringLiteral("&Help"),
                                  QStringLiteral("Get Help!"), m_buttonBar);
    QPushButton* print = barButton(QStringLiteral("BitBtn1"), QStringLiteral("&Print Page"),
                                   QStringLiteral("Print page contents"), m_buttonBar);
    m_back = barButton(QStringLiteral("BackStepButton"), QStringLiteral("&Back Step"),
                       QStringLiteral("Go one step back"), m_buttonBar);
    m_next = barButton(QStringLiteral("NextStepButton"), QStringLiteral("&Next Step"),
                       QStringLiteral("Go to the next step"), m_buttonBar);
    QPushButton* close = barButton(QStringLiteral("F3OK"), QStringLiteral("&Close"),
                                   QStringLiteral("Close window"), m_buttonBar);
    // Help, Print, Back and Next sit at the left; the stretch pushes Close to the right edge.
    for (QPushButton* b : {help, print, m_back, m_next})
        bar->addWidget(b);
    bar->addStretch(1);
    bar->addWidget(close);
    layout->addWidget(m_buttonBar);

    // Help goes out through the shared editingEvents signal with this window's topic name rather
    // than being handled here.
    connect(help, &QPushButton::clicked, this,
            [] { emit editingEvents().helpRequested(QStringLiteral("QuickSetup")); });
    connect(print, &QPushButton::clicked, this, &QuickSetupDialog::printPage);
    // Back and Next go straight to the wizard, which answers with stepChanged and buttonsChanged;
    // the dialog never moves pages on its own from these buttons.
    connect(m_back, &QPushButton::clicked, &m_wizard, &QuickSetupWizard::BackStepButtonClick);
    connect(m_next, &QPushButton::clicked, &m_wizard, &QuickSetupWizard::NextPageClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // A tab picked by the user tells the wizard, and the wizard's stepChanged calls showStep back.
    // Setting the index that is already current emits no currentChanged, so the round trip stops
    // there.
    connect(m_pages, &QTabWidget::currentChanged, &m_wizard, &QuickSetupWizard::showStep);
    connect(&m_wizard, &QuickSetupWizard::stepChanged, this, &QuickSetupDialog::showStep);
    connect(&m_wizard, &QuickSetupWizard::buttonsChanged, this, &QuickSetupDialog::showButtons);
    connect(&m_wizard, &QuickSetupWizard::sourcesChanged, this, &QuickSetupDialog::showSources);
    // Each editor reports the row it changed, and showRow redraws only the control bound to that
    // row.
    for (const auto& editor : m_wizard.editors()) {
        GroupEditor* e = editor.get();
        connect(e, &GroupEditor::rowChanged, this, [this, e](int row) { showRow(e, row); });
    }

    // Indexed after all pages and the bar exist, so any named widget built above can be found. A
    // later widget whose lower-case name matches an earlier one replaces it in the hash.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->objectName().isEmpty())
            m_controls.insert(w->objectName().toLower(), w);

    // Scaling and placing run last, once the full layout exists.
    platform::SCALE_FORM_TO_SCREEN(this);
    platform::setOpeningPlace(this, platform::OpeningPlace::ScreenCentre);
}

QWidget* QuickSetupDialog::buildFieldStep(const WizardStep& step)
{
    auto* sheet = new QWidget(m_pages);
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(heading(step.heading, sheet));
    auto* rows = new QGridLayout;
    int line = 0;
    for (const WizardField& f : step.fields) {
        // Each table field resolves through the wizard to its group editor and row, and
        // BUILD_FIELD_ROW makes its title, field and unit widgets.
        const QuickSetupWizard::FieldRef ref = m_wizard.field(f.group, f.number);
        FieldRowWidgets w = BUILD_FIELD_ROW(*ref.editor, ref.row, sheet);
        rows->addWidget(w.title, line, 0);
        rows->addWidget(w.field, line, 1);
        // A field without a unit label drops the unit widget; deleting it here leaves no stray
        // child on the sheet.
        if (f.unitLabel)
            rows->addWidget(w.unit, line, 2);
        else
            delete w.unit;
        ++line;
    }
    // Spare width is shared by the title column and the empty column 3, so the field and unit
    // columns keep their natural width.
    rows->setColumnStretch(0, 1);
    rows->setColumnStretch(3, 1);
    layout->addLayout(rows);
    // Notes title, notes and terminal strip each appear only when the table step has them; the
    // stretch then pushes the proceed line to the foot.
    if (!step.notesTitle.isEmpty())
        layout->addWidget(boldLabel(step.notesTitle, sheet));
    if (!step.notes.isEmpty())
        layout->addWidget(textLines(step.notes, sheet));
    if (!step.terminals.empty())
        layout->addWidget(terminalStrip(step, sheet));
    layout->addStretch(1);
    layout->addWidget(new QLabel(kProceedLine, sheet));
    return sheet;
}

QWidget* QuickSetupDialog::buildSourceStep(const WizardStep& step)
{
    const QuickSetupTable& t = m_wizard.table();
    auto* sheet = new QWidget(m_pages);
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(heading(step.heading, sheet));
    auto* groups = new QHBoxLayout;
    layout->addLayout(groups, 1);

    auto* commandBox = new QGroupBox(QStringLiteral("Source of Operation Command"), sheet);
    auto* commandLayout = new QVBoxLayout(commandBox);
    // Button ids are the choice indices, which is what idClicked hands to setCommandButton.
    m_commands = new QButtonGroup(this);
    for (int i = 0; i < int(t.commandChoices.size()); ++i) {
        const SourceChoice& c = t.commandChoices[size_t(i)];
        auto* radio = new QRadioButton(c.caption, commandBox);
        radio->setObjectName(c.name);
        m_commands->addButton(radio, i);
        commandLayout->addWidget(radio);
        commandLayout->addWidget(textLines(c.explanation, commandBox));
        // stopActiveUnder lists the command indices that get a Stop Key Active box. With one entry
        // the box is named STOPACTIVE; with {1, 2} the boxes are STOPACTIVE1 and STOPACTIVE2,
        // numbered by place in the list plus one.
        if (t.stopActiveUnder.contains(i)) {
            auto* box = new QCheckBox(QStringLiteral("Stop Key Active"), commandBox);
            box->setObjectName(t.stopActiveUnder.size() == 1
                                   ? QStringLiteral("STOPACTIVE")
                                   : QStringLiteral("STOPACTIVE") +
                                         QString::number(t.stopActiveUnder.indexOf(i) + 1));
            // The box passes its command index with the new state, so the wizard knows which
            // command's stop key changed.
            connect(box, &QCheckBox::clicked, &m_wizard,
                    [this, i](bool checked) { m_wizard.setStopActive(i, checked); });
            // Kept by command index so showSources can set each box from the wizard's stopActive.
            m_stopActive.insert(i, box);
            commandLayout->addWidget(box);
        }
    }
    m_keptCommand = keptSourceLabel(QStringLiteral("KeptCommandSource"), commandBox);
    commandLayout->addWidget(m_keptCommand);
    commandLayout->addStretch(1);
    groups->addWidget(commandBox);

    auto* frequencyBox = new QGroupBox(QStringLiteral("Source of Master Frequency"), sheet);
    auto* frequencyLayout = new QVBoxLayout(frequencyBox);
    m_frequencies = new QButtonGroup(this);
    for (int i = 0; i < int(t.frequencyChoices.size()); ++i) {
        const SourceChoice& c = t.frequencyChoices[size_t(i)];
        auto* radio = new QRadioButton(c.caption, frequencyBox);
        radio->setObjectName(c.name);
        m_frequencies->addButton(radio, i);
        frequencyLayout->addWidget(radio);
        frequencyLayout->addWidget(textLines(c.explanation, frequencyBox));
        // The analog input list hangs under the third frequency choice, index 2.
        if (i == 2) {
            m_analogInputs = new QComboBox(frequencyBox);
            m_analogInputs->setObjectName(QStringLiteral("ANASELECT"));
            m_analogInputs->addItems(t.analogInputs);
            // activated fires only on a user choice, so showSources setting the index does not
            // send it back to the wizard.
            connect(m_analogInputs, &QComboBox::activated, &m_wizard,
                    &QuickSetupWizard::setAnalogInput);
            frequencyLayout->addWidget(m_analogInputs);
        }
    }
    m_keptFrequency = keptSourceLabel(QStringLiteral("KeptFrequencySource"), frequencyBox);
    frequencyLayout->addWidget(m_keptFrequency);
    frequencyLayout->addStretch(1);
    groups->addWidget(frequencyBox);
    // Both groups report the clicked id to the wizard, which then signals sourcesChanged to
    // redraw.
    connect(m_commands, &QButtonGroup::idClicked, &m_wizard, &QuickSetupWizard::setCommandButton);
    connect(m_frequencies, &QButtonGroup::idClicked, &m_wizard,
            &QuickSetupWizard::setFrequencyButton);

    // The keypad's keys and knob: pictures only.
    // Each key its own picture: a stop key drawn as a start key misleads.
    const auto keyPicture = [](const QString& hint) {
        // Tested in order, so a hint starting with Stop wins: "Stop/Reset Command" gets the stop
        // picture, while "Run/Stop Command" ends in neither Up nor Down and gets the play picture.
        if (hint.startsWith(QLatin1String("Stop")))
            return QStyle::SP_MediaStop;
        if (hint.endsWith(QLatin1String("Up")))
            return QStyle::SP_ArrowUp;
        if (hint.endsWith(QLatin1String("Down")))
            return QStyle::SP_ArrowDown;
        return QStyle::SP_MediaPlay;
    };
    auto* keypad = new QVBoxLayout;
    for (const QString& hint : t.keyHints) {
        auto* key = new QLabel(sheet);
        key->setPixmap(style()->standardIcon(keyPicture(hint)).pixmap(24, 24));
        key->setToolTip(hint);
        keypad->addWidget(key);
    }
    // Shown beside the keys; nothing here connects it to the wizard.
    auto* knob = new platform::Knob(sheet);
    knob->setObjectName(QStringLiteral("FKNOB"));
    knob->setToolTip(QStringLiteral("Frequency reference"));
    keypad->addWidget(knob);
    keypad->addStretch(1);
    groups->addLayout(keypad);

    layout->addWidget(new QLabel(kProceedLine, sheet));
    return sheet;
}

QWidget* QuickSetupDialog::buildConfirmationStep(const WizardStep& step)
{
    auto* sheet = new QWidget(m_pages);
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(heading(step.heading, sheet));
    QList<QPushButton*> buttons;
    for (const ConfirmationRow& row : kConfirmationRows) {
        auto* line = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->addWidget(boldLabel(QString::fromLatin1(row.caption), sheet));
        texts->addWidget(textLines({QString::fromLatin1(row.explanation)}, sheet));
        line->addLayout(texts, 1);
        QPushButton* button = barButton(QString::fromLatin1(row.button), QString::fromLatin1(row.action),
                                        QString::fromLatin1(row.hint), sheet);
        button->setIcon(style()->standardIcon(row.icon));
        buttons.append(button);
        // The member pointer is copied into the lambda; a click runs that transfer on the wizard
        // and passes its result to finish.
        const auto transfer = row.transfer;
        connect(button, &QPushButton::clicked, this,
                [this, transfer] { finish((m_wizard.*transfer)()); });
        line->addWidget(button);
        layout->addLayout(line);
        layout->addSpacing(12);  // the three ways apart
    }
    // Buttons are collected first so the widest size hint can be found, then applied to each as
    // its minimum width.
    int width = 0;
    for (QPushButton* b : std::as_const(buttons))
        width = std::max(width, b->sizeHint().width());
    for (QPushButton* b : std::as_const(buttons))
        b->setMinimumWidth(width);  // one column of buttons
    layout->addStretch(1);
    return sheet;
}

QWidget* QuickSetupDialog::control(const QString& name) const
{
    // The name is lower-cased the same way the constructor lower-cased keys, so case never
    // matters; an unknown name gives nullptr.
    return m_controls.value(name.toLower());
}

bool QuickSetupDialog::bindControl(GroupControl which, const QString& name, int listNo,
                                   const QString& text)
{
    QWidget* w = control(name);
    // A missing control returns false, so the caller can tell the name did not bind.
    if (!w)
        return false;
    // Field controls carry the list number in their tag property. Other kinds set text only when
    // the control is a QLabel, and the call returns true either way.
    if (which == GroupControl::Field)
        w->setProperty("tag", listNo);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    return true;
}

void QuickSetupDialog::showEvent(QShowEvent* event)
{
    // Only the first showing starts the wizard: a restore after minimising is a show as
    // well, and the step and what was typed stay.
    if (!event->spontaneous() && !m_shown) {
        // The flag is set before FormShow, and the title is taken from the wizard before it
        // starts.
        m_shown = true;
        setWindowTitle(m_wizard.caption());
        m_wizard.FormShow(this);
    }
    QDialog::showEvent(event);
}

// Enter and Esc press nothing.
void QuickSetupDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepting keeps QDialog from handling these keys, where Esc would reject the dialog and
        // Enter would press a default button.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void QuickSetupDialog::showStep(int step)
{
    // Reached from the wizard's stepChanged; a user tab change comes through the wizard to here as
    // well.
    m_pages->setCurrentIndex(step);
}

void QuickSetupDialog::showButtons()
{
    // Visibility follows the wizard each time it signals buttonsChanged.
    m_back->setVisible(m_wizard.backVisible());
    m_next->setVisible(m_wizard.nextVisible());
}

void QuickSetupDialog::showSources()
{
    // No button checked where program memory holds a source the wizard offers no choice for.
    for (QButtonGroup* group : {m_commands, m_frequencies}) {
        const int checked = group == m_commands ? m_wizard.commandButton()
                                                : m_wizard.frequencyButton();
        // An exclusive group will not leave all its buttons unchecked, so exclusivity is lifted
        // while the buttons are set. A checked id that no button has then leaves them all
        // unchecked.
        group->setExclusive(false);
        for (QAbstractButton* b : group->buttons())
            b->setChecked(group->id(b) == checked);
        group->setExclusive(true);
    }
    // An empty source hides the label; otherwise it reads the prefix followed by the source.
    const auto showKept = [](QLabel* label, const QString& source) {
        label->setText(kKeptSource + source);
        label->setVisible(!source.isEmpty());
    };
    showKept(m_keptCommand, m_wizard.keptCommandSource());
    showKept(m_keptFrequency, m_wizard.keptFrequencySource());
    // Each stop box takes its state from the wizard by the command index it was stored under.
    for (auto it = m_stopActive.cbegin(); it != m_stopActive.cend(); ++it)
        it.value()->setChecked(m_wizard.stopActive(it.key()));
    m_analogInputs->setCurrentIndex(m_wizard.analogInput());
}

void QuickSetupDialog::showRow(GroupEditor* editor, int row)
{
    const GroupEditor::Row& r = editor->row(row);
    // The control is found by the component name COMPONENT_NAME gives for the editor's table and
    // field number, and SHOW_FIELD_ROW redraws it from the row.
    SHOW_FIELD_ROW(r, control(COMPONENT_NAME(editor->table(), r.field.number, GroupControl::Field)));
}

void QuickSetupDialog::finish(bool close)
{
    // On false the window stays open where it is, so the user can try another transfer or close.
    if (close)
        accept();
}

// The window's image without its button bar.
void QuickSetupDialog::printPage()
{
    // The bar is hidden before the print and shown after it, so PRINT_PAGE renders the window
    // without it; it comes back whether or not printing succeeded.
    m_buttonBar->hide();
    PRINT_PAGE(this);
    m_buttonBar->show();
}
