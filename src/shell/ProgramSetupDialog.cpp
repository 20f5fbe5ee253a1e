/*
 * Builds and runs the program setup dialog, which shows the options of PROGRAM_OPTIONS as check
 * boxes on five tabbed pages, plus a model list and a scan node field. The constructor lays out
 * the widgets and reads every option into memory once. Each opening that the program starts
 * refills the fields from the setup store through FormShow. Accept writes every field back,
 * flushes, and then reads the store again so that the OPTION_* variables match what was saved. The
 * L1 state seen at opening is kept so that Accept can tell whether the standard-software choice
 * changed and offer the drive selection.
 */
#include "shell/ProgramSetupDialog.h"

#include "model/vardrive.h"
#include "platform/FormScaling.h"
#include "platform/WholeCommands.h"
#include "platform/Prompter.h"
#include "model/EventLog.h"
#include "shell/Help.h"
#include "shell/ProgramOptions.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kPrg = QStringLiteral("PRG");

// Buttons made here never turn default on focus, so Enter presses only Accept, the one button set
// as default.
QPushButton* makeButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TPSetup::TPSetup(QWidget* parent)
    : QDialog(parent),
      m_hz50(new QRadioButton(QStringLiteral("220V/440V (50Hz Motor)"))),
      m_hz60(new QRadioButton(QStringLiteral("230V/460V (60Hz Motor)"))),
      m_modelType(new QComboBox),
      m_scanNodes(new QLineEdit),
      m_pages(new QTabWidget)
{
    setObjectName(QStringLiteral("TPSetup"));
    setWindowTitle(QStringLiteral("Program setup"));
    setModal(true);

    // Maps each page to the layout of its tab; each option below finds its tab through this map.
    std::map<OptionPage, QVBoxLayout*> pageLayouts;
    for (OptionPage page : {OptionPage::DriveFirmware, OptionPage::ProgramStartup,
                            OptionPage::ParameterEdit, OptionPage::KeypadControl,
                            OptionPage::Layout}) {
        auto* widget = new QWidget;
        pageLayouts[page] = new QVBoxLayout(widget);
        m_pages->addTab(widget, optionPageTitle(page));
    }
    for (const ProgramOption& o : PROGRAM_OPTIONS()) {
        // L24 gets no check box, so option("L24") returns null, and FormShow and SaveSetupClick
        // handle L24 through the radio pair.
        if (QLatin1String(o.name) == QLatin1String("L24"))
            continue;  // the radio pair below
        auto* box = new QCheckBox(QLatin1String(o.caption));
        box->setObjectName(QLatin1String(o.name));
        // A hidden box is still kept in m_options, filled on opening and written on Accept, so an
        // option the page does not show keeps its stored value.
        box->setVisible(o.shown);
        m_options[QLatin1String(o.name)] = box;
        pageLayouts[o.page]->addWidget(box);
    }
    QVBoxLayout* drive = pageLayouts[OptionPage::DriveFirmware];
    m_hz50->setObjectName(QStringLiteral("L24"));
    m_hz60->setObjectName(QStringLiteral("L25"));
    // Both radio buttons stay hidden. Only m_hz50 is saved, as L24; m_hz60 just shows the opposite
    // state.
    for (QRadioButton* r : {m_hz50, m_hz60}) {
        r->setVisible(false);
        drive->addWidget(r);
    }
    auto* fields = new QFormLayout;
    m_modelType->setObjectName(QStringLiteral("ModelType"));
    // The item order must match the family values, because FormShow sets the current index
    // straight from OPTION_STARTUP_FAMILY and Accept stores the index as ID1.
    m_modelType->addItems({QStringLiteral("JOV6600"), QStringLiteral("WEZ6600")});
    fields->addRow(QStringLiteral("Progran Sartup Product Type:"), m_modelType);
    m_scanNodes->setObjectName(QStringLiteral("SCANNODE"));
    // The validator admits only signs, dots and digits. Whether the text is a whole number is
    // settled later, by normaliseScanNodes.
    m_scanNodes->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-.0-9]*")), m_scanNodes));
    auto* scanLabel = new QLabel(QStringLiteral("Maximum Number of Nodes to Scan:"));
    fields->addRow(scanLabel, m_scanNodes);
    scanLabel->setVisible(false);
    m_scanNodes->setVisible(false);
    drive->addLayout(fields);
    for (auto& [page, layout] : pageLayouts)
        layout->addStretch();

    QCheckBox* standard = m_options.at(QStringLiteral("L1"));
    // L9 can be changed only while L1 is checked.
    connect(standard, &QCheckBox::toggled, this,
            [this](bool on) { m_options.at(QStringLiteral("L9"))->setEnabled(on); });
    // Only a click by the user brings the notices, never the filling of the boxes.
    const auto noticeWithWelcome = [this](const char* name, const QString& notice) {
        connect(m_options.at(QLatin1String(name)), &QCheckBox::clicked, this, [this, notice](bool on) {
            if (on && m_options.at(QStringLiteral("L4"))->isChecked())
                platform::ask(platform::PromptKind::Information, notice);
        });
    };
    noticeWithWelcome("L5", QStringLiteral("Uncheck the welcome screen option for the startup questions to work!"));
    noticeWithWelcome("L6", QStringLiteral("Please uncheck the welcome screen option for this option to work!"));
    connect(m_scanNodes, &QLineEdit::editingFinished, this, &TPSetup::normaliseScanNodes);

    QPushButton* next = makeButton(QStringLiteral("P&age"), this);
    QPushButton* previous = makeButton(QStringLiteral("&Page"), this);
    // The two captions differ only in their access keys; arrows and hints tell the way.
    next->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    next->setLayoutDirection(Qt::RightToLeft);  // the arrow after the caption
    next->setToolTip(QStringLiteral("next page"));
    previous->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    previous->setToolTip(QStringLiteral("previous page"));
    QPushButton* help = makeButton(QStringLiteral("&Help"), this);
    QPushButton* cancel = makeButton(QStringLiteral("&Cancel"), this);
    QPushButton* accept = makeButton(QStringLiteral("&Accept"), this);
    accept->setDefault(true);
    next->setObjectName(QStringLiteral("NextPage"));
    previous->setObjectName(QStringLiteral("PreviousPage"));
    cancel->setObjectName(QStringLiteral("Cancel"));
    accept->setObjectName(QStringLiteral("SaveSetup"));
    // Page moves wrap around. With five pages, next from index 4 gives (4 + 1) % 5 = 0, and
    // previous from 0 gives (0 + 5 - 1) % 5 = 4.
    connect(next, &QPushButton::clicked, this,
            [this] { m_pages->setCurrentIndex((m_pages->currentIndex() + 1) % m_pages->count()); });
    connect(previous, &QPushButton::clicked, this, [this] {
        m_pages->setCurrentIndex((m_pages->currentIndex() + m_pages->count() - 1) % m_pages->count());
    });
    connect(help, &QPushButton::clicked, this, [] { GET_HELP(QStringLiteral("setup")); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(accept, &QPushButton::clicked, this, &TPSetup::SaveSetupClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previous);
    buttons->addWidget(next);
    buttons->addStretch();
    buttons->addWidget(help);
    buttons->addWidget(cancel);
    buttons->addWidget(accept);
    platform::SHOW_TABS_WHOLE(m_pages);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    resize(520, 360);

    platform::SCALE_FORM_TO_SCREEN(this, 96);
    // Fills the OPTION_* variables so that the rest of the program can use them before the dialog
    // is ever shown; the scan field then shows the clamped value.
    READ_PROGRAM_OPTIONS();
    m_scanNodes->setText(QString::number(OPTION_MAX_SCAN_NODES));
}

// The field loses the focus while the window is taken down, and its "editing finished"
// must not reach a dialog that is already half gone.
TPSetup::~TPSetup()
{
    m_scanNodes->disconnect(this);
}

QCheckBox* TPSetup::option(const QString& name) const
{
    // Unknown names and L24 give null.
    const auto it = m_options.find(name);
    return it == m_options.end() ? nullptr : it->second;
}

void TPSetup::showEvent(QShowEvent* event)
{
    // A window restored from the task bar is not an opening of the dialog.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TPSetup::FormShow()
{
    platform::SettingsStore setup(platform::kSetupKey);
    // The file loaders change these two in memory; the store follows when the dialog opens.
    if (setup.readBool(kPrg, QStringLiteral("L1"), true) != OPTION_STANDARD_SOFTWARE)
        setup.writeBool(kPrg, QStringLiteral("L1"), OPTION_STANDARD_SOFTWARE);
    if (setup.readBool(kPrg, QStringLiteral("L9"), false) != OPTION_TRANSPARENT_SOFTWARE)
        setup.writeBool(kPrg, QStringLiteral("L9"), OPTION_TRANSPARENT_SOFTWARE);
    // The boxes show the stored values. For L1 and L9 these now equal memory, because of the
    // writes just above.
    for (const ProgramOption& o : PROGRAM_OPTIONS())
        if (QCheckBox* box = option(QLatin1String(o.name)))
            box->setChecked(setup.readBool(kPrg, QLatin1String(o.name), o.fallback));
    // setChecked emits toggled only when the state changes, so the L9 enablement is set here
    // directly to cover an unchanged L1.
    option(QStringLiteral("L9"))->setEnabled(option(QStringLiteral("L1"))->isChecked());
    // SaveSetupClick compares L1 against this value to decide whether to ask about the drive
    // selection.
    m_standardWhenOpened = option(QStringLiteral("L1"))->isChecked();
    const bool hz50 = setup.readBool(kPrg, QStringLiteral("L24"), false);
    m_hz50->setChecked(hz50);
    m_hz60->setChecked(!hz50);
    // Memory is refreshed as well, so a stored ID1 other than FAMILY_WEZ6600 becomes
    // FAMILY_JOV6600 both in memory and in the list.
    OPTION_STARTUP_FAMILY = validStartupFamily(setup.readInteger(kPrg, QStringLiteral("ID1"), 0));
    m_modelType->setCurrentIndex(OPTION_STARTUP_FAMILY);
    OPTION_MAX_SCAN_NODES =
        clampScanNodes(setup.readInteger(kPrg, QStringLiteral("NSC"), DEFAULT_SCAN_NODES));
    m_scanNodes->setText(QString::number(OPTION_MAX_SCAN_NODES));
    setup.flush();
}

void TPSetup::normaliseScanNodes()
{
    // Examples: an empty field becomes "1", "300" becomes "254" and "-7" becomes "1". Text such as
    // "1.5" or "-" fails toInt and stays as typed.
    const QString text = m_scanNodes->text().trimmed();
    if (text.isEmpty()) {
        m_scanNodes->setText(QStringLiteral("1"));
        return;
    }
    bool ok = false;
    const int nodes = text.toInt(&ok);
    if (ok)
        m_scanNodes->setText(QString::number(clampScanNodes(nodes)));
    // Text that is no number stays for the user to mend; it is not stored.
}

void TPSetup::SaveSetupClick()
{
    // Runs first, so the NSC value stored below is already clamped even if the field never lost
    // the focus.
    normaliseScanNodes();
    {
        platform::SettingsStore setup(platform::kSetupKey);
        for (const auto& [name, box] : m_options)
            setup.writeBool(kPrg, name, box->isChecked());
        setup.writeBool(kPrg, QStringLiteral("L24"), m_hz50->isChecked());
        setup.writeInteger(kPrg, QStringLiteral("ID1"), m_modelType->currentIndex());
        bool ok = false;
        const int nodes = m_scanNodes->text().trimmed().toInt(&ok);
        // When the text is no number, NSC is not written and the store keeps its earlier value.
        if (ok)
            setup.writeInteger(kPrg, QStringLiteral("NSC"), nodes);
        // A failed flush is reported, but the dialog still rereads the store and closes.
        if (!setup.flush())
            platform::ask(platform::PromptKind::Error,
                          QStringLiteral("The program settings could not be saved!"));
        // Rereading from the same open store brings memory in line with what was just written,
        // including the clamping of NSC, the check of ID1 and the forced false for L24.
        READ_PROGRAM_OPTIONS(setup);
    }
    LOG_EVENT(QStringLiteral("Program setup activated"));
    // The checks run in order and stop at the first false one. The question appears only when L1
    // differs from its state at opening, and the drive selection runs only on Yes and only if a
    // callback was set.
    if (option(QStringLiteral("L1"))->isChecked() != m_standardWhenOpened &&
        platform::ask(platform::PromptKind::Warning,
                      QStringLiteral("Standard software setup has been changed, to activate this "
                                     "function select drive model. Proceed?"),
                      platform::Button::Yes | platform::Button::No) == platform::Button::Yes &&
        m_driveSelection)
        m_driveSelection();
    // The dialog closes as accepted whether or not the question was asked or answered Yes.
    accept();
}
