/*
 * Builds a modal, fixed-size dialog that stacks the splash picture, a version line, the maker's
 * name, a clickable web address and a Close button in one centred column. The version, window
 * title and link text are filled in when the box is shown, not when it is built. About1Click
 * creates the box on the stack, runs it modally, and the box is destroyed when that call returns.
 */
#include "shell/AboutBox.h"

#include "platform/FormScaling.h"
#include "platform/ScreenFit.h"
#include "shell/Help.h"
#include "shell/Pictures.h"
#include "shell/ShellState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent), m_version(new QLabel), m_webLink(new QLabel)
{
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(QStringLiteral("About..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("Picture"));
    // The picture is requested at 250 by 138 in its loaded state.
    picture->setPixmap(splashPicture(QSize(250, 138), SplashState::Loaded));
    m_version->setObjectName(QStringLiteral("Version"));
    m_webLink->setObjectName(QStringLiteral("WebLink"));
    m_webLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label does not open links itself; each activated href goes to OPEN_URL.
    connect(m_webLink, &QLabel::linkActivated, this,
            [](const QString& link) { OPEN_URL(QUrl(link)); });
    auto* maker = new QLabel(QStringLiteral("ORVIK-LS Drive Systems"));
    auto* close = new QPushButton(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(m_version, 0, Qt::AlignHCenter);
    layout->addWidget(maker, 0, Qt::AlignHCenter);
    layout->addWidget(m_webLink, 0, Qt::AlignHCenter);
    layout->addWidget(close, 0, Qt::AlignHCenter);
    platform::SCALE_FORM_TO_SCREEN(this, 96);
    platform::setOpeningPlace(this, platform::OpeningPlace::ScreenCentre);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // only the program's own show refreshes the texts.
    if (!event->spontaneous()) {
        m_version->setText(QStringLiteral("Version ") + PROGRAM_VERSION);
        setWindowTitle(QStringLiteral("About ") + MAIN_CAPTION);
        // %1 appears twice, so the link target and the visible text are the same address.
        m_webLink->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(MAKER_WEB_ADDRESS));
    }
    QDialog::showEvent(event);
}

void About1Click(QWidget* parent)
{
    // Close calls accept, which ends exec; the box then goes out of scope and is freed.
    TAboutBox box(parent);
    box.exec();
}
