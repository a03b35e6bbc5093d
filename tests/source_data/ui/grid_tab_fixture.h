/*
 * Shared fixture for tabs built on one ColorGrid. It loads a small month into Состояние_ядра,
 * builds a fresh parentless frame, reaches its grid through a pointer to member, and activates it.
 * Tests call Открыть, optionally change the month, then Показать. TearDown destroys the frame
 * before the base teardown runs.
 */
#pragma once
// A source-data tab built around one colour grid, shown on a small month of
// June 2026 (the group's first month) with named workplaces.
#include <QApplication>
#include <QTableView>
#include <memory>
#include <string>

#include "../month_fixture.h"
#include "platform/exception_reporter.h"
#include "core/core_state.h"
#include "platform/ui/color_grid.h"
#include "support/test_env.h"

// Сетка is a pointer to the frame's grid member, so one fixture serves any frame type that holds
// its grid as a ColorGrid* member.
template <typename Frame, ColorGrid* Frame::*Сетка>
class GridTabTest : public KorvanTest {
protected:
    void TearDown() override {
        вкладка.reset();
        KorvanTest::TearDown();
    }
    // Virtual so a tab's fixture can add settings after the month loads. Writing the same year and
    // month as planned, first and last makes the shown month the group's first and last. Names
    // cycle through 6 entries, so a seventh workplace would get the first name again.
    virtual void Открыть(int сотрудников, int мест) {
        Состояние_ядра.Данные_текущей_группы = *Небольшой_месяц({сотрудников, мест, 2});
        const char* названия[] = {"Касса", "Склад", "Зал", "Приемка", "Офис", "Выдача"};
        for (int wp = 1; wp <= мест; ++wp)
            Состояние_ядра.Данные_текущей_группы.Названия_рабочих_мест[wp].assign(названия[(wp - 1) % 6]);
        Состояние_ядра.Планируемый_год = Состояние_ядра.Год_первого_файла = Состояние_ядра.Год_последнего_файла = 2026;
        Состояние_ядра.Планируемый_месяц = Состояние_ядра.Месяц_первого_файла = Состояние_ядра.Месяц_последнего_файла =
            6;
    }
    // Realistic names for a screenshot.
    static void Назвать_сотрудников(int сотрудников) {
        const char* фамилии[] = {"Иванова А.В.", "Петров С.И.", "Сидорова Е.Н.", "Кузнецов Д.А.", "Смирнова О.П."};
        for (int e = 1; e <= сотрудников; ++e)
            Состояние_ядра.Данные_текущей_группы.ФИО_сотрудников[e].assign(фамилии[(e - 1) % 5]);
    }
    // A fresh frame, activated as its page shows it; whether it filled.
    bool Активировать() {
        // Each call replaces the previous frame, so a test may activate again after changing
        // state.
        вкладка = std::make_unique<Frame>(nullptr);
        вкладка->resize(1216, 535);
        вкладка->show();
        таблица = (*вкладка).*Сетка;
        // The first-paint counter is zeroed before activate, so every activation starts from the
        // same value.
        Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
        return вкладка->activate();
    }
    void Показать() {
        // An ASSERT inside a void helper only returns from the helper; the calling test goes on.
        ASSERT_TRUE(Активировать());
        QApplication::processEvents();
    }
    // Counts beyond the record's tables reach the exception reporter.
    void Проверить_поврежденные_количества() {
        // Cases are 13 workplaces, a negative workplace count, and 563 employees. The counts are
        // written after Открыть, so only they are out of range, and each case must make activation
        // throw Сообщенное_исключение.
        for (auto [мест, сотрудников] : {std::pair{13, 8}, {-1, 8}, {3, 563}}) {
            SCOPED_TRACE(testing::Message() << мест << " " << сотрудников);
            Открыть(8, 3);
            Состояние_ядра.Данные_текущей_группы.Количество_рабочих_мест = мест;
            Состояние_ядра.Данные_текущей_группы.Количество_сотрудников = сотрудников;
            EXPECT_THROW(Активировать(), Сообщенное_исключение);
        }
    }
    QPoint Центр(int row, int column) {
        QTableView* v = таблица->bodyView();
        // Grid coordinates include the fixed rows and columns, but the body view's model does not.
        // Grid cell (3, 6), with 2 fixed rows and 4 fixed columns, maps to model index (1, 2).
        return v->visualRect(v->model()->index(row - таблица->fixedRows(), column - таблица->fixedColumns())).center();
    }
    std::string Текст(int row, int column) { return таблица->text(row, column).toStdString(); }

    // Owns the frame. таблица points into it and is valid only while вкладка holds it.
    std::unique_ptr<Frame> вкладка;
    ColorGrid* таблица = nullptr;
};
