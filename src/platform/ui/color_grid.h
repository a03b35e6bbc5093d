#pragma once
// The colour grid shared by every grid of the program: a table of texts and
// fill colours with frozen header rows and columns, in the manner of a
// classic string grid. Coordinates are (row, column) of the whole grid,
// header cells included: the first fixedRows rows and fixedColumns columns
// are the frozen headers, everything else is the body.
//
// A cell may also carry a picture (an icon of a status), drawn over its fill
// and scaled to the cell keeping its proportions.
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
#include <vector>

class QScrollBar;
class QTableView;

struct ColorGridContent {
    int rows = 0;
    int columns = 0;
    int fixedRows = 0;
    int fixedColumns = 0;
    std::vector<QString> texts;  // row-major, rows x columns
    std::vector<QRgb> fills;     // 0 = the default colour of the cell's kind
    std::vector<int> pictures;   // row-major picture numbers (ColorGrid::addPicture); empty: none

    ColorGridContent() = default;
    ColorGridContent(int rows, int columns, int fixedRows, int fixedColumns);

    QString& text(int row, int column) { return texts[index(row, column)]; }
    const QString& text(int row, int column) const { return texts[index(row, column)]; }
    // rgb as 0xRRGGBB.
    void setFill(int row, int column, unsigned rgb) { fills[index(row, column)] = 0xFF000000u | rgb; }
    // 0 removes the picture.
    void setPicture(int row, int column, int picture);
    int picture(int row, int column) const;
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
    // Registers a picture for the cells; returns its number (from 1).
    int addPicture(const QPixmap& pixmap);
    void setPicture(int row, int column, int picture);
    int picture(int row, int column) const { return content_.picture(row, column); }
    // The colour the cell is painted with, as 0xRRGGBB.
    unsigned fill(int row, int column) const;

    int rowCount() const { return content_.rows; }
    int columnCount() const { return content_.columns; }
    int fixedRows() const { return content_.fixedRows; }
    int fixedColumns() const { return content_.fixedColumns; }
    bool isBodyCell(int row, int column) const;

    // Sizes in pixels; they stay across content changes.
    void setDefaultColumnWidth(int width);
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const;
    void setDefaultRowHeight(int height);
    // Horizontal text offset inside body cells (header cells use 2).
    void setBodyTextIndent(int pixels);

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class RegionModel;
    class Delegate;
    friend class Delegate;

    void applySizes();
    void syncScrollBar(QScrollBar* from, QScrollBar* view, QScrollBar* outer);
    QTableView* viewOfViewport(QObject* viewport) const;
    bool cellAt(QTableView* view, const QPoint& pos, int& row, int& column) const;

    ColorGridContent content_;
    RegionModel* models_[4];
    QTableView* views_[4];  // corner, top strip, left strip, body
    QScrollBar* vertical_;
    QScrollBar* horizontal_;
    Delegate* delegate_;
    std::vector<QPixmap> pictures_;  // picture n at n - 1
    std::vector<int> columnWidths_;  // -1 = default
    int defaultColumnWidth_ = 64;
    int defaultRowHeight_ = 20;
    int bodyIndent_ = 2;
    int pressedRow_ = -1;
    int pressedColumn_ = -1;
};
