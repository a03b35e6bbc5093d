/*
 * Exercises ColorGrid, which shows one ColorGridContent in separate QTableView regions: a corner,
 * a top header row, left header columns and a scrolling body. The tests address cells by
 * whole-grid row and column, while each view's model indices are local to its region; with one
 * header row and two header columns, body index (r, c) is grid cell (r + 1, c + 2). The fixture
 * shows a grid of 101 by 33 cells before each test. The tests then replace content, scroll, click,
 * type and edit, and check the views, the stored texts, fills and pictures, the sizes and the
 * signals.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "platform/ui/color_grid.h"
#include "support/test_env.h"
#include "support/ui_events.h"

namespace {

class ColorGridTest : public KorvanTest {
protected:
    // Column 1 asks for 100 pixels and every other column for 25, with rows 20 pixels high.
    // Showing the grid and processing events lets the views lay out before a test reads any size
    // or position.
    void SetUp() override {
        KorvanTest::SetUp();
        grid.setDefaultColumnWidth(25);
        grid.setColumnWidth(1, 100);
        grid.setDefaultRowHeight(20);
        grid.setContent(content(101, 33));
        grid.resize(500, 300);
        grid.show();
        QApplication::processEvents();
    }
    // rows x columns with one header row and two header columns; body cell
    // text "r:c", fill 0x0000rc.
    static ColorGridContent content(int rows, int columns) {
        ColorGridContent c(rows, columns, 1, 2);
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < columns; ++k) {
                c.text(r, k) = QString("%1:%2").arg(r).arg(k);
                // Only body cells get a fill, so header cells keep the grid's own background; for
                // example, cell (5, 5) gets the text "5:5" and the fill 5 × 256 + 5 = 1285.
                if (r >= 1 && k >= 2) c.setFill(r, k, static_cast<unsigned>(r * 256 + k));
            }
        return c;
    }
    // The index into findChildren picks the region: 0 is the corner, 1 the top row and 2 the left
    // columns.
    QTableView* view(int i) const { return grid.findChildren<QTableView*>()[i]; }
    QTableView* corner() const { return view(0); }
    QTableView* top() const { return view(1); }
    QTableView* left() const { return view(2); }
    QTableView* body() const { return grid.bodyView(); }
    // Gives the centre of a region-local cell, where the mouse events are aimed.
    QPoint point(QTableView* v, int row, int column) const {
        return v->visualRect(v->model()->index(row, column)).center();
    }
    ColorGrid grid;
};

TEST_F(ColorGridTest, RegionsShareOneStore) {
    // For 101 × 33 cells with one header row and two header columns, the corner holds 1 × 2 cells,
    // the top row 1 × 31, the left columns 100 × 2 and the body 100 × 31.
    EXPECT_EQ(corner()->model()->rowCount(), 1);
    EXPECT_EQ(corner()->model()->columnCount(), 2);
    EXPECT_EQ(top()->model()->rowCount(), 1);
    EXPECT_EQ(top()->model()->columnCount(), 31);
    EXPECT_EQ(left()->model()->rowCount(), 100);
    EXPECT_EQ(left()->model()->columnCount(), 2);
    EXPECT_EQ(body()->model()->rowCount(), 100);
    EXPECT_EQ(body()->model()->columnCount(), 31);
    // Region indices map back to grid cells: body (0, 0) is grid (1, 2), top (0, 30) is grid (0,
    // 32), left (99, 1) is grid (100, 1) and body (4, 3) is grid (5, 5).
    EXPECT_EQ(body()->model()->index(0, 0).data().toString(), "1:2");
    EXPECT_EQ(top()->model()->index(0, 30).data().toString(), "0:32");
    EXPECT_EQ(left()->model()->index(99, 1).data().toString(), "100:1");
    EXPECT_EQ(body()->model()->index(4, 3).data(Qt::BackgroundRole).value<QColor>().rgb() & 0xFFFFFF,
              5u * 256 + 5);

    // fill takes grid coordinates: (7, 9) was filled with 7 × 256 + 9 = 1801, while header cell
    // (0, 5) has no fill and reports the palette's button colour masked to 24 bits.
    EXPECT_EQ(grid.fill(7, 9), 7u * 256 + 9);
    EXPECT_EQ(grid.fill(0, 5), grid.palette().color(QPalette::Button).rgb() & 0xFFFFFFu);
    // A cleared fill reads back as white, 0xFFFFFF.
    grid.clearFill(7, 9);
    EXPECT_EQ(grid.fill(7, 9), 0xFFFFFFu);
    // Grid cell (7, 9) appears in the body at (6, 7).
    grid.setText(7, 9, "Вх");
    EXPECT_EQ(body()->model()->index(6, 7).data().toString(), "Вх");
    // Row 101 and column 33 are each one past the last; two header rows in content of a single row
    // are rejected by the constructor.
    EXPECT_THROW(grid.text(101, 0), std::out_of_range);
    EXPECT_THROW(grid.setFill(0, 33, 0), std::out_of_range);
    EXPECT_THROW(ColorGridContent(1, 3, 2, 0), std::out_of_range);
}

TEST_F(ColorGridTest, HeadersStayWhileTheBodyScrolls) {
    // The 25-pixel columns are widened to their texts ("100:32").
    const int frozen = grid.columnWidth(0) + grid.columnWidth(1);
    EXPECT_EQ(left()->width(), frozen);
    EXPECT_EQ(top()->height(), 20);
    EXPECT_EQ(corner()->size(), QSize(frozen, 20));
    // Top column 0 shows grid column 2, which is at least the 25 pixels it asked for.
    EXPECT_EQ(top()->columnWidth(0), grid.columnWidth(2));
    EXPECT_GE(top()->columnWidth(0), 25);
    EXPECT_EQ(left()->columnWidth(1), 100);

    // The body scrolls by whole rows and columns, as a string grid does.
    body()->verticalScrollBar()->setValue(20);
    body()->horizontalScrollBar()->setValue(6);
    // The left columns follow the body vertically and the top row follows it horizontally; neither
    // moves along its other axis.
    EXPECT_EQ(left()->verticalScrollBar()->value(), 20);
    EXPECT_EQ(top()->horizontalScrollBar()->value(), 6);
    EXPECT_EQ(top()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(left()->horizontalScrollBar()->value(), 0);
    // Row 21 is the first one shown in the body and beside it in the name strip,
    // column 8 the first one under the day headers.
    EXPECT_EQ(body()->rowAt(0), 20);
    EXPECT_EQ(left()->rowAt(0), 20);
    EXPECT_EQ(body()->columnAt(0), 6);
    EXPECT_EQ(top()->columnAt(0), 6);

    // At the end both show the last row whole.
    QScrollBar* v = body()->verticalScrollBar();
    // At the maximum, the last body row ends inside the viewport, and the left strip's row 99 has
    // the same top, so the two stay aligned.
    v->setValue(v->maximum());
    const QRect last = body()->visualRect(body()->model()->index(99, 0));
    EXPECT_LE(last.bottom(), body()->viewport()->height());
    EXPECT_EQ(left()->visualRect(left()->model()->index(99, 0)).top(), last.top());

    // Scrolling the name strip (mouse wheel there) moves the body.
    left()->verticalScrollBar()->setValue(10);
    // The link works both ways: moving the left strip moves the body.
    EXPECT_EQ(body()->verticalScrollBar()->value(), 10);
}

TEST_F(ColorGridTest, SizesAndCurrentCellSurviveNewContent) {
    // Grid cell (50, 10) still exists in 80 × 20 content, so it stays current. Column sizes
    // persist: column 1 keeps 100, and column 0 still reports the asked 25 while its shown width
    // may be wider.
    grid.setCurrentCell(50, 10);
    grid.setContent(content(80, 20));
    EXPECT_EQ(grid.currentRow(), 50);
    EXPECT_EQ(grid.currentColumn(), 10);
    EXPECT_EQ(left()->columnWidth(1), 100);
    EXPECT_EQ(grid.requestedColumnWidth(0), 25);
    EXPECT_EQ(left()->width(), grid.columnWidth(0) + 100);

    // Row 50 does not exist in 10 × 5 content, so the current cell falls back to the first body
    // cell, (1, 2).
    grid.setContent(content(10, 5));
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.currentColumn(), 2);

    // Content made only of headers has no body cell, so there is no current row.
    grid.setContent(ColorGridContent(1, 2, 1, 2));  // headers only
    EXPECT_EQ(grid.currentRow(), -1);
    EXPECT_FALSE(grid.isBodyCell(1, 2));
}

TEST_F(ColorGridTest, RemembersTheLastPressedCell) {
    QSignalSpy pressed(&grid, &ColorGrid::cellPressed);
    // Body (2, 3) is grid (3, 5); the press also moves the current cell there.
    QTest::mouseClick(body()->viewport(), Qt::LeftButton, {}, point(body(), 2, 3));
    EXPECT_EQ(grid.lastPressedRow(), 3);
    EXPECT_EQ(grid.lastPressedColumn(), 5);
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_EQ(grid.currentColumn(), 5);

    // Focus is cleared first so that the next check shows a header press giving focus back to the
    // body.
    body()->clearFocus();
    QTest::mouseClick(top()->viewport(), Qt::LeftButton, {}, point(top(), 0, 4));
    EXPECT_TRUE(body()->hasFocus());  // a header press leaves the keyboard with the body
    // Top (0, 4) is grid (0, 6) and left (1, 1) is grid (2, 1), so header presses are remembered
    // too.
    EXPECT_EQ(grid.lastPressedRow(), 0);
    EXPECT_EQ(grid.lastPressedColumn(), 6);
    QTest::mouseClick(left()->viewport(), Qt::LeftButton, {}, point(left(), 1, 1));
    EXPECT_EQ(grid.lastPressedRow(), 2);
    EXPECT_EQ(grid.lastPressedColumn(), 1);

    // Content of 3 × 4 cells leaves a body of only 2 × 2 cells, so the point (450, 250) misses
    // every cell and resets the remembered cell to (-1, -1).
    grid.setContent(content(3, 4));
    QTest::mouseClick(body()->viewport(), Qt::LeftButton, {}, QPoint(450, 250));  // below the cells
    EXPECT_EQ(grid.lastPressedRow(), -1);
    EXPECT_EQ(grid.lastPressedColumn(), -1);
    // The three signals come from the body press, the top press (grid (0, 6), checked here) and
    // the left press.
    ASSERT_EQ(pressed.size(), 3);  // the press outside the cells is not reported
    EXPECT_EQ(pressed[1][0].toInt(), 0);
    EXPECT_EQ(pressed[1][1].toInt(), 6);
}

TEST_F(ColorGridTest, DoubleClickAndEnterActOnBodyCellsOnly) {
    QSignalSpy activated(&grid, &ColorGrid::bodyCellActivated);
    // Body (4, 6) is grid (5, 8).
    двойной_щелчок(body()->viewport(), point(body(), 4, 6));
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated[0][0].toInt(), 5);
    EXPECT_EQ(activated[0][1].toInt(), 8);

    // Double clicks on the top row, the left columns and the corner emit nothing.
    двойной_щелчок(top()->viewport(), point(top(), 0, 1));
    двойной_щелчок(left()->viewport(), point(left(), 3, 0));
    двойной_щелчок(corner()->viewport(), point(corner(), 0, 0));
    EXPECT_EQ(activated.size(), 1);

    // A key press makes the keyboard the source: Enter acts on the current cell.
    QTest::keyClick(body(), Qt::Key_Down);
    EXPECT_EQ(grid.lastPressedRow(), 1);
    EXPECT_EQ(grid.lastPressedColumn(), 2);
    // Down moved the current cell from (5, 8) to (6, 8), and Return activates that cell.
    QTest::keyClick(body(), Qt::Key_Return);
    ASSERT_EQ(activated.size(), 2);
    EXPECT_EQ(activated[1][0].toInt(), 6);
    EXPECT_EQ(activated[1][1].toInt(), 8);
}

TEST_F(ColorGridTest, PicturesAreDrawnOverTheFill) {
    QPixmap blue(8, 8);
    blue.fill(QColor(0, 0, 255));
    // setPicture takes grid coordinates, so (1, 2) is drawn in body cell (0, 0).
    grid.setPicture(1, 2, blue);
    EXPECT_FALSE(grid.picture(1, 2).isNull());
    EXPECT_TRUE(grid.picture(1, 3).isNull());
    const QImage shot = body()->viewport()->grab().toImage();
    const QRect cell = body()->visualRect(body()->model()->index(0, 0));
    // Right of the cell's text.
    const auto free_of_text = [](const QRect& r) { return QPoint(r.right() - 2, r.center().y()); };
    // Two pixels inside the cell's right edge, clear of its text, the picture's blue shows; the
    // next cell, grid (1, 3), has no picture.
    EXPECT_EQ(shot.pixelColor(free_of_text(cell)), QColor(0, 0, 255));
    const QRect next = body()->visualRect(body()->model()->index(0, 1));
    EXPECT_NE(shot.pixelColor(free_of_text(next)), QColor(0, 0, 255));

    // A null pixmap removes the picture.
    grid.setPicture(1, 2, QPixmap());
    EXPECT_TRUE(grid.picture(1, 2).isNull());
    // New content comes without pictures unless it brings its own.
    ColorGridContent c = content(3, 4);
    c.setPicture(2, 3, blue);
    // The new content's own picture at (2, 3) is shown after it is set.
    grid.setContent(std::move(c));
    EXPECT_FALSE(grid.picture(2, 3).isNull());
    EXPECT_TRUE(grid.picture(1, 2).isNull());
}

}  // namespace

TEST_F(ColorGridTest, PicturesAndTheEditableColumn) {
    QPixmap картинка(8, 8);
    картинка.fill(Qt::red);
    // Pictures are kept per cell: (3, 4) has one, its neighbour (3, 5) has none, and a null pixmap
    // clears it.
    grid.setPicture(3, 4, картинка);
    EXPECT_FALSE(grid.picture(3, 4).isNull());
    EXPECT_TRUE(grid.picture(3, 5).isNull());
    grid.setPicture(3, 4, QPixmap());
    EXPECT_TRUE(grid.picture(3, 4).isNull());
    // Pictures come with the content too.
    ColorGridContent c = content(5, 5);
    c.setPicture(2, 2, картинка);
    grid.setContent(c);
    EXPECT_FALSE(grid.picture(2, 2).isNull());

    // Only the editable column opens an editor; its text goes into the cell as typed.
    grid.setEditableColumn(3);
    int длина = 0;
    // The configurator runs on the editor as it opens; here it caps the text at four characters
    // and records the cap, which shows that it was called.
    grid.setEditorConfigurator([&](QLineEdit* editor) { editor->setMaxLength(длина = 4); });
    QSignalSpy правки(&grid, &ColorGrid::cellTextEdited);
    grid.setCurrentCell(2, 2);
    // (2, 2) lies outside editable column 3, so no editor opens.
    grid.editCurrentCell();
    EXPECT_EQ(body()->findChild<QLineEdit*>(), nullptr);
    grid.setCurrentCell(2, 3);
    grid.editCurrentCell();
    auto* editor = body()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(длина, 4);
    editor->selectAll();
    // Only four of the six typed keys fit under the cap, so the cell ends as "abcd".
    // cellTextEdited fires once per accepted key, and its third argument carries the cell's whole
    // text.
    QTest::keyClicks(editor, "abcdef");
    EXPECT_EQ(grid.text(2, 3), "abcd");
    ASSERT_EQ(правки.size(), 4);
    EXPECT_EQ(правки.last().at(2).toString(), "abcd");
}

TEST_F(ColorGridTest, ColumnsAreWidenedToTheirTextsOncePerFill) {
    const QFontMetrics fm(grid.font());
    // With one header row and one header column, top column 0 is grid column 1, body column 1 is
    // grid column 2, and the left strip is grid column 0 alone.
    ColorGridContent c(3, 4, 1, 1);
    c.text(0, 1) = "Название рабочего места (освобождаемого)";
    c.text(1, 0) = "Иванова-Петрова Александра Константиновна";
    c.text(2, 2) = "102:00";
    c.text(1, 3) = "1";
    // Column 3 asks for 40 pixels, and its body text "1" needs less.
    grid.setColumnWidth(3, 40);
    grid.setContent(c);
    // Headers (indent 2) and body cells (indent 2 here) fit with their indent.
    EXPECT_GE(grid.columnWidth(1) - 2 - 2, fm.horizontalAdvance(c.text(0, 1)));
    EXPECT_GE(grid.columnWidth(0) - 2 - 2, fm.horizontalAdvance(c.text(1, 0)));
    EXPECT_GE(grid.columnWidth(2) - 2 - 2, fm.horizontalAdvance(c.text(2, 2)));
    EXPECT_EQ(top()->columnWidth(0), grid.columnWidth(1));
    EXPECT_EQ(body()->columnWidth(1), grid.columnWidth(2));
    EXPECT_EQ(left()->width(), grid.columnWidth(0));
    // A short text keeps the width asked for, and the asked width stays.
    EXPECT_EQ(grid.columnWidth(3), 40);
    // Column 1 still reports the 100 asked in SetUp, although it is shown wider.
    EXPECT_EQ(grid.requestedColumnWidth(1), 100);

    // The next fill measures again: shorter texts give the asked widths back.
    grid.setContent(content(3, 4));
    // content(3, 4) brings short texts such as "0:1", so the asked 100 and 40 come back.
    EXPECT_EQ(grid.columnWidth(1), 100);
    EXPECT_EQ(grid.columnWidth(3), 40);
    // Changing a single cell does not measure again (the fill does).
    grid.setText(2, 3, "a much longer text than forty pixels");
    EXPECT_EQ(grid.columnWidth(3), 40);
}

TEST_F(ColorGridTest, AFixedWidthGridGrowsByWhatItsColumnsGrew) {
    // A separate grid, not the fixture's, with 30-pixel columns and a fixed width of 200.
    ColorGrid g;
    g.setDefaultColumnWidth(30);
    g.setFixedWidth(200);
    g.show();
    // One header row and no header column; the long header text widens column 1 by рост pixels,
    // and the fixed width grows by the same amount.
    ColorGridContent c(2, 3, 1, 0);
    c.text(0, 1) = "Дени планирования";
    g.setContent(c);
    const int рост = g.columnWidth(1) - 30;
    ASSERT_GT(рост, 0);
    EXPECT_EQ(g.width(), 200 + рост);
    // The owner's next width is the new base; the same content grows it alike.
    g.setFixedWidth(250);
    EXPECT_EQ(g.width(), 250 + рост);
    // Content with no texts leaves every column at 30, so the width returns to the owner's 250.
    g.setContent(ColorGridContent(2, 3, 1, 0));
    EXPECT_EQ(g.width(), 250);
}

namespace {
// Collects Qt messages while the pointer is set; the handler ignores the message type and its
// context.
QStringList* перехваченные = nullptr;
void Перехватчик(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (перехваченные) перехваченные->append(text);
}
}  // namespace

TEST_F(ColorGridTest, EnterCommitsTheEditorWithoutWarningsOrActivation) {
    grid.setEditableColumn(3);
    QSignalSpy активации(&grid, &ColorGrid::bodyCellActivated);
    QStringList сообщения;
    перехваченные = &сообщения;
    // Every Qt message goes to Перехватчик until the previous handler is restored, so any warning
    // raised while committing is recorded.
    const QtMessageHandler прежний = qInstallMessageHandler(Перехватчик);
    // Both the Return and the Enter key must commit the editor.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        grid.setCurrentCell(4, 3);
        grid.editCurrentCell();
        QPointer<QLineEdit> editor = body()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "Petrov");
        QTest::keyClick(editor, key);
        QApplication::processEvents();
        // An editor scheduled for deferred deletion is destroyed only once DeferredDelete events
        // are sent; after that, the QPointer reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(grid.text(4, 3), "Petrov");
        EXPECT_TRUE(editor.isNull()) << "the editor is closed";
        // Empties the cell before the next key is tried.
        grid.setText(4, 3, "");
    }
    qInstallMessageHandler(прежний);
    перехваченные = nullptr;
    EXPECT_TRUE(сообщения.isEmpty()) << сообщения.join('\n').toStdString();
    // A key that commits an editor must not also activate the cell.
    EXPECT_EQ(активации.size(), 0);
}

TEST(ColorGridLifetime, DestroyedWithAnOpenEditor) {
    // The editor goes with the grid without committing into a grid that is gone.
    auto* окно = new QWidget;
    // The grid is a child of the window, so deleting the window destroys the grid while its editor
    // is still open and holding typed text.
    auto* сетка = new ColorGrid(окно);
    сетка->setContent(ColorGridContent(4, 4, 1, 1));
    сетка->setEditableColumn(2);
    окно->show();
    сетка->setCurrentCell(1, 2);
    сетка->editCurrentCell();
    auto* editor = окно->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, "12");
    delete окно;
}
