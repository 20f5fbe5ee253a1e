/*
 * Hands the overview report a fixed, hand-built row list through OverviewRowSource, so report
 * tests can run without the real row model. Each fill records the render mode asked for and can be
 * made to throw. It yields headings, then as many parameter rows as the constructor was given,
 * spread across groups 20 to 80. Search checks record every line passed in and match it against
 * searchFor without regard to case. Tests set the public fields before rendering and read the
 * recorded ones afterwards.
 */
#pragma once
// A row list made by hand in the shape the overview's row model gives: headings, then
// parameters of several groups with their settings, one name that needs escaping.

#include "reports/OverviewReport.h"

#include <QStringList>

class HandMadeRows final : public reports::OverviewRowSource {
public:
    explicit HandMadeRows(int parameters = 12) : m_parameters(parameters) {}

    QList<reports::OverviewRow> reportRows(int renderMode) override
    {
        using reports::OverviewRow;
        // The mode is recorded before the throw, so a test still sees it when filling fails.
        modesAsked << renderMode;
        if (throwOnFill)
            throw std::runtime_error("fill failed");
        QList<OverviewRow> rows;
        // Mode 2 puts "Program" before the drive heading and leaves out the second empty heading.
        const bool comparison = renderMode == 2;
        const auto heading = [&rows](const QString& text) {
            OverviewRow r;
            r.kind = OverviewRow::Kind::Heading;
            r.text = text;
            rows << r;
        };
        heading(comparison ? "Program Drive Type: JOV001#0-2 (230V 1ph/3ph 1.0HP)"
                           : "Drive Type: JOV001#0-2 (230V 1ph/3ph 1.0HP)");
        heading("Firmware Version: 1.03");
        heading({});
        if (!comparison)
            heading({});
        const int groups[] = {20, 30, 40, 50, 60, 70, 80};
        for (int i = 0; i < m_parameters; ++i) {
            OverviewRow r;
            // Scales i into the indexes 0 to 6. With 12 parameters, i=2 gives 14/12=1 (group 30)
            // and i=11 gives 77/12=6 (group 80). The max keeps the divisor at least 1.
            const int group = groups[std::min(6, i * 7 / std::max(1, m_parameters))];
            const int number = i + 1;
            r.group = group;
            // Numbers below 10 are padded with ".0", and a space is appended; for example, group
            // 20 with number 3 gives "20.03 ".
            r.designation = QString::number(group) + (number < 10 ? ".0" : ".") + QString::number(number) + ' ';
            // The third row's name holds <, >, & and a degree sign, so the report's escaping is
            // exercised.
            r.name = i == 2 ? QStringLiteral("Motor <rated> current & \u00b0C limit")
                            : QStringLiteral("Parameter number %1").arg(number);
            // The setting and the drive setting differ (1.5 and 2.5 times the number), so
            // comparison output shows both. For number 2 they are "3.00 Hz" and "5.00 Hz".
            r.setting = QString::number(number * 1.5, 'f', 2) + QStringLiteral(" Hz");
            r.driveSetting = QString::number(number * 2.5, 'f', 2) + QStringLiteral(" Hz");
            r.parts = hertz(number * 1.5);
            r.driveParts = hertz(number * 2.5);
            rows << r;
        }
        return rows;
    }
    bool matchesSearch(const QString& line) override
    {
        searched << line;
        return line.contains(searchFor, Qt::CaseInsensitive);
    }

    int family() const override { return rowsFamily; }

    QString searchFor;
    int rowsFamily = 0;
    QStringList searched;
    QList<int> modesAsked;
    bool throwOnFill = false;

private:
    // Builds numeric parts whose text matches the row's setting string: two decimals, unit Hz.
    static reports::SettingParts hertz(double value)
    {
        reports::SettingParts parts;
        parts.kind = reports::SettingParts::Kind::Number;
        parts.number = value;
        parts.decimals = 2;
        parts.text = QString::number(value, 'f', 2);
        parts.unit = QStringLiteral("Hz");
        return parts;
    }
    int m_parameters;
};
