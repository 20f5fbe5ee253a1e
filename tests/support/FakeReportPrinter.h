#pragma once
// A printer for tests: says what it is told about itself and records what it was asked
// to do, so no test ever opens a real printer or dialog. Its dialogs are scripted: each
// shows the settings it opened on and, accepted, makes the choices `dialogChoices` makes.

#include "reports/PrintSeam.h"

#include <QStringList>

#include <functional>

namespace testing {

class FakeReportPrinter final : public reports::ReportPrinter {
public:
    FakeReportPrinter() : m_previous(reports::installReportPrinter(this)) {}
    ~FakeReportPrinter() override { reports::installReportPrinter(m_previous); }

    bool isAvailable = true, isReady = true, setupAccepted = true, printWorks = true;
    QStringList gonePrinters;  // chosen once and taken away since: never ready
    std::function<void(reports::PrintSettings&)> dialogChoices;  // the user's choices in a dialog
    QStringList calls;
    QList<reports::PrintSettings> dialogsShown;  // what each dialog opened on
    QList<reports::PrintJob> jobs;
    QList<reports::ReportDocument> printed, previewed;  // the jobs' documents; the previews'
    std::function<void()> duringOutput;                 // runs inside print and preview
    // Runs inside preview, with the settings its printer set-up and Print use.
    std::function<void(const reports::ReportDocument&, reports::PrintSettings&)> duringPreview;

    bool available() override { calls << "available"; return isAvailable; }
    bool ready(const QString& printerName) override
    {
        calls << "ready";
        return isReady && !gonePrinters.contains(printerName);
    }
    void choosePrinter(reports::PrintSettings& settings) override
    {
        calls << "choose";
        showDialog(settings);
    }
    bool setup(reports::PrintSettings& settings) override
    {
        calls << "setup";
        return showDialog(settings);
    }
    bool print(const reports::PrintJob& job) override
    {
        calls << "print";
        jobs << job;
        printed << job.document;
        if (duringOutput)
            duringOutput();
        return printWorks;
    }
    void preview(const reports::ReportDocument& document, reports::PrintSettings& settings) override
    {
        calls << "preview";
        previewed << document;
        if (duringOutput)
            duringOutput();
        if (duringPreview)
            duringPreview(document, settings);
    }

private:
    bool showDialog(reports::PrintSettings& settings)
    {
        dialogsShown << settings;
        if (!setupAccepted)
            return false;
        if (dialogChoices)
            dialogChoices(settings);
        return true;
    }

    reports::ReportPrinter* m_previous;
};

}  // namespace testing
