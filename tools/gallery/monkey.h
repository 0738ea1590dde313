#pragma once

#include "gallery/gallery.h"

#include <QString>

#include <cstdio>
#include <random>

namespace borvantis::gallery {

/// Plays a careless user on one form for a while: keys, typing and clicks at random. False if the form threw.
class Monkey {
public:
    Monkey(const sample::Firm& firm, const QString& log) : firm_(firm), log_(std::fopen(qPrintable(log), "a")) {}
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
    std::mt19937_64 random_;
    std::FILE* log_;
};

} // namespace borvantis::gallery
