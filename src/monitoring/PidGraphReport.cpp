/*
 * Builds the printable PID graph report. The chart snapshot is copied onto a taller white image
 * that adds a legend band underneath, drawn in the channels' colours. That image is placed in a
 * landscape report under a centred title and a rule. The footer carries the date, the time and the
 * family's program name, but no page numbers.
 */
#include "monitoring/PidGraphReport.h"

#include "model/vardrive.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr int kLegendHeight = 30;  // design pixels under the chart
constexpr int kSampleLength = 28;  // the coloured line before each name

QImage withLegend(const QImage& chart, const QList<PidGraphChannel>& channels)
{
    // The new image keeps the chart's device pixel ratio, so all legend coordinates are in design
    // pixels. For example, a 960x600 chart at ratio 2 gives a 1920x1260 image, since (600 + 30) x
    // 2 = 1260.
    const qreal scale = chart.devicePixelRatio();
    const QSizeF logical = chart.deviceIndependentSize();
    QImage image((QSizeF(logical.width(), logical.height() + kLegendHeight) * scale).toSize(),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(QPointF(0, 0), chart);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double middle = logical.height() + kLegendHeight / 2.0;
    // Entries start 60 design pixels from the left. Each one is a 28-pixel sample line, a 6-pixel
    // gap and the name, followed by 30 pixels before the next entry.
    double x = 60;
    for (const PidGraphChannel& channel : channels) {
        painter.setPen(QPen(QColor::fromRgb(channel.rgb), 3));
        painter.drawLine(QPointF(x, middle), QPointF(x + kSampleLength, middle));
        x += kSampleLength + 6;
        painter.setPen(Qt::black);
        // Placing the baseline half an ascent below the middle centres the name vertically on its
        // sample line.
        painter.drawText(QPointF(x, middle + metrics.ascent() / 2 - 1), channel.name);
        x += metrics.horizontalAdvance(channel.name) + 30;
    }
    return image;
}

}  // namespace

reports::ReportDocument PID_GRAPH_DOCUMENT(const QImage& chart, const QList<PidGraphChannel>& channels,
                                           int family, const QDateTime& when)
{
    using reports::Block;
    reports::ReportDocument doc;
    doc.title = PID_GRAPH_TITLE;
    doc.options.orientation = QPageLayout::Landscape;
    doc.ruleUnderCaptions = false;
    doc.titleBand = {Block::line(PID_GRAPH_TITLE, {QStringLiteral("Arial"), 20, true}, 0, reports::Align::Centre),
                     Block::rule(), Block::picture(withLegend(chart, channels))};
    doc.footer.shown = true;
    doc.footer.pageNumbers = false;
    doc.footer.date = reports::REPORT_DATE(when);
    doc.footer.time = reports::REPORT_TIME(when);
    doc.footer.title = FAMILY_NAME(family) + QStringLiteral(" Programming Software for Windows");
    return doc;
}
