#pragma once

#include "gallery/gallery.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace borvantis::gallery {

/// Plays a careless user on one form for a while: keys, typing and clicks at random. False if the form threw.
class Monkey {
public:
    /// The firm's files lie under `root`; each form is played on them as they were at the start.
    Monkey(const sample::Firm& firm, const QString& root, const QString& log);
    ~Monkey() { std::fclose(log_); }
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    int steps = 0;

    /// The same form, seed and count of steps take the same steps, so that a finding can be played again.
    bool play(const Shown& form, std::uint64_t seed, int count);

private:
    QString note(const QString& step);
    QString takeStep(test::Driver& user);

    const sample::Firm& firm_;
    const QString root_;
    const QTemporaryDir pristine_;
    std::mt19937_64 random_;
    std::FILE* log_;
};

} // namespace borvantis::gallery
