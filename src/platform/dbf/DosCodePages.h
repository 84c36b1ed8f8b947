#pragma once

#include <QByteArray>
#include <QString>

// The DOS code pages that FoxPro 2.6 tables may be written in; their lower half is ASCII.
namespace DosCodePages {
QString decode437(const QByteArray& bytes);
QString decode850(const QByteArray& bytes);
}
