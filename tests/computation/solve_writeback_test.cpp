// The write-back of a composed month and the network test of the solve form.
#include <QDir>
#include <cerrno>
#include <cstring>

#include "computation/network_check.h"
#include "computation/solve_writeback.h"
#include "core/data_files.h"
#include "core/file_io.h"
#include "core/core_state.h"
#include "core/merged_table.h"
#include "core/month_end_vectors.h"
#include "core/startup_sequence.h"
#include "core/support_defaults.h"
#include "support/month_fixture.h"
#include "platform/date.h"
#include "support/test_env.h"

namespace {

class ЗаписьРешения : public KorvanTest {
protected:
    void SetUp() override {
        KorvanTest::SetUp();
        Заполнить_запись_поддержки_по_умолчанию(Состояние_ядра.Запись_поддержки_каталога, 0);
        QDir().mkpath(В_путь(Папка_текущей_группы()));
        Состояние_ядра.Год_первого_файла = 2025, Состояние_ядра.Месяц_первого_файла = 11;
        Состояние_ядра.Год_последнего_файла = 2026, Состояние_ядра.Месяц_последнего_файла = 1;
        Состояние_ядра.Нет_файла_данных_месяца = 0;
    }

    // A month with a schedule written in, as the exchange hands it back: a
    // two-day rhythm so every carry vector has something to count.
    static std::unique_ptr<тип_Данные_группы_на_месяц> составленный(bool два_через_два, int дней = 31) {
        Параметры_месяца пм;
        пм.N = 4, пм.W = 1, пм.S = 1, пм.дней = дней, пм.два_через_два = два_через_два;
        auto м = Сделать_месяц(пм);
        for (int e = 1; e <= пм.N; ++e) {
            for (int d = 1; d <= 31; ++d) м->Матрица_номеров_смен[e][d] = ((d + e) / 2) % 2;
            м->Вектор_последних_подряд_отработанных_дней[e] = 77;
            м->Вектор_с_рабочими_днями_подряд[e] = 77;
            м->Вектор_с_выходными_днями_подряд[e] = 77;
        }
        м->График_составлен = 1;
        return м;
    }
};

TEST_F(ЗаписьРешения, МесяцСохраняетсяИФлагиСтавятся) {
    struct Случай {
        u16 год, месяц;
        bool два_через_два;
        bool первый, последний;
    };
    for (const Случай с : {Случай{2025, 11, false, true, false}, Случай{2025, 11, true, true, false},
                           Случай{2026, 1, false, false, true}, Случай{2025, 12, true, false, false}}) {
        SCOPED_TRACE(с.месяц);
        Состояние_ядра.Планируемый_год = с.год, Состояние_ядра.Планируемый_месяц = с.месяц;
        Состояние_ядра.Данные_изменены = 1, Состояние_ядра.Можно_составлять_график = 1,
        Состояние_ядра.Последний_месяц_составлен = 0;
        const auto новый = составленный(с.два_через_два, platform::days_in_month(с.год, с.месяц));
        auto ожидаемый = std::make_unique<тип_Данные_группы_на_месяц>(*новый);
        if (с.первый) {
            Расчет_вектора_с_выходными_днями_подряд(*ожидаемый);
            if (с.два_через_два)
                Расчет_вектора_с_рабочими_днями_подряд(*ожидаемый);
            else
                Расчет_вектора_последних_подряд_отработанных_дней(*ожидаемый);
        }

        Записать_составленный_месяц(*новый);

        EXPECT_EQ(std::memcmp(&Состояние_ядра.Данные_текущей_группы, ожидаемый.get(), sizeof *новый), 0);
        // Carry vectors: computed only in the first data month, each by its rule.
        const auto& м = Состояние_ядра.Данные_текущей_группы;
        EXPECT_EQ(м.Вектор_с_выходными_днями_подряд[1] != 77, с.первый);
        EXPECT_EQ(м.Вектор_с_рабочими_днями_подряд[1] != 77, с.первый && с.два_через_два);
        EXPECT_EQ(м.Вектор_последних_подряд_отработанных_дней[1] != 77, с.первый && !с.два_через_два);

        auto с_диска = std::make_unique<тип_Данные_группы_на_месяц>();
        ASSERT_TRUE(Читать_файл_месяца(Путь_к_файлу_месяца(Папка_текущей_группы(), с.год, с.месяц), *с_диска));
        EXPECT_EQ(std::memcmp(с_диска.get(), ожидаемый.get(), sizeof *с_диска), 0);

        тип_Запись_поддержки_каталога п;
        ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), п));
        EXPECT_EQ(п.Год_последнего_составленного_графика[1], с.год);
        EXPECT_EQ(п.Месяц_последнего_составленного_графика[1], с.месяц);

        EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);
        EXPECT_EQ(Состояние_ядра.Можно_составлять_график, 0);
        EXPECT_EQ(Состояние_ядра.Последний_месяц_составлен, с.последний ? 1 : 0) << "only the newest month sets it";
    }
}

TEST_F(ЗаписьРешения, ОбъединенныйГрафикМесяцаУстаревает) {
    Состояние_ядра.Планируемый_год = 2026, Состояние_ядра.Планируемый_месяц = 1;
    auto* ячейка = Ячейка_объединенного_графика(Состояние_ядра.Запись_поддержки_каталога, 2026, 1);
    ячейка->Сформирован = 1;
    ячейка->Участвует_группа[1] = 1;
    Записать_составленный_месяц(*составленный(false));
    тип_Запись_поддержки_каталога п;
    ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), п));
    EXPECT_EQ(Ячейка_объединенного_графика(п, 2026, 1)->Устарел, 1);
}

// The disk is full for the support file, or for the month file, while a
// composed month is written back: the program goes on, the planner is told
// which file and why, the month stays in memory marked unsaved (the support
// file is never written before it), and the closing saves both once space is
// back; while the disk is still full the closing asks and keeps the program.
TEST_F(ЗаписьРешения, ПолныйДискНеСтоитСоставленногоМесяца) {
    for (const bool полон_месяц : {false, true}) {
        SCOPED_TRACE(полон_месяц ? "month file" : "support file");
        QDir(В_путь(Папка_данных())).removeRecursively();
        Заполнить_запись_поддержки_по_умолчанию(Состояние_ядра.Запись_поддержки_каталога, 0);
        QDir().mkpath(В_путь(Папка_текущей_группы()));
        Записать_файл_поддержки(Путь_к_файлу_поддержки(), Состояние_ядра.Запись_поддержки_каталога);
        const QByteArray поддержка_до = Байты_файла(Путь_к_файлу_поддержки());
        Состояние_ядра.Планируемый_год = 2026, Состояние_ядра.Планируемый_месяц = 1;
        Состояние_ядра.Данные_изменены = 1, Состояние_ядра.Данные_поддержки_изменены = 0;
        Состояние_ядра.Можно_составлять_график = 1;
        const std::string месяц = Путь_к_файлу_месяца(Папка_текущей_группы(), 2026, 1);
        const std::string полный = полон_месяц ? месяц : Путь_к_файлу_поддержки();
        const auto новый = составленный(false);
        диалоги().показы.clear();
        {
            Полный_диск_для_файла диск(полный);
            EXPECT_NO_THROW(Записать_составленный_месяц(*новый));
            ASSERT_EQ(диалоги().показы.size(), 1u) << ::testing::PrintToString(диалоги().тексты());
            const auto& показ = диалоги().показы[0];
            EXPECT_EQ(показ.вид, Вид_диалога::Сообщение_об_ошибке);
            EXPECT_NE(показ.текст.find(QDir::toNativeSeparators(В_путь(полный)).toStdString()), std::string::npos)
                << показ.текст;
            EXPECT_NE(показ.текст.find(std::strerror(ENOSPC)), std::string::npos) << показ.текст;
            EXPECT_NE(показ.текст.find(полон_месяц ? ТЕКСТ_СОСТАВЛЕННЫЙ_НЕ_СОХРАНЕН : ТЕКСТ_ФАЙЛ_ПОДДЕРЖКИ_НЕ_СОХРАНЕН),
                      std::string::npos)
                << показ.текст;

            // In memory: the composed month, noted in the support record.
            EXPECT_EQ(std::memcmp(&Состояние_ядра.Данные_текущей_группы, новый.get(), sizeof *новый), 0);
            EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Год_последнего_составленного_графика[1], 2026);
            EXPECT_EQ(Состояние_ядра.Данные_изменены, полон_месяц ? 1 : 0);
            EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 1);
            EXPECT_EQ(Состояние_ядра.Можно_составлять_график, 0);
            // On disk: the month when its disk had room; the support file as it was.
            EXPECT_EQ(Байты_файла(месяц).size(), полон_месяц ? 0 : qsizetype(sizeof *новый));
            EXPECT_EQ(Байты_файла(Путь_к_файлу_поддержки()), поддержка_до);

            // Closing while the disk is still full: told again, asked, and the
            // box closed by its frame keeps the program open.
            диалоги().показы.clear();
            EXPECT_FALSE(Закрытие_главного_окна());
            ASSERT_EQ(диалоги().показы.size(), 2u) << ::testing::PrintToString(диалоги().тексты());
            EXPECT_EQ(диалоги().показы[1].вид, Вид_диалога::Стандартный_вопрос_ДА_НЕТ);
            EXPECT_EQ(диалоги().показы[1].текст, ТЕКСТ_ЗАКРЫТЬ_БЕЗ_СОХРАНЕНИЯ);
            EXPECT_EQ(Байты_файла(Путь_к_файлу_поддержки()), поддержка_до);
        }
        // Space is back: the closing writes the month and the support file.
        диалоги().показы.clear();
        EXPECT_TRUE(Закрытие_главного_окна());
        EXPECT_TRUE(диалоги().показы.empty()) << ::testing::PrintToString(диалоги().тексты());
        auto с_диска = std::make_unique<тип_Данные_группы_на_месяц>();
        ASSERT_TRUE(Читать_файл_месяца(месяц, *с_диска));
        EXPECT_EQ(std::memcmp(с_диска.get(), новый.get(), sizeof *новый), 0);
        тип_Запись_поддержки_каталога п;
        ASSERT_TRUE(Читать_файл_поддержки(Путь_к_файлу_поддержки(), п));
        EXPECT_EQ(п.Год_последнего_составленного_графика[1], 2026);
        EXPECT_EQ(п.Месяц_последнего_составленного_графика[1], 1);
        EXPECT_EQ(Состояние_ядра.Данные_изменены, 0);
        EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 0);
    }
}

TEST(ПроверкаСети, ЛокальнаяСлужбаИлиАдресВСети) {
    struct Случай {
        const char* хост;
        std::vector<std::string> адреса;
        bool есть;
    };
    const std::vector<Случай> случаи = {
        {"127.0.0.1", {}, true},
        {"127.0.0.53", {}, true},
        {"localhost", {}, true},
        {"::1", {}, true},
        {"192.168.1.20", {}, false},
        {"192.168.1.20", {"127.0.0.1", "fe80::1"}, false},
        {"192.168.1.20", {"10.0.0.5"}, true},
        {"cloud.example.org", {"2001:db8::5"}, true},
        {"cloud.example.org", {}, false},
    };
    for (const Случай& с : случаи) EXPECT_EQ(Есть_связь_с_сетью(с.хост, с.адреса), с.есть) << с.хост;
}

}  // namespace
