#include "monitoring/MonitorReadoutReport.h"

#include <QLocale>

namespace {

constexpr int kValueLength = 10;
const reports::TextStyle kTitleStyle{QStringLiteral("Arial"), 20, true};
const reports::TextStyle kMemoStyle{QStringLiteral("Arial"), 10, false};

}  // namespace

const QString READOUT_STALE_MARK = QStringLiteral("(stale: no answer from the drive)");

QString READOUT_VALUE_TEXT(double value, int decimals, const QString& unit)
{
    QString text = QLocale::c().toString(value, 'f', qBound(0, decimals, 4)).left(kValueLength);
    if (!unit.isEmpty())
        text += u' ' + unit;
    return text;
}

reports::ReportDocument MONITOR_READOUT_DOCUMENT(const MonitorReadout& r)
{
    using reports::Block;
    using reports::Box;
    reports::ReportDocument doc;
    doc.title = QStringLiteral("Monitor Readout Report");
    QList<Box> boxes;
    for (int n = 1; n <= READOUT_BOXES; ++n) {
        QStringList lines{QStringLiteral("SIGNAL: ") + r.signal[size_t(n)], QString(),
                          QStringLiteral("CURRENT VALUE: ") + r.value[size_t(n)]};
        if (r.stale[size_t(n)])
            lines << READOUT_STALE_MARK;
        boxes.append(Box{QStringLiteral("MONITOR SIGNAL %1").arg(n), {lines}, 0});
    }
    doc.titleBand = {Block::line(doc.title, kTitleStyle), Block::boxRow(boxes, kMemoStyle)};
    // The report information stands under the boxes as the rows of the report, so that
    // information longer than the page has room for (a landscape page has less) goes on
    // to a further page instead of running over the footer.
    doc.columns = {{0, {}}};
    doc.ruleUnderCaptions = false;
    doc.detailStyle = kMemoStyle;
    for (const QString& line : r.userInformation)
        doc.rows.append({line});
    doc.footer.shown = true;
    doc.footer.pageNumbers = false;
    doc.footer.date = reports::REPORT_DATE(r.when);
    doc.footer.time = reports::REPORT_TIME(r.when);
    doc.footer.title = r.footer;
    return doc;
}
