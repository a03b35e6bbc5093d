#pragma once
// The colour grid shared by every grid of the program: a table of texts and
// fill colours with frozen header rows and columns, in the manner of a
// classic string grid. Coordinates are (row, column) of the whole grid,
// header cells included: the first fixedRows rows and fixedColumns columns
// are the frozen headers, everything else is the body.
//
// The content is handed over whole (ColorGridContent, one model reset) or
// cell by cell. Four table views show the four regions (corner, header row
// strip, header column strip, body) of one store, so nothing is created per
// cell and the headers stay in place while the body scrolls.
//
// The grid remembers the cell last pressed with the mouse (a press outside the
// cells remembers (-1, -1)) and reports presses on cells with cellPressed; a
// key press makes the first body cell the last pressed one. A double click
// whose press was on a body cell, or Enter on the current cell, emits
// bodyCellActivated with that cell.
#include <QFrame>
#include <QPixmap>
#include <QRgb>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class QLineEdit;
class QScrollBar;
class QTableView;

struct ColorGridContent {
    int rows = 0;
    int columns = 0;
    int fixedRows = 0;
    int fixedColumns = 0;
    std::vector<QString> texts;  // row-major, rows x columns
    std::vector<QRgb> fills;     // 0 = the default colour of the cell's kind
    // Pictures drawn over the fill, stretched to the cell (few cells carry one).
    std::map<std::size_t, QPixmap> pictures;

    ColorGridContent() = default;
    ColorGridContent(int rows, int columns, int fixedRows, int fixedColumns);

    QString& text(int row, int column) { return texts[index(row, column)]; }
    const QString& text(int row, int column) const { return texts[index(row, column)]; }
    // rgb as 0xRRGGBB.
    void setFill(int row, int column, unsigned rgb) { fills[index(row, column)] = 0xFF000000u | rgb; }
    // A null pixmap takes the cell's picture away.
    void setPicture(int row, int column, const QPixmap& picture);
    bool contains(int row, int column) const {
        return row >= 0 && row < rows && column >= 0 && column < columns;
    }
    std::size_t index(int row, int column) const;  // throws std::out_of_range outside the grid
};

class ColorGrid : public QFrame {
    Q_OBJECT
public:
    explicit ColorGrid(QWidget* parent = nullptr);
    ~ColorGrid() override;

    // Replaces shape, texts and fills at once. The current cell is kept when
    // it is still a body cell, else the first body cell becomes current.
    void setContent(ColorGridContent content);
    const ColorGridContent& content() const { return content_; }
    void setText(int row, int column, const QString& text);
    void setFill(int row, int column, unsigned rgb);    // 0xRRGGBB
    void clearFill(int row, int column);                // back to the default colour
    QString text(int row, int column) const { return content_.text(row, column); }
    // The colour the cell is painted with, as 0xRRGGBB.
    unsigned fill(int row, int column) const;

    int rowCount() const { return content_.rows; }
    int columnCount() const { return content_.columns; }
    int fixedRows() const { return content_.fixedRows; }
    int fixedColumns() const { return content_.fixedColumns; }
    bool isBodyCell(int row, int column) const;

    void setPicture(int row, int column, const QPixmap& picture);  // null = none
    // The cell's picture (null when it has none).
    QPixmap picture(int row, int column) const;

    // In-place editing of the body cells of one column (-1: none). The editor
    // is a line edit the configurator may set up (length, validator); every
    // change of its text goes into the cell at once and is reported with
    // cellTextEdited.
    void setEditableColumn(int column);
    int editableColumn() const { return editableColumn_; }
    void setEditorConfigurator(std::function<void(QLineEdit*)> configurator);
    // Opens the editor on the current cell when it is editable.
    void editCurrentCell();

    // Sizes in pixels; they stay across content changes. A column is never
    // narrower than the widest text of its cells (headers included) in the
    // grid's font, measured when the content is set and as a text is typed
    // into an editable cell: columnWidth is the width
    // shown, requestedColumnWidth the one asked for. A grid of a fixed width
    // grows by what its columns grew, so no text widening makes it scroll.
    void setDefaultColumnWidth(int width);
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const;
    int requestedColumnWidth(int column) const;
    // How much wider than asked the columns are in all (a grid of a fixed
    // width is that much wider than its owner set it).
    int widthGrowth() const;
    void setDefaultRowHeight(int height);
    // Horizontal text offset inside body cells (header cells use 2).
    void setBodyTextIndent(int pixels);
    int bodyTextIndent() const { return bodyIndent_; }
    // The room a column fitted to its texts keeps after a body text: 3 by
    // default (a free pixel, the grid line and a pixel of air); more keeps
    // the text clear of the focus frame drawn 2 pixels inside the cell.
    void setBodyTextRoom(int pixels);
    int bodyTextRoom() const { return bodyRoom_; }

    // The current (keyboard) cell; (-1, -1) when the grid has no body cell.
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);

    int lastPressedRow() const { return pressedRow_; }
    int lastPressedColumn() const { return pressedColumn_; }
    void setLastPressed(int row, int column);

    // The body view: the widget that takes the keyboard focus.
    QTableView* bodyView() const;

signals:
    void bodyCellActivated(int row, int column);
    // A mouse press on any cell, header cells included.
    void cellPressed(int row, int column);
    // The text of an edited cell changed (see setEditableColumn).
    void cellTextEdited(int row, int column, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class RegionModel;
    class Delegate;
    friend class Delegate;

    void applySizes();
    // Measures the texts of every column (fittedWidths_).
    void fitColumnsToTexts();
    // The width a cell's text needs in its column, after its indent.
    int textWidth(int row, int column, int advance) const;
    // Widens the column for a text typed into one of its cells.
    void fitColumnToCell(int row, int column);
    // A fixed width (as its owner set it) plus the columns' growth.
    void growFixedWidth();
    void syncScrollBar(QScrollBar* from, QScrollBar* view, QScrollBar* outer);
    QTableView* viewOfViewport(QObject* viewport) const;
    bool cellAt(QTableView* view, const QPoint& pos, int& row, int& column) const;

    ColorGridContent content_;
    RegionModel* models_[4];
    QTableView* views_[4];  // corner, top strip, left strip, body
    QScrollBar* vertical_;
    QScrollBar* horizontal_;
    std::vector<int> columnWidths_;  // -1 = default
    std::vector<int> fittedWidths_;  // the widest text of each column, 0 = none
    int baseWidth_ = -1;             // the fixed width the owner set
    int grownWidth_ = -1;            // the fixed width growFixedWidth set
    int defaultColumnWidth_ = 64;
    int defaultRowHeight_ = 20;
    int bodyIndent_ = 2;
    int bodyRoom_ = 3;
    int editableColumn_ = -1;
    std::function<void(QLineEdit*)> editorConfigurator_;
    int pressedRow_ = -1;
    int pressedColumn_ = -1;
};
