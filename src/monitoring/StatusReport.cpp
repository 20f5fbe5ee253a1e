/*
 * Builds the status report document from a StatusReportContent. It holds a title band with the
 * status memo and signal boxes side by side, then the fault rows, an optional elapsed-time block,
 * optional notes and a footer. STATUS_REPORT_VALUES supplies the printed signal values with their
 * units.
 */
#include "monitoring/StatusReport.h"

const QString STATUS_REPORT_TITLE = QStringLiteral("Drive Status, Signals and Fault Records Report");

namespace {

const QString kMaker = QStringLiteral("JOV/WEZ Programming Software for Windows");

}  // namespace

QStringList STATUS_REPORT_VALUES(const StatusFamily& family, const StatusDisplay& display)
{
    QStringList values;
    // Stops at the smallest of printedSignals, the family's rows and the display's texts. A
    // WEZ6600 display gives eight values, leaving out the ninth row, and its step and time rows
    // stay bare because unitPrinted is false. A JOV6600 current of "12.3" becomes "12.3 A.".
    for (int i = 0; i < family.printedSignals && i < family.signalRows.size() && i < display.signalTexts.size(); ++i) {
        const StatusSignal& s = family.signalRows[i];
        QString text = display.signalTexts[i];
        if (s.unitPrinted && *s.unit)
            text += QLatin1Char(' ') + QString::fromLatin1(s.unit);
        values.append(text);
    }
    return values;
}

reports::ReportDocument STATUS_REPORT(const StatusFamily& family, const StatusReportContent& content)
{
    using reports::Block;
    using reports::Box;
    // The memo style serves both boxes of the title band and the detail rows below.
    const reports::TextStyle memo{QStringLiteral("Arial"), 10, false};
    const reports::TextStyle heading{QStringLiteral("Arial"), 12, true};
    const QString& name = family.name;

    reports::ReportDocument doc;
    doc.title = STATUS_REPORT_TITLE;
    doc.titleBand = {
        Block::line(STATUS_REPORT_TITLE, {QStringLiteral("Arial"), 16, true}),
        Block::boxRow({Box{name + QStringLiteral(" Drive Status Monitor"), {STATUS_MEMO_LINES(content.display)}, 0},
                       Box{name + QStringLiteral(" Drive Signal Monitor"),
                           {content.signalCaptions, content.signalValues}, 0}},
                      memo),
        Block::line(name + QStringLiteral(" Drive Fault Records"), heading)};
    doc.columns = {{0, {}}, {260, {}}, {340, {}}};
    doc.ruleUnderCaptions = false;
    doc.detailStyle = memo;
    // Each fault row fills the three columns: caption, code and description.
    for (const FaultRow& f : content.display.faults)
        doc.rows.append({f.caption, f.code, f.description});
    // Needs exactly four elapsed texts, read in order as run days, run minutes, power-on days and
    // power-on minutes.
    if (!family.elapsedSteps.isEmpty() && content.display.elapsed.size() == 4) {
        const QStringList& e = content.display.elapsed;
        // An empty row separates this block from the fault rows, as it does before the notes.
        doc.rows.append(QStringList{});
        doc.rows.append({name + QStringLiteral(" Elapsed Time Meter")});
        doc.rows.append({QStringLiteral("During Run"), e[0] + QStringLiteral(" Day(s)"), e[1] + QStringLiteral(" Min.")});
        doc.rows.append(
            {QStringLiteral("During Power On"), e[2] + QStringLiteral(" Day(s)"), e[3] + QStringLiteral(" Min.")});
    }
    if (!content.notes.isEmpty()) {
        doc.rows.append(QStringList{});
        for (const QString& note : content.notes)
            doc.rows.append({note});
    }
    doc.footer.shown = true;
    doc.footer.pageNumbers = false;
    doc.footer.title = kMaker;
    // An invalid time leaves the footer's date and time at their defaults.
    if (content.printed.isValid()) {
        doc.footer.date = reports::REPORT_DATE(content.printed);
        doc.footer.time = reports::REPORT_TIME(content.printed);
    }
    return doc;
}
