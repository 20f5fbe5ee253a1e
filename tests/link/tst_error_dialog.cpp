// The "Error Detected" window as the program shows it: the red header, the two labelled
// sections, Retry / Ignore / Abort with their hints, Ignore disabled (not hidden) where it
// is not offered, and Esc and the close box counting as Abort.

#include "link/ErrorDialog.h"
#include "link/Frames.h"
#include "platform/ReportWindow.h"
#include "platform/WidgetPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using platform::Button;
using platform::ReportWindow;

namespace {

const QString kMessage = QStringLiteral("50.04 Maximum Output Frequency (M)\rWrite-in Error reported by the JOV6600!");

QStringList labelTexts(const QWidget& window)
{
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

}  // namespace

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
        QVERIFY(texts.contains(ERROR_CAUSES(CAUSE_DRIVE_REFUSED).join('\n')));

        struct Expected {
            Button button;
            const char* text;
            const char* hint;
            bool enabled;
        };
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
            auto* window = qobject_cast<ReportWindow*>(QApplication::activeModalWidget());
            QVERIFY(window);
            if (action == QLatin1String("Esc")) {
                QTest::keyClick(window, Qt::Key_Escape);
            } else if (action == QLatin1String("close")) {
                window->close();
            } else {
                const Button b = action == QLatin1String("Retry")    ? Button::Retry
                                 : action == QLatin1String("Ignore") ? Button::Ignore
                                                                     : Button::Abort;
                QTest::mouseClick(window->button(b), Qt::LeftButton);
                if (window->isVisible())  // a disabled button did nothing
                    QTest::keyClick(window, Qt::Key_Escape);
            }
        });
        platform::WidgetPrompter prompter;
        QCOMPARE(prompter.report(ERROR_DETECTED_REPORT(kMessage, CAUSE_NO_REPLY, ignoreOffered)),
                 answer);
    }
};

QTEST_MAIN(TestErrorDialog)
#include "tst_error_dialog.moc"
