/*
 * Puts a set of tabbed pages on a form as one control, and tells whether two widgets can be seen
 * at the same time. of() keeps the page descriptions until attached() builds the tabs from them,
 * so it has to be called before the control joins its form. After that, a change of page, by the
 * user or through setCurrent() or turn(), arrives in turned(), which runs the change handler.
 */
#include "platform/forms/form.h"
#include "platform/forms/layout_builder.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace borvantis {
namespace {

/// The pages that a widget stands on, innermost first: which set of pages, and which page of it.
std::vector<std::pair<const QTabWidget*, const QWidget*>> pagesOf(const QWidget& widget)
{
    std::vector<std::pair<const QTabWidget*, const QWidget*>> path;
    for (const QWidget* part = &widget; part->parentWidget(); part = part->parentWidget()) {
        // QTabWidget keeps its pages in a stacked widget of its own, so a page is a child of that
        // stack and a grandchild of the tabs.
        if (!qobject_cast<const QStackedWidget*>(part->parentWidget()))
            continue;
        if (const auto* tabs = qobject_cast<const QTabWidget*>(part->parentWidget()->parentWidget()))
            path.emplace_back(tabs, part);
    }
    return path;
}

} // namespace

bool showTogether(const QWidget& one, const QWidget& other)
{
    const auto theirs = pagesOf(other);
    // Two widgets exclude each other when they stand on different pages of the same tabs. Which
    // page is in front plays no part.
    return std::ranges::none_of(pagesOf(one), [&](const auto& page) {
        return std::ranges::any_of(
            theirs, [&](const auto& their) { return their.first == page.first && their.second != page.second; });
    });
}

Pages::Pages() : Control(new QTabWidget, "Pages")
{
    tabs()->setUsesScrollButtons(false); // the form widens to show every title
    tabs()->tabBar()->setFocusPolicy(Qt::StrongFocus);
    tabs()->tabBar()->setAccessibleName(name()); // the bar takes the focus, and a screen reader names what has it
}

QTabWidget* Pages::tabs() const
{
    return static_cast<QTabWidget*>(widget());
}

Pages& Pages::keepsToHeight()
{
    tabs()->setSizePolicy(tabs()->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    return *this;
}

Pages& Pages::of(std::vector<Page> pages)
{
    pages_ = std::move(pages);
    return *this;
}

void Pages::attached()
{
    for (const Page& page : pages_) {
        auto* panel = new QWidget;
        LayoutBuilder(*form()).fill(*panel, page.content);
        setPageTitle(tabs()->addTab(panel, {}), page.title);
    }
    // Connected last, because adding the first tab already changes the current page and would run
    // the handler on a half-built form.
    QObject::connect(tabs(), &QTabWidget::currentChanged, [this] { turned(); });
}

void Pages::turned()
{
    // A page that turns under the focus, as with Ctrl+Tab, leaves the field. One that keeps the focus turns it back.
    const Control* focused = form()->focused();
    // Focus on the tab bar belongs to this control and is not hidden by a turn.
    const bool hidesFocus = focused && widget()->isVisible() && widget()->isAncestorOf(focused->widget()) &&
                            focused != this && !tabs()->currentWidget()->isAncestorOf(focused->widget());
    if (hidesFocus)
        act(changeHandler_);
    else
        guard(changeHandler_);
}

int Pages::current() const
{
    return tabs()->currentIndex();
}

void Pages::setCurrent(int page)
{
    tabs()->setCurrentIndex(page);
}

bool Pages::turn(bool forwards)
{
    const int count = tabs()->count();
    if (!widget()->isVisible() || !widget()->isEnabled())
        return false;
    for (int step = 1; step < count; ++step) {
        // Counting back as count - step keeps the sum from going negative: from page 0 of 4, one
        // back is (0 + 3) % 4 = 3. The current page is not tried, so a single page gives false.
        const int page = (current() + (forwards ? step : count - step)) % count;
        if (tabs()->isTabEnabled(page) && tabs()->isTabVisible(page)) {
            setCurrent(page);
            return true;
        }
    }
    return false;
}

void Pages::setPageEnabled(int page, bool enabled)
{
    tabs()->setTabEnabled(page, enabled);
}

void Pages::setPageTitle(int page, const QString& title)
{
    // A negative page becomes a huge index and fails the checks below, as one past the end does.
    const auto index = static_cast<std::size_t>(page);
    if (index < pages_.size())
        pages_[index].title = title;
    tabs()->setTabText(page, withAccessKey(title, index < pages_.size() ? pages_[index].key : 0));
}

Pages& Pages::onChange(Handler handler)
{
    changeHandler_ = std::move(handler);
    return *this;
}

} // namespace borvantis
