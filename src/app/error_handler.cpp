/*
 * Turns an exception that nothing else caught into a message the user can read out over the
 * telephone, then closes all forms, which ends the program.
 */
#include "app/error_handler.h"

#include "platform/forms/form.h"

#include <cxxabi.h>

#include <system_error>

namespace borvantis {
namespace {

// These defaults are what an exception not derived from std::exception is reported with.
struct Report {
    int number = 1;
    QString nature = "Unknown error";
    QString details;
};

QString kindOf(const std::exception& error)
{
    // __cxa_demangle allocates with malloc, hence std::free; it gives null on failure, and the raw
    // name serves instead.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, nullptr), &std::free);
    return name ? name.get() : typeid(error).name();
}

Report reportOn(const std::exception_ptr& error)
{
    try {
        // Rethrowing reveals the type. system_error has to be caught before its base, or its code
        // would be lost.
        std::rethrow_exception(error);
    } catch (const std::system_error& known) {
        return {known.code().value(), known.what(), kindOf(known)};
    } catch (const std::exception& known) {
        return {.nature = known.what(), .details = kindOf(known)};
    } catch (...) {
        return {};
    }
}

} // namespace

void usual(Desk& desk, const std::exception_ptr& error)
{
    const Report report = reportOn(error);
    QStringList lines{"Sorry! An Error Has Occurred: ", "Error No.: " + QString::number(report.number),
                      "Nature: " + report.nature, "Details:" + report.details};
    // An error during start-up may come before any form is open.
    if (!desk.openForms.empty())
        lines << "Procedure:" + desk.openForms.back()->name();
    lines << ""
          << "It would be very helpful if you wrote down the "
          << "details above when calling for assistance.";
    warn(desk, lines.join('\n'), "Error");
    closeAllForms(desk);
}

} // namespace borvantis
