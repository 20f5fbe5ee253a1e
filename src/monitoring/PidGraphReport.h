#pragma once
// The PID trend on paper ("Print PID Graph"): the chart as the panel shows it, a legend
// in the channels' colours, and the footer that every report of the program carries.

#include "reports/ReportDocument.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QSize>

struct PidGraphChannel {
    QString name;
    quint32 rgb;  // 0xRRGGBB, as the trend draws it
};

// The chart's size on the page in design pixels (96 per inch), and how many device
// pixels the snapshot takes per design pixel so that it stays sharp on paper.
inline constexpr QSize PID_GRAPH_CHART_SIZE{960, 600};
inline constexpr qreal PID_GRAPH_SHARPNESS = 2;

inline const QString PID_GRAPH_TITLE = QStringLiteral("PID Graph");

// `chart` is the trend's snapshot; the legend goes underneath it.
reports::ReportDocument PID_GRAPH_DOCUMENT(const QImage& chart, const QList<PidGraphChannel>& channels,
                                           int family, const QDateTime& when);
