#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace borvantis::office {

/// Little-endian fields, as the binary office formats hold them.
QByteArray word(int value);
QByteArray doubleWord(qint64 value);

/// An OLE compound file that holds one stream. Gives nothing for a stream of more than about 7 MB.
std::optional<QByteArray> compoundFile(const QString& streamName, QByteArray stream);

} // namespace borvantis::office
