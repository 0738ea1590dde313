#pragma once

// The sample firm as the gallery shows it, and the lists of what it shows: every form, opened as its caller would
// open it, and every printed layout.

#include "common/layouts/letterhead.h"
#include "contracts/layouts/papers.h"
#include "platform/print/document.h"
#include "sitting/sitting.h"
#include "support/forms/driver.h"
#include "tables/orders.h"
#include "tables/payments.h"
#include "tables/suppliers.h"
#include "tables/variations.h"
#include "tables/vendors.h"
#include "users/rules/users.h"

#include <functional>
#include <vector>

namespace borvantis::gallery {

/// The workstation on the sample firm, with the rows that the forms and the layouts are shown on.
class Sitting : public tools::Sitting {
public:
    explicit Sitting(const sample::Firm& firm) : tools::Sitting(firm, os::unsyncedFileSystem()) {}

    /// Runs the form as a director, for what only a signatory may open.
    void asSignatory(const std::function<void()>& form) { as("RHUGHES", "HARBOUR7", form); }

    /// Runs the form as one of the sample firm's users, logged in with the password that the firm gave him.
    void as(const QString& id, const QString& password, const std::function<void()>& form)
    {
        const User before = context.user;
        context.user = users::logIn(db(), id, password).value_or(User{.nameRef = id});
        users::refreshRights(db(), context.user); // in case the careless user reset his password
        form();
        context.user = before;
    }

    /// A contract that has got as far as payments, and its newest variation and payment.
    Stored<Contract> contract() const
    {
        return db()[BVTCONT].by(tags::BVTCONT1).find(Text<10>::rightJustified("8")).value();
    }
    Stored<Variation> variation() const
    {
        return db()[BVTVARI].by(tags::BVTVARI1).under(contract().code).last().value();
    }
    Stored<Payment> payment() const { return db()[BVTPAYA].by(tags::BVTPAYA1).under(contract().code).last().value(); }
    contracts::Papers papers() const { return {db(), contract(), today()}; }
    /// The first material order and its first item, and the first vendor.
    Stored<Order> order() const { return db()[BVTORDR].by(tags::BVTORDR4).under(Text<3>("MAT")).first().value(); }
    Stored<OrderItem> item() const
    {
        return db()[BVTODET].by(tags::BVTODET1).under(order().oType, order().code).first().value();
    }
    Stored<Vendor> vendor() const { return db()[BVTVEND].by(&Vendor::code).first().value(); }
    std::vector<Stored<Vendor>> vendors() const { return db()[BVTVEND].by(&Vendor::code).toVector(); }
    print::Letterhead letterhead() const { return letterheadOf(db(), today()); }
    std::vector<Stored<Supplier>> storedSuppliers() const { return db()[BVTSUPP].by(&Supplier::code).toVector(); }
    std::vector<Supplier> suppliers() const
    {
        std::vector<Supplier> rows;
        for (const auto& row : db()[BVTSUPP].by(&Supplier::code))
            rows.push_back(row);
        return rows;
    }
};

struct Shown {
    const char* name; ///< for the report: the picture is named after the form itself
    std::function<void(Sitting&)> open;
    /// What the user does in the form that opens first to reach this one.
    std::function<void(test::Driver&)> reach = {};
};

struct Printed {
    const char* name;
    std::function<print::Document(const Sitting&)> make;
};

/// A workbook that the user is handed, pictured by its first sheet as the spreadsheet program prints it.
struct Exported {
    const char* name;
    std::function<QByteArray(const Sitting&)> make;
};

/// To add a form, a layout or a workbook, add one line to forms(), layouts() or exports().
std::vector<Shown> forms();
std::vector<Printed> layouts();
std::vector<Exported> exports();

} // namespace borvantis::gallery
