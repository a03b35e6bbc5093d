/*
 * Hosts the schedule wizard: nine step frames stacked in one fixed-size window, one shown at a
 * time by step number. Showing resets the wizard's shared flags, records the current group and
 * goes to step 1. Every way of closing passes through done, which asks FormCloseQuery first: it
 * refuses while step 9's exchange runs and depends on the employee-count check of step 8. Closing
 * then stops step 9's timer and saves the group's data file when the wizard changed it.
 */
#include "computation/ui/wizard_form.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>

#include "computation/ui/wizard_frames.h"
#include "core/data_files.h"
#include "core/core_state.h"
#include "core/refresh.h"
#include "platform/exception_reporter.h"
#include "source_data/source_data_state.h"
#include "computation/computation_state.h"

namespace {

constexpr int ШИРИНА_ОКНА = 800, ВЫСОТА_ОКНА = 532;
// FormShow moves the window to this position on every show.
constexpr int ЛЕВО_ОКНА = 80, ВЕРХ_ОКНА = 140;

}  // namespace

TForma_master_sostavleniia_grafikov::TForma_master_sostavleniia_grafikov(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Мастер составления простеньких графиков работы персонала"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(ШИРИНА_ОКНА, ВЫСОТА_ОКНА);

    шаги_ = new QStackedWidget(this);
    шаги_->setGeometry(0, 0, ШИРИНА_ОКНА, ВЫСОТА_ОКНА);
    Frame_master_0011 = new TFrame_master_001(this);
    Frame_master_0021 = new TFrame_master_002(this);
    Frame_master_0031 = new TFrame_master_003(this);
    Frame_master_0041 = new TFrame_master_004(this);
    Frame_master_0051 = new TFrame_master_005(this);
    Frame_master_0061 = new TFrame_master_006(this);
    Frame_master_0071 = new TFrame_master_007(this);
    Frame_master_0081 = new TFrame_master_008(this);
    Frame_master_0091 = new TFrame_master_009(this);
    // The stack order gives the step numbers: frame 001 is step 1 at index 0, frame 009 step 9 at
    // index 8.
    for (QWidget* кадр : std::initializer_list<QWidget*>{Frame_master_0011, Frame_master_0021, Frame_master_0031,
                                                          Frame_master_0041, Frame_master_0051, Frame_master_0061,
                                                          Frame_master_0071, Frame_master_0081, Frame_master_0091})
        шаги_->addWidget(кадр);
}

TForma_master_sostavleniia_grafikov::~TForma_master_sostavleniia_grafikov() = default;

void TForma_master_sostavleniia_grafikov::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only shows made by the program reset the wizard; a spontaneous show, as on restoring, leaves
    // the current step.
    if (!event->spontaneous()) FormShow();
}

void TForma_master_sostavleniia_grafikov::FormShow() {
    // The change flag starts at 0 so FormClose saves only what this showing of the wizard changed.
    Состояние_вычисления.Мастер_изменил_данные = 0;
    Состояние_исходных_данных.Мастер_открыт = 1;
    move(ЛЕВО_ОКНА, ВЕРХ_ОКНА);
    Состояние_вычисления.Флажки_выходных_мастера_готовы = 0;
    Состояние_вычисления.Группа_мастера =
        static_cast<i32>(Состояние_ядра.Запись_поддержки_каталога.Номер_текущей_группы);
    Состояние_вычисления.Поле_количества_сотрудников_не_проверено = 0;
    Показать_шаг(1);
}

void TForma_master_sostavleniia_grafikov::Показать_шаг(int шаг) {
    // Step numbers outside 1 to 9 are ignored.
    if (шаг < 1 || шаг > 9) return;
    // The cast assumes every page of the stack is a Кадр_мастера, which holds for the nine frames
    // added in the constructor.
    auto* кадр = static_cast<Кадр_мастера*>(шаги_->widget(шаг - 1));
    // Step 9 has its picture loaded when step 8 is left.
    if (шаг != 9) кадр->Загрузить_картинку();
    шаги_->setCurrentIndex(шаг - 1);
}

int TForma_master_sostavleniia_grafikov::Текущий_шаг() const { return шаги_->currentIndex() + 1; }

void TForma_master_sostavleniia_grafikov::Обновить_главное_окно() { Обновление_изображений(); }

bool TForma_master_sostavleniia_grafikov::FormCloseQuery() {
    if (Frame_master_0091->Идет_связь()) return false;
    // When the count field is unchecked and step 8 is shown, that field's exit check decides; an
    // unchecked field on any other step refuses the close.
    if (Состояние_вычисления.Поле_количества_сотрудников_не_проверено && Текущий_шаг() == 8)
        return Frame_master_0081->Поле_редактирования_количества_сотрудниковExit();
    return Состояние_вычисления.Поле_количества_сотрудников_не_проверено == 0;
}

void TForma_master_sostavleniia_grafikov::closeEvent(QCloseEvent* event) {
    // done() asks and finishes for every way out.
    event->ignore();
    done(QDialog::Rejected);
}

// Every way out (the close buttons, Esc, the frame) ends here.
void TForma_master_sostavleniia_grafikov::done(int r) {
    if (!FormCloseQuery()) return;
    // FormClose runs only for a visible wizard, so a done() on a hidden dialog does not clear the
    // open flag or save again.
    if (isVisible()) FormClose();
    QDialog::done(r);
}

void TForma_master_sostavleniia_grafikov::FormClose() {
    Состояние_исходных_данных.Мастер_открыт = 0;
    Frame_master_0091->Таймер_прерывания_связи_по_времени->stop();
    // The group's data file for the planned year and month is saved only when the wizard changed
    // data; an exception is reported by Защищенно.
    if (Состояние_вычисления.Мастер_изменил_данные)
        Защищенно("FormClose", [] {
            Сохранить_файл_с_данными_текущей_группы(Состояние_ядра.Планируемый_год, Состояние_ядра.Планируемый_месяц);
        });
}

void TForma_master_sostavleniia_grafikov::Frame_master_0091Кнопка_закрой_меняClick() {
    Frame_master_0091->Кнопка_закрой_меняClick();
}

void Показать_мастер_составления_графиков(QWidget* parent, std::function<void()> на_первые_страницы,
                                          std::function<void()> на_результаты) {
    // The wizard is made for one run and freed when exec returns, after both callbacks are set.
    auto форма = std::make_unique<TForma_master_sostavleniia_grafikov>(parent);
    форма->На_первые_страницы = std::move(на_первые_страницы);
    форма->На_результаты = std::move(на_результаты);
    форма->exec();
}
