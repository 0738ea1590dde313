#pragma once

// Numbers and strings as a PDF file writes them, shared by the parts of the house PDF writer.

#include <QByteArray>
#include <QRgb>
#include <QString>

namespace borvantis::print::pdf {

constexpr double pointsPerMillimetre = 72 / 25.4;
/// Font units are tenths of a point.
constexpr int fontUnitsPerPoint = 10;

/// The shortest decimal that gives the value to so many places: 1.500 is "1.5", -0.0001 is "0".
void append(QByteArray& out, double value, int decimals = 3);
void append(QByteArray& out, qint64 value);
/// Whole font units as points: 1234 is "123.4".
void appendTenths(QByteArray& out, qint64 fontUnits);
/// The colour's three parts, then the operation that sets it.
void appendColour(QByteArray& out, QRgb colour, const char* operation);
void appendHex(QByteArray& out, quint32 value, int digits);
/// A text string of the document's information, in UTF-16 so that any title survives.
QByteArray textString(const QString& text);
/// Only letters, figures and hyphens, so that a face's name needs no escaping as a PDF name.
QByteArray nameOf(const QString& text);
/// Deflated, as a stream with `/Filter /FlateDecode` holds it.
QByteArray squeezed(const QByteArray& bytes);

} // namespace borvantis::print::pdf
