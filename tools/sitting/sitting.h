#pragma once

#include "common/context.h"
#include "platform/os/file_system.h"
#include "platform/values/clock.h"
#include "sample/sample_firm.h"
#include "support/net/fake_mailer.h"
#include "support/office/fake_word_processor.h"
#include "support/os/fake_desktop.h"
#include "support/print/printed.h"

#include <QTemporaryDir>

namespace borvantis::tools {

/// A workstation on a sample firm, logged in as its first user, with a fake world around it. The files are the
/// caller's, so that a tool can watch every call that reaches the disc.
class Sitting {
    QTemporaryDir root_;

public:
    Sitting(const sample::Firm& firm, os::FileSystem& files);

    Database& db() const { return context.db(); }
    Date today() const { return context.today(); }

    const sample::Firm& firm;
    FixedClock clock{Date(2026, 6, 15), QTime(9, 0)};
    test::FakeDesktop desktop;
    test::FakePrinters printers;
    test::FakeMailer mailer;
    test::FakeWordProcessor wordProcessor;
    Context context;

private:
    Places makePlaces() const;
};

} // namespace borvantis::tools
