// Draws the main window's pictures, the window icons, the menu pictures and the speaker of
// the "glos" button. Everything is drawn at several times its size and scaled down by area
// averaging, which keeps edges clean at 16 pixels and gives the collages soft light.
//
//   quizzarium_artwork <folder>
//   quizzarium_artwork --icons <folder>   the desktop icon in the hicolor sizes

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace {

using Draw = std::function<void(QPainter&)>;

// Draws at `scale` times the requested size and then shrinks the result. The painter is scaled by
// the same factor, so each `draw` callback works in target-size units. For example, `sideCollage`
// asks for 116×255 at 4: the canvas is 464×1020, but the callback's coordinates still run from 0
// to 116 and from 0 to 255.
QImage render(QSize size, int scale, const Draw& draw)
{
    // The canvas is premultiplied ARGB, so transparent and partly transparent edges average
    // correctly when it is scaled down.
    QImage big(size * scale, QImage::Format_ARGB32_Premultiplied);
    // A new `QImage` holds uninitialised memory, so it is cleared first. Whatever the callback
    // leaves unpainted stays transparent, which is how the icons keep clear backgrounds.
    big.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it is destroyed, and painting has ended,
        // before the image is scaled. Scaling while the painter is still active on the image would
        // read an unfinished canvas.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        draw(p);
    }
    // `IgnoreAspectRatio` makes the result exactly `size`, and smooth (filtered) scaling mixes
    // each block of `scale`×`scale` canvas pixels into one output pixel, which gives the soft
    // edges.
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A small fixed-seed generator: the same pictures on every run.
class Dice
{
public:
    // The seed is the first state, so the same seed always yields the same sequence.
    explicit Dice(quint32 seed) : m_state(seed) {}
    double next()
    {
        // This is a linear congruential step. The unsigned 32-bit arithmetic wraps modulo 2^32,
        // which is well defined for unsigned types.
        m_state = m_state * 1664525u + 1013904223u;
        // Keeps the top 24 bits and divides by 2^24, giving a value in [0, 1) that never reaches
        // 1. The low bits of such a generator repeat with short periods, so they are dropped.
        return (m_state >> 8) / double(1u << 24);
    }
    // Maps one draw linearly onto [a, b). Each call advances the state, so the order and number of
    // calls fix every picture that uses the generator.
    double between(double a, double b) { return a + (b - a) * next(); }

private:
    quint32 m_state;
};

// Builds a closed star outline of 2×points corners that alternate between the outer and the inner
// radius, starting straight up at -π/2 and stepping π/points. With 5 points the step is 36°:
// corner 0 is the top tip on the outer radius, and corner 1 sits at -54° on the inner radius.
QPainterPath star(QPointF centre, double outer, double inner, int points = 5)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const QPointF pt = centre + QPointF(r * std::cos(a), r * std::sin(a));
        // Only the first corner starts the subpath; every later one draws a line from the previous
        // corner.
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    // Closing joins the last inner corner back to the top tip.
    path.closeSubpath();
    return path;
}

// Round joins and caps keep the sharp corners of the small icon outlines from growing miter
// spikes. They also let a very short line show as a round dot.
QPen outline(const QColor& color, double width)
{
    QPen pen(color, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A leaning tower of stacked arcaded rings, drawn upright about its foot and tilted there.
void leaningTower(QPainter& p, QPointF foot, double width, double height, double tilt, const QColor& stone,
                  const QColor& shade, const QColor& arch)
{
    // `save` and `restore` bracket the translation, the rotation and every pen or brush change, so
    // the caller's painter state comes back unchanged.
    p.save();
    p.translate(foot);
    // The tower is rotated about its foot. With y pointing down, a positive angle turns it
    // clockwise on screen, so the top leans to the right while the foot stays put.
    p.rotate(tilt);
    const int tiers = 7;
    // The belfry takes 12% of the height and the seven tiers share the rest. For `height` 84, the
    // belfry is 10.08 and each tier is (84 − 10.08) / 7 = 10.56.
    const double belfry = height * 0.12;
    const double tierHeight = (height - belfry) / tiers;
    // The gradient is defined in the rotated frame, across the tower's width, so the shading turns
    // with the tower.
    QLinearGradient body(-width / 2, 0, width / 2, 0);
    body.setColorAt(0, shade);
    body.setColorAt(0.35, stone);
    body.setColorAt(0.6, stone.lighter(104));
    body.setColorAt(1, shade.darker(110));
    for (int t = 0; t < tiers; ++t) {
        // y is negative upwards, so tier t spans from -(t+1)×tierHeight to -t×tierHeight above the
        // foot.
        const double y = -(t + 1) * tierHeight;
        p.setPen(Qt::NoPen);
        p.setBrush(body);
        p.drawRect(QRectF(-width / 2, y, width, tierHeight));
        // the cornice between tiers
        p.setBrush(shade);
        // The cornice sits at the top of each tier and is 8% wider than the tier, sticking out by
        // 4% of the width on each side.
        p.drawRect(QRectF(-width / 2 - width * 0.04, y, width * 1.08, tierHeight * 0.12));
        // the arcade
        const int arches = 5;
        // Each tier is split into five equal cells, one arch per cell.
        const double aw = width / arches;
        p.setBrush(arch);
        for (int a = 0; a < arches; ++a) {
            // Each arch starts 22% into its cell and is 56% of the cell wide, leaving 22% on the
            // right. That is 0.22 + 0.56 + 0.22 = 1, so the arch is centred in the cell.
            const double x = -width / 2 + a * aw + aw * 0.22;
            const QRectF r(x, y + tierHeight * 0.3, aw * 0.56, tierHeight * 0.6);
            // The corner radius is 0.28×aw, half the arch's width, so the arch ends are fully
            // rounded.
            p.drawRoundedRect(r, aw * 0.28, aw * 0.28);
        }
    }
    // the belfry on top, narrower
    const double top = -(height - belfry);
    p.setBrush(body);
    // The belfry is 72% of the tower's width and centred on the axis.
    p.drawRect(QRectF(-width * 0.36, top - belfry, width * 0.72, belfry));
    p.setBrush(arch);
    // The three belfry openings start at -0.3, -0.08 and 0.14 of the width and are each 0.12 wide.
    // The last one ends at 0.26, inside the belfry's ±0.36.
    for (int a = 0; a < 3; ++a)
        p.drawRoundedRect(
            QRectF(-width * 0.3 + a * width * 0.22, top - belfry * 0.8, width * 0.12, belfry * 0.55),
            width * 0.06, width * 0.06);
    p.setBrush(shade);
    // A cap 80% of the width covers the top edge of the belfry and rises a little above it.
    p.drawRect(QRectF(-width * 0.4, top - belfry - belfry * 0.12, width * 0.8, belfry * 0.14));
    p.restore();
}

// A flying sea bird: a white body and two long, bent wings.
void seaBird(QPainter& p, QPointF at, double span, const QColor& wing, const QColor& body)
{
    // `s` is half the span. Every coordinate below is a multiple of it, so one path serves every
    // bird size.
    p.save();
    p.translate(at);
    const double s = span / 2;
    QPainterPath wings;
    // The path starts at the left wing tip. The first two curves run along the upper edge through
    // the centre to the right tip, and the last two return along the lower edge.
    wings.moveTo(-s, -s * 0.05);
    wings.cubicTo(-s * 0.7, -s * 0.45, -s * 0.3, -s * 0.42, 0, s * 0.02);
    wings.cubicTo(s * 0.3, -s * 0.42, s * 0.7, -s * 0.45, s, -s * 0.05);
    // The lower edge passes the centre at s×0.16, below the upper edge's s×0.02, which gives the
    // wings their thickness there.
    wings.cubicTo(s * 0.65, -s * 0.25, s * 0.3, -s * 0.2, 0, s * 0.16);
    wings.cubicTo(-s * 0.3, -s * 0.2, -s * 0.65, -s * 0.25, -s, -s * 0.05);
    p.setPen(Qt::NoPen);
    p.setBrush(wing);
    p.drawPath(wings);
    p.setBrush(body);
    p.drawEllipse(QPointF(0, s * 0.1), s * 0.16, s * 0.1);
    // A small orange ellipse sits right of the body's centre.
    p.setBrush(QColor(0xe8, 0xa0, 0x30));
    p.drawEllipse(QPointF(s * 0.17, s * 0.08), s * 0.05, s * 0.03);
    p.restore();
}

// A standing draped figure on a pedestal, one arm raised: a statue seen against the light.
void statue(QPainter& p, QPointF foot, double height, const QColor& stone, const QColor& shade)
{
    // Every length is a fraction of `h`, measured upwards from the foot. The pedestal spans 0 to
    // -0.17h, the robe reaches -0.7h, and the torch ends about 1.065h up. With `height` 108, as in
    // the side collage, the top is about 115 units above the foot.
    p.save();
    p.translate(foot);
    const double h = height;
    // The horizontal gradient, lighter on the left and shaded on the right, makes the figure look
    // lit from one side.
    QLinearGradient light(-h * 0.15, 0, h * 0.15, 0);
    light.setColorAt(0, stone.lighter(118));
    light.setColorAt(1, shade);
    p.setPen(Qt::NoPen);
    // pedestal
    p.setBrush(shade);
    p.drawRect(QRectF(-h * 0.16, -h * 0.14, h * 0.32, h * 0.14));
    p.setBrush(stone);
    p.drawRect(QRectF(-h * 0.19, -h * 0.17, h * 0.38, h * 0.04));
    // drapery
    QPainterPath robe;
    robe.moveTo(-h * 0.11, -h * 0.17);
    robe.cubicTo(-h * 0.1, -h * 0.4, -h * 0.12, -h * 0.55, -h * 0.07, -h * 0.7);
    robe.lineTo(h * 0.08, -h * 0.7);
    robe.cubicTo(h * 0.12, -h * 0.5, h * 0.1, -h * 0.35, h * 0.12, -h * 0.17);
    robe.closeSubpath();
    p.setBrush(light);
    p.drawPath(robe);
    // folds
    p.setPen(QPen(shade.darker(115), h * 0.008));
    for (int i = 0; i < 3; ++i) {
        const double x = -h * 0.05 + i * h * 0.045;
        p.drawLine(QPointF(x, -h * 0.6), QPointF(x + h * 0.01, -h * 0.2));
    }
    // The pen is cleared so that the arm, torch and head that follow are filled without outlines.
    p.setPen(Qt::NoPen);
    // raised arm with a torch
    QPainterPath arm;
    arm.moveTo(h * 0.05, -h * 0.68);
    arm.lineTo(h * 0.13, -h * 0.93);
    arm.lineTo(h * 0.165, -h * 0.92);
    arm.lineTo(h * 0.09, -h * 0.66);
    arm.closeSubpath();
    p.setBrush(light);
    p.drawPath(arm);
    // The torch shaft sits at the end of the raised arm. The ellipse after it is drawn in lighter
    // stone at the shaft's top.
    p.drawRect(QRectF(h * 0.125, -h * 1.0, h * 0.04, h * 0.08));
    p.setBrush(stone.lighter(125));
    p.drawEllipse(QPointF(h * 0.145, -h * 1.02), h * 0.035, h * 0.045);
    // head
    p.setBrush(light);
    p.drawEllipse(QPointF(-h * 0.005, -h * 0.77), h * 0.055, h * 0.065);
    p.restore();
}

// A marble bust on a plinth, turned a little to the right.
void bust(QPainter& p, QPointF base, double height)
{
    // As in the statue, every size is a fraction of `h`, measured upwards from the base of the
    // plinth.
    p.save();
    p.translate(base);
    const double h = height;
    const QColor marble(0xf3, 0xf0, 0xe8);
    const QColor vein(0xb8, 0xb3, 0xa8);
    // The gradient runs diagonally from the upper left to the lower right, so the bust is lit from
    // the upper left.
    QLinearGradient light(-h * 0.35, -h, h * 0.35, 0);
    light.setColorAt(0, marble);
    light.setColorAt(0.55, QColor(0xdd, 0xd8, 0xcd));
    light.setColorAt(1, vein);
    p.setPen(Qt::NoPen);
    // plinth
    p.setBrush(QColor(0x9c, 0x96, 0x8a));
    p.drawRect(QRectF(-h * 0.24, -h * 0.12, h * 0.48, h * 0.12));
    p.setBrush(QColor(0xc9, 0xc3, 0xb6));
    p.drawRect(QRectF(-h * 0.28, -h * 0.15, h * 0.56, h * 0.04));
    // This third, narrower slab steps the plinth in under the chest.
    p.drawRect(QRectF(-h * 0.16, -h * 0.2, h * 0.32, h * 0.05));
    // shoulders and chest
    QPainterPath chest;
    // The chest spans about ±0.37h and runs from the plinth top at -0.2h up to the neck at -0.5h.
    chest.moveTo(-h * 0.36, -h * 0.2);
    chest.cubicTo(-h * 0.38, -h * 0.38, -h * 0.28, -h * 0.48, -h * 0.1, -h * 0.5);
    chest.lineTo(h * 0.12, -h * 0.5);
    chest.cubicTo(h * 0.3, -h * 0.48, h * 0.4, -h * 0.38, h * 0.37, -h * 0.2);
    chest.closeSubpath();
    p.setBrush(light);
    p.drawPath(chest);
    // a fold of the toga across the chest
    p.setPen(QPen(vein, h * 0.012));
    // Without clearing the brush, the open fold curve would be filled as if it were closed.
    p.setBrush(Qt::NoBrush);
    QPainterPath fold;
    fold.moveTo(-h * 0.25, -h * 0.44);
    fold.cubicTo(-h * 0.05, -h * 0.3, h * 0.12, -h * 0.28, h * 0.3, -h * 0.22);
    p.drawPath(fold);
    p.setPen(Qt::NoPen);
    // neck
    p.setBrush(light);
    p.drawRect(QRectF(-h * 0.07, -h * 0.6, h * 0.14, h * 0.14));
    // head
    p.drawEllipse(QPointF(h * 0.01, -h * 0.72), h * 0.14, h * 0.17);
    // nose and chin in profile, to the right
    QPainterPath profile;
    // A small triangle on the right edge of the head stands for the nose in profile.
    profile.moveTo(h * 0.12, -h * 0.8);
    profile.lineTo(h * 0.18, -h * 0.7);
    profile.lineTo(h * 0.13, -h * 0.68);
    profile.closeSubpath();
    p.drawPath(profile);
    // curls of hair
    p.setBrush(QColor(0xe6, 0xe1, 0xd6));
    Dice dice(7);
    for (int i = 0; i < 9; ++i) {
        // The angles run from 1.05π to 1.93π (189° to about 347°). With y pointing down, their
        // sines are negative, so the curls lie along the top of the head. For i = 4 the angle is
        // 1.49π, about 268°, and the curl sits almost straight above the centre at -0.89h.
        const double a = std::numbers::pi * (1.05 + i * 0.11);
        p.drawEllipse(QPointF(h * 0.01 + std::cos(a) * h * 0.13, -h * 0.74 + std::sin(a) * h * 0.15),
                      h * 0.045, h * 0.045);
    }
    // the eye in shadow
    p.setBrush(vein);
    // The eye sits on the right, the side the face turns towards.
    p.drawEllipse(QPointF(h * 0.08, -h * 0.76), h * 0.02, h * 0.012);
    p.restore();
}

// A violin lying at an angle: body, neck, scroll, strings, bridge and f-holes.
void violin(QPainter& p, QPointF centre, double length, double angle)
{
    // The violin is drawn upright about its centre and then rotated by `angle`. Every size is a
    // fraction of the length `L`.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    const double L = length;
    // body made of two bouts with a waist cut in from both sides
    QPainterPath lower, upper, middle, waist;
    // The lower bout, upper bout and a joining rectangle are united, then two ellipses at ±0.2L
    // are cut out to form the waist.
    lower.addEllipse(QPointF(0, L * 0.17), L * 0.21, L * 0.17);
    upper.addEllipse(QPointF(0, -L * 0.08), L * 0.17, L * 0.14);
    middle.addRect(QRectF(-L * 0.12, -L * 0.08, L * 0.24, L * 0.25));
    waist.addEllipse(QPointF(-L * 0.2, L * 0.05), L * 0.07, L * 0.06);
    waist.addEllipse(QPointF(L * 0.2, L * 0.05), L * 0.07, L * 0.06);
    // Joining everything into one path gives a single outline, so the dark stroke does not show
    // seams where the pieces overlap.
    const QPainterPath body = lower.united(upper).united(middle).subtracted(waist);
    // The varnish highlight is centred left of the axis and darkens outwards to the rim.
    QRadialGradient varnish(QPointF(-L * 0.06, 0), L * 0.32);
    varnish.setColorAt(0, QColor(0xe8, 0x9a, 0x3c));
    varnish.setColorAt(0.6, QColor(0xb8, 0x5c, 0x16));
    varnish.setColorAt(1, QColor(0x6a, 0x2c, 0x08));
    p.setPen(QPen(QColor(0x3a, 0x18, 0x04), L * 0.012));
    p.setBrush(varnish);
    p.drawPath(body);
    // fingerboard and neck
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7a, 0x3a, 0x10));
    // The neck comes first. The black fingerboard drawn next lies on top of it and reaches from
    // -0.46L down to +0.04L, onto the body.
    p.drawRect(QRectF(-L * 0.025, -L * 0.5, L * 0.05, L * 0.3));
    p.setBrush(QColor(0x18, 0x12, 0x10));
    p.drawRoundedRect(QRectF(-L * 0.035, -L * 0.46, L * 0.07, L * 0.5), L * 0.02, L * 0.02);
    // pegbox and scroll
    p.setBrush(QColor(0x8a, 0x42, 0x12));
    p.drawRect(QRectF(-L * 0.028, -L * 0.58, L * 0.056, L * 0.1));
    // The outer scroll disc is followed by a smaller, darker disc at the same centre, which gives
    // the spiral its eye.
    p.drawEllipse(QPointF(0, -L * 0.61), L * 0.04, L * 0.04);
    p.setBrush(QColor(0x5a, 0x26, 0x08));
    p.drawEllipse(QPointF(0, -L * 0.61), L * 0.018, L * 0.018);
    p.setBrush(QColor(0x20, 0x14, 0x0c));
    // Two pegs stick out on each side, staggered. The left ones are at -0.565L and -0.525L, the
    // right ones at -0.545L and -0.505L.
    for (int i = 0; i < 2; ++i) {
        p.drawRect(QRectF(-L * 0.065, -L * 0.565 + i * L * 0.04, L * 0.04, L * 0.015));
        p.drawRect(QRectF(L * 0.025, -L * 0.545 + i * L * 0.04, L * 0.04, L * 0.015));
    }
    // f-holes
    p.setPen(QPen(QColor(0x2a, 0x10, 0x02), L * 0.014));
    p.setBrush(Qt::NoBrush);
    // One f-hole shape is mirrored through the sign of `side`.
    for (const double side : {-1.0, 1.0}) {
        QPainterPath f;
        f.moveTo(side * L * 0.09, -L * 0.02);
        f.cubicTo(side * L * 0.06, L * 0.05, side * L * 0.11, L * 0.1, side * L * 0.08, L * 0.17);
        p.drawPath(f);
    }
    // bridge, tailpiece and strings
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0xd8, 0xa8));
    // The bridge crosses at 0.07L, and the tailpiece below it runs from 0.16L to 0.31L.
    p.drawRect(QRectF(-L * 0.06, L * 0.07, L * 0.12, L * 0.018));
    p.setBrush(QColor(0x18, 0x12, 0x10));
    p.drawRoundedRect(QRectF(-L * 0.04, L * 0.16, L * 0.08, L * 0.15), L * 0.02, L * 0.02);
    p.setPen(QPen(QColor(0xee, 0xe6, 0xd0), L * 0.005));
    for (int i = 0; i < 4; ++i) {
        // Four strings start at x = -0.018L, -0.006L, 0.006L and 0.018L. Multiplying the lower
        // ends by 1.4 fans them out slightly; the first ends at -0.0252L.
        const double x = -L * 0.018 + i * L * 0.012;
        p.drawLine(QPointF(x, -L * 0.5), QPointF(x * 1.4, L * 0.18));
    }
    p.restore();
}

// --- the three pictures of the main window

QImage headerBand()
{
    // The header is a single vertical gradient over the full 166×40 band.
    return render({166, 40}, 4, [](QPainter& p) {
        QLinearGradient band(0, 0, 0, 40);
        band.setColorAt(0, QColor(0x12, 0x2a, 0x72));
        band.setColorAt(0.55, QColor(0x0c, 0x22, 0x64));
        band.setColorAt(1, QColor(0x07, 0x17, 0x4a));
        p.fillRect(QRectF(0, 0, 166, 40), band);
    });
}

// The side picture is 116×255: a sky gradient, three tilted panels and a statue in front. The
// panels overlap, and each one covers the parts of earlier panels beneath it.
QImage sideCollage()
{
    return render({116, 255}, 4, [](QPainter& p) {
        const QRectF all(0, 0, 116, 255);
        QLinearGradient sky(0, 0, 0, 255);
        sky.setColorAt(0, QColor(0xd4, 0xdc, 0xe6));
        sky.setColorAt(0.5, QColor(0xa6, 0xb4, 0xc7));
        sky.setColorAt(1, QColor(0x6e, 0x80, 0x9a));
        p.fillRect(all, sky);

        // the panels of the collage, each a cut-out with a light edge
        const auto panel = [&p](const QRectF& r, double angle, const QColor& top, const QColor& bottom,
                                const Draw& inside) {
            // Moves the origin to the panel's centre and rotates there, so `local` is the panel's
            // rectangle centred on the origin.
            p.save();
            p.translate(r.center());
            p.rotate(angle);
            const QRectF local(-r.width() / 2, -r.height() / 2, r.width(), r.height());
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x30, 0x3c, 0x50, 70));
            // The translucent shadow, offset by 1.5, is drawn before the panel so the panel hides
            // all of it except the lower right edge.
            p.drawRect(local.translated(1.5, 1.5));
            QLinearGradient fill(local.topLeft(), local.bottomLeft());
            fill.setColorAt(0, top);
            fill.setColorAt(1, bottom);
            p.setBrush(fill);
            p.drawRect(local);
            // The clip keeps the `inside` drawing within the panel. The spire, for example,
            // reaches above the panel's top.
            p.setClipRect(local);
            // Moving the origin to the top-left corner lets `inside` draw in panel coordinates
            // from 0 to width and from 0 to height.
            p.translate(local.topLeft());
            inside(p);
            // Clipping is switched off and the origin restored before the border is drawn. Half of
            // the border's stroke lies outside `local`, and the clip would cut that half away.
            p.setClipping(false);
            p.translate(-local.topLeft());
            p.setPen(QPen(QColor(0xf2, 0xf5, 0xf8), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(local);
            // `restore` undoes the rotation and the pen and brush, so the next panel starts from
            // the collage's own frame.
            p.restore();
        };

        // sky with sea birds
        panel(QRectF(6, 6, 98, 70), -2.5, QColor(0xe6, 0xec, 0xf2), QColor(0xb7, 0xc5, 0xd6),
              [](QPainter& q) {
                  q.setPen(Qt::NoPen);
                  // The sun is a white disc whose alpha falls from 220 to 0 across its 16-unit
                  // radius, so it shows only as a glow.
                  QRadialGradient sun(QPointF(74, 20), 16);
                  sun.setColorAt(0, QColor(255, 255, 255, 220));
                  sun.setColorAt(1, QColor(255, 255, 255, 0));
                  q.setBrush(sun);
                  q.drawEllipse(QPointF(74, 20), 16, 16);
                  seaBird(q, QPointF(38, 36), 46, QColor(0x5b, 0x6b, 0x82), QColor(0xf4, 0xf6, 0xf8));
                  seaBird(q, QPointF(78, 52), 18, QColor(0x7d, 0x8c, 0xa2), QColor(0xee, 0xf1, 0xf4));
                  // a line of sea at the bottom
                  q.setBrush(QColor(0x7f, 0x93, 0xad));
                  // The sea is the bottom 8 units of the 70-unit-high panel.
                  q.drawRect(QRectF(0, 62, 98, 8));
              });

        // the leaning tower
        panel(QRectF(22, 66, 86, 104), 3, QColor(0xc3, 0xce, 0xdb), QColor(0x92, 0xa3, 0xba),
              [](QPainter& q) {
                  q.setPen(Qt::NoPen);
                  q.setBrush(QColor(0x84, 0x96, 0xac));
                  // The ground strip covers y 92 to 104. The tower's foot at y 96 stands inside
                  // it, and the 84-unit tower rises to about y 12.
                  q.drawRect(QRectF(0, 92, 86, 12));
                  // The tower leans 5.5° within a panel that is itself turned 3°, so on screen it
                  // leans by about 8.5°.
                  leaningTower(q, QPointF(44, 96), 26, 84, 5.5, QColor(0xee, 0xf1, 0xf5),
                               QColor(0x9a, 0xa8, 0xbb), QColor(0x5f, 0x6f, 0x88));
              });

        // tall buildings
        panel(QRectF(8, 158, 100, 92), -1.5, QColor(0xb0, 0xbe, 0xd0), QColor(0x7c, 0x8e, 0xa8),
              [](QPainter& q) {
                  // A fixed seed keeps the window pattern the same on every run. The pattern
                  // depends on the order of the calls, so changing one tower shifts the windows of
                  // every tower after it.
                  Dice dice(11);
                  q.setPen(Qt::NoPen);
                  struct Tower
                  {
                      double x, w, h;
                      QColor c;
                  };
                  const Tower towers[] = {
                      {2, 16, 62, QColor(0x6a, 0x7b, 0x94)},  {16, 14, 78, QColor(0x4d, 0x5d, 0x77)},
                      {29, 20, 54, QColor(0x5e, 0x6f, 0x89)}, {47, 13, 86, QColor(0x41, 0x50, 0x69)},
                      {58, 18, 68, QColor(0x58, 0x69, 0x83)}, {74, 12, 80, QColor(0x4a, 0x59, 0x72)},
                      {84, 16, 58, QColor(0x63, 0x74, 0x8e)},
                  };
                  for (const Tower& t : towers) {
                      // Each tower's rectangle ends at y 92, the panel's height, so all the towers
                      // stand on the panel's bottom edge.
                      const QRectF r(t.x, 92 - t.h, t.w, t.h);
                      q.setBrush(t.c);
                      q.drawRect(r);
                      q.setBrush(t.c.lighter(112));
                      // The left 30% of each tower is lighter, a lit face.
                      q.drawRect(QRectF(r.left(), r.top(), r.width() * 0.3, r.height()));
                      // Windows sit on a grid with rows every 4 units and columns every 3.5 units.
                      // Each cell is lit with probability 0.55 and gets an alpha between 120 and
                      // 230. For the first tower (x 2, width 16) the columns fall at 4, 7.5, 11
                      // and 14.5, since 18 is not below 18 − 2 = 16.
                      for (double y = r.top() + 3; y < r.bottom() - 2; y += 4)
                          for (double x = r.left() + 2; x < r.right() - 2; x += 3.5)
                              if (dice.next() < 0.55) {
                                  q.setBrush(QColor(0xd6, 0xe0, 0xec, int(dice.between(120, 230))));
                                  q.drawRect(QRectF(x, y, 1.6, 2));
                              }
                  }
                  // a spire on the tallest
                  q.setBrush(QColor(0x41, 0x50, 0x69));
                  QPainterPath spire;
                  // The spire stands on the tallest tower (x 47, width 13, top at 92 − 86 = 6) and
                  // is centred at 53. Its tip at y -8 lies above the panel's clip, so only the
                  // part below y 0 shows.
                  spire.moveTo(50.5, 6);
                  spire.lineTo(55.5, 6);
                  spire.lineTo(53, -8);
                  spire.closeSubpath();
                  q.drawPath(spire);
              });

        // a statue standing in front of the collage
        statue(p, QPointF(22, 206), 108, QColor(0x8e, 0x9d, 0xb2), QColor(0x4c, 0x5b, 0x73));
    });
}

// The menu picture is 195×136. Stars and a halo go on a blue field first, then the tower, the
// violin and the bust, each later one drawn in front of the earlier ones.
QImage menuCollage()
{
    return render({195, 136}, 4, [](QPainter& p) {
        // The radial gradient is centred slightly above the middle and darkens towards the edges.
        QRadialGradient field(QPointF(100, 62), 120);
        field.setColorAt(0, QColor(0x34, 0x66, 0xc9));
        field.setColorAt(0.6, QColor(0x1c, 0x40, 0x98));
        field.setColorAt(1, QColor(0x0c, 0x1d, 0x5a));
        p.fillRect(QRectF(0, 0, 195, 136), field);

        // stars, with a soft glow
        Dice dice(2024);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 34; ++i) {
            // Stars are kept within x 4–191 and y 4–104, the upper part of the picture above the
            // pieces.
            const QPointF at(dice.between(4, 191), dice.between(4, 104));
            // About one star in five is large, with a radius of 2.8–4.2; the rest have a radius of
            // 1–2.2. The branch taken changes which draws follow, so the whole sky depends on this
            // order.
            const double r = dice.next() < 0.2 ? dice.between(2.8, 4.2) : dice.between(1.0, 2.2);
            // The glow reaches 2.6 times the star's radius and fades to fully transparent at its
            // edge.
            QRadialGradient glow(at, r * 2.6);
            glow.setColorAt(0, QColor(255, 246, 200, 120));
            glow.setColorAt(1, QColor(255, 246, 200, 0));
            p.setBrush(glow);
            p.drawEllipse(at, r * 2.6, r * 2.6);
            p.setBrush(QColor(0xff, 0xf3, 0xb8));
            // The inner radius of 0.45r gives the points their slenderness.
            p.drawPath(star(at, r, r * 0.45));
        }

        // a faint arc of light behind the pieces
        QRadialGradient halo(QPointF(100, 150), 110);
        halo.setColorAt(0, QColor(255, 255, 255, 60));
        halo.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(halo);
        p.drawEllipse(QPointF(100, 150), 110, 110);

        leaningTower(p, QPointF(164, 134), 21, 98, 6.5, QColor(0xf6, 0xf2, 0xe6), QColor(0xb8, 0xb0, 0x9c),
                     QColor(0x6e, 0x66, 0x58));
        // -28° turns the violin counter-clockwise, so its scroll points up and to the left.
        violin(p, QPointF(110, 78), 92, -28);
        // The bust's base sits on the bottom edge at y 136.
        bust(p, QPointF(44, 136), 98);
    });
}

// --- icons

// Designed at 32 pixels; other sizes are the same drawing scaled, for the desktop icon.
QImage writtenSheet(int size = 32)
{
    // The drawing is made in a 32-unit design space. The canvas factor is 256 / size, using
    // integer division, but at least 2: 16 gives 16, 32 gives 8, 48 gives 5, and 128 and 256 both
    // give 2. The inner scale maps the 32 design units onto `size`; at 16 each design unit becomes
    // 8 canvas pixels.
    return render({size, size}, std::max(2, 256 / size), [size](QPainter& p) {
        p.scale(size / 32.0, size / 32.0);
        // the sheet with a folded corner
        QPainterPath sheet;
        // The half-unit coordinates put one-unit strokes on pixel centres at 32 pixels, so the
        // outlines stay sharp there.
        sheet.moveTo(5.5, 2.5);
        sheet.lineTo(19.5, 2.5);
        sheet.lineTo(25.5, 8.5);
        sheet.lineTo(25.5, 29.5);
        sheet.lineTo(5.5, 29.5);
        sheet.closeSubpath();
        p.setPen(outline(QColor(0x40, 0x40, 0x48), 1));
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        QPainterPath corner;
        corner.moveTo(19.5, 2.5);
        corner.lineTo(19.5, 8.5);
        corner.lineTo(25.5, 8.5);
        corner.closeSubpath();
        p.setBrush(QColor(0xc8, 0xc8, 0xd0));
        p.drawPath(corner);
        // handwriting
        QPen writing(QColor(0x1f, 0x4f, 0xc8), 1);
        writing.setCapStyle(Qt::FlatCap);
        p.setPen(writing);
        // words of a line, as start and end columns
        const double words[][4] = {
            {8, 12, 13, 18}, {8, 14, 15, 22}, {8, 10, 11, 21}, {8, 15, 16, 19}, {8, 13, 0, 0}};
        for (int i = 0; i < 5; ++i) {
            // The five lines sit at y 11.5, 14.5, 17.5, 20.5 and 23.5.
            const double y = 11.5 + i * 3;
            p.drawLine(QPointF(words[i][0], y), QPointF(words[i][1], y));
            if (words[i][3] > 0)
                p.drawLine(QPointF(words[i][2], y), QPointF(words[i][3], y));
        }
        // the pen, lying across the sheet
        p.save();
        // The pen is drawn upright about (19, 21) and turned 50° counter-clockwise. Its barrel
        // runs from -14 to -2, the gold band from -4 to -1.5, and the nib tip reaches +4.
        p.translate(19, 21);
        p.rotate(-50);
        p.setPen(outline(QColor(0x30, 0x20, 0x10), 0.9));
        p.setBrush(QColor(0xd8, 0x30, 0x28));
        p.drawRoundedRect(QRectF(-2, -14, 4, 12), 1, 1);
        p.setBrush(QColor(0xe8, 0xc0, 0x40));
        p.drawRect(QRectF(-2, -4, 4, 2.5));
        QPainterPath nib;
        nib.moveTo(-2, -1.5);
        nib.lineTo(2, -1.5);
        nib.lineTo(0, 4);
        nib.closeSubpath();
        p.setBrush(QColor(0xd0, 0xd0, 0xd8));
        p.drawPath(nib);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x20, 0x28));
        p.drawEllipse(QPointF(0, 3), 0.7, 1);
        p.restore();
    });
}

QImage closedBook(int size)
{
    // A 16-unit design is drawn at `size` pixels with a fixed 8× canvas.
    return render({size, size}, 8, [size](QPainter& p) {
        p.scale(size / 16.0, size / 16.0);
        // `pen` is one output pixel in design units. At `size` 32 it is 0.5 units, which the 2×
        // scale makes 1 pixel, so outlines stay one pixel wide at both sizes.
        const double pen = 16.0 / size; // one screen pixel
        const QColor ink(0x5a, 0x40, 0x00);
        // the page block behind the cover, seen at the right and the bottom
        QPainterPath pages;
        // The page block is offset one unit right and down from the cover (x 2.5–13.5, y
        // 1.5–13.5), so it shows only along the right and bottom edges.
        pages.moveTo(4.5, 2.5);
        pages.lineTo(13.5, 2.5);
        pages.lineTo(14.5, 3.5);
        pages.lineTo(14.5, 14.5);
        pages.lineTo(5.5, 14.5);
        pages.lineTo(4.5, 13.5);
        pages.closeSubpath();
        p.setPen(outline(ink, pen));
        p.setBrush(QColor(0xfb, 0xf6, 0xe4));
        p.drawPath(pages);
        p.setPen(outline(QColor(0xc8, 0xbc, 0x98), pen * 0.7));
        // This thin line inside the right edge of the page block suggests the edges of the pages.
        p.drawLine(QPointF(14, 5), QPointF(14, 14));
        // the cover
        QLinearGradient cover(2, 0, 13, 0);
        cover.setColorAt(0, QColor(0xf0, 0xc0, 0x18));
        cover.setColorAt(0.5, QColor(0xff, 0xde, 0x40));
        cover.setColorAt(1, QColor(0xf2, 0xc8, 0x20));
        p.setPen(outline(ink, pen));
        p.setBrush(cover);
        // The cover is drawn after the pages so it hides the rest of the block.
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 12), 0.6, 0.6);
        // the spine
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc8, 0x90, 0x08));
        // The spine strip runs down the cover's left edge.
        p.drawRect(QRectF(3, 2, 1.6, 11));
        // a label on the cover
        p.setPen(outline(QColor(0xa8, 0x78, 0x00), pen));
        p.setBrush(QColor(0xff, 0xf0, 0xa0));
        p.drawRect(QRectF(6.5, 4.5, 5, 2));
        p.setPen(outline(QColor(0xc8, 0x98, 0x10), pen));
        p.drawLine(QPointF(6.5, 9.5), QPointF(11.5, 9.5));
    });
}

QImage blankPage()
{
    // The blank page is drawn straight in 16-pixel units, with the same folded-corner shape as the
    // written sheet.
    return render({16, 16}, 8, [](QPainter& p) {
        QPainterPath page;
        page.moveTo(2.5, 0.5);
        page.lineTo(9.5, 0.5);
        page.lineTo(13.5, 4.5);
        page.lineTo(13.5, 15.5);
        page.lineTo(2.5, 15.5);
        page.closeSubpath();
        p.setPen(outline(QColor(0x50, 0x50, 0x58), 1));
        p.setBrush(Qt::white);
        p.drawPath(page);
        QPainterPath corner;
        corner.moveTo(9.5, 0.5);
        corner.lineTo(9.5, 4.5);
        corner.lineTo(13.5, 4.5);
        corner.closeSubpath();
        p.setBrush(QColor(0xd0, 0xd0, 0xd8));
        p.drawPath(corner);
    });
}

QImage openFolder()
{
    // The folder is drawn directly in 18-pixel units.
    return render({18, 18}, 8, [](QPainter& p) {
        const QColor ink(0x6a, 0x4a, 0x00);
        // the back of the folder with its tab
        QPainterPath back;
        // The back's top runs along y 6.5 from x 1.5 to 6.5 and then slopes down to 8.5, which
        // forms the tab.
        back.moveTo(1.5, 6.5);
        back.lineTo(1.5, 16.5);
        back.lineTo(14.5, 16.5);
        back.lineTo(14.5, 8.5);
        back.lineTo(7.5, 8.5);
        back.lineTo(6.5, 6.5);
        back.closeSubpath();
        p.setPen(outline(ink, 1));
        p.setBrush(QColor(0xd8, 0xa4, 0x20));
        p.drawPath(back);
        // the front, opened towards the viewer
        QPainterPath front;
        // The front is a parallelogram leaning right, out to x 17.5, so the folder looks opened
        // towards the viewer.
        front.moveTo(1.5, 16.5);
        front.lineTo(4.5, 10.5);
        front.lineTo(17.5, 10.5);
        front.lineTo(14.5, 16.5);
        front.closeSubpath();
        QLinearGradient flap(0, 10, 0, 17);
        flap.setColorAt(0, QColor(0xff, 0xe0, 0x70));
        flap.setColorAt(1, QColor(0xf0, 0xc0, 0x30));
        p.setBrush(flap);
        p.drawPath(front);
        // a curved arrow rising out of the folder and bending over
        p.setPen(outline(QColor(0x0e, 0x6a, 0x1c), 1.6));
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        // The arc rises from inside the folder and bends right to end at (15, 2.5), where the
        // arrowhead's base starts.
        arc.moveTo(9, 9.5);
        arc.cubicTo(9, 4, 12, 2.2, 15, 2.5);
        p.drawPath(arc);
        QPainterPath head;
        head.moveTo(17.5, 2.6);
        head.lineTo(13.8, 0.2);
        head.lineTo(13.8, 5.0);
        head.closeSubpath();
        // A thinner outline keeps the small arrowhead from filling in at 18 pixels.
        p.setPen(outline(QColor(0x0e, 0x6a, 0x1c), 0.6));
        p.setBrush(QColor(0x22, 0x9a, 0x34));
        p.drawPath(head);
    });
}

QImage handOverList()
{
    // The list and the pointing hand are drawn in 18×17 pixel units.
    return render({18, 17}, 8, [](QPainter& p) {
        // the list
        p.setPen(outline(QColor(0x50, 0x50, 0x60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 0.5, 11, 13));
        p.setPen(outline(QColor(0x2a, 0x5c, 0xc8), 1));
        for (int i = 0; i < 4; ++i) {
            const double y = 3.5 + i * 2.5;
            // This 0.1-long segment gets its size from the round cap that `outline` sets, so it
            // shows as a round bullet dot.
            p.drawLine(QPointF(3.5, y), QPointF(3.6, y));
            // Line ends alternate between 10.5 and 9.5 so the entries look like text of different
            // lengths.
            p.drawLine(QPointF(5.5, y), QPointF(i % 2 ? 9.5 : 10.5, y));
        }
        // the hand pointing at the list
        const QColor skin(0xf6, 0xc8, 0x8c);
        const QColor edge(0x8a, 0x54, 0x20);
        QPainterPath hand;
        // The outline starts at the fingertip, which rests over the list, and runs along the
        // finger to the back of the hand.
        hand.moveTo(7, 7.2); // fingertip
        hand.cubicTo(7.6, 6.4, 8.6, 6.6, 9, 7.4);
        hand.lineTo(10.6, 10.2); // along the finger
        hand.cubicTo(11.8, 9.6, 13.4, 9.8, 14.4, 10.6);
        hand.cubicTo(16.2, 11.2, 17.4, 12.4, 17.4, 14);
        hand.lineTo(16.6, 16.6);
        hand.lineTo(11.2, 16.6);
        hand.cubicTo(10, 15.4, 9.4, 14, 9.4, 12.6);
        hand.closeSubpath();
        p.setPen(outline(edge, 0.9));
        p.setBrush(skin);
        p.drawPath(hand);
        p.setPen(outline(edge, 0.6));
        p.drawLine(QPointF(12.4, 12.2), QPointF(15.6, 12.6));
        p.drawLine(QPointF(12.2, 14.2), QPointF(15.6, 14.6));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4a, 0x70, 0xc8));
        // A blue strip along the bottom edge is the cuff of the sleeve.
        p.drawRect(QRectF(10.6, 16, 6.4, 1));
    });
}

QImage speaker()
{
    // The speaker is drawn in 16-pixel units: the body, then two sound arcs.
    return render({16, 16}, 8, [](QPainter& p) {
        const QColor ink(0x20, 0x24, 0x30);
        QPainterPath body;
        body.moveTo(1.5, 5.5);
        body.lineTo(4.5, 5.5);
        body.lineTo(8.5, 1.5);
        body.lineTo(8.5, 14.5);
        body.lineTo(4.5, 10.5);
        body.lineTo(1.5, 10.5);
        body.closeSubpath();
        QLinearGradient metal(0, 2, 0, 14);
        metal.setColorAt(0, QColor(0x9a, 0xa4, 0xb8));
        metal.setColorAt(1, QColor(0x4c, 0x56, 0x6c));
        p.setPen(outline(ink, 1));
        p.setBrush(metal);
        p.drawPath(body);
        p.setPen(outline(QColor(0x1c, 0x5c, 0xd0), 1.2));
        p.setBrush(Qt::NoBrush);
        // `drawArc` takes angles in sixteenths of a degree. A start of -50° with a span of 100°
        // gives an arc centred on the 3 o'clock direction, facing away from the speaker.
        p.drawArc(QRectF(6, 4.5, 5, 7), -50 * 16, 100 * 16);
        // The outer arc covers ±55° and is larger, so the two waves spread outwards.
        p.drawArc(QRectF(5, 2, 9, 12), -55 * 16, 110 * 16);
    });
}

// Writes `image` into `folder` under `name`. The format follows the name's suffix. A failure is
// reported on stderr and returned as false.
bool save(const QImage& image, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    // The JPEG check is case-sensitive: only a lowercase ".jpg" ending counts.
    const bool jpeg = name.endsWith(QLatin1String(".jpg"));
    // JPEG has no transparency; the pictures are opaque anyway.
    const QImage out = jpeg ? image.convertToFormat(QImage::Format_RGB32) : image;
    // With a null format, Qt picks the writer from the file suffix. JPEGs use quality 92, and -1
    // keeps the writer's default for other formats.
    if (!out.save(path, nullptr, jpeg ? 92 : -1)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

bool makeFolder(const QDir& folder)
{
    // `mkpath` also creates any missing parent folders. An existing folder counts as success.
    if (folder.exists() || QDir().mkpath(folder.path()))
        return true;
    std::fprintf(stderr, "cannot make %s\n", qPrintable(folder.path()));
    return false;
}

// The program's icon for the desktop's menus: the window icon in the usual theme sizes.
int saveDesktopIcons(const QDir& theme)
{
    bool ok = true;
    // The sizes are the usual hicolor icon sizes. Each size is drawn separately by `writtenSheet`
    // rather than scaled from another.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // `arg` fills both placeholders, so size 48 becomes the folder "48x48/apps" under `theme`.
        const QDir apps(theme.filePath(QStringLiteral("%1x%1/apps").arg(size)));
        // `&&` skips the save when its folder cannot be made. `&=` itself does not short-circuit,
        // so the loop still tries every remaining size after a failure.
        ok &= makeFolder(apps) && save(writtenSheet(size), apps, QStringLiteral("quizzarium.png"));
    }
    // The exit code is 1 if any size failed.
    return ok ? 0 : 1;
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The `--icons` form needs exactly three arguments. It is checked first, so the single-folder
    // form below handles every other case.
    if (argc == 3 && qstrcmp(argv[1], "--icons") == 0)
        return saveDesktopIcons(QDir(QString::fromLocal8Bit(argv[2])));
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n       %s --icons <folder>\n", argv[0], argv[0]);
        // Exit code 2 means wrong usage; 1 means a folder or picture could not be written.
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!makeFolder(folder))
        return 1;
    bool ok = true;
    // As with the icons, `&=` lets every picture be attempted even after an earlier one fails.
    ok &= save(headerBand(), folder, QStringLiteral("image3.jpg"));
    ok &= save(sideCollage(), folder, QStringLiteral("image2.jpg"));
    ok &= save(menuCollage(), folder, QStringLiteral("image1.jpg"));
    // Called without an argument, `writtenSheet` draws at its 32-pixel design size.
    ok &= save(writtenSheet(), folder, QStringLiteral("form1.png"));
    // The book is drawn separately at 16 and 32 pixels, so its outline stays one pixel wide in
    // each.
    ok &= save(closedBook(16), folder, QStringLiteral("autor16.png"));
    ok &= save(closedBook(32), folder, QStringLiteral("autor32.png"));
    ok &= save(blankPage(), folder, QStringLiteral("nowy1.png"));
    ok &= save(openFolder(), folder, QStringLiteral("otwrz1.png"));
    ok &= save(handOverList(), folder, QStringLiteral("poka1.png"));
    ok &= save(speaker(), folder, QStringLiteral("glos.png"));
    return ok ? 0 : 1;
}
