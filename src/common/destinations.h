#pragma once

// Where a form's buttons lead when what they open lies in another folder. Each destination is a `Place`, declared
// once beside the forms that ask for it, with what it is handed and what it gives back; the program fills the
// table at start-up (app/destinations.cpp) and a test puts a fake in the same table. A form asks the table at the
// moment its button is pressed, so a subsystem that is built later is one line in that file, and no form's
// signature changes for it:
//
//     // orders/forms/order_places.h
//     inline const Place<void(const Stored<Order>&)> receipts{"the receipts and returns of an order"};
//
//     // the order register's button
//     context_.destinations.reach(to::receipts, context_, *grid.current());
//
//     // app/destinations.cpp, once the goods-in work is built
//     table.set(orders::to::receipts, receipts::orderReceipts);
//
// A place whose form is built in a folder that its askers may use names that form as its default, which serves
// until something else is set; a place with no default must be filled before it is asked for.

#include <any>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace borvantis {

struct Context;

template <class Signature>
class Place;

/// A destination that is handed `Args` and gives back a `Result`. Places are told apart by their address, so each
/// is declared once, `inline const` in a header, and lives as long as the program.
template <class Result, class... Args>
class Place<Result(Args...)> {
public:
    using Go = std::function<Result(Context&, Args...)>;

    /// `name` says, for a fault report, what the place is.
    explicit Place(const char* name, Go whereBuilt = {}) : name_(name), default_(std::move(whereBuilt)) {}
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

    const char* name() const { return name_; }
    const Go& whereBuilt() const { return default_; }

private:
    const char* name_;
    Go default_;
};

/// What each place leads to in this run of the program. Only a place's own type can fill it or reach it, so a
/// destination that is handed the wrong things, or gives back the wrong thing, does not compile.
class Destinations {
public:
    template <class Result, class... Args>
    void set(const Place<Result(Args...)>& place, typename Place<Result(Args...)>::Go go)
    {
        if (!go)
            throw std::logic_error(std::string("Nothing given for ") + place.name());
        filled_[&place] = std::move(go);
    }

    /// Back to the place's default.
    template <class Signature>
    void clear(const Place<Signature>& place)
    {
        filled_.erase(&place);
    }

    /// Goes to the place. One that was never filled and has no default is a fault of the program.
    template <class Result, class... Args>
    Result reach(const Place<Result(Args...)>& place, Context& context, std::type_identity_t<Args>... given) const
    {
        return goTo(place)(context, std::forward<Args>(given)...);
    }

private:
    template <class Result, class... Args>
    const typename Place<Result(Args...)>::Go& goTo(const Place<Result(Args...)>& place) const
    {
        using Go = typename Place<Result(Args...)>::Go;
        if (const auto found = filled_.find(&place); found != filled_.end())
            return *std::any_cast<Go>(&found->second); // set() stored this very type under this place
        if (!place.whereBuilt())
            throw std::logic_error(std::string("Nowhere is set for ") + place.name());
        return place.whereBuilt();
    }

    std::map<const void*, std::any> filled_;
};

} // namespace borvantis
