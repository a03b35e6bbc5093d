/*
 * Implements a grid with frozen headers: one ColorGridContent store is shown through four
 * QTableViews, each with a RegionModel that turns its local indices into whole-grid coordinates by
 * adding the fixed-row and fixed-column offsets. Delegate paints each cell straight from the store
 * and makes the line-edit editor, whose edits write back through ColorGrid::setText. Each cell
 * change passes through the grid, which notifies all four models, and setContent resets all four
 * models around replacing the store. The body view's hidden scroll bars lead the strips and the
 * outer bars. applySizes pushes the column widths (the larger of the requested and the fitted
 * width) into the matching pair of views, and an event filter turns presses, double clicks and
 * Enter into signals.
 */
#include "platform/ui/color_grid.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <stdexcept>

namespace {
// These values index models_ and views_, and the constructor casts its 0..3 loop counter to
// Region, so the order must match views_: corner, top, left, body.
enum Region { Corner = 0, Top = 1, Left = 2, Body = 3 };
}

ColorGridContent::ColorGridContent(int r, int c, int fr, int fc)
    : rows(r), columns(c), fixedRows(fr), fixedColumns(fc) {
    // Fixed counts may equal the totals (3 rows with 3 fixed rows leaves an empty body) but not
    // exceed them; negative sizes are refused before the size_t multiplication.
    if (r < 0 || c < 0 || fr < 0 || fc < 0 || fr > r || fc > c)
        throw std::out_of_range("Недопустимые размеры таблицы");
    // Both vectors get rows*columns entries, so index() addresses them directly; fills start at 0,
    // the mark for the default colour.
    texts.resize(static_cast<std::size_t>(r) * c);
    fills.assign(static_cast<std::size_t>(r) * c, 0);
}

std::size_t ColorGridContent::index(int row, int column) const {
    if (!contains(row, column))
        throw std::out_of_range("Ячейка (" + std::to_string(row) + ", " + std::to_string(column) +
                                ") вне таблицы");
    // Row-major order: in a grid of 3 rows and 4 columns, cell (2, 1) is at 2*4+1 = 9.
    return static_cast<std::size_t>(row) * columns + column;
}

void ColorGridContent::setPicture(int row, int column, const QPixmap& picture) {
    const std::size_t i = index(row, column);
    // The pictures map is keyed by the flat index; a null pixmap removes the entry, so picture()
    // and the delegate find nothing for that cell.
    if (picture.isNull())
        pictures.erase(i);
    else
        pictures[i] = picture;
}

// One region of the store, as a table model.
class ColorGrid::RegionModel : public QAbstractTableModel {
public:
    RegionModel(ColorGrid* grid, Region region, QObject* parent)
        : QAbstractTableModel(parent), grid_(grid), content_(grid->content_), region_(region) {}

    // With 1 fixed row and 2 fixed columns, body index (0, 0) is grid cell (1, 2), and left-strip
    // index (0, 1) is grid cell (1, 1).
    int rowOffset() const { return region_ == Left || region_ == Body ? content_.fixedRows : 0; }
    int columnOffset() const { return region_ == Top || region_ == Body ? content_.fixedColumns : 0; }

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid()) return 0;
        // Corner and Top hold the fixedRows header rows; Left and Body hold the remaining rows.
        return region_ == Left || region_ == Body ? content_.rows - content_.fixedRows
                                                  : content_.fixedRows;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid()) return 0;
        return region_ == Top || region_ == Body ? content_.columns - content_.fixedColumns
                                                 : content_.fixedColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const std::size_t i =
            content_.index(index.row() + rowOffset(), index.column() + columnOffset());
        // A stored fill of 0 gives no BackgroundRole; the delegate paints from ColorGrid::fill
        // instead, which supplies the default colour.
        if (role == Qt::DisplayRole) return content_.texts[i];
        if (role == Qt::BackgroundRole && content_.fills[i] != 0)
            return QColor::fromRgb(content_.fills[i]);
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        if (region_ != Body) return Qt::ItemIsEnabled;
        const Qt::ItemFlags body = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Only body cells of editableColumn_ (a grid column) become editable; with -1 no column
        // matches.
        return index.column() + columnOffset() == grid_->editableColumn_ ? body | Qt::ItemIsEditable : body;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole) return false;
        // Writing through the grid rather than the store lets every region's model emit
        // dataChanged.
        grid_->setText(index.row() + rowOffset(), index.column() + columnOffset(), value.toString());
        return true;
    }

    // These expose the protected reset calls to ColorGrid::setContent, which brackets replacing
    // content_ with them.
    void begin() { beginResetModel(); }
    void end() { endResetModel(); }
    void cellChanged(int row, int column) {
        // Each model hears of every changed cell; a cell outside this region maps to a negative or
        // too large local position, index() returns an invalid index and nothing is emitted.
        const QModelIndex i = index(row - rowOffset(), column - columnOffset());
        if (i.isValid()) emit dataChanged(i, i);
    }

private:
    ColorGrid* grid_;
    // Refers to the grid's member, which setContent assigns into, so the reference stays valid
    // across content changes.
    const ColorGridContent& content_;
    Region region_;
};

// Paints a cell straight from the store: its fill, its text and, for body
// cells, the selection and the current-cell frame.
class ColorGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(ColorGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Every view of the grid is given a RegionModel, so the cast recovers the region's
        // offsets.
        const auto* model = static_cast<const RegionModel*>(index.model());
        const int row = index.row() + model->rowOffset();
        const int column = index.column() + model->columnOffset();
        const ColorGridContent& c = grid_->content_;
        const std::size_t i = c.index(row, column);
        // Corner, top and left cells count as header here: they get no selection tint and no focus
        // frame, and their text indent is 2.
        const bool header = row < c.fixedRows || column < c.fixedColumns;

        const QColor fill = QColor::fromRgb(grid_->fill(row, column));
        p->fillRect(option.rect, fill);
        if (!header && (option.state & QStyle::State_Selected)) {
            QColor tint = option.palette.color(QPalette::Highlight);
            tint.setAlpha(70);
            p->fillRect(option.rect, tint);
        }
        if (auto picture = c.pictures.find(i); picture != c.pictures.end())
            p->drawPixmap(option.rect, picture->second);
        // The text colour follows the fill: a lightness below 110 (of 0..255) gives white text,
        // otherwise black.
        const bool dark = fill.lightness() < 110;
        p->setPen(dark ? QColor(Qt::white) : QColor(Qt::black));
        const int indent = header ? 2 : grid_->bodyIndent_;
        // The 1-pixel right inset keeps text off the grid line; textWidth counts the same 2 + 3
        // pixels for header cells.
        p->drawText(option.rect.adjusted(indent, 0, -1, 0),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, c.texts[i]);
        if (!header && (option.state & QStyle::State_HasFocus)) {
            p->setPen(QPen(dark ? QColor(Qt::white) : QColor(Qt::black), 1, Qt::DotLine));
            p->drawRect(option.rect.adjusted(1, 1, -2, -2));
        }
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // The filter lets ColorGrid::eventFilter consume Return and Enter that reach the editor.
        editor->installEventFilter(grid_);
        if (grid_->editorConfigurator_) grid_->editorConfigurator_(editor);
        const auto* model = static_cast<const RegionModel*>(index.model());
        const int row = index.row() + model->rowOffset();
        const int column = index.column() + model->columnOffset();
        // Row and column are captured as grid coordinates when the editor opens; the contains
        // check skips the edit when replaced content no longer has that cell.
        QObject::connect(editor, &QLineEdit::textEdited, grid_, [this, row, column](const QString& text) {
            if (!grid_->content_.contains(row, column)) return;
            grid_->setText(row, column, text);
            // A text typed longer than the column widens it: the whole name stays in sight.
            grid_->fitColumnToCell(row, column);
            emit grid_->cellTextEdited(row, column, text);
        });
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The editor starts from the shown text; setModelData writes it back through
        // RegionModel::setData, which calls ColorGrid::setText.
        static_cast<QLineEdit*>(editor)->setText(index.data(Qt::DisplayRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Only a hint: the headers use Fixed resize mode, so the real sizes come from applySizes.
        return {grid_->defaultColumnWidth_, grid_->defaultRowHeight_};
    }

private:
    ColorGrid* grid_;
};

ColorGrid::ColorGrid(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* layout = new QGridLayout(this);
    // Margins equal to the frame width keep the views inside the sunken border.
    layout->setContentsMargins(frameWidth(), frameWidth(), frameWidth(), frameWidth());
    layout->setSpacing(0);
    for (int r = 0; r < 4; ++r) {
        models_[r] = new RegionModel(this, static_cast<Region>(r), this);
        auto* v = new QTableView(this);
        views_[r] = v;
        v->setModel(models_[r]);
        // A delegate of its own per view: a shared one would send the body's
        // editor to every view's commitData, which three of them refuse.
        v->setItemDelegate(new Delegate(this));
        v->setFrameShape(QFrame::NoFrame);
        v->horizontalHeader()->hide();
        v->verticalHeader()->hide();
        // A minimum section size of 1 keeps narrow widths set through setColumnWidth from being
        // raised to the header's default minimum.
        v->horizontalHeader()->setMinimumSectionSize(1);
        v->verticalHeader()->setMinimumSectionSize(1);
        v->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // The views' own bars stay hidden; the body's bars still track range and position and
        // drive vertical_ and horizontal_.
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
        v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setWordWrap(false);
        v->setCornerButtonEnabled(false);
        // Only the body scrolls while a selection is dragged; the strips follow through the
        // scroll-bar links below.
        v->setAutoScroll(r == Body);
        if (r == Body) {
            v->setSelectionMode(QAbstractItemView::ContiguousSelection);
            v->setSelectionBehavior(QAbstractItemView::SelectItems);
            // The body view itself is filtered for key presses; every viewport is filtered for
            // mouse presses and double clicks.
            v->installEventFilter(this);
        } else {
            v->setSelectionMode(QAbstractItemView::NoSelection);
            v->setFocusPolicy(Qt::NoFocus);
        }
        v->viewport()->installEventFilter(this);
    }
    vertical_ = new QScrollBar(Qt::Vertical, this);
    horizontal_ = new QScrollBar(Qt::Horizontal, this);
    vertical_->hide();
    horizontal_->hide();
    layout->addWidget(views_[Corner], 0, 0);
    layout->addWidget(views_[Top], 0, 1);
    layout->addWidget(views_[Left], 1, 0);
    layout->addWidget(views_[Body], 1, 1);
    // The vertical bar spans both view rows in column 2, the horizontal bar spans both view
    // columns in row 2.
    layout->addWidget(vertical_, 0, 2, 2, 1);
    layout->addWidget(horizontal_, 2, 0, 1, 2);
    // Stretch goes only to the body's row and column, so the strips keep the sizes applySizes
    // fixes.
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
    setFocusProxy(views_[Body]);

    // The body's own (hidden) scroll bars lead; the outer bars and the frozen
    // strips follow them, and scrolling a strip or an outer bar moves the body.
    QScrollBar* bodyV = views_[Body]->verticalScrollBar();
    QScrollBar* bodyH = views_[Body]->horizontalScrollBar();
    QScrollBar* leftV = views_[Left]->verticalScrollBar();
    QScrollBar* topH = views_[Top]->horizontalScrollBar();
    // A change of the body's range or value is copied to the outer bar and the strip, and their
    // value changes go back to the body; the loop stops because setValue emits valueChanged only
    // when the value actually changes.
    connect(bodyV, &QScrollBar::rangeChanged, this, [=, this] { syncScrollBar(bodyV, leftV, vertical_); });
    connect(bodyV, &QScrollBar::valueChanged, this, [=, this] { syncScrollBar(bodyV, leftV, vertical_); });
    connect(bodyH, &QScrollBar::rangeChanged, this, [=, this] { syncScrollBar(bodyH, topH, horizontal_); });
    connect(bodyH, &QScrollBar::valueChanged, this, [=, this] { syncScrollBar(bodyH, topH, horizontal_); });
    connect(vertical_, &QScrollBar::valueChanged, bodyV, &QScrollBar::setValue);
    connect(leftV, &QScrollBar::valueChanged, bodyV, &QScrollBar::setValue);
    connect(horizontal_, &QScrollBar::valueChanged, bodyH, &QScrollBar::setValue);
    connect(topH, &QScrollBar::valueChanged, bodyH, &QScrollBar::setValue);
    // Sets the default section sizes and hides the strips of the empty initial content.
    applySizes();
}

ColorGrid::~ColorGrid() {
    // An open cell editor commits its text when it goes; the views (and with
    // them any editor) go first, while the grid's content is still there.
    for (QTableView*& view : views_) {
        delete view;
        view = nullptr;
    }
}

void ColorGrid::syncScrollBar(QScrollBar* from, QScrollBar* view, QScrollBar* outer) {
    outer->setRange(from->minimum(), from->maximum());
    outer->setPageStep(from->pageStep());
    outer->setSingleStep(from->singleStep());
    outer->setValue(from->value());
    // The outer bar shows only when there is something to scroll: a range of 0..0 hides it.
    outer->setVisible(from->maximum() > from->minimum());
    view->setValue(from->value());
}

void ColorGrid::setContent(ColorGridContent content) {
    // The current cell is read in grid coordinates before the reset invalidates the view's current
    // index.
    const int row = currentRow();
    const int column = currentColumn();
    // All four resets bracket the move, so no view reads content_ while it is being replaced.
    for (auto* m : models_) m->begin();
    content_ = std::move(content);
    for (auto* m : models_) m->end();
    // Fitting comes first because applySizes reads fittedWidths_ through columnWidth.
    fitColumnsToTexts();
    applySizes();
    // Example: current cell (5, 2) stays current when the new content still has it as a body cell;
    // otherwise (fixedRows, fixedColumns) becomes current if it exists, else the current index is
    // left as the reset made it.
    if (isBodyCell(row, column))
        setCurrentCell(row, column);
    else if (isBodyCell(content_.fixedRows, content_.fixedColumns))
        setCurrentCell(content_.fixedRows, content_.fixedColumns);
}

void ColorGrid::setText(int row, int column, const QString& text) {
    // content_.text throws std::out_of_range for a cell outside the grid, before any model is
    // notified.
    content_.text(row, column) = text;
    for (auto* m : models_) m->cellChanged(row, column);
}

void ColorGrid::setFill(int row, int column, unsigned rgb) {
    content_.setFill(row, column, rgb);
    for (auto* m : models_) m->cellChanged(row, column);
}

void ColorGrid::clearFill(int row, int column) {
    // 0 restores the default colour; ColorGridContent::setFill adds an opaque alpha, so even black
    // (0x000000) is stored as 0xFF000000 and is not taken for the default.
    content_.fills[content_.index(row, column)] = 0;
    for (auto* m : models_) m->cellChanged(row, column);
}

void ColorGrid::setPicture(int row, int column, const QPixmap& picture) {
    content_.setPicture(row, column, picture);
    for (auto* m : models_) m->cellChanged(row, column);
}

QPixmap ColorGrid::picture(int row, int column) const {
    auto i = content_.pictures.find(content_.index(row, column));
    return i == content_.pictures.end() ? QPixmap() : i->second;
}

void ColorGrid::setEditableColumn(int column) {
    editableColumn_ = column;
    // Triggers apply to every body cell, but flags() makes only the editable column's cells
    // editable, so a key in another column opens no editor.
    views_[Body]->setEditTriggers(column >= 0 ? QAbstractItemView::SelectedClicked |
                                                    QAbstractItemView::DoubleClicked |
                                                    QAbstractItemView::EditKeyPressed |
                                                    QAbstractItemView::AnyKeyPressed
                                              : QAbstractItemView::NoEditTriggers);
}

void ColorGrid::setEditorConfigurator(std::function<void(QLineEdit*)> configurator) {
    editorConfigurator_ = std::move(configurator);
}

void ColorGrid::editCurrentCell() {
    if (editableColumn_ < 0 || currentColumn() != editableColumn_) return;
    views_[Body]->edit(views_[Body]->currentIndex());
}

unsigned ColorGrid::fill(int row, int column) const {
    const QRgb f = content_.fills[content_.index(row, column)];
    // The alpha is masked off: a stored 0xFF336699 is returned as 0x336699.
    if (f != 0) return f & 0xFFFFFFu;
    const bool header = row < content_.fixedRows || column < content_.fixedColumns;
    // Unset header cells take the palette's button colour, unset body cells white.
    return header ? palette().color(QPalette::Button).rgb() & 0xFFFFFFu : 0xFFFFFFu;
}

bool ColorGrid::isBodyCell(int row, int column) const {
    return content_.contains(row, column) && row >= content_.fixedRows &&
           column >= content_.fixedColumns;
}

void ColorGrid::setDefaultColumnWidth(int width) {
    defaultColumnWidth_ = width;
    applySizes();
}

void ColorGrid::setColumnWidth(int column, int width) {
    if (column < 0) return;
    // Columns between are filled with -1 (default): setColumnWidth(5, 80) on an empty list gives
    // -1 five times, then 80.
    if (static_cast<std::size_t>(column) >= columnWidths_.size())
        columnWidths_.resize(static_cast<std::size_t>(column) + 1, -1);
    columnWidths_[static_cast<std::size_t>(column)] = width;
    applySizes();
}

int ColorGrid::columnWidth(int column) const {
    const std::size_t c = static_cast<std::size_t>(column);
    // A column that was not measured counts as fitted 0, so the requested width wins.
    const int fitted = column >= 0 && c < fittedWidths_.size() ? fittedWidths_[c] : 0;
    // The shown width is the larger one: requested 64 and fitted 90 give 90, so a column is not
    // drawn narrower than requested.
    return std::max(requestedColumnWidth(column), fitted);
}

int ColorGrid::requestedColumnWidth(int column) const {
    if (column >= 0 && static_cast<std::size_t>(column) < columnWidths_.size() &&
        columnWidths_[static_cast<std::size_t>(column)] >= 0)
        return columnWidths_[static_cast<std::size_t>(column)];
    return defaultColumnWidth_;
}

void ColorGrid::fitColumnsToTexts() {
    // Measured once per fill: equal texts (most cells of a column) are
    // measured once. A cell needs its text's advance after the indent the
    // delegate draws it at, the pixel kept free on the right, the grid line
    // and a pixel of air.
    const QFontMetrics metrics(font());
    QHash<QString, int> advances;
    // One entry per column of the current content; columns whose texts are all empty keep 0.
    fittedWidths_.assign(static_cast<std::size_t>(content_.columns), 0);
    for (int r = 0; r < content_.rows; ++r)
        for (int c = 0; c < content_.columns; ++c) {
            const QString& t = content_.texts[static_cast<std::size_t>(r) * content_.columns + c];
            if (t.isEmpty()) continue;
            auto it = advances.constFind(t);
            if (it == advances.constEnd()) it = advances.insert(t, metrics.horizontalAdvance(t));
            int& fitted = fittedWidths_[static_cast<std::size_t>(c)];
            // Example: an advance of 40 needs 45 in a header cell (2 + 3) and, with the default
            // indent 2 and room 3, 45 in a body cell.
            fitted = std::max(fitted, textWidth(r, c, *it));
        }
}

int ColorGrid::textWidth(int row, int column, int advance) const {
    const bool header = row < content_.fixedRows || column < content_.fixedColumns;
    return advance + (header ? 2 + 3 : bodyIndent_ + bodyRoom_);
}

void ColorGrid::fitColumnToCell(int row, int column) {
    const QFontMetrics metrics(font());
    const int width = textWidth(row, column, metrics.horizontalAdvance(content_.text(row, column)));
    const std::size_t c = static_cast<std::size_t>(column);
    // Typing only widens: a shorter text leaves the column as it is until the next
    // fitColumnsToTexts, and a column outside fittedWidths_ is ignored.
    if (c >= fittedWidths_.size() || width <= fittedWidths_[c]) return;
    fittedWidths_[c] = width;
    applySizes();
}

void ColorGrid::setBodyTextRoom(int pixels) {
    bodyRoom_ = pixels;
    fitColumnsToTexts();
    applySizes();
}

void ColorGrid::setDefaultRowHeight(int height) {
    defaultRowHeight_ = height;
    applySizes();
}

void ColorGrid::setBodyTextIndent(int pixels) {
    bodyIndent_ = pixels;
    fitColumnsToTexts();
    applySizes();
    // The indent only affects painting, so the body is repainted explicitly; no model data
    // changed.
    views_[Body]->viewport()->update();
}

// Section sizes of the four views and the extent of the frozen strips.
void ColorGrid::applySizes() {
    const int fc = content_.fixedColumns;
    for (auto* v : views_) {
        // Defaults go to all four views before the per-column widths below override them.
        v->horizontalHeader()->setDefaultSectionSize(defaultColumnWidth_);
        v->verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    }
    // A reset model starts from the default size; only the columns given a
    // width of their own or widened for their texts are set.
    for (int c = 0; c < content_.columns; ++c) {
        const int width = columnWidth(c);
        if (width == defaultColumnWidth_) continue;
        // With fc = 2, grid column 1 is local column 1 of Corner and Left, and grid column 3 is
        // local column 1 of Top and Body.
        if (c < fc) {
            views_[Corner]->setColumnWidth(c, width);
            views_[Left]->setColumnWidth(c, width);
        } else {
            views_[Top]->setColumnWidth(c - fc, width);
            views_[Body]->setColumnWidth(c - fc, width);
        }
    }
    int frozenWidth = 0;
    for (int c = 0; c < fc; ++c) frozenWidth += columnWidth(c);
    // Frozen rows are not sized one by one: each takes the default row height.
    const int frozenHeight = content_.fixedRows * defaultRowHeight_;
    views_[Corner]->setFixedSize(frozenWidth, frozenHeight);
    views_[Left]->setFixedWidth(frozenWidth);
    views_[Top]->setFixedHeight(frozenHeight);
    // Column widths may have grown, so a fixed-width grid is widened by the new growth.
    growFixedWidth();
    // A strip with no fixed rows or columns is hidden; the corner needs both.
    views_[Corner]->setVisible(fc > 0 && content_.fixedRows > 0);
    views_[Left]->setVisible(fc > 0);
    views_[Top]->setVisible(content_.fixedRows > 0);
}

int ColorGrid::currentRow() const {
    const QModelIndex i = views_[Body]->currentIndex();
    // Body indices become grid coordinates; -1 when the body has no current index.
    return i.isValid() ? i.row() + content_.fixedRows : -1;
}

int ColorGrid::currentColumn() const {
    const QModelIndex i = views_[Body]->currentIndex();
    return i.isValid() ? i.column() + content_.fixedColumns : -1;
}

void ColorGrid::setCurrentCell(int row, int column) {
    if (!isBodyCell(row, column)) return;
    views_[Body]->setCurrentIndex(
        models_[Body]->index(row - content_.fixedRows, column - content_.fixedColumns));
}

void ColorGrid::setLastPressed(int row, int column) {
    pressedRow_ = row;
    pressedColumn_ = column;
}

QTableView* ColorGrid::bodyView() const { return views_[Body]; }

QTableView* ColorGrid::viewOfViewport(QObject* viewport) const {
    // Maps a watched viewport back to its view; other watched objects, such as the body view or a
    // cell editor, give nullptr.
    for (auto* v : views_)
        if (v->viewport() == viewport) return v;
    return nullptr;
}

bool ColorGrid::cellAt(QTableView* view, const QPoint& pos, int& row, int& column) const {
    const QModelIndex i = view->indexAt(pos);
    if (!i.isValid()) {
        // Both are set to -1 so that a press outside the cells is recorded as (-1, -1).
        row = column = -1;
        return false;
    }
    const auto* m = static_cast<const RegionModel*>(i.model());
    row = i.row() + m->rowOffset();
    column = i.column() + m->columnOffset();
    return true;
}

int ColorGrid::widthGrowth() const {
    int growth = 0;
    // Each term is at least 0, because columnWidth is the maximum of the requested and the fitted
    // width.
    for (int c = 0; c < content_.columns; ++c) growth += columnWidth(c) - requestedColumnWidth(c);
    return growth;
}

void ColorGrid::growFixedWidth() {
    // Only a grid given a fixed width; the width its owner set last is the base.
    if (minimumWidth() != maximumWidth()) return;
    // A maximum equal to grownWidth_ is this method's own, so the stored base stays; any other
    // value is a new width from the owner. Example: owner sets 300, growth 20 gives 320; growth 35
    // later gives 335; the owner setting 400 makes 400 the base.
    const int base = maximumWidth() == grownWidth_ ? baseWidth_ : maximumWidth();
    const int target = base + widthGrowth();
    // Returning when nothing changes also ends the recursion, since setFixedWidth causes a resize
    // event that calls this method again.
    if (target == maximumWidth()) return;
    baseWidth_ = base;
    grownWidth_ = target;
    setFixedWidth(target);
}

void ColorGrid::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // A resize may come from the owner's new fixed width, so the growth is added again.
    growFixedWidth();
}

void ColorGrid::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // Measured advances depend on the font, so every column is measured anew.
    if (event->type() == QEvent::FontChange) {
        fitColumnsToTexts();
        applySizes();
    }
}

bool ColorGrid::eventFilter(QObject* watched, QEvent* event) {
    // Key presses of the body cell editor: a line edit whose parent is the body's viewport.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched) &&
        static_cast<QWidget*>(watched)->parentWidget() == views_[Body]->viewport()) {
        // Enter in the cell editor: the view's delegate has committed the text
        // and closed the editor before this filter; the key ends here instead
        // of reaching the view, which would take it for an activation.
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (watched == views_[Body] && event->type() == QEvent::KeyPress) {
        // Any key in the body makes the first body cell the last pressed one.
        setLastPressed(content_.fixedRows, content_.fixedColumns);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (isBodyCell(currentRow(), currentColumn()))
                emit bodyCellActivated(currentRow(), currentColumn());
            // Enter is consumed even when there is no current body cell, so the view never acts on
            // it.
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (QTableView* view = viewOfViewport(watched)) {
            int row, column;
            const bool onCell =
                cellAt(view, static_cast<QMouseEvent*>(event)->position().toPoint(), row, column);
            setLastPressed(row, column);
            // The strips take no focus, so a press on a header hands the keyboard focus to the
            // body.
            if (view != views_[Body]) views_[Body]->setFocus(Qt::MouseFocusReason);
            if (onCell) emit cellPressed(row, column);
        }
        // The press goes on to the view, which still sets the current cell and selection.
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == views_[Body]->viewport()) {
        // A double click only activates when its press was on a body cell; it is consumed either
        // way, so the view does not get the double click.
        if (isBodyCell(pressedRow_, pressedColumn_) && isBodyCell(currentRow(), currentColumn()))
            emit bodyCellActivated(currentRow(), currentColumn());
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
