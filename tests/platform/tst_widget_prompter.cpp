// The program's prompter with real dialogs: the colour dialog opens on the colour it is
// given, with its title, and gives back the chosen colour, or nothing when cancelled.

#include "platform/WidgetPrompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `answer` on the colour dialog as soon as it is shown.
void whenColourDialogShows(const std::function<void(QColorDialog*)>& answer)
{
    QTimer::singleShot(10, [answer] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget()))
            answer(dialog);
        else
            whenColourDialogShows(answer);
    });
}

}  // namespace

class TestWidgetPrompter : public QObject {
    Q_OBJECT

private slots:
    void chooseColour_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<qint64>("expected");  // -1: nothing chosen
        QTest::newRow("accepted") << true << qint64(0x00FF00);
        QTest::newRow("cancelled") << false << qint64(-1);
    }
    void chooseColour()
    {
        QFETCH(bool, accept);
        QFETCH(qint64, expected);
        QColor shownFirst;
        QString title;
        whenColourDialogShows([&](QColorDialog* dialog) {
            shownFirst = dialog->currentColor();
            title = dialog->windowTitle();
            dialog->setCurrentColor(QColor::fromRgb(0x00FF00));
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        platform::WidgetPrompter prompter;
        const std::optional<quint32> chosen = prompter.chooseColour(QStringLiteral("Trend colour: Feedback"), 0x0000FF);
        QCOMPARE(shownFirst, QColor::fromRgb(0x0000FF));
        QCOMPARE(title, QStringLiteral("Trend colour: Feedback"));
        QCOMPARE(chosen ? qint64(*chosen) : qint64(-1), expected);
    }
};

QTEST_MAIN(TestWidgetPrompter)
#include "tst_widget_prompter.moc"
