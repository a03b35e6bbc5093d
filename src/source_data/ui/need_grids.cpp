/*
 * Implements the helpers that the need tab and the template dialog share for their two kinds of
 * grid. A caller sizes a grid, sets its content, paints it once, and then connects
 * При_смене_текущей_ячейки, so that each later move of the current count cell repaints only the
 * old and the new cell before running the caller's callback. In the workplace grid, row 0 is the
 * header, and the loops run from row 1 to the last workplace.
 */
#include "source_data/ui/need_grids.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

#include "platform/ui/ui_text.h"
#include "source_data/workplace_edits.h"

namespace {
constexpr int ШИРИНА_СТОЛБЦА_СМЕНЫ = 55;
constexpr int ЗАПАС_НА_ПОЛОСУ_ПРОКРУТКИ = 18;
}  // namespace

void Настроить_цветную_таблицу_рабочих_мест(ColorGrid* таблица) {
    таблица->setColumnWidth(0, 25);
    таблица->setColumnWidth(1, 242);
    таблица->setColumnWidth(2, 37);
    таблица->setBodyTextIndent(8);
    таблица->setFixedWidth(329);
}

void Заполнить_цветную_таблицу_рабочих_мест(ColorGrid* таблица, const тип_Данные_группы_на_месяц& м,
                                            unsigned цвет_названий) {
    const int мест = м.Количество_рабочих_мест;
    // A count outside 1..МАКС_РАБОЧИХ_МЕСТ throws before any content is built, so the grid keeps
    // what it showed before.
    if (мест < 1 || мест > МАКС_РАБОЧИХ_МЕСТ) throw platform::IndexOutOfRange(мест, 1, МАКС_РАБОЧИХ_МЕСТ);
    // There is one row per workplace plus the header row, in three columns: number, name and
    // colour. For example, 5 workplaces give a 6 x 3 content.
    ColorGridContent с(мест + 1, 3, 1, 1);
    с.text(0, 1) = QString(16, ' ') + "Название рабочего места";
    for (int wp = 1; wp <= мест; ++wp) {
        с.text(wp, 0) = Текст(Метка_рабочего_места(wp));
        с.text(wp, 1) = Текст(м.Названия_рабочих_мест[wp].str());
        с.setFill(wp, 1, цвет_названий);
    }
    таблица->setContent(std::move(с));
}

void Раскрасить_цветной_столбец(ColorGrid* таблица, const std::function<bool(int wp)>& нужен) {
    // The loop walks the body rows of the grid as it was last filled, so it calls нужен once for
    // each workplace 1..count and never beyond it.
    for (int wp = 1; wp < таблица->rowCount(); ++wp) таблица->setFill(wp, 2, нужен(wp) ? ЦВЕТ_НУЖЕН : ЦВЕТ_НЕ_НУЖЕН);
}

bool Настроить_таблицу_счетчиков(ColorGrid* таблица, int смен, int ширина_первого_столбца) {
    // A bad shift count returns before any width is set.
    if (смен < 1 || смен > МАКС_СМЕН) return false;
    таблица->setDefaultColumnWidth(ШИРИНА_СТОЛБЦА_СМЕНЫ);
    таблица->setColumnWidth(0, ширина_первого_столбца);
    // The indent is half a shift column less 4, which is 23 pixels.
    таблица->setBodyTextIndent(ШИРИНА_СТОЛБЦА_СМЕНЫ / 2 - 4);
    // For example, 3 shifts with a first column of 90 and a frame width of 1 give 90 + 165 + 2 +
    // 18 = 275 pixels.
    таблица->setFixedWidth(ширина_первого_столбца + смен * ШИРИНА_СТОЛБЦА_СМЕНЫ + 2 * таблица->frameWidth() +
                           ЗАПАС_НА_ПОЛОСУ_ПРОКРУТКИ);
    return true;
}

void Раскрасить_таблицу_счетчиков(ColorGrid* таблица, unsigned текущий, unsigned прочие) {
    // The loop repaints every body cell from the fixed rows and columns on; only the cell at
    // currentRow/currentColumn gets текущий.
    for (int r = таблица->fixedRows(); r < таблица->rowCount(); ++r)
        for (int c = таблица->fixedColumns(); c < таблица->columnCount(); ++c)
            таблица->setFill(r, c, r == таблица->currentRow() && c == таблица->currentColumn() ? текущий : прочие);
}

void При_смене_текущей_ячейки(ColorGrid* таблица, QObject* владелец, unsigned текущий, unsigned прочие,
                              std::function<void()> после) {
    // The selection model reports body-view indices, so the lambda adds the fixed row and column
    // counts to reach grid coordinates. The connection ends with владелец.
    QObject::connect(таблица->bodyView()->selectionModel(), &QItemSelectionModel::currentChanged, владелец,
                     [=](const QModelIndex& новый, const QModelIndex& прежний) {
                         const int fr = таблица->fixedRows(), fc = таблица->fixedColumns();
                         // The old cell is reset before the new one is painted, so when the two
                         // are the same cell it ends in текущий. Indices outside the body are
                         // skipped.
                         if (прежний.isValid() && таблица->isBodyCell(прежний.row() + fr, прежний.column() + fc))
                             таблица->setFill(прежний.row() + fr, прежний.column() + fc, прочие);
                         if (новый.isValid() && таблица->isBodyCell(новый.row() + fr, новый.column() + fc))
                             таблица->setFill(новый.row() + fr, новый.column() + fc, текущий);
                         if (после) после();
                     });
}
