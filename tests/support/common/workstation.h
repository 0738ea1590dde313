#pragma once

#include "common/context.h"
#include "platform/net/http.h"
#include "support/forms/driver.h"
#include "support/net/fake_mailer.h"
#include "support/office/fake_word_processor.h"
#include "support/os/fake_desktop.h"
#include "support/os/fake_programs.h"
#include "support/print/printed.h"
#include "support/tables/test_database.h"
#include "support/values/printing.h"

namespace borvantis::test {

/// One PC with folders of its own, a fake world around it, an open database and a logged-in user:
///
///     Workstation pc({.nameRef = "ANN", .signatory = true});
///     Driver user([&] { runContracts(pc.context); });
///     Workstation other(pc, {.nameRef = "BEN"});      // on the same database
class Workstation {
    QTemporaryDir root_;

public:
    /// Every user's password.
    static inline const QString password = "SECRET";

    /// With an empty database "DEMO" at the latest version, which holds this user and its project record.
    explicit Workstation(const User& user = {.nameRef = "ANN"});
    Workstation(const Workstation& other, const User& user);

    /// Adds the user to the database if need be, and takes the place of the one who is logged in.
    void logIn(const User& user);
    Database& db() const { return context.db(); }

    FixedClock clock{Date(2026, 6, 15)}; ///< a Monday
    FakeDesktop desktop;
    FakePrinters printers;
    FakeMailer mailer;
    FakeWordProcessor wordProcessor;
    FakePrograms programs;
    net::CurlHttp http; ///< the real one: tests point it at a test::FakeWebServer
    Context context{{clock, os::unsyncedFileSystem(), desktop, printers, mailer, wordProcessor, programs, http},
                    makePlaces()};

private:
    Places makePlaces() const;
    void open(const QString& folder);
};

} // namespace borvantis::test
