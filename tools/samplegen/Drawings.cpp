/*
 * Draws the question pictures of the sample folder with QPainter and hands them out from
 * sampleDrawings as pairs of file name and draw function. Each draw function makes its own canvas,
 * turns on antialiasing with prepare() and paints back to front, so later shapes cover earlier
 * ones. The two night skies share drawStars, whose generator restarts from the same seed on every
 * call, so every run gives the same pixels. Nothing is drawn until a caller invokes draw.
 */
#include "Drawings.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace samplegen {

namespace {

// Question pictures are shown stretched into a 160x120 box; twice that keeps them sharp
// when a teacher opens them elsewhere.
constexpr QSize QuestionSize(320, 240);

// The SansSerif style hint lets Qt fall back to another sans-serif face where Liberation Sans is
// missing. A pixel size ties the text to image pixels rather than to a display's resolution.
QFont sansFont(int pixelSize, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QImage canvas(QSize size, const QColor& background)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

void prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// Stars at fixed places: a small linear congruential sequence, so every run draws the same sky.
void drawStars(QPainter& painter, QSize size, int count)
{
    // Each call restarts from the same seed, so drawPlanets draws its first stars from the same
    // numbers as drawGlobe, though the modulo by another width and height puts them elsewhere.
    // next() yields 15 bits, 0 to 32767.
    quint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const qreal x = next() % size.width();
        const qreal y = next() % size.height();
        // Shade runs from 150 to 255 and blue is raised halfway towards 255: shade 150 gives (150,
        // 150, 203), shade 255 plain white.
        const int shade = 150 + next() % 106;
        painter.setBrush(QColor(shade, shade, 255 - (255 - shade) / 2));
        painter.drawEllipse(QPointF(x, y), 1.0, 1.0);
    }
}

// The flag of the Czech Republic on a pole: white over red, a blue triangle from the hoist
// to the middle of the flag.
QImage drawFlag()
{
    QImage image = canvas(QuestionSize, Qt::white);
    QPainter painter(&image);
    prepare(painter);

    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0, QColor(0x9f, 0xd3, 0xf7));
    sky.setColorAt(1, QColor(0xe8, 0xf5, 0xfd));
    painter.fillRect(image.rect(), sky);
    painter.fillRect(QRect(0, 218, 320, 22), QColor(0x6d, 0xb0, 0x4c));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x8a, 0x8f, 0x96));
    // The pole runs from y 22 to 222, so its foot ends inside the grass strip that starts at y
    // 218; the knob at x 41.5 sits on the pole's middle.
    painter.drawRect(QRectF(38, 22, 7, 200));
    painter.setBrush(QColor(0xd4, 0xaf, 0x37));
    painter.drawEllipse(QPointF(41.5, 19), 6, 6);

    // The flag spans x 45 to 285 and y 32 to 192, starting at the pole's right edge; its centre
    // (165, 112) is both the line between the stripes and the tip of the triangle.
    const QRectF flag(45, 32, 240, 160);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(flag.left(), flag.top(), flag.width(), flag.height() / 2));
    painter.setBrush(QColor(0xd7, 0x14, 0x1a));
    painter.drawRect(QRectF(flag.left(), flag.center().y(), flag.width(), flag.height() / 2));
    painter.setBrush(QColor(0x11, 0x45, 0x7e));
    painter.drawPolygon(QPolygonF{flag.topLeft(), flag.bottomLeft(), flag.center()});
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    painter.drawRect(flag);
    return image;
}

// A right triangle with legs of 3 cm and 4 cm on squared paper; the hypotenuse is asked for.
QImage drawTriangle()
{
    QImage image = canvas(QuestionSize, QColor(0xff, 0xfd, 0xf2));
    QPainter painter(&image);
    prepare(painter);

    // Grid squares of 15 pixels, a third of a centimetre at the scale below.
    painter.setPen(QPen(QColor(0xd6, 0xe2, 0xf0), 1));
    for (int x = 10; x < 320; x += 15)
        painter.drawLine(x, 0, x, 240);
    for (int y = 15; y < 240; y += 15)
        painter.drawLine(0, y, 320, y);

    // 45 pixels to the centimetre: legs of 135 and 180 pixels.
    const QPointF corner(95, 195), top(95, 60), right(275, 195);
    painter.setPen(QPen(QColor(0x1f, 0x3a, 0x93), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xff, 0xe0, 0x8a));
    // The hypotenuse is 225 pixels, sqrt(135² + 180²), which is 5 cm at this scale.
    painter.drawPolygon(QPolygonF{corner, top, right});

    painter.setPen(QPen(QColor(0x1f, 0x3a, 0x93), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF{{95, 177}, {113, 177}, {113, 195}});

    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.setFont(sansFont(18, true));
    painter.drawText(QRectF(15, 112, 72, 30), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("3 cm"));
    painter.drawText(QRectF(135, 200, 100, 28), Qt::AlignCenter, QStringLiteral("4 cm"));
    painter.setPen(QColor(0xc0, 0x39, 0x2b));
    painter.setFont(sansFont(26, true));
    // The question mark sits just above the middle of the hypotenuse, which lies at (185, 127.5).
    painter.drawText(QRectF(185, 88, 40, 36), Qt::AlignCenter, QStringLiteral("?"));
    return image;
}

// A compass rose with north at the top and a red arrow pointing east.
QImage drawCompassRose()
{
    QImage image = canvas(QuestionSize, QColor(0xf4, 0xef, 0xe1));
    QPainter painter(&image);
    prepare(painter);

    const QPointF centre(150, 130);
    painter.setPen(QPen(QColor(0x7a, 0x6a, 0x4f), 2));
    painter.setBrush(QColor(0xfb, 0xf7, 0xec));
    painter.drawEllipse(centre, 88, 88);
    painter.drawEllipse(centre, 80, 80);

    // Each point is two halves, one dark and one light, as on printed maps.
    auto point = [&](qreal angleDegrees, qreal length, qreal width, const QColor& dark, const QColor& light) {
        // Angles go clockwise from north: sin gives x and minus cos gives y because screen y grows
        // downwards, so 0 points up and 90 to the right. side is the tip direction turned a
        // quarter turn, and the two half triangles share the centre–tip edge.
        const qreal a = angleDegrees * std::numbers::pi / 180.0;
        const QPointF tip = centre + QPointF(std::sin(a), -std::cos(a)) * length;
        const QPointF side = QPointF(std::cos(a), std::sin(a)) * width;
        painter.setPen(QPen(QColor(0x4a, 0x40, 0x30), 1));
        painter.setBrush(dark);
        painter.drawPolygon(QPolygonF{centre, tip, centre + side});
        painter.setBrush(light);
        painter.drawPolygon(QPolygonF{centre, tip, centre - side});
    };
    // The four shorter diagonal points are drawn first so the longer cardinal points lie over them
    // near the centre.
    for (int angle = 45; angle < 360; angle += 90)
        point(angle, 52, 10, QColor(0x8c, 0x7b, 0x5e), QColor(0xe3, 0xd8, 0xc0));
    for (int angle = 0; angle < 360; angle += 90)
        point(angle, 76, 14, QColor(0x3b, 0x3b, 0x3b), QColor(0xc8, 0xc8, 0xc8));

    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.setFont(sansFont(24, true));
    painter.drawText(QRectF(centre.x() - 20, 8, 40, 30), Qt::AlignCenter, QStringLiteral("N"));

    const QColor red(0xd6, 0x28, 0x28);
    // A flat cap keeps the 9-pixel shaft from poking past x 262, where the arrow head, starting at
    // x 258, covers its end.
    painter.setPen(QPen(red, 9, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(centre, QPointF(262, centre.y()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawPolygon(QPolygonF{{258, centre.y() - 17}, {300, centre.y()}, {258, centre.y() + 17}});
    painter.setBrush(QColor(0x20, 0x20, 0x20));
    painter.drawEllipse(centre, 6, 6);
    return image;
}

// The Earth seen from above the equator: the grid of parallels and meridians, the equator
// in red.
QImage drawGlobe()
{
    QImage image = canvas(QuestionSize, QColor(0x0b, 0x1d, 0x3a));
    QPainter painter(&image);
    prepare(painter);
    drawStars(painter, QuestionSize, 60);

    const QPointF centre(160, 120);
    const qreal radius = 104;
    QRadialGradient ocean(centre - QPointF(35, 35), radius * 1.5);
    ocean.setColorAt(0, QColor(0x7c, 0xc4, 0xf2));
    ocean.setColorAt(1, QColor(0x14, 0x4f, 0x8c));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ocean);
    painter.drawEllipse(centre, radius, radius);

    QPainterPath globe;
    globe.addEllipse(centre, radius, radius);
    painter.setClipPath(globe);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 130), 1.5));
    for (int latitude : {30, 60}) {
        const qreal rad = latitude * std::numbers::pi / 180.0;
        for (int sign : {-1, 1}) {
            // A parallel at latitude φ seen side-on is a straight line r·sin φ from the equator:
            // latitude 30 gives y 68 and 172, latitude 60 about 30 and 210. The clip trims these
            // full-width lines to the disc.
            const qreal y = centre.y() + sign * radius * std::sin(rad);
            painter.drawLine(QPointF(centre.x() - radius, y), QPointF(centre.x() + radius, y));
        }
    }
    painter.drawLine(QPointF(centre.x(), centre.y() - radius), QPointF(centre.x(), centre.y() + radius));
    for (int longitude : {30, 60}) {
        // A meridian at longitude λ from the central one appears as an ellipse of half-width r·sin
        // λ: 52 for 30 degrees, about 90 for 60.
        const qreal rx = radius * std::sin(longitude * std::numbers::pi / 180.0);
        painter.drawEllipse(centre, rx, radius);
    }
    // Clipping is turned off first so the outline's pen is not cut to the half that lies inside
    // the disc.
    painter.setClipping(false);

    painter.setPen(QPen(QColor(0xe6, 0x22, 0x22), 5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(centre.x() - radius, centre.y()), QPointF(centre.x() + radius, centre.y()));
    painter.setPen(QPen(QColor(0x0a, 0x2a, 0x50), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    return image;
}

// The Sun and the eight planets in order. Sizes are only roughly in proportion and the
// distances not at all; the picture says so.
QImage drawPlanets()
{
    const QSize size(640, 400);
    QImage image = canvas(size, QColor(0x05, 0x0b, 0x1e));
    QPainter painter(&image);
    prepare(painter);
    drawStars(painter, size, 160);

    const qreal axis = 205;
    // The Sun's centre lies 70 pixels left of the image, so only its right part, up to x 90,
    // shows, behind the label at x 0 to 80.
    QRadialGradient sun(QPointF(-70, axis), 175);
    sun.setColorAt(0, QColor(0xff, 0xf6, 0xb0));
    sun.setColorAt(0.8, QColor(0xff, 0xc4, 0x2e));
    sun.setColorAt(1, QColor(0xf2, 0x8c, 0x1a));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    painter.drawEllipse(QPointF(-70, axis), 160, 160);

    painter.setPen(QColor(0x5a, 0x2d, 0x00));
    painter.setFont(sansFont(16, true));
    painter.drawText(QRectF(0, axis - 12, 80, 24), Qt::AlignCenter, QStringLiteral("Słońce"));

    struct Planet
    {
        const char16_t* name;
        qreal x;
        qreal radius;
        QColor colour;
    };
    const Planet planets[] = {
        {u"Merkury", 122, 5, QColor(0xa8, 0xa8, 0xa8)}, {u"Wenus", 160, 9, QColor(0xe8, 0xc2, 0x7a)},
        {u"Ziemia", 202, 10, QColor(0x3d, 0x7f, 0xd9)}, {u"Mars", 242, 7, QColor(0xc1, 0x44, 0x0e)},
        {u"Jowisz", 322, 36, QColor(0xd8, 0xb0, 0x8c)}, {u"Saturn", 440, 29, QColor(0xe3, 0xc1, 0x6f)},
        {u"Uran", 538, 17, QColor(0x9f, 0xe3, 0xe8)},   {u"Neptun", 598, 16, QColor(0x3f, 0x5b, 0xd9)},
    };

    painter.setFont(sansFont(14));
    // Labels alternate below and above the axis; neighbours can lie closer than a label's 80-pixel
    // width, as Mercury at 122 and Venus at 160 do.
    bool below = true;
    for (const Planet& planet : planets) {
        const QPointF centre(planet.x, axis);
        const QString name = QString::fromUtf16(planet.name);
        // Saturn's ring is drawn whole before the planet, which then covers its back half; the
        // front half is drawn again after the body.
        if (name == QLatin1String("Saturn")) {
            painter.setPen(QPen(QColor(0xcf, 0xb8, 0x86), 4));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, planet.radius * 1.9, planet.radius * 0.45);
        }
        QRadialGradient shade(centre - QPointF(planet.radius / 3, planet.radius / 3), planet.radius * 1.4);
        shade.setColorAt(0, planet.colour.lighter(140));
        shade.setColorAt(1, planet.colour.darker(160));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawEllipse(centre, planet.radius, planet.radius);
        if (name == QLatin1String("Saturn")) {
            // The near half of the ring passes in front of the planet.
            const QRectF ring(centre - QPointF(planet.radius * 1.9, planet.radius * 0.45),
                              QSizeF(planet.radius * 3.8, planet.radius * 0.9));
            painter.setPen(QPen(QColor(0xcf, 0xb8, 0x86), 4));
            painter.setBrush(Qt::NoBrush);
            // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock:
            // starting at 180 degrees and sweeping 180 gives the lower half of the ellipse.
            painter.drawArc(ring, 180 * 16, 180 * 16);
        }
        if (name == QLatin1String("Jowisz")) {
            painter.setPen(QPen(QColor(0xa8, 0x74, 0x4f, 170), 4));
            for (int band : {-14, -4, 9, 20}) {
                // Each band is a chord at height band inside the disc of radius 36, shortened by 2
                // pixels at each end: band -14 gives a half-length of sqrt(1296 - 196) - 2, about
                // 31.2.
                const qreal half = std::sqrt(planet.radius * planet.radius - band * band) - 2;
                painter.drawLine(QPointF(centre.x() - half, axis + band),
                                 QPointF(centre.x() + half, axis + band));
            }
        }

        painter.setPen(QColor(0xee, 0xee, 0xee));
        // Small planets keep their labels at least 20 pixels from the axis: Mercury (radius 5)
        // gets 20, Jupiter (36) gets 44. An upper label's top lies a further 20 up, its own
        // height.
        const qreal gap = std::max<qreal>(planet.radius, 12) + 8;
        const QRectF label(planet.x - 40, below ? axis + gap : axis - gap - 20, 80, 20);
        painter.drawText(label, Qt::AlignCenter, name);
        below = !below;
    }

    painter.setPen(Qt::white);
    painter.setFont(sansFont(24, true));
    painter.drawText(QRectF(0, 18, size.width(), 34), Qt::AlignCenter,
                     QStringLiteral("Planety Układu Słonecznego"));
    painter.setPen(QColor(0xb8, 0xc4, 0xd8));
    painter.setFont(sansFont(13, false, true));
    painter.drawText(QRectF(0, size.height() - 34, size.width(), 22), Qt::AlignCenter,
                     QStringLiteral("Rozmiary i odległości na rysunku nie są zachowane w skali."));
    return image;
}

} // namespace

QList<Drawing> sampleDrawings()
{
    return {
        {QStringLiteral("flaga.jpg"), drawFlag},       {QStringLiteral("trojkat.bmp"), drawTriangle},
        {QStringLiteral("roza.jpg"), drawCompassRose}, {QStringLiteral("globus.jpg"), drawGlobe},
        {QStringLiteral("planety.jpg"), drawPlanets},
    };
}

} // namespace samplegen
