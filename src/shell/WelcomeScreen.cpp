/*
 * The start dialog: the entry points into the program, the product family, the search row and the
 * switch that shows this screen at startup. kEntries drives the grid; each entry gives a picture,
 * a button and a description, and each button stores its choice in WELCOME_CHOICE through
 * choose(), which accepts the dialog. When the program shows the dialog, showEvent calls FormShow
 * to reload the widgets from the globals. Every close reaches done, which runs FormClose: it saves
 * the welcome switch and the family, sets the family globals and rebuilds the tables. Callers read
 * WELCOME_CHOICE afterwards, where None means the dialog was closed without a choice.
 */
#include "shell/WelcomeScreen.h"

#include "model/ParamTables.h"
#include "model/vardrive.h"
#include "platform/FormScaling.h"
#include "platform/ScreenFit.h"
#include "shell/Pictures.h"
#include "shell/SearchDialog.h"
#include "platform/Settings.h"
#include "shell/ShellState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// choice is a TWelc::Choice value; it serves as the index into m_buttons and as the picture key.
// name becomes the button's object name.
struct WelcomeEntry {
    int choice;
    const char* name;
    const char* caption;
    const char* text;
};

constexpr WelcomeEntry kEntries[] = {
    {TWelc::GoOnline, "GOONLINE", "Go Online",
     "Click here to go ONLINE with the drive that is currently connected to this computer"},
    {TWelc::NewProject, "NewProject", "New Project",
     "Start a new project, specify user, project name and configure drive parameters online as "
     "well as offline."},
    {TWelc::OpenProject, "OpenProject", "Open Project",
     "Open a previously saved project and download, modify or view parameters."},
    {TWelc::QuickSetup, "QuickSetup", "Quick Setup",
     "Quick setup allows for setting up  the most important drive parameters in a matter of "
     "minutes."},
    {TWelc::VisualSetup, "VisualSetup", "Visual Setup",
     "Visual representation of the user terminal connections. Drive configuration by clicking "
     "on the terminals."},
    {TWelc::RecoverDrive, "RecoverDrive", "Recover Drive",
     "Open a drive parameter backup file and transmit parameter settings to the drive."},
};

// Auto-default is off so that Enter, for example in the search box, does not press whichever
// button has focus.
QPushButton* plainButton(const QString& text)
{
    auto* b = new QPushButton(text);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TWelc::TWelc(QWidget* parent)
    : QDialog(parent),
      m_modelType(new QComboBox),
      m_welcomeBox(new QCheckBox(QStringLiteral("Show welcome screen"))),
      m_searchBox(new QComboBox),
      m_searchRow(new QWidget)
{
    setObjectName(QStringLiteral("TWelc"));
    setWindowTitle(QStringLiteral("Welcome"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto* title = new QLabel(QStringLiteral("Welcome to the JOV6600/WEZ6600 Programming Software"));
    QFont titleFont = title->font();
    // The title is 1.5 times the dialog's default point size.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    int row = 0;
    for (const WelcomeEntry& e : kEntries) {
        auto* picture = new QLabel;
        picture->setPixmap(welcomePicture(e.choice, 48));
        auto* button = plainButton(QLatin1String(e.caption));
        button->setObjectName(QLatin1String(e.name));
        button->setMinimumWidth(130);
        auto* text = new QLabel(QLatin1String(e.text));
        text->setWordWrap(true);
        text->setMinimumWidth(220);
        // Two entries share each grid row: even entries take columns 0 to 2 and odd entries take 3
        // to 5. Entry 3 (Quick Setup), for example, gets row 3 / 2 = 1 and column (3 % 2) * 3 = 3,
        // so it fills columns 3, 4 and 5 of grid row 1.
        const int column = (row % 2) * 3;
        grid->addWidget(picture, row / 2, column);
        grid->addWidget(button, row / 2, column + 1, Qt::AlignTop);
        grid->addWidget(text, row / 2, column + 2);
        connect(button, &QPushButton::clicked, this, [this, choice = e.choice] { choose(choice); });
        // The loop fills slots 1 to 6 and the Search button fills slot 7 below. Slot 0 (None)
        // stays null, and choiceButton never returns it.
        m_buttons[e.choice] = button;
        ++row;
    }
    // Only the two description columns take extra width.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(5, 1);

    m_modelType->setObjectName(QStringLiteral("ModelType"));
    // Index 0 is the first family and index 1 the second; FormShow and FormClose both rely on this
    // order.
    m_modelType->addItems({QStringLiteral("JOV6600"), QStringLiteral("WEZ6600")});
    auto* productRow = new QHBoxLayout;
    productRow->addWidget(new QLabel(QStringLiteral("Product Type:")));
    productRow->addWidget(m_modelType);
    auto* note = new QLabel(QStringLiteral(
        "Product type can be changed in the program drive selection function or using the "
        "automatic drive drive detection function while online."));
    note->setWordWrap(true);
    productRow->addWidget(note, 1);

    m_searchBox->setObjectName(QStringLiteral("SearchBox"));
    MAKE_SEARCH_BOX(m_searchBox, [this] {
        // Enter in the search box chooses Search only while the Search button is enabled, so
        // disabling that choice with setChoiceEnabled blocks both routes.
        if (m_buttons[Search]->isEnabled())
            choose(Search);
    });
    auto* searchButton = plainButton(QStringLiteral("Search"));
    searchButton->setObjectName(QStringLiteral("SearchButton"));
    connect(searchButton, &QPushButton::clicked, this, [this] { choose(Search); });
    m_buttons[Search] = searchButton;
    auto* searchLayout = new QHBoxLayout(m_searchRow);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(new QLabel(QStringLiteral("Find Parameter(s):")));
    searchLayout->addWidget(m_searchBox, 1);
    searchLayout->addWidget(searchButton);

    m_welcomeBox->setObjectName(QStringLiteral("WelcBox"));
    m_welcomeBox->setToolTip(QStringLiteral("Uncheck to bypass welcome screen during startup"));
    auto* close = plainButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);  // Escape too
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_welcomeBox);
    bottom->addStretch();
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(productRow);
    layout->addWidget(m_searchRow);
    layout->addLayout(bottom);
    resize(840, 440);
    platform::SCALE_FORM_TO_SCREEN(this, 96);
    platform::setOpeningPlace(this, platform::OpeningPlace::ScreenCentre);
}

void TWelc::setChoiceEnabled(int choice, bool enabled)
{
    if (QPushButton* b = choiceButton(choice))
        b->setEnabled(enabled);
}

QPushButton* TWelc::choiceButton(int choice) const
{
    // Only choices 1 to 7 (GoOnline to Search) have buttons. None, negative and larger values give
    // null, which setChoiceEnabled ignores.
    return choice > None && choice <= Search ? m_buttons[choice] : nullptr;
}

void TWelc::showEvent(QShowEvent* event)
{
    // As in the warning dialog, a spontaneous show from the window system keeps what the user has
    // set in the form.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TWelc::FormShow()
{
    // The second family selects index 1; any other DRIVE_FAMILY value selects index 0.
    m_modelType->setCurrentIndex(DRIVE_FAMILY == FAMILY_WEZ6600 ? 1 : 0);
    // Reset so that closing without pressing a choice reports None.
    WELCOME_CHOICE = None;
    // The box is ticked on every showing, so the screen stays on at startup unless the user
    // unticks it this time.
    m_welcomeBox->setChecked(true);
    // While OPTION_RS1 is set, the search row is hidden and SEARCH_TEXT is not loaded into it.
    m_searchRow->setVisible(!OPTION_RS1);
    if (!OPTION_RS1)
        m_searchBox->setEditText(SEARCH_TEXT);
    m_welcomeBox->setFocus();
}

void TWelc::choose(int choice)
{
    // Set before accept(), so the choice is in place while done runs and after exec() returns.
    WELCOME_CHOICE = choice;
    accept();
}

void TWelc::done(int result)
{
    // FormClose runs before QDialog::done, so the settings and globals are already updated when
    // exec() returns.
    FormClose();
    QDialog::done(result);
}

void TWelc::FormClose()
{
    // The combo index maps back to a family: 1 gives the second family and anything else the
    // first.
    const int family = m_modelType->currentIndex() == 1 ? FAMILY_WEZ6600 : FAMILY_JOV6600;
    {
        platform::SettingsStore setup(platform::kSetupKey);
        setup.writeBool(QStringLiteral("PRG"), QStringLiteral("L4"), m_welcomeBox->isChecked());
        setup.writeInteger(QStringLiteral("PRG"), QStringLiteral("ID1"), family);
        setup.flush();
    }
    DRIVE_FAMILY = family;
    OPTION_STARTUP_FAMILY = family;
    // Size 101 goes with the second family and 0 with the first; the editing tests call
    // selectDrive with the same pairs.
    DRIVE_SIZE = family == FAMILY_WEZ6600 ? 101 : 0;
    MODEL_INDEX = 0;
    PARAMS_MODIFIED = false;
    // Runs on every close, even when the family has not changed, after the family, size and model
    // have been reset.
    REBUILD_TABLES();
}
