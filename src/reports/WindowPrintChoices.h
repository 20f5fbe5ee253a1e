#pragma once
// The printer choices of a window that prints more than one report. The printer, copies,
// paper and orientation are the window's: they stay for its next jobs, whatever those
// print. A page range belongs to the report it was chosen for: another report prints all
// its pages until a range is chosen for it, and the first has its range again when it
// comes back. A range chosen in the window's own printer setup, with no report at hand,
// is for the reports that have none of their own.

#include "reports/PrintSeam.h"

#include <QHash>

namespace reports {

class WindowPrintChoices {
public:
    // The choices to check, preview, set up and print the report `report` names (never
    // empty), with that report's pages in them. A range the dialogs then choose is that
    // report's.
    PrintSettings& forReport(const QString& report);
    // The choices of the window's own printer setup.
    PrintSettings& forWindow();

private:
    struct Pages {
        int from = 0;
        int to = 0;
        bool operator==(const Pages&) const = default;
    };
    void keepChosenPages();
    PrintSettings& handOut(const QString& report, Pages pages);

    PrintSettings m_settings;
    QString m_report;     // the report whose pages m_settings holds; empty: the window's
    Pages m_handedOut;    // the pages m_settings held when handed out
    Pages m_windowPages;  // chosen with no report at hand
    QHash<QString, Pages> m_reportPages;
};

}  // namespace reports
