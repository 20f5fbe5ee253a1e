// The status and fault panel as values arrive: every caption, value, fault code and
// description on it is seen whole, with the highest values and every record showing the
// widest texts of the family's fault table, on the small screen the tests run on.

#include "model/vardrive.h"
#include "monitoring/DiagnosticsPanel.h"
#include "monitoring/FaultText.h"
#include "monitoring/StatusDiagnostics.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

class TestDiagnosticsPanel : public QObject {
    Q_OBJECT
private slots:
    void faultRecordsShowWhole_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("JOV6600") << FAMILY_JOV6600;
        QTest::newRow("WEZ6600") << FAMILY_WEZ6600;
    }

    void faultRecordsShowWhole()
    {
        QFETCH(int, family);
        DiagnosticsPanel panel(statusFamily(family));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const FaultText widest = WIDEST_FAULT_TEXT(family, panel.label(QStringLiteral("FLTDES"))->fontMetrics());
        QVERIFY(widest.description.size() > 20);
        // Every register at its highest: the widest signal and elapsed-time values.
        StatusValues highest;
        highest.fill(0xFFFF);
        StatusDisplay display = SHOW_STATUS(statusFamily(family), highest);
        QVERIFY(display.faults.size() > 2);
        for (FaultRow& row : display.faults) {
            row.code = widest.display;
            row.description = widest.description;
        }
        emit panel.loop().roundCompleted(display);
        QApplication::processEvents();

        QCOMPARE(panel.label(QStringLiteral("FLTDES"))->text(), widest.description);
        QStringList cut;
        for (QLabel* l : panel.findChildren<QLabel*>()) {
            if (l->isVisible() && l->width() < l->minimumSizeHint().width())
                cut << QStringLiteral("\"%1\" in %2 of %3 px").arg(l->text()).arg(l->width()).arg(l->minimumSizeHint().width());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestDiagnosticsPanel)
#include "tst_diagnostics_panel.moc"
