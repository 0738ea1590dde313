#pragma once

#include "common/context.h"
#include "platform/net/http.h"
#include "platform/os/file_system.h"
#include "platform/values/clock.h"
#include "sample/sample_firm.h"
#include "support/net/fake_mailer.h"
#include "support/office/fake_word_processor.h"
#include "support/os/fake_desktop.h"
#include "support/os/fake_programs.h"
#include "support/print/printed.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

namespace borvantis::tools {

/// The sample firm's day, 15 June 2026 from half past eight, with time passing as it does: a form that waits for
/// the next second must see it come.
class SampleDayClock final : public Clock {
public:
    SampleDayClock() { timer_.start(); }
    QDateTime now() const override { return start_.addMSecs(timer_.elapsed()); }
    std::chrono::milliseconds elapsed() const override { return std::chrono::milliseconds(timer_.elapsed()); }

private:
    QDateTime start_{QDate(2026, 6, 15), QTime(8, 30)};
    QElapsedTimer timer_;
};

/// A workstation on a sample firm, logged in as its first user, with a fake world around it. The files are the
/// caller's, so that a tool can watch every call that reaches the disc.
class Sitting {
    QTemporaryDir root_;

public:
    Sitting(const sample::Firm& firm, os::FileSystem& files);

    Database& db() const { return context.db(); }
    Date today() const { return context.today(); }

    const sample::Firm& firm;
    SampleDayClock clock;
    test::FakeDesktop desktop;
    test::FakePrinters printers;
    test::FakeMailer mailer;
    test::FakeWordProcessor wordProcessor;
    test::FakePrograms programs;
    net::CurlHttp http;
    Context context;

private:
    Places makePlaces() const;
};

} // namespace borvantis::tools
