#pragma once
// A printer for tests: says what it is told about itself and records what it was asked
// to do, so no test ever opens a real printer or dialog.

#include "reports/PrintSeam.h"

#include <QStringList>

namespace testing {

class FakeReportPrinter final : public reports::ReportPrinter {
public:
    FakeReportPrinter() : m_previous(reports::installReportPrinter(this)) {}
    ~FakeReportPrinter() override { reports::installReportPrinter(m_previous); }

    bool isAvailable = true, isReady = true, setupAccepted = true, printWorks = true;
    QStringList calls;
    QList<reports::ReportDocument> printed, previewed;
    std::function<void()> duringOutput;  // runs inside print and preview

    bool available() override { calls << "available"; return isAvailable; }
    bool ready() override { calls << "ready"; return isReady; }
    void choosePrinter() override { calls << "choose"; }
    bool setup() override { calls << "setup"; return setupAccepted; }
    bool print(const reports::ReportDocument& document) override
    {
        calls << "print";
        printed << document;
        if (duringOutput)
            duringOutput();
        return printWorks;
    }
    void preview(const reports::ReportDocument& document) override
    {
        calls << "preview";
        previewed << document;
        if (duringOutput)
            duringOutput();
    }

private:
    reports::ReportPrinter* m_previous;
};

}  // namespace testing
