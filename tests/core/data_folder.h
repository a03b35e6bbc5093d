#pragma once
// A data folder as the program writes it, for the archive and restore tests:
// the groups "Кассиры" (March and April 2024, with a change journal) and
// "Склад № 2" (April 2024), the support file naming them, the personnel
// numbers, the five-two settings and one five-two month, a hidden file and an
// empty folder. `основа` marks the content (an employee's name, the journal's
// bytes), so folders made with different marks differ in every group.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstring>
#include <memory>
#include <string>

#include "core/month_defaults.h"
#include "core/month_record.h"
#include "core/support_defaults.h"
#include "core/support_record.h"
#include "five_two/five_two_files.h"
#include "five_two/five_two_record.h"

inline bool Записать_файл_папки(const QString& путь, const QByteArray& байты) {
    QDir().mkpath(QFileInfo(путь).absolutePath());
    QFile f(путь);
    return f.open(QIODevice::WriteOnly) && f.write(байты) == байты.size();
}

template <typename T>
QByteArray Байты_записи(const T& запись) {
    return QByteArray(reinterpret_cast<const char*>(&запись), sizeof запись);
}

inline void Сделать_папку_данных(const QString& папка, char основа = 'a') {
    auto п = std::make_unique<тип_Запись_поддержки_каталога>();
    Заполнить_запись_поддержки_по_умолчанию(*п, 0);
    п->Количество_групп = 2;
    п->Названия_групп[1].assign("Кассиры");
    п->Названия_групп[2].assign("Склад № 2");
    п->Идентификаторы_групп[2] = 2;
    п->Название_текущей_группы = п->Названия_групп[1];
    п->Номер_текущей_группы = 1;
    auto м = std::make_unique<тип_Данные_группы_на_месяц>();
    auto месяц = [&](const char* группа, int год, int мес, int слот) {
        std::memset(м.get(), 0, sizeof *м);
        Первоначальная_инициализация_расписания(*м, *п, static_cast<u16>(год), static_cast<u16>(мес), слот);
        м->ФИО_сотрудников[1].assign(std::string("Сотрудник ") + основа);
        // The desired shifts are drawn at random: the same folder twice has the same bytes.
        for (long e = 1; e <= МАКС_СОТРУДНИКОВ; ++e) м->Вектор_желательной_смены[e] = 0;
        Записать_файл_папки(папка + "/" + группа + "/" + QString::number(год * 100 + мес) + ".rspdat", Байты_записи(*м));
    };
    месяц("Кассиры", 2024, 3, 0);
    месяц("Кассиры", 2024, 4, 0);
    месяц("Склад № 2", 2024, 4, 1);
    Записать_файл_папки(папка + "/Support_file.rspdat", Байты_записи(*п));
    Записать_файл_папки(папка + "/Кассиры/202403.izmdat", QByteArray(128, основа));
    // The number file's first record 999999, then 24 records of the mark.
    const qint32 первая = 999999;
    Записать_файл_папки(папка + "/Tabelnie_nomera.rspdat",
                        QByteArray(reinterpret_cast<const char*>(&первая), sizeof первая) + QByteArray(96, основа));
    Записать_файл_папки(папка + "/Склад № 2/.скрытый", "x");
    const тип_Настройки_графика_пять_два н{0, {}, 190, 0};
    Записать_файл_папки(папка + "/Index_file_grafik_52.rspdat", Байты_записи(н));
    auto г = std::make_unique<тип_Данные_графика_пять_два>();
    std::memset(г.get(), 0, sizeof *г);
    Первоначальная_инициализация_графика_52(*г, 2024, 5);
    г->ФИО_сотрудников_графика_52[1].assign(std::string("Сотрудник ") + основа);
    Записать_файл_папки(папка + "/Grafik_52/202405.rspdat", Байты_записи(*г));
    QDir().mkpath(папка + "/Пустая");
}
