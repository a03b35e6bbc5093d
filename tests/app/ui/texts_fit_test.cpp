// Texts that must show whole at 1366 x 768 in the fonts the program ships
// with: each window's text is measured in the widget's own font against the
// room the widget gives it. KORVAN_SHOTS names a folder for pictures of them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <functional>

#include "app/main_window.h"
#include "computation/seven_day_input.h"
#include "computation/ui/seven_day_form.h"
#include "computation/ui/wizard_form.h"
#include "computation/ui/wizard_frames.h"
#include "core/backup/places.h"
#include "core/backup/restore.h"
#include "core/backup/write.h"
#include "core/data_files.h"
#include "core/refresh.h"
#include "core/ui/archive_windows.h"
#include "core/ui/merge_form.h"
#include "core/ui/tab_frame.h"
#include "five_two/ui/compose_form.h"
#include "five_two/ui/five_two_tabs.h"
#include "five_two/ui/five_two_window.h"
#include "plan_execution/ui/additional_shift_dialogs.h"
#include "plan_execution/ui/replacement_frame.h"
#include "platform/ui/aspect_picture.h"
#include "platform/ui/color_grid.h"
#include "platform/ui/veto_tab_widget.h"
#include "results/results_state.h"
#include "results/ui/manager_frame.h"
#include "results/ui/print_frames.h"
#include "results/ui/workplaces_frame.h"
#include "source_data/ui/availability_frame.h"
#include "support/home_folders.h"
#include "support/test_env.h"
#include "support/text_fit.h"

namespace {

using ::Не_вмещаются;

// Shows a window and lets it settle before it is measured.
void Показать(QWidget* окно) {
    окно->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(окно));
    QApplication::processEvents();
}

void Снимок(QWidget* окно, const QString& имя) {
    const char* папка = std::getenv("KORVAN_SHOTS");
    if (!папка || !*папка) return;
    QDir().mkpath(QString::fromLocal8Bit(папка));
    QTest::qWait(100);
    окно->grab().save(QString::fromLocal8Bit(папка) + "/fit-" + имя + ".png");
}

// A push button's text with the margin the style gives a button's label on
// either side, inside the button's frame.
QStringList Не_вмещаются(const QPushButton* кнопка) {
    const QStyle* стиль = кнопка->style();
    const int поле = стиль->pixelMetric(QStyle::PM_ButtonMargin, nullptr, кнопка) +
                     стиль->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, кнопка);
    const int нужно = QFontMetrics(кнопка->font()).horizontalAdvance(кнопка->text()) + 2 * поле;
    if (нужно > кнопка->width()) return {Нехватка("кнопка", кнопка->text(), нужно, кнопка->width())};
    return {};
}

// Every push button the window shows.
QStringList Кнопки_не_вмещаются(const QWidget* окно) {
    QStringList нехватки;
    for (const QPushButton* кнопка : окно->findChildren<QPushButton*>())
        if (кнопка->isVisibleTo(окно)) нехватки += Не_вмещаются(кнопка);
    return нехватки;
}

// A tab of the main window, as wide as the window on a 1366 x 768 screen.
template <class Вкладка>
QStringList Кнопки_вкладки_не_вмещаются(const QString& имя, Вкладка&& вкладка) {
    вкладка.resize(1366, 640);
    Показать(&вкладка);
    Снимок(&вкладка, имя + "-" + QFontInfo(вкладка.font()).family());
    return Кнопки_не_вмещаются(&вкладка);
}

// Where the text of cell (0, c) is drawn in the table: the box of the pixels
// that differ from the cell's fill, relative to the cell.
QRect Место_текста(QTableWidget* таблица, int c) {
    const QRect ячейка = таблица->visualRect(таблица->model()->index(0, c));
    const QImage вид = таблица->viewport()->grab().toImage();
    const QColor фон = вид.pixelColor(ячейка.right() - 2, ячейка.bottom() - 2);
    QRect место;
    for (int y = ячейка.top() + 1; y < ячейка.bottom(); ++y)
        for (int x = ячейка.left() + 1; x < ячейка.right(); ++x)
            if (вид.pixelColor(x, y) != фон) место |= QRect(x - ячейка.left(), y - ячейка.top(), 1, 1);
    return место;
}

// The seven-day form: its banner spans the form (as far right as its widest
// table), and a need typed in stands in its cell where the results stand in
// theirs.
QStringList Не_на_месте(TForma_grafik_na_sem_dney& форма) {
    QStringList н;
    QWidget* картинка = форма.Изображение_графика_семь_дней;
    const auto* в_пропорции = qobject_cast<platform::AspectPicture*>(картинка);
    const QRect где = в_пропорции ? в_пропорции->pictureRect() : картинка->contentsRect();
    const int правый_край_картинки = картинка->mapTo(&форма, где.topRight()).x();
    const int левый_край_картинки = картинка->mapTo(&форма, где.topLeft()).x();
    int правый_край = 0, левый_край = форма.width();
    for (QTableWidget* т : форма.findChildren<QTableWidget*>()) {
        правый_край = std::max(правый_край, т->mapTo(&форма, т->rect().topRight()).x());
        левый_край = std::min(левый_край, т->mapTo(&форма, QPoint()).x());
    }
    if (правый_край_картинки < правый_край || левый_край_картинки > левый_край)
        н << QString("картинка от %1 до %2, таблицы от %3 до %4")
                 .arg(левый_край_картинки)
                 .arg(правый_край_картинки)
                 .arg(левый_край)
                 .arg(правый_край);
    форма.Таблица_потребности_в_официантах->setItem(0, 0, new QTableWidgetItem("5"));
    форма.Таблица_план_выхода_на_работу_по_дням_недели->setItem(
        0, 0, new QTableWidgetItem(QString::fromStdString(Текст_ячейки_результата(5))));
    QApplication::processEvents();
    const QRect потребность = Место_текста(форма.Таблица_потребности_в_официантах, 0);
    const QRect план = Место_текста(форма.Таблица_план_выхода_на_работу_по_дням_недели, 0);
    if (потребность.isEmpty() || план.isEmpty() || std::abs(потребность.left() - план.left()) > 1 ||
        std::abs(потребность.top() - план.top()) > 1)
        н << QString("потребность в ячейке с (%1, %2), план с (%3, %4)")
                 .arg(потребность.left())
                 .arg(потребность.top())
                 .arg(план.left())
                 .arg(план.top());
    return н;
}

// The header sections of a table, with the style's margin on either side.
QStringList Не_вмещаются(const QTableWidget* таблица) {
    QStringList нехватки;
    const QHeaderView* шапка = таблица->horizontalHeader();
    const QFontMetrics fm(шапка->font());
    const int поля = 2 * шапка->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, шапка);
    for (int c = 0; c < таблица->columnCount(); ++c) {
        const QString текст = таблица->horizontalHeaderItem(c)->text();
        if (fm.horizontalAdvance(текст) + поля > шапка->sectionSize(c))
            нехватки << Нехватка("заголовок", текст, fm.horizontalAdvance(текст) + поля, шапка->sectionSize(c));
    }
    return нехватки;
}

class TextsFit : public KorvanWindowTest {};

TEST_F(TextsFit, EachWindowsTextFitsItsRoomInTheShippedFonts) {
    struct Окно {
        const char* имя;
        std::function<QStringList()> нехватки;
    };
    const Окно окна[] = {
        {"wizard-step-2",
         [] {
             TForma_master_sostavleniia_grafikov мастер;
             Показать(&мастер);
             мастер.Показать_шаг(2);
             QApplication::processEvents();
             Снимок(&мастер, QString("wizard-step-2-") + QFontInfo(мастер.font()).family());
             QStringList н;
             for (auto* кнопка : мастер.Frame_master_0021->Группа_переключателей_для_кого->findChildren<QRadioButton*>())
                 н += Не_вмещаются(кнопка);
             return н + Кнопки_не_вмещаются(&мастер);
         }},
        {"additional-shift",
         [] {
             Состояние_результатов.Заменяемый_сотрудник = 1;
             Состояние_результатов.Выбранный_день = 1;
             TForma_sotrudniki_pod_zamenu форма;
             Показать(&форма);
             // A candidate's last additional shift written in after an assignment.
             форма.Кандидаты = {тип_Кандидат_под_замену{1, 2, 3, 2027, 1, 20}};
             форма.Вывод_даты(1);
             QApplication::processEvents();
             Снимок(&форма, QString("additional-shift-") + QFontInfo(форма.font()).family());
             return Не_вмещаются(форма.Таблица_выбор_сотрудника) + Кнопки_не_вмещаются(&форма);
         }},
        {"seven-day",
         [] {
             TForma_grafik_na_sem_dney форма;
             Показать(&форма);
             QStringList н;
             for (auto* таблица : форма.findChildren<QTableWidget*>()) н += Не_вмещаются(таблица);
             н += Кнопки_не_вмещаются(&форма);
             н += Не_на_месте(форма);
             Снимок(&форма, QString("seven-day-") + QFontInfo(форма.font()).family());
             return н;
         }},
        {"archive",
         [] {
             TMainFofm_arhivirovanie окно(Настройки_архива{});
             Показать(&окно);
             Снимок(&окно, QString("archive-") + QFontInfo(окно.font()).family());
             return Кнопки_не_вмещаются(&окно);
         }},
        {"restore",
         [] {
             TMainForm_vosstanovlenie окно("/home/planner/Korvan_Scheduler_059_Vesk.zip", {}, Настройки_архива{});
             Показать(&окно);
             Снимок(&окно, QString("restore-") + QFontInfo(окно.font()).family());
             return Кнопки_не_вмещаются(&окно);
         }},
        {"merge",
         [] {
             TForma_obedenit_grafiki окно(Действия_окна_объединения{});
             Показать(&окно);
             Снимок(&окно, QString("merge-") + QFontInfo(окно.font()).family());
             return Кнопки_не_вмещаются(&окно);
         }},
        {"replacement-tab",
         [] {
             // The tab as wide as the main window on a 1366 x 768 screen.
             TFrame_vkladki_zamena_zabolevshih_sotrudnikov вкладка;
             вкладка.resize(1366, 640);
             Показать(&вкладка);
             Снимок(&вкладка, QString("replacement-tab-") + QFontInfo(вкладка.font()).family());
             return Кнопки_не_вмещаются(&вкладка);
         }},
        {"availability-tab",
         [] { return Кнопки_вкладки_не_вмещаются("availability-tab", TFrame_vkladki_tablisa_dostupnosti()); }},
        {"manager-tab", [] { return Кнопки_вкладки_не_вмещаются("manager-tab", TFrame_vkladki_dlya_rukovoditelya()); }},
        {"workplaces-tab",
         [] { return Кнопки_вкладки_не_вмещаются("workplaces-tab", TFrame_vkladki_s_rabochimi_mestami()); }},
        {"print-tabs",
         [] {
             return Кнопки_вкладки_не_вмещаются("print-employees", TFrame_vkladki_pechat_dlya_sotrudnikov()) +
                    Кнопки_вкладки_не_вмещаются("print-manager", TFrame_vkladki_pechat_dlya_rukovoditelya()) +
                    Кнопки_вкладки_не_вмещаются("print-journal", TFrame_vkladki_pechat_gurnala_izmeneniy());
         }},
        {"five-two-print",
         [] {
             return Кнопки_вкладки_не_вмещаются("five-two-print", TFrame_pechat_grafika_52(false)) +
                    Кнопки_вкладки_не_вмещаются("five-two-print-manager", TFrame_pechat_grafika_52(true));
         }},
    };
    const QFont шрифт_программы = QApplication::font();
    for (const char* семейство : {"DejaVu Sans", "Liberation Sans"}) {
        QFont шрифт = шрифт_программы;
        шрифт.setFamily(семейство);
        QApplication::setFont(шрифт);
        ASSERT_EQ(QFontInfo(QApplication::font()).family(), семейство);
        for (const Окно& о : окна) {
            const QStringList н = о.нехватки();
            EXPECT_TRUE(н.isEmpty()) << семейство << ", " << о.имя << ":\n" << н.join('\n').toStdString();
        }
    }
    QApplication::setFont(шрифт_программы);
}

// Where a tab bar does not show its tabs whole: a tab outside the bar or the
// bar outside its tab widget, scroll arrows on show, or a caption its tab
// cannot hold on the lines the tab is tall enough for (broken at blanks, in
// the room the style leaves beside the caption).
QStringList Не_вмещаются(const QTabBar* набор) {
    QStringList нехватки;
    for (const QToolButton* стрелка : набор->findChildren<QToolButton*>())
        if (стрелка->isVisibleTo(набор)) нехватки << Нехватка("стрелка прокрутки", "", 1, 0);
    if (!набор->parentWidget()->rect().contains(набор->geometry()))
        нехватки << Нехватка("набор за краем", "", набор->geometry().right(), набор->parentWidget()->width() - 1);
    const QFontMetrics fm(набор->font());
    const int поля = набор->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, набор);
    const int отступ = набор->style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, набор);
    for (int i = 0; i < набор->count(); ++i) {
        if (!набор->isTabVisible(i)) continue;
        const QString текст = набор->tabText(i);
        const QRect место = набор->tabRect(i);
        if (!набор->rect().contains(место))
            нехватки << Нехватка("вкладка за краем набора", текст, место.right(), набор->width() - 1);
        const int ширина = место.width() - поля;
        int строк = 0;
        QString строка;
        for (const QString& слово : текст.split(' ')) {
            if (fm.horizontalAdvance(слово) > ширина) нехватки << Нехватка("вкладка", слово, fm.horizontalAdvance(слово), ширина);
            const QString длиннее = строка.isEmpty() ? слово : строка + ' ' + слово;
            if (!строка.isEmpty() && fm.horizontalAdvance(длиннее) > ширина) {
                ++строк;
                строка = слово;
            } else {
                строка = длиннее;
            }
        }
        ++строк;
        if (строк * fm.lineSpacing() > место.height() - отступ)
            нехватки << Нехватка("вкладка, строк", текст, строк * fm.lineSpacing(), место.height() - отступ);
    }
    return нехватки;
}

// The source-data tabs in the main window on a 1366 x 768 screen, in every
// state of the policies (the main-workplace tab with the policy of the main
// workplaces, the competence tab without 2 x 2), whichever tab is chosen:
// every tab shows its whole caption inside the bar.
TEST_F(TextsFit, EverySourceDataTabShowsWholeAt1366InEveryStateOfThePolicies) {
    TMainForm окно;
    окно.setGeometry(0, 0, 1366, 768);
    окно.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&окно));
    окно.Набор_страниц_с_вкладками_главной_формы->setCurrentIndex(0);
    QTabWidget* страницы = окно.Набор_с_вкладками_фрейма_подготовка_исходных_данных;
    auto& м = Состояние_ядра.Данные_текущей_группы;
    const struct {
        int политика;
        bool два_через_два;
        int вкладок;
    } состояния[] = {{2, false, 7}, {1, false, 6}, {1, true, 5}};
    for (const char* семейство : {"DejaVu Sans", "Liberation Sans"}) {
        QFont шрифт = окно.font();
        шрифт.setFamily(семейство);
        окно.setFont(шрифт);
        for (const auto& с : состояния) {
            м.Политика_замены_рабочих_мест = с.политика;
            м.Режим_два_через_два = с.два_через_два;
            окно.Таймер_управления_кнопкамиTimer();
            int видно = 0;
            for (int i = 0; i < страницы->count(); ++i) видно += страницы->isTabVisible(i);
            ASSERT_EQ(видно, с.вкладок) << с.политика << " " << с.два_через_два;
            for (int i = 0; i < страницы->count(); ++i) {
                if (!страницы->isTabVisible(i)) continue;
                страницы->setCurrentIndex(i);
                QApplication::processEvents();
                if (с.политика == 2 && i == страницы->count() - 1)
                    Снимок(&окно, QString("source-data-tabs-") + семейство);
                const QStringList н = Не_вмещаются(страницы->tabBar());
                EXPECT_TRUE(н.isEmpty()) << семейство << ", политика " << с.политика << ", 2 x 2 "
                                         << с.два_через_два << ", вкладка " << i << ":\n"
                                         << н.join('\n').toStdString();
            }
        }
    }
    м.Политика_замены_рабочих_мест = 1;
    м.Режим_два_через_два = 0;
}

// The five-two compose form shows its gear picture in the picture's own
// proportions, as the main compose form does.
TEST_F(TextsFit, TheFiveTwoComposeFormKeepsItsPicturesAspect) {
    TForma_sostavit_grafik_52 форма;
    форма.Проверка_сети = [] { return true; };
    Показать(&форма);
    QLabel* картинка = форма.Картинка_формы_составить_график_52;
    const QPixmap p = картинка->pixmap();
    ASSERT_FALSE(p.isNull());
    // Where the label draws its pixmap: scaled to the whole label, or kept in proportion.
    auto* в_пропорции = qobject_cast<platform::AspectPicture*>(картинка);
    const QRect где = в_пропорции ? в_пропорции->pictureRect()
                      : картинка->hasScaledContents() ? картинка->contentsRect()
                                                      : QRect(QPoint(), p.size());
    EXPECT_NEAR(double(где.width()) / где.height(), double(p.width()) / p.height(), 0.02);
    EXPECT_TRUE(картинка->contentsRect().contains(где));
    Снимок(&форма, "five-two-compose");
}

}  // namespace

namespace {

// The program started with its data 120 characters deep (and the home folder
// as deep), on today's date in 2030: the pictures a planner sees of the
// archive and restore windows, the staff-count tab with a 20-character name
// and the merge window. Only when KORVAN_SHOTS names a folder (under a real X
// server at 1366 x 768).
class PlannerPictures : public KorvanStartedTest {
protected:
    void SetUp() override {
        KorvanStartedTest::SetUp();
        папка_ = QString::fromLocal8Bit(qgetenv("KORVAN_SHOTS"));
        if (папка_.isEmpty()) GTEST_SKIP() << "KORVAN_SHOTS is not set";
        QDir().mkpath(папка_);
        // The data folder is "<XDG_DATA_HOME>/Korvan_Lab/Korvan_Scheduler_059_Vesk".
        QString корень = QString::fromStdString(home()) + "/Резервные_копии_данных_склада_ночной_смены_";
        while (корень.size() + 5 + 37 < 120) корень += "Константинопольская_";
        корень.truncate(120 - 5 - 37);
        korvan_isolate_home(корень.toStdString());
        const QString данные = QString::fromStdString(Папка_данных());
        ASSERT_EQ(данные.size(), 120) << данные.toStdString();
        // The home folder, where the archive goes, as deep, one name longer than a line.
        QString дом = корень + "/home/Архивы_отдела_планирования_графиков_работы_сотрудников_склада_ночной_смены";
        while (дом.size() < 120) дом += "/Склад ночь";
        ASSERT_TRUE(QDir().mkpath(дом));
        qputenv("HOME", QFile::encodeName(дом));
        Запустить(2030, 11, 15);
    }
    void TearDown() override {
        Очистить_таблицу_вкладок();
        KorvanStartedTest::TearDown();
    }
    void Снять(QWidget* окно, const QString& имя) {
        QApplication::processEvents();
        QTest::qWait(150);
        окно->grab().save(папка_ + "/planner-" + имя + ".png");
    }
    QString папка_;
};

TEST_F(PlannerPictures, ArchiveAndRestoreWindowsWithADeepDataFolder) {
    // The home folder stands in for a root the planner may not write.
    const std::string дом = QDir::homePath().toStdString();
    Настройки_архива настройки;
    настройки.источник_томов = [] { return Тома_для_архивирования{{{"/", "", {}}}, {}}; };
    настройки.можно_писать = [дом](const std::string& п) { return QDir::cleanPath(QString::fromStdString(п)).toStdString() == дом; };
    TMainFofm_arhivirovanie окно(настройки);
    Показать(&окно);
    Снять(&окно, "archive");
    auto* кнопка = окно.Радиогруппа_установленных_дисков->findChild<QRadioButton*>();
    ASSERT_TRUE(кнопка);
    кнопка->click();
    Снять(&окно, "archive-chosen");
    окно.Кнопка_архивировать_данные->click();
    окно.Дождаться_задачи();
    Снять(&окно, "archive-done");
    окно.close();

    const std::string архив = дом + "/Korvan_Scheduler_059_Vesk.zip";
    // Something left at the restore's own name beside the data folder is told.
    Записать_байты_файла(Папка_данных() + ".restore-new", "x");
    {
        TMainForm_vosstanovlenie восстановление(архив, [] { return true; }, настройки);
        Показать(&восстановление);
        Снять(&восстановление, "restore");
        восстановление.Кнопка_восстановить_данные->click();
        восстановление.Дождаться_задачи();
        Снять(&восстановление, "restore-done");
    }
    Записать_байты_файла(архив, "broken");
    TMainForm_vosstanovlenie испорченный(архив, [] { return true; }, настройки);
    Показать(&испорченный);
    испорченный.Кнопка_восстановить_данные->click();
    испорченный.Дождаться_задачи();
    Снять(&испорченный, "restore-refused");
}

TEST_F(PlannerPictures, TheMainWindowsTabsAndTheMergeWindowIn2030) {
    // Names as long as the editor takes (20 characters).
    Состояние_ядра.Данные_текущей_группы.ФИО_сотрудников[1].assign("Шварценеггерова Юлия");
    Состояние_ядра.Данные_текущей_группы.ФИО_сотрудников[2].assign("Константинопольская Александра");
    TMainForm окно;
    окно.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    окно.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&окно));
    auto* главный = окно.Набор_страниц_с_вкладками_главной_формы;
    for (int i = 0; i < главный->count(); ++i) {
        if (!главный->isTabEnabled(i)) continue;
        главный->setCurrentIndex(i);
        auto* контейнер = qobject_cast<TabContainer*>(главный->widget(i));
        if (!контейнер) continue;
        QTabWidget* страницы = контейнер->pages();
        for (int j = 0; j < страницы->count(); ++j) {
            if (!страницы->isTabVisible(j) || !страницы->isTabEnabled(j)) continue;
            страницы->setCurrentIndex(j);
            Снять(&окно, QString("main%1-tab%2").arg(i).arg(j));
        }
    }
    TForma_obedenit_grafiki объединение(Действия_окна_объединения{}, &окно);
    Показать(&объединение);
    Снять(&объединение, "merge-2030");
    TForma_grafik_na_sem_dney семь_дней(&окно);
    Показать(&семь_дней);
    Снять(&семь_дней, "seven-day");
}

}  // namespace
