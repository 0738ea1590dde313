#pragma once

#include <QString>

#include <stdexcept>

namespace borvantis {

/// Something that can go wrong in ordinary use: a file in use, a full disc, an amount too large.
/// Its text is written for the user, who sees it in a message and keeps what was typed.
/// Any other exception is a fault of the program and goes to the error handler.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& text) : std::runtime_error(text.toStdString()) {}

    QString text() const { return QString::fromUtf8(what()); }
};

} // namespace borvantis
