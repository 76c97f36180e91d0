#pragma once

// Sound, music and video files written from parameters in code, for the sample working
// folder and for tests of the media layer. Nothing is read from outside.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSize>

#include <functional>

class QImage;
class QPainter;

namespace mediagen {

// One partial of a tone: frequency in Hz, starting amplitude (0..1), decay per second.
struct Partial
{
    double frequency;
    double amplitude;
    double decay = 0.0;
};

// A tone of the melody: partials, start and length in seconds.
struct Tone
{
    double start;
    double length;
    QList<Partial> partials;
};

struct PcmFormat
{
    int sampleRate = 11025;
    int bitsPerSample = 16; // 8 (unsigned) or 16 (signed)
};

// Mono PCM samples of the tones, mixed and clipped, total seconds long.
QByteArray renderPcm(const QList<Tone>& tones, double seconds, const PcmFormat& format);

// A RIFF WAVE file with these PCM samples.
QByteArray wavFile(const QByteArray& pcm, const PcmFormat& format);

// A note of a standard MIDI file: key (60 is middle C), start and length in ticks.
struct Note
{
    int key;
    int start;
    int length;
    int velocity = 90;
    int channel = 0;
};

struct MidiTune
{
    int ticksPerQuarter = 480;
    int microsecondsPerQuarter = 500000;
    QList<QPair<int, int>> programs; // channel, General MIDI program
    QList<Note> notes;
};

// A format 0 standard MIDI file.
QByteArray midiFile(const MidiTune& tune);

struct AviParameters
{
    QSize size{160, 120};
    int framesPerSecond = 10;
    int frames = 30;
    int jpegQuality = 60;
    PcmFormat audioFormat{8000, 8};
    QByteArray pcm; // mono; none makes a video without sound
};

// Draws frame number `frame` of the video on a painter the size of the video.
using FramePainter = std::function<void(QPainter& painter, int frame)>;

// A RIFF AVI file: MJPEG video (and PCM sound when given), interleaved per frame, with an
// idx1 index.
QByteArray aviFile(const AviParameters& parameters, const FramePainter& paint);

// The same file cut after its headers: it claims frames that it does not hold.
QByteArray headerOnlyAvi(const AviParameters& parameters, const FramePainter& paint);

// A baseline JPEG made by Qt's own writer.
QByteArray jpegImage(const QImage& image, int quality = 75);

// A 64×48 JPEG: its left half red (220, 30, 30), its right half blue (30, 30, 220).
QByteArray twoColourJpeg();

// The samples of the bundled working folder.
QByteArray bellWav();
QByteArray tuneMidi();
QByteArray filmAvi();

// Writes bellWav(), tuneMidi() and filmAvi() as dzwonek.wav, melodia.mid and film.avi into
// folder (made when missing). Returns an error text, empty on success.
QString writeSamples(const QString& folder);

} // namespace mediagen
