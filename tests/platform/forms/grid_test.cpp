/*
 * Drives grids through whole forms, first over a table on disk and then over lists held in memory.
 * For the table, one form logs the events its grid reports and counts the cells it works out; the
 * fixture fills the table, builds the form on it and then starts the driver, in that order. Tests
 * press keys and click through the driver, then compare the grid, the log, the count and the
 * stored rows with values that follow from the fill rule. The list tests that need a form declare
 * it and its row type inside the test, and several of them measure pixels after a resize.
 */
#include "platform/forms/grid.h"
#include "platform/forms/grid_painter.h"
#include "platform/forms/grid_view.h"
#include "platform/forms/kit.h"
#include "platform/forms/theme.h"
#include "support/forms/grid_steps.h"
#include "support/store/scratch_folder.h"
#include "support/values/printing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

#include <cstdio>

namespace borvantis::test {
namespace {

struct Article {
    Text<6> code;
    Text<40> name;
    Number<10, 2> price;
    Date due;
    bool hired = false;
    Memo note;
};

const TagOf<Article> BYCODE = tag("BYCODE", &Article::code);
const TagOf<Article> BYNAME = tag("BYNAME", &Article::name);

// The order and widths of these columns fix where a value lies in the file: one test below writes
// straight into HIRED, 1 + 6 + 40 + 10 + 8 = 65 bytes into a record.
const TableOf<Article> ARTICLE{"ARTICLE",
                               {column("CODE", &Article::code), column("NAME", &Article::name),
                                column("PRICE", &Article::price), column("DUE", &Article::due),
                                column("HIRED", &Article::hired), column("NOTE", &Article::note)},
                               {BYCODE, BYNAME}};

constexpr QColor red{255, 128, 128};
constexpr QColor cyan{128, 255, 255};

// The form that the table tests work on. Its callbacks add to events in the order they run, so a
// test can check sequence as well as effect. They keep a reference to db, which must therefore
// outlive the form.
class Articles : public Form {
public:
    Articles(Desk& desk, TableFolder& db) : Form(desk, "GridSample", "Articles")
    {
        byCode = grid.column("Code", &Article::code).sortedBy(db[ARTICLE].by(BYCODE));
        // State is worked out by a callback, one cell a row, so cellsMade counts the rows worked
        // out. It has no sortedBy, which makes its handle one that sortBy refuses.
        state = grid.column("State",
                            [this](const Article& row) {
                                ++cellsMade;
                                return Cell::picture(row.hired ? "tick" : "cross");
                            })
                    .width(3);
        // Ten characters can be typed although the field holds 40: "Sand and cement" ends as "Sand
        // and c".
        grid.column("Name", &Article::name).sortedBy(db[ARTICLE].by(BYNAME)).editable(10);
        // 5000 is refused and 4999.99 accepted. The rule is for entries: the fill writes prices
        // past it, such as 6,199, straight to the table.
        grid.column("Price", &Article::price).editable().vettedBy([](Decimal price) { return price < 5000; });
        grid.column("Due", &Article::due).editable();
        grid.column("Hired", &Article::hired).editable().editableWhen([this] { return mayHire; });
        grid.colourRows([](const Article& row) { return row.hired ? red : QColor(); });
        grid.onEdit([this, &db](const Stored<Article>& shown, const Article& edited) {
            // Thrown before the transaction begins, so nothing is written and no "stored" is
            // logged.
            if (edited.name == "Full")
                throw Failure("The disc is full.");
            Transaction transaction(db, ARTICLE);
            transaction.apply(Edit{shown, edited});
            transaction.commit();
            events << "stored";
        });
        grid.onRowChange([this] { events << "row " + currentCode(); });
        // A double click chooses only under Code, and under State on rows whose code ends in 8,
        // which the next call asks of the current row. Return chooses as well.
        grid.onChoose([this] { events << "chose " + currentCode(); }, {"Code"});
        grid.chooseUnder("State", [this] { return currentCode().endsWith('8'); });
        // Goes to the lowest code that starts with what has been typed: "1001" gives 100100. For
        // "1001x" no row is found, and the tests expect the grid to stay where it was.
        find.onChange([this, &db] { grid.select(db[ARTICLE].by(BYCODE).startingWith(wanted).first()); });
        comment.onLeave([this] { events << "left on " + currentCode(); });
        // Sorting and going to the last row happen before the form is shown, so it opens at the
        // end of the code order. The first test expects the two together to log one row change.
        grid.sortBy(byCode);
        grid.last();
        layOut(Column{grid, Fields{find, comment}, Buttons{reload, closeButton}});
    }

    // An empty grid has no current row; the default row then gives an empty code, and a row change
    // is logged as "row " with nothing after it.
    QString currentCode() const { return grid.current().value_or(Stored<Article>{}).code.str(); }

    QStringList events;
    int cellsMade = 0;
    bool mayHire = true;
    QString wanted, remark;
    Grid<Stored<Article>> grid{"Articles"};
    GridColumnHandle byCode, state;
    TextField find{"Find", wanted};
    TextField comment{"Comment", remark};
    Button reload{"Reload", [this] { grid.reload(); }};
    CloseButton closeButton;
};

/// Codes count up from 100000; names count down, and three rows share each.
void fill(TableFolder& db, int rows)
{
    db.create(ARTICLE);
    Transaction transaction(db, ARTICLE);
    // Row 4999 gets code 104999, name N98333 (4999 / 3 rounds down to 1666) and price 6,199. Names
    // keep five digits up to row 269,999; after that they shorten, down to N0 at row 299,999,
    // which still sorts first as text.
    for (int row = 0; row < rows; ++row)
        transaction.append(ARTICLE, {.code = QString::number(100'000 + row),
                                     .name = "N" + QString::number(99'999 - row / 3),
                                     .price = 1200 + row});
    transaction.commit();
}

class GridTest : public testing::Test {
protected:
    // The table has to exist before the form, whose constructor sorts and reads it. The driver
    // runs that form, and the steps work through the driver.
    void open(int rows)
    {
        fill(db, rows);
        form.emplace(desk, db);
        user.emplace([this] { form->run(); });
        grid.emplace(*user);
    }

    // Reads the row from the table and not from the grid, so it shows what was really stored.
    Stored<Article> stored(const char* code) { return db[ARTICLE].by(BYCODE).find(code).value(); }

    // Removes the row through a second opening of the same folder, as another program would. The
    // form's own db makes no commit, so the test clicks Reload to have the grid look again.
    void erase(const char* code)
    {
        TableFolder other = folder.open();
        Transaction transaction(other, ARTICLE);
        transaction.remove(stored(code));
        transaction.commit();
    }

    // Members are destroyed in reverse order: the steps and the driver go before the form they
    // work, and the form before the desk and the folder it was built on.
    ScratchFolder folder;
    TableFolder db = folder.open();
    Desk desk;
    std::optional<Articles> form;
    std::optional<Driver> user;
    std::optional<GridSteps> grid;
};

TEST_F(GridTest, OpensOnAFullLastPageAndReadsOnlyWhatShows)
{
    open(5000);
    EXPECT_EQ(form->events, QStringList{"row 104999"});
    // At the end of the table the page is filled upwards from the last row, so as many rows show
    // as there is room for.
    EXPECT_EQ(grid->rows().size(), grid->grid().view().capacity());
    // Once to measure the grid for the layout and once as it shows: every page drawn costs a look-up per row and
    // picture, a round trip each on a shared drive.
    EXPECT_LE(form->cellsMade, 2 * grid->grid().view().capacity());
    EXPECT_EQ(grid->rows().last(), "104999|cross|N98333|6,199.00||false");
    // A picture given no meaning still tells a screen reader and a tooltip what it shows.
    const QAbstractItemModel& cells = *grid->grid().view().model();
    EXPECT_EQ(cells.data(cells.index(0, 1), Qt::ToolTipRole).toString(), "Cross");
    EXPECT_EQ(cells.data(cells.index(0, 1), Qt::DisplayRole).toString(), "Cross");

    // The sort keeps 104999 current. End then goes to 100002, the last of the three rows that
    // share N99999.
    grid->clickHeading("Name");
    EXPECT_EQ(grid->sortHeading(), "Name");
    EXPECT_EQ(grid->cell("Code"), "104999");
    user->press(Qt::Key_End);
    EXPECT_EQ(grid->cell("Code"), "100002");
    // The limit covers everything since the form was built: the opening, a sort and a jump to the
    // far end of 5000 rows.
    EXPECT_LT(form->cellsMade, 100);

    // A column is named by the handle that column() gave, and only one that sorts will do.
    EXPECT_NE(form->grid.sortColumn(), form->byCode);
    user->perform([&] { form->grid.sortBy(form->byCode); });
    EXPECT_EQ(form->grid.sortColumn(), form->byCode);
    EXPECT_EQ(grid->sortHeading(), "Code");
    EXPECT_THROW(form->grid.sortBy(form->state), std::logic_error);
    EXPECT_THROW(form->grid.sortBy(GridColumnHandle()), std::logic_error);
}

TEST_F(GridTest, KeysMeetEveryRowOnceThoughKeysRepeat)
{
    open(30);
    grid->clickHeading("Name");
    user->press(Qt::Key_Home);
    QStringList met{grid->cell("Code")};
    for (int row = 1; row < 30; ++row) {
        user->press(Qt::Key_Down);
        met << grid->cell("Code");
    }
    QStringList expected;
    // The expected order is read from the index itself, so rows of equal name must come in the
    // index's order. A grid that knew its place by name alone would stick or skip within a group
    // of three.
    for (const Article& row : db[ARTICLE].by(BYNAME))
        expected << row.code.str();
    EXPECT_EQ(met, expected);

    // Down on the last row does nothing. PageUp then moves one row less than a page: with 12 rows
    // showing it goes from place 29 to 30 - 12 = 18, which needs a capacity of 30 at most.
    user->press(Qt::Key_Down);
    EXPECT_EQ(grid->cell("Code"), expected.last());
    user->press(Qt::Key_PageUp);
    EXPECT_EQ(grid->cell("Code"), expected[30 - grid->grid().view().capacity()]);
}

TEST_F(GridTest, TheScrollBarReachesBothEndsAndLeavesTheCurrentRow)
{
    open(3000);
    // A Qt scroll area keeps its own bars inside container widgets. Searching direct children
    // alone passes those by and finds the bar that stands for the whole table.
    QScrollBar& bar = *grid->grid().view().findChild<QScrollBar*>({}, Qt::FindDirectChildrenOnly);
    EXPECT_EQ(bar.value(), bar.maximum());
    user->perform([&] { bar.setSliderPosition(bar.maximum() / 2); });
    EXPECT_NEAR(grid->column("Code").first().toInt(), 101'500, 500);
    user->perform([&] { bar.setSliderPosition(0); });
    user->perform([&] { bar.triggerAction(QScrollBar::SliderSingleStepAdd); });
    EXPECT_EQ(grid->column("Code").first(), "100001");
    // Scrolling moves the page and not the current row. The one event is still that of the
    // opening, and Up counts from 102999 although that row has been scrolled away.
    EXPECT_EQ(form->events, QStringList{"row 102999"});

    user->press(Qt::Key_Up);
    EXPECT_EQ(grid->cell("Code"), "102998");
}

TEST_F(GridTest, ARowThatHasGoneHandsOverToTheOneBeforeOrElseTheFirst)
{
    open(3);
    grid->select("100001");
    // 100001 hands over to 100000 before it. 100000 has none before it, so the first row left,
    // 100002, takes over. Once that goes too the grid is empty, and it still reports a row change,
    // with no code.
    for (const auto& [gone, current] : {std::pair{"100001", "100000"}, {"100000", "100002"}, {"100002", ""}}) {
        erase(gone);
        user->click("Reload");
        EXPECT_EQ(grid->cell("Code"), current);
        EXPECT_EQ(form->events.last(), QString("row ") + current);
    }
}

// A register filtered on a column that its key holds decides from the key alone, and reads only the rows it shows.
TEST_F(GridTest, AFilterOnKeyBytesShowsOnlyItsRowsAndARowThatLeavesItHandsOver)
{
    open(30'000);
    // 30,000 rows take the names from N99999 down to N90000, so byte 5 of the key is the last
    // digit in each of them. With shorter names the test would look at the wrong place.
    const auto endsInSeven = [](std::string_view key) { return key.substr(5, 1) == "7"; }; // "N99997"
    form->cellsMade = 0;
    user->perform([&] { form->grid.show(db[ARTICLE].by(BYNAME).whereKey(endsInSeven)); });
    EXPECT_EQ(grid->cell("Code"), "129976"); // the current row was filtered out, so the first stands
    for (const QString& name : grid->column("Name"))
        EXPECT_TRUE(name.endsWith('7')) << name.toStdString();
    // N90007 is 99,999 - 9,992, the name of rows 29,976 to 29,978, which is why the first code
    // above is 129976.
    EXPECT_EQ(grid->column("Name").first(), "N90007");

    // N99997 belongs to rows 6, 7 and 8, so the list ends at 100008 and one step up is 100007.
    user->press(Qt::Key_End);
    EXPECT_EQ(grid->cell("Code"), "100008");
    EXPECT_EQ(grid->cell("Name"), "N99997");
    user->press(Qt::Key_Up);
    EXPECT_EQ(grid->cell("Code"), "100007");
    // One row in ten passes the filter, yet showing the list, jumping to its end and stepping up
    // work out fewer than 100 rows.
    EXPECT_LT(form->cellsMade, 100);

    Stored<Article> leaving = stored("100007");
    Article renamed = leaving;
    // The new name ends in 6, so 100007 drops out of the filter while its neighbours 100006 and
    // 100008 stay in it. The one before takes over.
    renamed.name = "N99996";
    TableFolder other = folder.open();
    Transaction transaction(other, ARTICLE);
    transaction.apply(Edit{leaving, renamed});
    transaction.commit();
    user->click("Reload");
    EXPECT_EQ(grid->cell("Code"), "100006");
    EXPECT_EQ(grid->cell("Name"), "N99997");
}

TEST_F(GridTest, AFieldIsLeftBeforeTheRowChangesAndFindKeepsTheFocus)
{
    open(300);
    user->type("Find", "1001");
    EXPECT_EQ(grid->cell("Code"), "100100");
    user->typeText("x");
    EXPECT_EQ(grid->cell("Code"), "100100");
    EXPECT_EQ(user->focused(), "Find");

    user->type("Comment", "Late");
    form->events.clear();
    grid->select("100007");
    // State on 100007 adds no event, as the code does not end in 8. The two choices expected below
    // come from the double click on Code and from Return.
    grid->doubleClick("State");
    grid->doubleClick("Code");
    user->press(Qt::Key_Return);
    EXPECT_EQ(form->events, QStringList({"left on 100100", "row 100007", "chose 100007", "chose 100007"}));

    // The picture column chooses only on the rows that it was told.
    form->events.clear();
    grid->select("100008");
    grid->doubleClick("State");
    EXPECT_EQ(form->events, QStringList({"row 100008", "chose 100008"}));
}

TEST_F(GridTest, TypingOnAGridGoesToTheFirstRowThatBeginsSoUnderTheColumnItIsSortedBy)
{
    open(300);
    grid->select("100007");
    // The codes run from 100000 to 100299, so "10012" first fits 100120. The later 9 makes
    // "1001229", longer than a code can be, and no row begins so.
    user->typeText("10012");
    EXPECT_EQ(grid->cell("Code"), "100120");
    user->typeText("2"); // still within the second: "100122"
    EXPECT_EQ(grid->cell("Code"), "100122");
    user->typeText("9");
    EXPECT_EQ(grid->cell("Code"), "100122") << "nothing begins so, and nothing moves";
}

TEST_F(GridTest, CellsAreEditedByKeysAloneAndStoredOnlyWhenChanged)
{
    open(2);
    user->press(Qt::Key_Tab);
    user->press(QKeyCombination(Qt::ControlModifier, Qt::Key_A)); // the text is kept until it is selected
    user->typeText("Sand and cement");
    user->press(Qt::Key_Return);
    // Return has already moved on from Name to Price, so this Tab passes Price by and the date
    // lands in Due.
    user->press(Qt::Key_Tab);
    user->typeText("3/4/26");
    user->press(Qt::Key_Tab);
    user->press(Qt::Key_Space);
    EXPECT_EQ(grid->rows().last(), "100001|tick|Sand and c|1,201.00|03/04/2026|true");
    // Name, Due and Hired were stored; Price was passed through unchanged and caused no write.
    EXPECT_EQ(form->events.count("stored"), 3);
    EXPECT_EQ(grid->colour("Code"), red);
    EXPECT_EQ(grid->colour("Name"), cyan);
    user->press(Qt::Key_Tab);
    EXPECT_EQ(user->focused(), "Find");

    grid->type("Name", "Gravel");
    // Up stores Gravel and arrives in Name one row higher, where Bricks is typed. Escape closes
    // the form with that entry still open, and it too must reach the table.
    user->press(Qt::Key_Up);
    user->press(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
    user->typeText("Bricks");
    user->press(Qt::Key_Escape);
    user->expectFinished();
    EXPECT_EQ(stored("100001").name, "Gravel");
    EXPECT_EQ(stored("100000").name, "Bricks");
}

// Every cell worked out is a look-up or more, a round trip each on a shared drive: a move works out only the rows
// that read differently from when they were drawn, and a reload all of them, once however often a step asks.
TEST_F(GridTest, EachStepWorksOutThePageOnceAndAgainAfterACommitOfOurs)
{
    open(50);
    const int page = static_cast<int>(grid->rows().size());
    // Counts the State cells that a step has worked out. There is one to a row, so a result equal
    // to page means the whole page once.
    const auto cellsFor = [&](const std::function<void()>& step) {
        const int before = form->cellsMade;
        step();
        return form->cellsMade - before;
    };
    // A cell may look up other tables, which another workstation may have changed since the last step.
    EXPECT_EQ(cellsFor([&] { user->press(Qt::Key_Up); }), page);
    EXPECT_EQ(grid->cell("Code"), "100048");

    // Another program hires the row below; its HIRED column follows the deletion mark, CODE, NAME, PRICE and DUE.
    QFile table(folder.path() + "/ARTICLE.DBF");
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    // In a DBF header bytes 8 and 9 hold the header's length and bytes 10 and 11 that of a record,
    // low byte first, so twelve bytes are enough.
    const QByteArray header = table.read(12);
    const auto little = [&](int at) { return quint8(header[at]) | quint8(header[at + 1]) << 8; };
    // Skips the header and 49 records to reach 100049, then the 65 bytes that lie ahead of HIRED.
    table.seek(little(8) + 49 * little(10) + 1 + 6 + 40 + 10 + 8);
    table.write("T");
    // Closing writes out the buffered byte; before that, a read of the row could still find the
    // old value.
    table.close();
    ASSERT_TRUE(stored("100049").hired);
    EXPECT_EQ(cellsFor([&] { user->press(Qt::Key_Down); }), page);
    EXPECT_EQ(grid->cell("Code"), "100049");
    EXPECT_EQ(grid->cell("State"), "tick");
    EXPECT_EQ(grid->colour("Code"), red);

    EXPECT_EQ(cellsFor([&] { user->click("Reload"); }), page);
    // Two reloads within one step cost a single page.
    EXPECT_EQ(cellsFor([&] { user->perform([&] { form->grid.reload(), form->grid.reload(); }); }), page);
    // Our own write may change any cell.
    EXPECT_EQ(cellsFor([&] {
                  // Here a commit stands between the two reloads, so one page cannot serve for
                  // both: it is worked out before the write and again after it.
                  user->perform([&] {
                      form->grid.reload();
                      Transaction transaction(db, ARTICLE);
                      auto row = stored("100000");
                      row.price = 1;
                      transaction.update(row);
                      transaction.commit();
                      form->grid.reload();
                  });
              }),
              2 * page);
}

TEST_F(GridTest, ARefusedEntryKeepsTheFocusAndWhatWasTyped)
{
    open(2);
    // The price rule asks for less than 5000, so neither Up nor Close may leave the cell: the row
    // stays current, the form stays open and the table still holds 1201.
    grid->type("Price", "5000");
    user->press(Qt::Key_Up);
    user->click("Close");
    EXPECT_EQ(grid->cell("Code"), "100001");
    EXPECT_EQ(stored("100001").price, 1201);

    // The refused text is still in the box, so selecting it lets 7 replace it. That passes and is
    // stored when the entry moves to Name, where "Full" is refused by the edit handler and not by
    // a rule on the column.
    user->press(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
    user->typeText("7");
    grid->edit("Name", "Full");
    user->expectMessage("The disc is full.");
    // The box still holds "Full": End and "er" make it "Fuller", which the click on Reload stores
    // on the way out.
    user->press(Qt::Key_End);
    user->typeText("er");
    user->click("Reload");
    EXPECT_EQ(grid->rows().last(), "100001|cross|Fuller|7.00||false");

    // The condition is asked of the open form, so changing mayHire is enough to stop the click
    // from ticking the box.
    form->mayHire = false;
    grid->click("Hired");
    EXPECT_FALSE(stored("100001").hired);
}

// A register over a large table must open, sort, find and reach its end as fast as over a small one. The grid
// reads rows only around where it stands, so each step reads as many rows at either size, and takes about as long.
TEST(LargeGrid, EachStepReadsAsManyRowsAtThreeHundredThousandAsAtThreeHundred)
{
    struct Cost {
        int rows = 0;
        double milliseconds = 0;
    };
    // These labels are matched by position with the calls to step in measure, seven of each. A
    // step added to one needs its counterpart at the same place in the other.
    const QStringList steps{"open", "sort", "end", "home", "find", "reload", "scroll"};
    auto measure = [&](int size) {
        ScratchFolder folder;
        TableFolder db = folder.open();
        fill(db, size);
        Desk desk;
        std::optional<Articles> form;
        std::vector<Cost> costs;
        QElapsedTimer clock;
        auto step = [&](const std::function<void()>& action) {
            // The first step is the one that creates the form, so there is no count to read before
            // it and the cost starts from 0.
            const int before = form ? form->cellsMade : 0;
            clock.start();
            action();
            costs.push_back({form->cellsMade - before, static_cast<double>(clock.nsecsElapsed()) / 1e6});
        };
        std::optional<Driver> user;
        step([&] {
            form.emplace(desk, db);
            user.emplace([&] { form->run(); });
        });
        GridSteps grid(*user);
        const QString lastCode = QString::number(100'000 + size - 1);
        EXPECT_EQ(grid.cell("Code"), lastCode);
        step([&] { grid.clickHeading("Name"); });
        EXPECT_EQ(grid.cell("Code"), lastCode); // the selected row is kept across the sort
        step([&] { user->press(Qt::Key_End); });
        EXPECT_EQ(grid.cell("Code"), "100002");
        step([&] { user->press(Qt::Key_Home); });
        // The last three rows share the name that sorts first, and the lowest code of the three
        // leads: 100297 at 300 rows, 399997 at 300,000.
        EXPECT_EQ(grid.cell("Code"), QString::number(100'000 + size - 3));
        // Far from the middle at either size, so that the scroll below reaches rows that are not on screen.
        step([&] { user->type("Find", "10001"); });
        EXPECT_EQ(grid.cell("Code"), "100010");
        step([&] { user->click("Reload"); });
        EXPECT_EQ(grid.cell("Code"), "100010"); // and across a refresh
        QScrollBar& bar = *grid.grid().view().findChild<QScrollBar*>({}, Qt::FindDirectChildrenOnly);
        step([&] { user->perform([&] { bar.setSliderPosition(bar.maximum() / 2); }); });
        // About halfway down the names.
        int place = 0;
        const QString top = grid.column("Code").first();
        // Counts the rows that come before the top one in the name index. A code that was not
        // found would leave place at size and fail the check, which allows a twentieth either way:
        // 150 give or take 15 at 300 rows.
        for (const Article& row : db[ARTICLE].by(BYNAME)) {
            if (row.code == top)
                break;
            ++place;
        }
        EXPECT_NEAR(place, size / 2.0, size / 20.0);
        user->press(Qt::Key_Escape);
        user->expectFinished();
        return costs;
    };

    const std::vector<Cost> small = measure(300);
    const std::vector<Cost> large = measure(300'000);
    for (int step = 0; step < steps.size(); ++step) {
        const Cost& few = small[static_cast<std::size_t>(step)];
        const Cost& many = large[static_cast<std::size_t>(step)];
        std::printf("%-7s 300 rows: %3d read, %7.2f ms   300,000 rows: %3d read, %7.2f ms\n", qPrintable(steps[step]),
                    few.rows, few.milliseconds, many.rows, many.milliseconds);
        // The row counts must agree exactly. The time has a loose bound: 4 ms at 300 rows allows
        // up to 70 ms at 300,000.
        EXPECT_EQ(many.rows, few.rows) << steps[step].toStdString();
        // Generous, for a loaded machine: a grid that read the table through would take thousands of times longer.
        EXPECT_LT(many.milliseconds, 5 * few.milliseconds + 50) << steps[step].toStdString();
    }
}

TEST(GridOverAList, EachRowHasItsOwnKindOfEditor)
{
    struct Line {
        QString condition, text;
        // -1 marks a line of free text. From 0 up it is a place in the list of choices, and the
        // cell then offers that list.
        int option = -1;
        bool fixed = false;
    };
    struct Appendix : Form {
        explicit Appendix(Desk& desk) : Form(desk, "GridListSample", "Appendix")
        {
            grid.column("Condition", [](const Line& line) { return Cell::wrapped(line.condition); }).width(30);
            grid.column("Particulars",
                        [](const Line& line) {
                            return line.option >= 0 ? Cell::oneOf({"Us", "Them", "Both"}, line.option)
                                                    : Cell::wrapped(line.text).locked(line.fixed);
                        })
                .width(40)
                .onEdit([this](const Line& shown, const Cell& cell) {
                    // The line is looked up by its condition, which has no editor here and so
                    // still matches. Conditions must differ: of two alike, the first would take
                    // the change.
                    Line& line = *std::ranges::find(lines, shown.condition, &Line::condition);
                    // Both arms are cast to void because one assigns an int and the other a
                    // QString, and ?: needs a common type.
                    line.option >= 0 ? void(line.option = cell.chosen) : void(line.text = cell.text);
                    grid.show(lines);
                });
            grid.setRowLines(2, 4);
            grid.show(lines);
            layOut(Column{grid, Buttons{closeButton}});
        }
        std::vector<Line> lines{{"Law", "English", -1, true}, {"Skips", "", 0}, {"Hours", ""}};
        Grid<Line> grid{"Appendix"};
        CloseButton closeButton;
    };
    Desk desk;
    Appendix form(desk);
    Driver user([&] { form.run(); });
    GridSteps grid(user);

    EXPECT_FALSE(grid.isEditable("Particulars"));
    grid.select("Skips");
    grid.chooseOption("Particulars", "Them");
    EXPECT_EQ(form.lines[1].option, 2);
    user.press(Qt::Key_Space);

    grid.select("Hours");
    grid.type("Particulars", "8 to 5");
    // In a memo Return starts a new line within the entry; Tab leaves the cell and stores the
    // text.
    user.press(Qt::Key_Return);
    user.typeText("Weekdays");
    user.press(Qt::Key_Tab);
    EXPECT_EQ(grid.column("Particulars").join('|').remove('\r'), "English|Both|8 to 5\nWeekdays");
    EXPECT_EQ(grid.cell("Condition"), "Hours");

    // A double click in a memo being edited makes the rows tall, and another makes them short again.
    const int shortRows = form.grid.view().rowHeight(0);
    // Typing comes first so that the memo is open and its editor has the focus. The ASSERT returns
    // from this lambda alone, so the rest of the test would still run after it.
    auto doubleClickInTheMemo = [&] {
        grid.type("Particulars", "8 to 5");
        auto* memo = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(memo);
        user.doubleClickAt(*memo->viewport(), {5, 5});
    };
    doubleClickInTheMemo();
    EXPECT_GT(form.grid.view().rowHeight(0), shortRows * 3 / 2);
    doubleClickInTheMemo();
    EXPECT_EQ(form.grid.view().rowHeight(0), shortRows);
}

// With typing over (the program's default), a cursor that arrives at the start of a cell's text would have the
// first key replace what was there: arriving by a key, it stands after the text, in a line and in a memo alike.
TEST(GridOverAList, ACellEnteredByAKeyTakesTypingAfterItsText)
{
    struct Line {
        QString code, notes;
    };
    struct Lines : Form {
        explicit Lines(Desk& desk) : Form(desk, "GridEntrySample", "Lines")
        {
            grid.column("Code", [](const Line& line) { return Cell(line.code); })
                .width(10)
                .onEdit([this](const Line& shown, const Cell& cell) { change(shown, &Line::code, cell.text); });
            grid.column("Notes", [](const Line& line) { return Cell::wrapped(line.notes); })
                .width(30)
                .onEdit([this](const Line& shown, const Cell& cell) { change(shown, &Line::notes, cell.text); });
            grid.show(lines);
            layOut(Column{grid, Buttons{closeButton}});
        }
        // Writes one member of the line whose code matches the row as it was shown. When the code
        // itself is edited, shown still holds the old one: "B2" finds the line that becomes "B2x".
        // Codes must be unique, and the shown one must be in the list.
        void change(const Line& shown, QString Line::*part, const QString& text)
        {
            (*std::ranges::find(lines, shown.code, &Line::code)).*part = text;
            grid.show(lines);
        }
        std::vector<Line> lines{{"A1", "First"}, {"B2", "Second"}};
        Grid<Line> grid{"Lines"};
        CloseButton closeButton;
    };
    Desk desk;
    desk.insertMode = false;
    Lines form(desk);
    Driver user([&] { form.run(); });
    GridSteps grid(user);
    grid.click("Code");
    user.press(Qt::Key_Down); // by an arrow
    user.typeText("x");
    user.press(Qt::Key_Tab); // by Tab
    user.typeText(" line");
    user.press(QKeyCombination(Qt::ControlModifier, Qt::Key_Up)); // out of a memo, the arrows move with Ctrl
    user.typeText(" of two");
    // The entry in the first row's memo is still open, and closing the form has to store it.
    user.press(Qt::Key_Escape);
    user.expectFinished();
    EXPECT_EQ(form.lines[1].code, "B2x");
    EXPECT_EQ(form.lines[1].notes, "Second line");
    EXPECT_EQ(form.lines[0].notes, "First of two");
}

TEST(GridOverAList, APickerWithoutASortFindsUnderItsFirstColumnOfText)
{
    struct Name {
        Text<30> name;
    };
    struct Names : Form {
        explicit Names(Desk& desk) : Form(desk, "GridTypedSample", "Names")
        {
            grid.column("Name", &Name::name);
            grid.show(std::vector<Name>{{"ASHTON GROUNDWORKS"}, {"BLACKDOWN JOINERY"}, {"CHALFORD SCAFFOLDING"}});
            layOut(Column{grid, Buttons{closeButton}});
        }
        Grid<Name> grid{"Names"};
        CloseButton closeButton;
    };
    Desk desk;
    Names form(desk);
    Driver user([&] { form.run(); });
    GridSteps grid(user);
    // Small letters find a name in capitals, so case does not count. With the x added no name
    // begins so, and the row stays.
    user.typeText("ch");
    EXPECT_EQ(grid.cell("Name"), "CHALFORD SCAFFOLDING");
    user.typeText("x");
    EXPECT_EQ(grid.cell("Name"), "CHALFORD SCAFFOLDING");
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST(GridOverAList, ACodeInCapitalsFitsItsColumn)
{
    struct Person {
        Text<8> id;
        Text<30> name;
    };
    struct People : Form {
        explicit People(Desk& desk) : Form(desk, "GridCodeSample", "People")
        {
            grid.column("ID", &Person::id);
            grid.column("Name", &Person::name);
            // The code fills all eight characters of its field, while the heading ID is far
            // shorter and would not make the column wide enough.
            grid.show(std::vector<Person>{Person{.id = "NASHWORT", .name = "Nicola Ashworth"}});
            layOut(Column{grid, Buttons{closeButton}});
        }
        Grid<Person> grid{"People"};
        CloseButton closeButton;
    };
    applyTheme(); // its font is the one whose capitals were cut
    Desk desk;
    People form(desk);
    Driver user([&] { form.run(); });
    auto* view = user.window()->findChild<QTableView*>();
    ASSERT_TRUE(view);
    // The cell's text is drawn inside its padding.
    EXPECT_GE(view->horizontalHeader()->sectionSize(0),
              view->fontMetrics().horizontalAdvance("NASHWORT") + 2 * cellPadding);
}

TEST(GridOverAList, AGridThatKeepsItsWidthLeavesTheRoomToItsNeighbour)
{
    struct Person {
        Text<8> id;
        Text<30> name;
    };
    struct People : Form {
        explicit People(Desk& desk) : Form(desk, "GridWidthSample", "People")
        {
            // Both grids get the same columns and the same row, so a difference in width can come
            // from keepWidth alone.
            for (Grid<Person>* grid : {&codes, &names}) {
                grid->column("ID", &Person::id);
                grid->column("Name", &Person::name);
                grid->show(std::vector<Person>{Person{.id = "NASHWORT", .name = "Nicola Ashworth"}});
            }
            codes.keepWidth();
            layOut(Column{Row{codes, names}, Buttons{closeButton}});
        }
        Grid<Person> codes{"Codes"};
        Grid<Person> names{"Names"};
        CloseButton closeButton;
    };
    Desk desk;
    People form(desk);
    Driver user([&] { form.run(); });
    user.window()->resize(1200, 500);
    // The resize reaches the layout through events; until they are handled, the widths read below
    // could be the old ones.
    QApplication::processEvents();
    const QWidget& codes = user.widget("Codes");
    EXPECT_EQ(codes.width(), codes.sizeHint().width());
    EXPECT_GT(user.widget("Names").width(), 1200 - codes.width() - 100);
}

TEST(GridOverAList, ListsSideBySideShowTheirColumnsWholeWhateverTheButtonUnderOneComesToSay)
{
    struct Firm {
        Text<10> code;
        Text<34> name;
        Text<4> card;
        Text<12> rating;
    };
    struct Choice : Form {
        explicit Choice(Desk& desk) : Form(desk, "SideBySideSample", "Choice")
        {
            for (Grid<Firm>* grid : {&offered, &chosen}) {
                grid->column("Ref.", &Firm::code);
                grid->column("Name", &Firm::name);
            }
            offered.column("Card", &Firm::card);
            offered.column("Rating", &Firm::rating);
            layOut(Column{Row{Column{offered, details}, Column{chosen}}, Buttons{closeButton}});
        }
        Grid<Firm> offered{"Offered"};
        Grid<Firm> chosen{"Chosen"};
        // fitsItsPlace holds the button to the room it has: a longer caption is cut with an
        // ellipsis and given whole in the tooltip, and the lists keep their widths.
        Button details{"Details for : ", [] {}, {.keyless = true, .fitsItsPlace = true}};
        CloseButton closeButton;
    };
    Desk desk;
    Choice form(desk);
    Driver user([&] { form.run(); });
    QApplication::processEvents();
    const QWidget& offered = user.widget("Offered");
    const QWidget& chosen = user.widget("Chosen");
    // The list with more columns is not cut down to an even share of the row.
    EXPECT_GE(offered.width(), offered.sizeHint().width());
    EXPECT_GE(chosen.width(), chosen.sizeHint().width());

    const int chosenWidth = chosen.width();
    const QString name = "Details for : " + QString("STOKE PLASTERING AND GENERAL BUILDING CONTRACTORS ").repeated(3);
    user.perform([&] { form.details.setCaption(name); });
    QApplication::processEvents();
    EXPECT_EQ(chosen.width(), chosenWidth) << "the lists stay where they were";
    // The button is still found by its whole caption although it shows a shortened one. The
    // tooltip is compared with the trimmed caption, since the repeated name leaves a space at the
    // end.
    const auto* button = static_cast<const QPushButton*>(&user.widget(name));
    EXPECT_TRUE(button->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(button->toolTip(), name.trimmed());
}

TEST(GridOverAList, TheNameTakesTheSpareWidthGivesWayWhenThereIsNoneAndIsWholeInItsTooltip)
{
    struct Firm {
        Text<10> code;
        Text<50> name;
        Text<20> telephone;
    };
    struct Firms : Form {
        explicit Firms(Desk& desk) : Form(desk, "GridNameSample", "Firms")
        {
            grid.column("Code", &Firm::code).width(10);
            // fullWidth marks the column that takes the spare room and gives it up again. Name and
            // Telephone both ask for 20, so a difference between them is due to this style.
            grid.column("Name", &Firm::name).width(20).styled(fullWidth);
            grid.column("Telephone", &Firm::telephone).width(20);
            grid.show(
                std::vector<Firm>{{"ACME", "ACME LTD", "0117 496 0100"},
                                  {"WEST", "WESTCOUNTRY MECHANICAL AND ELECTRICAL SERVICES LTD", "029 250 4998"}});
            layOut(Column{grid, Buttons{closeButton}});
        }
        Grid<Firm> grid{"Firms"};
        CloseButton closeButton;
    };
    applyTheme();
    Desk desk;
    Firms form(desk);
    Driver user([&] { form.run(); });
    auto* view = user.window()->findChild<QTableView*>();
    ASSERT_TRUE(view);
    const auto widths = [&] {
        QApplication::processEvents();
        std::array<int, 3> sections{};
        for (int column = 0; column < 3; ++column)
            sections.at(static_cast<std::size_t>(column)) = view->horizontalHeader()->sectionSize(column);
        return sections;
    };
    const auto tooltip = [&](int row) { return view->model()->index(row, 1).data(Qt::ToolTipRole).toString(); };

    user.window()->resize(1200, 400);
    const auto wide = widths();
    EXPECT_GT(wide[1], 2 * wide[2]) << "the spare width goes to the name alone";
    EXPECT_TRUE(tooltip(1).isEmpty()) << "a name that fits needs no tooltip";

    user.window()->resize(420, 400);
    const auto narrow = widths();
    EXPECT_EQ(narrow[0], wide[0]);
    EXPECT_EQ(narrow[2], wide[2]);
    EXPECT_LT(narrow[1], wide[1]);
    EXPECT_LE(narrow[0] + narrow[1] + narrow[2], view->viewport()->width()) << "the name gives way; nothing scrolls";
    // The same row had no tooltip at 1200 pixels: whether there is one depends on the column's
    // width at the moment of asking.
    EXPECT_EQ(tooltip(1), "WESTCOUNTRY MECHANICAL AND ELECTRICAL SERVICES LTD");
    EXPECT_TRUE(tooltip(0).isEmpty());
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

// A figure cut at the grid's edge reads as another figure: "284,988.3" for 284,988.31. However wide the window, a
// column of figures is whole on the screen or wholly past its edge, and the texts before it give way first.
TEST(GridOverAList, AFigureIsNeverCutAtTheGridsEdge)
{
    struct Contract {
        Text<10> supplier;
        Text<11> director;
        Number<12, 2> let, finalValue, changes;
        Text<30> terms;
    };
    struct Contracts : Form {
        explicit Contracts(Desk& desk) : Form(desk, "GridFigureSample", "Contracts")
        {
            grid.column("Supplier", &Contract::supplier).width(14);
            grid.column("Director", &Contract::director).width(11);
            grid.column("Let Value", &Contract::let).picture("9,999,999.99");
            grid.column("Final Value", &Contract::finalValue).picture("9,999,999.99");
            grid.column("App. Changes", &Contract::changes).picture("9,999,999.99");
            grid.column("Terms", &Contract::terms);
            grid.show(std::vector<Contract>{{"STOKFL0013", "GPRITCH", Decimal(227932), Decimal::fromUnits(28498831, 2),
                                             Decimal(57056), "Standard"}});
            layOut(Column{grid, Buttons{closeButton}});
        }
        Grid<Contract> grid{"Contracts"};
        CloseButton closeButton;
    };
    applyTheme();
    Desk desk;
    Contracts form(desk);
    Driver user([&] { form.run(); });
    auto* view = user.window()->findChild<QTableView*>();
    ASSERT_TRUE(view);
    const QHeaderView& header = *view->horizontalHeader();
    // 101 widths, six pixels apart, let the edge of the window fall at many points across the
    // three figure columns, 2 to 4.
    for (int width = 300; width <= 900; width += 6) {
        user.window()->resize(width, 300);
        QApplication::processEvents();
        const int room = view->viewport()->width();
        for (int column = 2; column <= 4; ++column) {
            const int left = header.sectionPosition(column);
            const int right = left + header.sectionSize(column);
            // A right edge within the room means whole, a left edge at or beyond it means out of
            // sight. With room for 400 pixels, a column from 350 to 430 fails.
            EXPECT_TRUE(right <= room || left >= room)
                << "at " << width << " pixels " << column << " runs from " << left << " to " << right << " of " << room;
        }
    }
    user.window()->resize(460, 300);
    QApplication::processEvents();
    // Supplier asks for 14 characters against the 12 of a figure's picture, so being the narrower
    // of the two shows that it was squeezed.
    EXPECT_LT(header.sectionSize(0), header.sectionSize(2)) << "the supplier gave way";
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST(GridOverAList, TheScrollBarsThumbStandsOutFromItsTrack)
{
    applyTheme();
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    bar.setPageStep(25);
    bar.resize(16, 300);
    const QImage image = bar.grab().toImage();
    const int thumbAt = 50; // at the top, a quarter of the track long
    // Reads a pixel halfway across the bar. The bar's value stays 0, so the thumb is at the top
    // and the sample near the bottom is track. The difference is signed: the track must be the
    // lighter by more than 60 of 255.
    const auto lightness = [&](int y) { return image.pixelColor(image.width() / 2, y).lightness(); };
    EXPECT_GT(lightness(image.height() - 40) - lightness(thumbAt), 60) << "the thumb reads apart from the track";
}

TEST(GridOverAList, EveryRowColourIsLetteredSoThatItReads)
{
    // A reserved order's blue takes white lettering, as the legend beside the register shows; the pale status colours
    // keep black.
    const struct {
        QColor background;
        int lightness;
    } cases[] = {
        {{0, 0, 255}, 255}, {{128, 255, 128}, 0}, {{255, 255, 128}, 0}, {{255, 128, 128}, 0}, {{192, 192, 192}, 0}};
    const QWidget view;
    for (const auto& [background, lightness] : cases) {
        QImage image(120, 24, QImage::Format_RGB32);
        QPainter painter(&image);
        paintCell(painter, image.rect(), {.cell = "88888", .text = "88888", .background = background}, false, view);
        painter.end();
        // The lettering is the pixel that stands furthest from the row's colour.
        QColor letter = background;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (std::abs(pixel.lightness() - background.lightness()) >
                    std::abs(letter.lightness() - background.lightness()))
                    letter = pixel;
            }
        }
        // The margin of 40 leaves room for smoothed strokes that do not quite reach full black or
        // white.
        EXPECT_NEAR(letter.lightness(), lightness, 40) << background.name().toStdString();
    }
}

} // namespace
} // namespace borvantis::test
