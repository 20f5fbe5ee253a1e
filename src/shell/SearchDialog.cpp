/*
 * Builds the parameter search dialog and the search box it shares with other code. MAKE_SEARCH_BOX
 * fills an editable combo box with SEARCH_WORDS, turns off completion and attaches an EnterWatch
 * that runs the given search on Return or Enter. TSearchIt uses such a box: showEvent loads
 * SEARCH_TEXT, confirm stores the box text in SEARCH_TEXT and sets SEARCH_CONFIRMED, and reject
 * clears it. The search command reads both globals after the dialog closes.
 */
#include "shell/SearchDialog.h"

#include "platform/FormScaling.h"
#include "platform/ScreenFit.h"
#include "shell/ShellState.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <utility>

bool SEARCH_CONFIRMED = false;

const QStringList& SEARCH_WORDS()
{
    // Built once on first call; every later call returns the same list.
    static const QStringList words = {
        QStringLiteral("%"),         QStringLiteral("A."),        QStringLiteral("Acceleration"),
        QStringLiteral("Bias"),      QStringLiteral("Control"),   QStringLiteral("Current"),
        QStringLiteral("Deceleration"), QStringLiteral("Detection"), QStringLiteral("Display"),
        QStringLiteral("Fault"),     QStringLiteral("Frequency"), QStringLiteral("Gain"),
        QStringLiteral("Hz"),        QStringLiteral("Input"),     QStringLiteral("Limit"),
        QStringLiteral("Mode"),      QStringLiteral("Motor"),     QStringLiteral("Offset"),
        QStringLiteral("Output"),    QStringLiteral("PID"),       QStringLiteral("Preset"),
        QStringLiteral("Reference"), QStringLiteral("Run"),       QStringLiteral("Torque"),
        QStringLiteral("V."),        QStringLiteral("V/f"),
    };
    return words;
}

namespace {

// Runs a search callback on Return or Enter in the combo box or its line edit. It is parented to
// the box, so it lives exactly as long as the box.
class EnterWatch : public QObject {
public:
    EnterWatch(QComboBox* box, std::function<void()> search)
        : QObject(box), m_box(box), m_field(box->lineEdit()), m_search(std::move(search))
    {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Compared by address only: the filter also sees the events of a box already being
        // taken down, whose members must not be called then.
        if (event->type() == QEvent::KeyPress && (watched == m_box || watched == m_field)) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The key is consumed, so the dialog never sees it and no default button is
                // pressed as well.
                m_search();
                return true;
            }
        }
        // Every other event, and keys for other objects, pass through unchanged.
        return QObject::eventFilter(watched, event);
    }

private:
    const QObject* m_box;
    const QObject* m_field;
    std::function<void()> m_search;
};

}  // namespace

void MAKE_SEARCH_BOX(QComboBox* box, std::function<void()> search)
{
    box->setEditable(true);
    // NoInsert keeps searched text from being added to the word list, so the list stays
    // SEARCH_WORDS in its order.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(SEARCH_WORDS());
    // An editable box completes typed text to the first word it starts, and on leaving the
    // field takes a word's own spelling: neither may change what is searched for. Without
    // a completer the box matches its words only as typed, case included.
    box->setCompleter(nullptr);
    // The keyboard reaches the box, which hands keys to its field directly: both are
    // watched.
    new EnterWatch(box, std::move(search));
}

TSearchIt::TSearchIt(QWidget* parent)
    : QDialog(parent),
      m_searchBox(new QComboBox),
      m_search(new QPushButton(QStringLiteral("&Search"))),
      m_close(new QPushButton(QStringLiteral("&Close")))
{
    setObjectName(QStringLiteral("TSearchIt"));
    setWindowTitle(QStringLiteral("Search for parameter(s)"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    // Cleared at construction so that a read made before the first show finds no confirmation.
    SEARCH_CONFIRMED = false;

    m_searchBox->setObjectName(QStringLiteral("SearchBox"));
    m_searchBox->setToolTip(QStringLiteral("Enter text then press enter or search button"));
    MAKE_SEARCH_BOX(m_searchBox, [this] { confirm(); });
    m_search->setObjectName(QStringLiteral("PRGBUTTON"));
    m_search->setToolTip(QStringLiteral("Start search"));
    m_close->setObjectName(QStringLiteral("F3OK"));
    m_close->setToolTip(QStringLiteral("Close window"));
    connect(m_search, &QPushButton::clicked, this, &TSearchIt::confirm);
    connect(m_close, &QPushButton::clicked, this, &TSearchIt::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_search);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter text to search for:")));
    layout->addWidget(m_searchBox);
    layout->addLayout(buttons);
    resize(320, 110);
    platform::SCALE_FORM_TO_SCREEN(this, 96);
    platform::setOpeningPlace(this, platform::OpeningPlace::OverMainWindow);
}

void TSearchIt::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        // Each program-made show starts unconfirmed and offers the last search text, all selected,
        // so typing replaces it.
        SEARCH_CONFIRMED = false;
        m_searchBox->setCurrentText(SEARCH_TEXT);
        m_searchBox->lineEdit()->selectAll();
        m_searchBox->setFocus();
    }
    QDialog::showEvent(event);
}

void TSearchIt::confirm()
{
    // The flag is set and the text stored before accept, so both are in place when exec returns to
    // the search command.
    SEARCH_CONFIRMED = true;
    SEARCH_TEXT = m_searchBox->currentText();
    accept();
}

void TSearchIt::reject()
{
    // Close, Escape and the window's close box all end up here, so each of them leaves the search
    // unconfirmed.
    SEARCH_CONFIRMED = false;
    QDialog::reject();
}
