/*
 * Builds small sample media files entirely in memory: a WAV of synthesized bell strokes, a
 * one-track MIDI tune and an MJPEG AVI of a bouncing ball with matching sound. Little-endian
 * helpers and the chunk function assemble RIFF structures, and big-endian helpers serve the MIDI
 * header. renderPcm mixes tones into mono PCM, which wavFile wraps directly and aviFile slices per
 * video frame. aviFile paints each frame through a caller-supplied FramePainter, encodes it as
 * JPEG, and then builds headers from the largest chunk sizes it saw. writeSamples generates all
 * three files and saves them into one folder.
 */
#include "MediaGen.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mediagen {

namespace {

// Writes the low 16 bits, least significant byte first; higher bits of value are ignored.
void putLe16(QByteArray& out, quint32 value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

void putLe32(QByteArray& out, quint32 value)
{
    // Low half first keeps the whole 32-bit value little-endian, e.g. 0x11223344 becomes 44 33 22
    // 11.
    putLe16(out, value & 0xffff);
    putLe16(out, value >> 16);
}

void putBe16(QByteArray& out, quint32 value)
{
    out.append(char((value >> 8) & 0xff));
    out.append(char(value & 0xff));
}

void putBe32(QByteArray& out, quint32 value)
{
    // High half first gives big-endian order, as the MIDI header expects, e.g. 6 becomes 00 00 00
    // 06.
    putBe16(out, value >> 16);
    putBe16(out, value & 0xffff);
}

// A RIFF chunk: its four-character code, its size and its data padded to an even length.
QByteArray chunk(const char* fourcc, const QByteArray& data)
{
    QByteArray out(fourcc, 4);
    // The size counts only the data and never the pad byte, so 3 data bytes give size 3 but 12
    // bytes in all.
    putLe32(out, quint32(data.size()));
    out += data;
    if (data.size() % 2)
        out.append('\0');
    return out;
}

QByteArray list(const char* type, const QByteArray& content)
{
    // The list type is written as the first four bytes of the chunk data, so it is counted in the
    // LIST size.
    return chunk("LIST", QByteArray(type, 4) + content);
}

int blockAlign(const PcmFormat& format)
{
    // The format is always mono, so one sample frame is one sample, e.g. 16 bits gives 2 bytes.
    return format.bitsPerSample / 8;
}

QByteArray waveFormat(const PcmFormat& format, bool withExtraSize)
{
    QByteArray out;
    putLe16(out, 1); // PCM
    putLe16(out, 1); // mono
    putLe32(out, quint32(format.sampleRate));
    // Byte rate equals sample rate times block align, e.g. 11025 Hz at 16 bits gives 22050 bytes
    // per second.
    putLe32(out, quint32(format.sampleRate * blockAlign(format)));
    putLe16(out, quint32(blockAlign(format)));
    putLe16(out, quint32(format.bitsPerSample));
    // The extra zero-length size field makes the structure 18 bytes instead of 16; aviFile asks
    // for it in the audio strf chunk.
    if (withExtraSize)
        putLe16(out, 0);
    return out;
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// A variable-length quantity of a MIDI file.
void putVarLen(QByteArray& out, quint32 value)
{
    // Starts from the lowest seven bits and prepends higher groups with the continuation bit set,
    // e.g. 200 becomes 0x81 0x48.
    QByteArray encoded(1, char(value & 0x7f));
    while (value >>= 7)
        encoded.prepend(char(0x80 | (value & 0x7f)));
    out += encoded;
}

QByteArray jpegFrame(const QSize& size, int quality, const FramePainter& paint, int frame)
{
    QImage image(size, QImage::Format_RGB32);
    // Starts each frame from black, so the painter only has to draw what differs.
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter, frame);
    }
    return jpegImage(image, quality);
}

} // namespace

QByteArray jpegImage(const QImage& image, int quality)
{
    QByteArray bytes;
    // QBuffer writes straight into bytes, so the encoded JPEG is returned without touching the
    // disk.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

QByteArray twoColourJpeg()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(220, 30, 30));
    // Left half red, right half blue, split at x = 32.
    QPainter(&image).fillRect(32, 0, 32, 48, QColor(30, 30, 220));
    return jpegImage(image, 90);
}

QByteArray renderPcm(const QList<Tone>& tones, double seconds, const PcmFormat& format)
{
    // Samples are counted by rounding, e.g. 1.0 s at 11025 Hz gives 11025 samples; a negative
    // duration gives an empty mix.
    const int count = int(std::lround(seconds * format.sampleRate));
    std::vector<double> mix(std::size_t(std::max(count, 0)), 0.0);
    constexpr double attack = 0.003;
    constexpr double release = 0.010;
    for (const Tone& tone : tones) {
        const int first = int(std::lround(tone.start * format.sampleRate));
        // Tones running past the end are cut at count, and samples before time zero are skipped by
        // the loop start.
        const int last = std::min(count, int(std::lround((tone.start + tone.length) * format.sampleRate)));
        for (int i = std::max(first, 0); i < last; ++i) {
            // t is measured from the tone's own start, so envelope and decay restart for each
            // tone.
            const double t = double(i - first) / format.sampleRate;
            // Short ramps at both ends keep the tone from clicking.
            const double envelope = std::min({1.0, t / attack, (tone.length - t) / release});
            double value = 0.0;
            for (const Partial& p : tone.partials)
                value +=
                    p.amplitude * std::exp(-p.decay * t) * std::sin(2 * std::numbers::pi * p.frequency * t);
            // Overlapping tones add up here, so the sum can exceed 1 before clamping.
            mix[std::size_t(i)] += envelope * value;
        }
    }
    QByteArray out;
    out.reserve(count * blockAlign(format));
    for (double value : mix) {
        // Clamping keeps overlapping loud tones from wrapping around when converted to integers.
        value = std::clamp(value, -1.0, 1.0);
        if (format.bitsPerSample == 8)
            out.append(char(quint8(std::lround(128 + value * 127))));
        else
            putLe16(out, quint16(qint16(std::lround(value * 32767))));
    }
    return out;
}

QByteArray wavFile(const QByteArray& pcm, const PcmFormat& format)
{
    return chunk("RIFF", QByteArray("WAVE") + chunk("fmt ", waveFormat(format, false)) + chunk("data", pcm));
}

QByteArray midiFile(const MidiTune& tune)
{
    struct Event
    {
        int tick;
        int order; // at the same tick: settings, then note-offs, then note-ons
        QByteArray bytes;
    };
    QList<Event> events;
    // Tempo meta event; the three bytes that follow are microseconds per quarter, big-endian, e.g.
    // 500000 gives 07 A1 20.
    QByteArray tempo("\xff\x51\x03", 3);
    tempo.append(char((tune.microsecondsPerQuarter >> 16) & 0xff));
    tempo.append(char((tune.microsecondsPerQuarter >> 8) & 0xff));
    tempo.append(char(tune.microsecondsPerQuarter & 0xff));
    events.append({0, 0, tempo});
    for (const auto& [channel, program] : tune.programs)
        events.append({0, 0, bytes({0xc0 | channel, program})});
    int end = 0;
    for (const Note& n : tune.notes) {
        events.append({n.start, 2, bytes({0x90 | n.channel, n.key, n.velocity})});
        // Ordering note-offs before note-ons lets a key end and restart on the same tick without
        // the new note being cut off.
        events.append({n.start + n.length, 1, bytes({0x80 | n.channel, n.key, 64})});
        end = std::max(end, n.start + n.length);
    }
    // The end-of-track event falls half a quarter after the last note ends, leaving room for the
    // final release.
    events.append({end + tune.ticksPerQuarter / 2, 3, QByteArray("\xff\x2f\x00", 3)});
    // A stable sort keeps insertion order among events with equal tick and order, such as the
    // program changes.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    QByteArray track;
    int now = 0;
    for (const Event& e : events) {
        // MIDI stores delta times, so each event's distance from the previous one is encoded, not
        // its absolute tick.
        putVarLen(track, quint32(e.tick - now));
        track += e.bytes;
        now = e.tick;
    }
    QByteArray out("MThd");
    // Header length is always 6: format, track count and ticks per quarter, two bytes each.
    putBe32(out, 6);
    putBe16(out, 0); // one track
    putBe16(out, 1);
    putBe16(out, quint32(tune.ticksPerQuarter));
    out += "MTrk";
    putBe32(out, quint32(track.size()));
    return out + track;
}

QByteArray aviFile(const AviParameters& p, const FramePainter& paint)
{
    const bool withSound = !p.pcm.isEmpty();
    const int align = blockAlign(p.audioFormat);
    struct IndexEntry
    {
        const char* id;
        int offset;
        int size;
    };
    QList<IndexEntry> index;
    QByteArray movi("movi");
    int maxVideo = 0;
    int maxAudio = 0;
    const auto add = [&](const char* id, const QByteArray& data) {
        // Offsets are measured from the start of the "movi" type code, since movi already holds
        // those four bytes.
        index.append({id, int(movi.size()), int(data.size())});
        movi += chunk(id, data);
    };
    for (int frame = 0; frame < p.frames; ++frame) {
        const QByteArray jpeg = jpegFrame(p.size, p.jpegQuality, paint, frame);
        maxVideo = std::max(maxVideo, int(jpeg.size()));
        add("00dc", jpeg);
        if (withSound) {
            // The sound that belongs to this frame's time, whole samples only.
            const auto sampleAt = [&](int f) {
                // Dividing before multiplying by align keeps the boundary on whole samples, e.g.
                // 11025 Hz, 8 fps, align 2: frame 1 starts at 1378 samples, byte 2756.
                return qint64(f) * p.audioFormat.sampleRate / p.framesPerSecond * align;
            };
            const qint64 from = std::min<qint64>(sampleAt(frame), p.pcm.size());
            const qint64 to =
                frame + 1 == p.frames ? p.pcm.size() : std::min<qint64>(sampleAt(frame + 1), p.pcm.size());
            // A frame with no audio left gets no sound chunk, so index and movi stay consistent.
            if (to > from) {
                const QByteArray slice = p.pcm.mid(from, to - from);
                maxAudio = std::max(maxAudio, int(slice.size()));
                add("01wb", slice);
            }
        }
    }
    QByteArray idx1;
    for (const IndexEntry& e : index) {
        idx1.append(e.id, 4);
        // Every entry, sound included, is marked a key frame, since each JPEG stands alone.
        putLe32(idx1, 0x10); // key frame
        putLe32(idx1, quint32(e.offset));
        putLe32(idx1, quint32(e.size));
    }

    const int width = p.size.width();
    const int height = p.size.height();
    const int audioBytesPerSecond = p.audioFormat.sampleRate * align;
    QByteArray avih;
    // Microseconds per frame, e.g. 8 fps gives 125000.
    putLe32(avih, quint32(1000000 / p.framesPerSecond));
    // Estimated data rate: largest video frame times frame rate plus the audio byte rate.
    putLe32(avih, quint32(maxVideo * p.framesPerSecond + (withSound ? audioBytesPerSecond : 0)));
    putLe32(avih, 0);
    putLe32(avih, 0x10 | 0x100); // has an index, is interleaved
    putLe32(avih, quint32(p.frames));
    putLe32(avih, 0);
    putLe32(avih, withSound ? 2 : 1);
    // Suggested buffer: the largest chunk plus its 8-byte header.
    putLe32(avih, quint32(std::max(maxVideo, maxAudio) + 8));
    putLe32(avih, quint32(width));
    putLe32(avih, quint32(height));
    avih += QByteArray(16, '\0');

    QByteArray videoHeader("vidsMJPG");
    putLe32(videoHeader, 0); // flags
    putLe32(videoHeader, 0); // priority, language
    putLe32(videoHeader, 0); // initial frames
    putLe32(videoHeader, 1); // scale
    // With scale 1, rate equals frames per second.
    putLe32(videoHeader, quint32(p.framesPerSecond));
    putLe32(videoHeader, 0); // start
    putLe32(videoHeader, quint32(p.frames));
    putLe32(videoHeader, quint32(maxVideo));
    putLe32(videoHeader, 0xffffffff); // quality: default
    putLe32(videoHeader, 0);          // sample size: varies
    putLe16(videoHeader, 0);
    putLe16(videoHeader, 0);
    putLe16(videoHeader, quint32(width));
    putLe16(videoHeader, quint32(height));
    QByteArray videoFormat;
    // A 40-byte bitmap header: width, height, one plane, 24 bits, MJPG compression and the
    // uncompressed image size.
    putLe32(videoFormat, 40);
    putLe32(videoFormat, quint32(width));
    putLe32(videoFormat, quint32(height));
    putLe16(videoFormat, 1);
    putLe16(videoFormat, 24);
    videoFormat += "MJPG";
    putLe32(videoFormat, quint32(width * height * 3));
    videoFormat += QByteArray(16, '\0');
    QByteArray streams = list("strl", chunk("strh", videoHeader) + chunk("strf", videoFormat));

    if (withSound) {
        QByteArray audioHeader("auds");
        putLe32(audioHeader, 0); // handler
        putLe32(audioHeader, 0);
        putLe32(audioHeader, 0);
        putLe32(audioHeader, 0);
        // Scale is block align and rate is bytes per second, so rate/scale gives samples per
        // second and length is counted in samples.
        putLe32(audioHeader, quint32(align));
        putLe32(audioHeader, quint32(audioBytesPerSecond));
        putLe32(audioHeader, 0);
        putLe32(audioHeader, quint32(p.pcm.size() / align));
        putLe32(audioHeader, quint32(maxAudio));
        putLe32(audioHeader, 0xffffffff);
        putLe32(audioHeader, quint32(align));
        putLe32(audioHeader, 0);
        putLe32(audioHeader, 0);
        streams += list("strl", chunk("strh", audioHeader) + chunk("strf", waveFormat(p.audioFormat, true)));
    }

    const QByteArray hdrl = list("hdrl", chunk("avih", avih) + streams);
    // movi already starts with its type, so plain chunk("LIST", ...) yields a valid list.
    return chunk("RIFF", QByteArray("AVI ") + hdrl + chunk("LIST", movi) + chunk("idx1", idx1));
}

QByteArray headerOnlyAvi(const AviParameters& parameters, const FramePainter& paint)
{
    const QByteArray whole = aviFile(parameters, paint);
    // "LIST" and its size stand right before "movi".
    return whole.left(whole.indexOf("movi") - 8);
}

QByteArray bellWav()
{
    // Two strokes of a small bell; the partials' ratios are a bell's, not a string's.
    const auto stroke = [](double start, double base, double length) {
        // Each stroke is four decaying partials over one base pitch; higher partials decay faster.
        return Tone{
            start,
            length,
            {{base, 0.45, 3.5}, {base * 2.0, 0.2, 5.0}, {base * 2.76, 0.15, 7.0}, {base * 5.4, 0.06, 11.0}}};
    };
    const PcmFormat format{11025, 16};
    // The second stroke starts at 0.3 s and lasts 0.7 s, so both strokes end exactly at the 1.0 s
    // duration.
    return wavFile(renderPcm({stroke(0.0, 880.0, 1.0), stroke(0.3, 660.0, 0.7)}, 1.0, format), format);
}

QByteArray tuneMidi()
{
    MidiTune tune;
    tune.programs = {{0, 10}, {1, 32}}; // music box, acoustic bass
    // Melody and bass each fill 16 eighths, 3840 ticks, so both parts end together.
    constexpr int eighth = 240;
    const int melody[][2] = {{72, 1}, {76, 1}, {79, 1}, {76, 1}, {77, 1}, {81, 1}, {79, 2},
                             {76, 1}, {74, 1}, {72, 1}, {74, 1}, {76, 2}, {72, 2}};
    int tick = 0;
    for (const auto& [key, eighths] : melody) {
        // Each note sounds 20 ticks short of its slot, leaving a gap so repeated keys are heard
        // separately.
        tune.notes.append({key, tick, eighths * eighth - 20, 96, 0});
        tick += eighths * eighth;
    }
    const int bass[] = {48, 53, 43, 48};
    for (int bar = 0; bar < 4; ++bar)
        tune.notes.append({bass[bar], bar * 4 * eighth, 4 * eighth - 20, 80, 1});
    return midiFile(tune);
}

QByteArray filmAvi()
{
    AviParameters p;
    p.framesPerSecond = 8;
    p.frames = 24;
    // 24 frames at 8 fps give 3 s of film and sound.
    const double seconds = double(p.frames) / p.framesPerSecond;
    // A ball bounces across a meadow; each touch of the grass rings a short "boing".
    QList<Tone> bounces;
    // Bounces fall at 0.5, 1.5 and 2.5 s; each tone starts 0.02 s early.
    for (double t = 0.5; t < seconds; t += 1.0)
        bounces.append(Tone{t - 0.02, 0.35, {{392.0, 0.5, 9.0}, {784.0, 0.2, 14.0}}});
    p.pcm = renderPcm(bounces, seconds, p.audioFormat);

    const auto paint = [&p](QPainter& painter, int frame) {
        const double w = p.size.width();
        const double h = p.size.height();
        const double t = double(frame) / p.framesPerSecond;
        painter.fillRect(QRectF(0, 0, w, h * 0.75), QColor(135, 196, 235));
        painter.fillRect(QRectF(0, h * 0.75, w, h * 0.25), QColor(92, 168, 72));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(250, 215, 60));
        painter.drawEllipse(QPointF(w - 24, 22), 14, 14);
        const double radius = 11;
        // The ball crosses the width once every 3 s, staying a radius away from each edge.
        const double x = radius + std::fmod(t / 3.0, 1.0) * (w - 2 * radius);
        // |sin(pi (t - 0.5))| is zero at t = 0.5, 1.5 and 2.5 s, where the ball rests on the grass
        // line and the sound rings.
        const double y = h * 0.75 - radius - std::abs(std::sin(std::numbers::pi * (t - 0.5))) * h * 0.45;
        painter.setBrush(QColor(210, 40, 40));
        painter.drawEllipse(QPointF(x, y), radius, radius);
        // A translucent white dot up and to the left of the centre gives the ball a highlight.
        painter.setBrush(QColor(255, 255, 255, 170));
        painter.drawEllipse(QPointF(x - 4, y - 4), 3, 3);
    };
    // paint captures p by reference, which stays valid because aviFile calls it before this
    // function returns.
    return aviFile(p, paint);
}

QString writeSamples(const QString& folder)
{
    // An empty string means success; any failure returns a message instead.
    if (!QDir().mkpath(folder))
        return QStringLiteral("Cannot make the folder %1").arg(folder);
    const QList<QPair<QString, QByteArray>> files = {{QStringLiteral("dzwonek.wav"), bellWav()},
                                                     {QStringLiteral("melodia.mid"), tuneMidi()},
                                                     {QStringLiteral("film.avi"), filmAvi()}};
    for (const auto& [name, bytes] : files) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves no partial file.
        QSaveFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            return QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString());
    }
    return {};
}

} // namespace mediagen
