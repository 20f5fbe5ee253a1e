// The "Error Detected" window as the program shows it: the red header, the two labelled
// sections, Retry / Ignore / Abort with their hints, Ignore disabled (not hidden) where it
// is not offered, Esc and the close box counting as Abort, and where it opens while the
// transfer window is up.

#include "link/ErrorDialog.h"
#include "link/Frames.h"
#include "link/StatusWindow.h"
#include "link/TransferStatus.h"
#include "model/ParamTables.h"
#include "platform/ReportWindow.h"
#include "platform/WidgetPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using platform::Button;
using platform::ReportWindow;

namespace {

// The \r separates the two message lines; contents() expects the label to show it as \n.
const QString kMessage = QStringLiteral("50.04 Maximum Output Frequency (M)\rWrite-in Error reported by the JOV6600!");

// Maps the widget's origin to global coordinates so its rectangle can be compared with the error
// window's frameGeometry(), which is already in screen coordinates.
QRect onScreen(const QWidget* w)
{
    return {w->mapToGlobal(QPoint(0, 0)), w->size()};
}

// Matches whole label text exactly and returns the first match; nullptr when no label matches,
// which the caller's QVERIFY(line) then reports.
QLabel* labelWithText(const QWidget& window, const QString& text)
{
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// Gathers every label's text so contents() can check that a text appears somewhere in the window,
// whatever label holds it.
QStringList labelTexts(const QWidget& window)
{
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

}  // namespace

// Needed so Button can be a QTest data column and be read back with QFETCH in answers().
Q_DECLARE_METATYPE(platform::Button)

class TestErrorDialog : public QObject {
    Q_OBJECT

private slots:
    void contents_data()
    {
        QTest::addColumn<bool>("ignoreOffered");
        QTest::newRow("Ignore offered") << true;
        QTest::newRow("Ignore not offered") << false;
    }
    // Runs once with Ignore offered and once without; only Ignore's enabled state may differ
    // between the two rows.
    void contents()
    {
        QFETCH(bool, ignoreOffered);
        ReportWindow window(ERROR_DETECTED_REPORT(kMessage, CAUSE_DRIVE_REFUSED, ignoreOffered));
        QCOMPARE(window.windowTitle(), QStringLiteral("Error Detected"));
        QCOMPARE(window.header()->text(), QStringLiteral("Communication Error"));
        QCOMPARE(window.header()->palette().color(QPalette::Window), QColor(Qt::red));
        QCOMPARE(window.header()->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(window.header()->font().bold());
        QCOMPARE(window.sectionTitles().size(), 2);
        QCOMPARE(window.sectionTitles()[0]->text(), QStringLiteral("Error Message:"));
        QCOMPARE(window.sectionTitles()[1]->text(), QStringLiteral("Possible Cause(s):"));
        const QStringList texts = labelTexts(window);
        QVERIFY(texts.contains(QStringLiteral(
            "50.04 Maximum Output Frequency (M)\nWrite-in Error reported by the JOV6600!")));
        // All causes are expected in one label, one cause per line.
        QVERIFY(texts.contains(ERROR_CAUSES(CAUSE_DRIVE_REFUSED).join('\n')));

        struct Expected {
            Button button;
            const char* text;
            const char* hint;
            bool enabled;
        };
        // Ignore's enabled flag follows the row, while the isHidden() check below holds for all
        // three buttons, so a button not offered is greyed out rather than removed.
        const Expected expected[] = {
            {Button::Retry, "&Retry", "Send command again", true},
            {Button::Ignore, "&Ignore", "Ignore error and continue", ignoreOffered},
            {Button::Abort, "&Abort", "Abort transmission", true},
        };
        for (const Expected& e : expected) {
            QPushButton* b = window.button(e.button);
            QVERIFY(b);
            QCOMPARE(b->text(), QLatin1String(e.text));
            QCOMPARE(b->toolTip(), QLatin1String(e.hint));
            QCOMPARE(b->isEnabled(), e.enabled);
            QVERIFY(!b->isHidden());
            QVERIFY(!b->autoDefault());
        }
    }

    void answers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("ignoreOffered");
        QTest::addColumn<Button>("answer");

        QTest::newRow("Retry") << "Retry" << false << Button::Retry;
        QTest::newRow("Abort") << "Abort" << false << Button::Abort;
        QTest::newRow("Ignore") << "Ignore" << true << Button::Ignore;
        // Clicking a disabled Ignore answers nothing, so the lambda falls back to Esc and the
        // expected answer is Abort.
        QTest::newRow("disabled Ignore, then Esc") << "Ignore" << false << Button::Abort;
        QTest::newRow("Esc") << "Esc" << true << Button::Abort;
        QTest::newRow("close box") << "close" << true << Button::Abort;
    }
    void answers()
    {
        QFETCH(QString, action);
        QFETCH(bool, ignoreOffered);
        QFETCH(Button, answer);

        // Through the program's prompter, as the link shows it: modal until answered.
        QTimer::singleShot(0, this, [action] {
            // The zero-delay timer fires only once report() below is running its modal loop, so
            // the active modal widget is the report window; a failing QVERIFY here returns from
            // the lambda only.
            auto* window = qobject_cast<ReportWindow*>(QApplication::activeModalWidget());
            QVERIFY(window);
            if (action == QLatin1String("Esc")) {
                QTest::keyClick(window, Qt::Key_Escape);
            } else if (action == QLatin1String("close")) {
                window->close();
            } else {
                // Any action other than Retry or Ignore clicks Abort.
                const Button b = action == QLatin1String("Retry")    ? Button::Retry
                                 : action == QLatin1String("Ignore") ? Button::Ignore
                                                                     : Button::Abort;
                QTest::mouseClick(window->button(b), Qt::LeftButton);
                if (window->isVisible())  // a disabled button did nothing
                    QTest::keyClick(window, Qt::Key_Escape);
            }
        });
        platform::WidgetPrompter prompter;
        // report() blocks until the window is answered and returns the button that counts as the
        // answer, Abort for Esc and the close box.
        QCOMPARE(prompter.report(ERROR_DETECTED_REPORT(kMessage, CAUSE_NO_REPLY, ignoreOffered)),
                 answer);
    }

    // A failed request during a transfer: the window opens within the screen and leaves the
    // transfer window's parameter and value lines readable, wherever that window stands.
    void leavesTheTransferLinesReadable_data()
    {
        QTest::addColumn<QString>("where");  // of the transfer window
        QTest::newRow("centred") << "centred";
        QTest::newRow("at the top") << "top";
        QTest::newRow("at the bottom") << "bottom";
        QTest::newRow("in the right-hand corner") << "right";
    }
    void leavesTheTransferLinesReadable()
    {
        QFETCH(QString, where);
        INITIALIZE_TABLES();
        TStatusWin transfer;
        TransferStatus& status = transferStatus();
        // Ten steps with four done, and a value and parameter name given to the bar, so the
        // parameter and value lines hold text while the error window opens over them.
        status.SetStatusMinMax(10);
        status.SetBar(4, QStringLiteral("50.0 Hz"), QStringLiteral("Maximum Output Frequency (M)"));
        SHOW_STATUS_WINDOW();
        // Waits for the transfer window to be shown so its screen and frame size are final before
        // it is moved.
        QVERIFY(QTest::qWaitForWindowExposed(&transfer));
        const QRect screen = transfer.screen()->availableGeometry();
        const QSize frame = transfer.frameGeometry().size();
        // QRect::bottom() is top + height - 1, hence the +1: on a 1080-pixel screen starting at 0
        // with a 300-pixel frame, "bottom" puts the frame at y = 780. "centred" leaves the window
        // where it opened.
        if (where == QLatin1String("top"))
            transfer.move(transfer.x(), screen.top());
        else if (where == QLatin1String("bottom"))
            transfer.move(transfer.x(), screen.bottom() + 1 - frame.height());
        else if (where == QLatin1String("right"))
            transfer.move(screen.right() + 1 - frame.width(), screen.bottom() + 1 - frame.height());

        // Built only after the transfer window is up and placed, so its placement can take that
        // window into account.
        ReportWindow error(ERROR_DETECTED_REPORT(
            QStringLiteral("50.04 Maximum Output Frequency (M)\rNo message received!"),
            CAUSE_NO_REPLY, false));
        error.show();
        QVERIFY(QTest::qWaitForWindowExposed(&error));
        // Taken while the transfer window is still shown; the frame is then compared with the
        // screen and with each transfer line.
        const QRect box = error.frameGeometry();
        HIDE_STATUS_WINDOW();
        // On failure prints the error window's frame as x,y widthxheight.
        QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(box.x()).arg(box.y())
                                                       .arg(box.width()).arg(box.height())));
        const QList<QWidget*> lines = {labelWithText(transfer, QStringLiteral("Parameter:")),
                                       transfer.parameterLabel(),
                                       labelWithText(transfer, QStringLiteral("Value:")),
                                       transfer.valueLabel()};
        for (const QWidget* line : lines) {
            QVERIFY(line);
            // Every line, caption and value alike, must lie wholly outside the error window's
            // frame.
            QVERIFY(!box.intersects(onScreen(line)));
        }
        // Below the lines where the screen leaves room for it.
        if (where != QLatin1String("bottom") && where != QLatin1String("right"))
            QVERIFY(box.top() > onScreen(transfer.valueLabel()).bottom());
    }

    // Without a transfer the window is centred on the screen.
    void centredWithoutATransfer()
    {
        // Makes sure no transfer window is shown when the error window picks its place.
        HIDE_STATUS_WINDOW();
        ReportWindow error(ERROR_DETECTED_REPORT(kMessage, CAUSE_DRIVE_REFUSED, true));
        error.show();
        QVERIFY(QTest::qWaitForWindowExposed(&error));
        // Difference between the window's centre and the available screen area's centre; up to 4
        // pixels either way is accepted.
        const QPoint offset = error.frameGeometry().center() -
                              error.screen()->availableGeometry().center();
        QVERIFY(qAbs(offset.x()) <= 4 && qAbs(offset.y()) <= 4);
    }
};

// QTEST_MAIN creates the QApplication that the widgets and the modal prompter need.
QTEST_MAIN(TestErrorDialog)
#include "tst_error_dialog.moc"
