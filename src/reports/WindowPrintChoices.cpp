#include "reports/WindowPrintChoices.h"

namespace reports {

PrintSettings& WindowPrintChoices::forReport(const QString& report)
{
    keepChosenPages();
    return handOut(report, m_reportPages.value(report, m_windowPages));
}

PrintSettings& WindowPrintChoices::forWindow()
{
    keepChosenPages();
    return handOut(QString(), m_windowPages);
}

// Pages other than those handed out were chosen in a dialog since: they belong to the
// report they were handed out for. Pages left as they were stay where they came from, so
// that a report without its own still follows the window's.
void WindowPrintChoices::keepChosenPages()
{
    const Pages now{m_settings.fromPage, m_settings.toPage};
    if (now == m_handedOut)
        return;
    if (m_report.isEmpty())
        m_windowPages = now;
    else
        m_reportPages.insert(m_report, now);
}

PrintSettings& WindowPrintChoices::handOut(const QString& report, Pages pages)
{
    m_report = report;
    m_handedOut = pages;
    m_settings.fromPage = pages.from;
    m_settings.toPage = pages.to;
    return m_settings;
}

}  // namespace reports
