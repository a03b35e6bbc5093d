#pragma once
// Groups with composed months on disk, for the merge tests: each group's month
// file is a whole record that passes the readers' checks, with a simple
// schedule (employee k sits at workplace (k-1) % W + 1 in shift (k-1) / W + 1
// on every day while k <= W·S; the others are off), its own names, personnel
// numbers and competence costs.
#include <QDir>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/month_defaults.h"
#include "core/shift_times.h"
#include "core/support_defaults.h"
#include "platform/date.h"
#include "support/test_env.h"

struct Группа_на_диске {
    std::string имя;
    int W = 1, N = 1, S = 1;
    bool составлен = true;  // График_составлен of its month
    bool с_файлом = true;   // its month file is written
};

class MergeGroupsTest : public KorvanTest {
protected:
    using Месяц = тип_Данные_группы_на_месяц;

    static std::string Имя_сотрудника(int группа, int k) { return "Г" + std::to_string(группа) + " сотр " + std::to_string(k); }
    static std::string Имя_места(int группа, int j) { return "Место " + std::to_string(j) + " гр " + std::to_string(группа); }
    static i32 Компетентность(int группа, int j, int k) { return группа * 1000 + j * 100 + k; }

    // The composed month of group (slot = identifier) г of (год, месяц).
    static std::unique_ptr<Месяц> Месяц_группы(int г, const Группа_на_диске& о, int год, int месяц) {
        auto м = std::make_unique<Месяц>();
        std::memset(м.get(), 0, sizeof *м);
        тип_Запись_поддержки_каталога черновик{};
        Заполнить_запись_поддержки_по_умолчанию(черновик, 0);
        Первоначальная_инициализация_расписания(*м, черновик, static_cast<u16>(год), static_cast<u16>(месяц), г - 1);
        м->Количество_рабочих_мест = о.W;
        м->Количество_сотрудников = о.N;
        м->Количество_смен = о.S;
        for (int j = 1; j <= о.W; ++j) {
            м->Названия_рабочих_мест[j].assign(Имя_места(г, j));
            м->Группы_рабочих_мест[j] = static_cast<i16>(г);
        }
        for (int k = 1; k <= о.N; ++k) {
            м->ФИО_сотрудников[k].assign(Имя_сотрудника(г, k));
            м->Группы_сотрудников[k] = static_cast<i16>(г);
            м->Табельные_номера[k] = 100000 + г * 1000 + k;
            for (int j = 1; j <= о.W; ++j) м->Матрица_компетентности[j][k] = Компетентность(г, j, k);
            if (k > о.W * о.S) continue;
            const int w = (k - 1) % о.W + 1, s = (k - 1) / о.W + 1;
            for (int d = 1; d <= м->Количество_дней_месяца; ++d) {
                м->Матрица_номеров_смен[k][d] = static_cast<i16>(s);
                м->Матрица_рабочих_мест[k][d] = static_cast<i16>(w);
                м->Расстановка_по_рабочим_местам[w][d][s] = static_cast<i16>(k);
                м->Отработано_часов[k][d] = 8;
            }
        }
        м->График_составлен = о.составлен ? 1 : 0;
        return м;
    }

    // Writes the groups (slots 1..n, identifier = slot) and their months of
    // (год, месяц), records them as composed up to that month, and opens
    // group 1's month as the current one.
    void Записать_группы(const std::vector<Группа_на_диске>& группы, int год, int месяц) {
        auto& п = Состояние_ядра.Запись_поддержки_каталога;
        Заполнить_запись_поддержки_по_умолчанию(п, 0);
        п.Количество_групп = static_cast<u32>(группы.size());
        for (std::size_t i = 0; i < группы.size(); ++i) {
            const int g = static_cast<int>(i) + 1;
            п.Названия_групп[g].assign(группы[i].имя);
            п.Идентификаторы_групп[g] = static_cast<u32>(g);
            п.Год_последнего_составленного_графика[g] = год;
            п.Месяц_последнего_составленного_графика[g] = месяц;
            п.Продолжительность_НРВ_групп[g] = 40;
            п.Перерыв_для_отдыха_и_питания[g] = 30;
            Расчет_временных_характеристик_смен(группы[i].S, п, g);
            месяцы.push_back(Месяц_группы(g, группы[i], год, месяц));
            ASSERT_TRUE(QDir().mkpath(В_путь(Папка_группы(группы[i].имя))));
        }
        п.Название_текущей_группы = п.Названия_групп[1];
        п.Номер_текущей_группы = 1;
        Состояние_ядра.Наибольший_идентификатор_группы = static_cast<i32>(группы.size());
        Состояние_ядра.Планируемый_год = static_cast<u16>(год);
        Состояние_ядра.Планируемый_месяц = static_cast<u16>(месяц);
        Состояние_ядра.Год_первого_файла = Состояние_ядра.Год_последнего_файла = Состояние_ядра.Планируемый_год;
        Состояние_ядра.Месяц_первого_файла = Состояние_ядра.Месяц_последнего_файла = Состояние_ядра.Планируемый_месяц;
        Состояние_ядра.Данные_текущей_группы = *месяцы.front();
        Состояние_ядра.Нет_файла_данных_месяца = 0;
        for (std::size_t i = 0; i < группы.size(); ++i)
            if (группы[i].с_файлом) Сохранить_месяц(static_cast<int>(i) + 1, год, месяц);
        Записать_файл_поддержки(Путь_к_файлу_поддержки(), п);
    }

    // Writes slot g's month of the list again (after a test changed it).
    void Сохранить_месяц(int g, int год, int месяц) {
        Записать_файл_месяца(
            Путь_к_файлу_месяца(Папка_группы(Состояние_ядра.Запись_поддержки_каталога.Названия_групп[g].str()), год,
                                месяц),
            *месяцы[static_cast<std::size_t>(g - 1)]);
    }

    Месяц& месяц_группы(int g) { return *месяцы[static_cast<std::size_t>(g - 1)]; }

    std::vector<std::unique_ptr<Месяц>> месяцы;
};
