#pragma once
// A paint device that records one page as metafile records need it: text runs at their
// baseline with their font, and straight lines. The WMF and EMF writers turn the
// record into their files.

#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QPointF>
#include <QSize>
#include <memory>

namespace reports {

struct MetafileOp {
    enum class Kind { Text, Line };
    Kind kind = Kind::Text;
    QPointF from;  // Text: start of the baseline
    QPointF to;
    QString text;
    QFont font;
    double pixelSize = 0;  // the font's height on this page
    QList<double> advances;  // Text: the advance of each character
};

class MetafilePage final : public QPaintDevice {
public:
    MetafilePage(QSize pixels, int dpi);
    ~MetafilePage() override;

    QPaintEngine* paintEngine() const override;
    const QList<MetafileOp>& ops() const { return m_ops; }
    QSize size() const { return m_size; }
    int dpi() const { return m_dpi; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class MetafileEngine;
    QSize m_size;
    int m_dpi;
    QList<MetafileOp> m_ops;
    std::unique_ptr<QPaintEngine> m_engine;
};

}  // namespace reports
