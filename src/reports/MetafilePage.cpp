/*
 * A QPaintDevice that records drawing instead of rasterising it. QPainter draws through a
 * MetafileEngine, which turns lines, rectangle outlines, polygon edges and text items into
 * MetafileOps. It maps their points through the painter's transform and appends them to the page's
 * op list. Pens, brushes, fills and pixmaps are not recorded, which is why the writers draw
 * everything in black. metric() reports the page's pixel size and dpi so that Qt measures fonts
 * and lengths as it would on a real page.
 */
#include "reports/MetafilePage.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QTextItem>

#include <cmath>

namespace reports {

class MetafileEngine final : public QPaintEngine {
public:
    explicit MetafileEngine(MetafilePage* page) : QPaintEngine(QPaintEngine::AllFeatures), m_page(page) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        // Only the transform is tracked. Each recorded point is mapped through it, so the ops are
        // already in page pixels.
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    // A pixmap leaves no op.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            addLine(lines[i].p1(), lines[i].p2());
    }
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            addLine(lines[i].p1(), lines[i].p2());
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF& r = rects[i];
            addLine(r.topLeft(), r.topRight());
            addLine(r.topRight(), r.bottomRight());
            addLine(r.bottomRight(), r.bottomLeft());
            addLine(r.bottomLeft(), r.topLeft());
        }
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    // The polygon is recorded as an open chain. For points A, B and C, the edges A-B and B-C are
    // recorded, but C-A is not, and the draw mode is ignored.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        for (int i = 0; i + 1 < count; ++i)
            addLine(points[i], points[i + 1]);
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        MetafileOp op;
        op.kind = MetafileOp::Kind::Text;
        op.from = m_transform.map(p);
        op.text = item.text();
        op.font = item.font();
        // The scale is the square root of the transform's area factor. A uniform 2× scale has
        // determinant 4, which gives 2. Rotation and shear of the text are not kept.
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        // A font set in pixels keeps its size. A font set in points is converted at the page dpi,
        // so 10 pt at 300 dpi is 41.67 pixels before scaling.
        const double size = op.font.pixelSize() > 0 ? op.font.pixelSize()
                                                    : op.font.pointSizeF() * m_page->dpi() / 72.0;
        op.pixelSize = size * scale;
        // Each QChar is measured on its own, so kerning between characters is not included. A
        // surrogate pair gives two entries, matching the UTF-16 units the EMF writer passes.
        const QFontMetricsF metrics(op.font);
        for (const QChar c : op.text)
            op.advances << metrics.horizontalAdvance(c) * scale;
        m_page->m_ops.append(op);
    }

private:
    void addLine(QPointF a, QPointF b)
    {
        MetafileOp op;
        op.kind = MetafileOp::Kind::Line;
        op.from = m_transform.map(a);
        op.to = m_transform.map(b);
        m_page->m_ops.append(op);
    }

    MetafilePage* m_page;
    QTransform m_transform;
};

MetafilePage::MetafilePage(QSize pixels, int dpi)
    : m_size(pixels), m_dpi(dpi), m_engine(std::make_unique<MetafileEngine>(this))
{
}

MetafilePage::~MetafilePage() = default;

QPaintEngine* MetafilePage::paintEngine() const
{
    return m_engine.get();
}

int MetafilePage::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        return int(std::lround(m_size.width() * 25.4 / m_dpi));
    case PdmHeightMM:
        return int(std::lround(m_size.height() * 25.4 / m_dpi));
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmNumColors:
        // The largest int colour count, together with a 32-bit depth and a pixel ratio of 1,
        // describes a true-colour device.
        return 0x7FFFFFFF;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

}  // namespace reports
