#pragma once
// Grids whose current cell has a fill colour of its own: the cell the cursor
// leaves and the cell it reaches are repainted on every move.
#include <QItemSelectionModel>
#include <QTableView>
#include <functional>

#include "platform/ui/color_grid.h"

// перекрасить(row, column) gets whole-grid coordinates of a body cell.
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
