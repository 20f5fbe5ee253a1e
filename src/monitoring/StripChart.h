#pragma once
// A strip chart of one or more channels over time: points go into a ring buffer per
// channel; a whole drawing reduces each pixel column to the lowest and highest value in
// it, so a 24-hour span costs no more to draw than a 1-second one. The time axis starts at
// the moment it is reset and scrolls once the newest point runs past its end. The chart on
// screen is kept as a picture: a new point only adds its stretch of line, and a scroll
// moves the drawn part over; only a change of range, colours, axis or size draws it all.

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <vector>

class QPainter;

class StripChart : public QWidget {
    Q_OBJECT
public:
    explicit StripChart(int channels, QWidget* parent = nullptr);

    // Points kept per channel; the oldest go first.
    static constexpr int CAPACITY = 200000;

    void setChannelColour(int channel, const QColor& colour);
    QColor channelColour(int channel) const { return m_channels[size_t(channel)].colour; }
    void setRange(double minimum, double maximum);
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    // The axis runs from `start` over `seconds`, titled `title`.
    void resetAxis(const QDateTime& start, double seconds, const QString& title);
    void addPoint(int channel, const QDateTime& at, double value);
    void clear();
    int pointCount(int channel) const { return int(m_channels[size_t(channel)].size); }

    // The chart as it shows now, drawn at `size` (logical pixels) with `scale` device
    // pixels per logical one, for paper.
    QImage snapshot(const QSize& size, qreal scale) const;

    // The times the axis shows under the plot now: at its start and at its end.
    QStringList timeLabels() const;

    // How often the whole chart was drawn for the screen (new points and scrolls add to
    // the kept picture).
    int wholeDrawCount() const { return m_wholeDraws; }

    // Cursor mode: a click or drag shows the channels' values at that time.
    void setCursorMode(bool on);
    bool cursorMode() const { return m_cursorMode; }

signals:
    void clicked();
    void cursorMoved(const QList<double>& values);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Point {
        qint64 ms;
        double value;
    };
    struct Channel {
        std::vector<Point> ring;
        size_t first = 0;
        size_t size = 0;
        quint64 added = 0;      // points ever added, so the kept picture knows which are new
        quint64 drawn = 0;      // of those, the ones on the kept picture
        QPointF lastDrawn{-1, 0};  // where the kept picture's line ends; x < 0: nowhere
        QColor colour = Qt::black;
        const Point& at(size_t i) const { return ring[(first + i) % ring.size()]; }
    };
    QRect plotArea() const { return plotArea(rect(), fontMetrics()); }
    static QRect plotArea(const QRect& bounds, const QFontMetrics& metrics);
    // The frame goes on paper with the rest; on screen it is drawn over the kept picture,
    // so that a scroll never moves it into the plot.
    void paintChart(QPainter& painter, const QRect& bounds, bool withFrame) const;
    // The pixels of a picture at `ratio` that the plot `area` covers.
    static QRect plotPixels(const QRect& area, qreal ratio);
    static QRect timeLabelRect(const QRect& area, const QFontMetrics& metrics);
    static QStringList timeLabelTexts(qint64 start, qint64 spanMs);
    static void paintTimeLabels(QPainter& painter, const QRect& labels, qint64 start, qint64 spanMs);
    // Brings the kept picture up to date: whole, or scrolled with the new points added.
    void updatePicture();
    void drawWhole();
    void invalidatePicture();
    qint64 viewStart() const;
    void moveCursor(int x);
    double valueAt(const Channel& c, qint64 ms) const;

    std::vector<Channel> m_channels;
    double m_min = 0, m_max = 100;
    qint64 m_axisStart = 0;
    qint64 m_spanMs = 1000;
    qint64 m_latest = 0;
    QString m_title;
    bool m_cursorMode = false;
    int m_cursorX = -1;
    QPixmap m_picture;
    bool m_pictureValid = false;
    double m_pictureStart = 0;  // the time at the kept picture's left edge, ms
    int m_wholeDraws = 0;
};
