#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace samplegen {

// A picture of the sample folder, drawn by code. The file name (at most 20 characters,
// the size of a question's picture field) chooses the format: ".jpg" or ".bmp".
struct Drawing
{
    QString fileName;
    QImage (*draw)();
};

QList<Drawing> sampleDrawings();

} // namespace samplegen
