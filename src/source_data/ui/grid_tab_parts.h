#pragma once
// Pieces shared by the source-data tabs built around one colour grid of
// workplaces x employees: the caption panel above the grid, the small colour
// squares of their context menus and the current cell with a fill colour of
// its own.
#include <QBoxLayout>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <functional>

#include "core/core_state.h"
#include "core/ui/view_frame.h"
#include "platform/ui/color_grid.h"
#include "source_data/table_edit.h"

// The 60-pixel panel with the tab's bold caption, added to the layout.
inline QLabel* Надпись_на_верхней_панели(QWidget* родитель, QBoxLayout* layout) {
    auto* панель = new QWidget(родитель);
    панель->setFixedHeight(60);
    auto* строка = new QHBoxLayout(панель);
    строка->setContentsMargins(8, 0, 0, 0);
    auto* надпись = new QLabel(панель);
    надпись->setFont(Шрифт_заголовка_вкладки());
    строка->addWidget(надпись);
    layout->addWidget(панель);
    return надпись;
}

// A framed square of one colour (0xRRGGBB) for a menu item.
inline QIcon Значок_цвета(unsigned rgb) {
    QPixmap p(14, 14);
    p.fill(QColor::fromRgb(rgb));
    QPainter(&p).drawRect(0, 0, 13, 13);
    return QIcon(p);
}

// Calls перекрасить(row, column) with whole-grid coordinates for the body
// cell the cursor leaves and the one it reaches, on every move.
inline void Перекрашивать_при_перемещении_курсора(ColorGrid* сетка, QObject* владелец,
                                                  std::function<void(int, int)> перекрасить) {
    QObject::connect(сетка->bodyView()->selectionModel(), &QItemSelectionModel::currentChanged, владелец,
                     [сетка, перекрасить](const QModelIndex& текущая, const QModelIndex& прежняя) {
                         for (const QModelIndex& i : {прежняя, текущая}) {
                             const int row = i.row() + сетка->fixedRows();
                             const int column = i.column() + сетка->fixedColumns();
                             if (i.isValid() && сетка->isBodyCell(row, column)) перекрасить(row, column);
                         }
                     });
}

// The current cell painted with its own colour after a fill.
inline void Перекрасить_текущую_ячейку(ColorGrid* сетка, const std::function<void(int, int)>& перекрасить) {
    const int row = сетка->currentRow();
    const int column = сетка->currentColumn();
    if (сетка->isBodyCell(row, column)) перекрасить(row, column);
}

// Whether the grid's context menu may open: only on a body cell last pressed,
// only while the tab is filled and the menu's actions are allowed; in a
// computed month the refusal shows instead.
inline bool Меню_ячейки_разрешено(const ColorGrid* сетка, bool действия_разрешены) {
    if (Состояние_ядра.Вкладка_заполнена != 1 || !действия_разрешены ||
        !сетка->isBodyCell(сетка->lastPressedRow(), сетка->lastPressedColumn()))
        return false;
    if (Состояние_ядра.Данные_текущей_группы.График_составлен) {
        Показать_отказ(Отказ_рассчитанного_месяца());
        return false;
    }
    return true;
}
