/*
 * Builds the two tab containers of the results area. The results container creates seven view
 * frames and the print container creates three. Each frame is parented to its container and
 * registered with addFrame under its Вкладка identifier, and page index 0 is selected once all
 * frames exist. Each container's pageChanged override routes through a named change handler that
 * forwards to the base TabContainer::pageChanged.
 */
#include "results/ui/result_containers.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "results/ui/additional_shifts_frame.h"
#include "results/ui/manager_frame.h"
#include "results/ui/print_frames.h"
#include "results/ui/short_breaks_frame.h"
#include "results/ui/shift_distribution_frame.h"
#include "results/ui/work_days_frame.h"
#include "results/ui/shift_numbers_frame.h"
#include "results/ui/workplaces_frame.h"

TFrame_vkladki_rezultati_rascheta::TFrame_vkladki_rezultati_rascheta(QWidget* parent)
    : TabContainer(parent) {
    // Each frame is created with the container as its Qt parent, so the container's destruction
    // also destroys it, and the pointer is kept in a public member for other code to reach.
    Frame_vkladki_s_nomerami_smen1 = new TFrame_vkladki_s_nomerami_smen(this);
    addFrame(Frame_vkladki_s_nomerami_smen1, Вкладка::С_номерами_смен);
    Frame_vkladki_rabochie_vihodnie1 = new TFrame_vkladki_rabochie_vihodnie(this);
    addFrame(Frame_vkladki_rabochie_vihodnie1, Вкладка::Рабочие_выходные);
    Frame_vkladki_raspredelenie_po_smenam1 = new TFrame_vkladki_raspredelenie_po_smenam(this);
    addFrame(Frame_vkladki_raspredelenie_po_smenam1, Вкладка::Распределение_по_сменам);
    Frame_vkladki_ukorochennie_pererivi1 = new TFrame_vkladki_ukorochennie_pererivi(this);
    addFrame(Frame_vkladki_ukorochennie_pererivi1, Вкладка::Укороченные_перерывы);
    Frame_vkladki_s_rabochimi_mestami1 = new TFrame_vkladki_s_rabochimi_mestami(this);
    addFrame(Frame_vkladki_s_rabochimi_mestami1, Вкладка::С_рабочими_местами);
    Frame_vkladki_dlya_rukovoditelya1 = new TFrame_vkladki_dlya_rukovoditelya(this);
    addFrame(Frame_vkladki_dlya_rukovoditelya1, Вкладка::Для_руководителя);
    Frame_grafik_s_nomerami_dopolnitelnih_smen1 = new TFrame_grafik_s_nomerami_dopolnitelnih_smen(this);
    addFrame(Frame_grafik_s_nomerami_dopolnitelnih_smen1, Вкладка::С_номерами_дополнительных_смен);
    // Selecting index 0 happens only after every addFrame call, so the first registered frame is
    // the page shown.
    pages()->setCurrentIndex(0);
}

// The call is qualified with TabContainer:: because this class's pageChanged override calls this
// handler; an unqualified pageChanged() here would call the override again and recurse without
// end.
void TFrame_vkladki_rezultati_rascheta::Набаор_с_вкладками_фрейма_результаты_расчетаChange() {
    TabContainer::pageChanged();
}

TFrame_vkladki_peshat_grafikov::TFrame_vkladki_peshat_grafikov(QWidget* parent)
    : TabContainer(parent) {
    // The print container follows the same pattern: three frames, each parented to the container
    // and registered with its Вкладка identifier, then page 0 selected.
    Frame_vkladki_pechat_dlya_sotrudnikov1 = new TFrame_vkladki_pechat_dlya_sotrudnikov(this);
    addFrame(Frame_vkladki_pechat_dlya_sotrudnikov1, Вкладка::Печать_для_сотрудников);
    Frame_vkladki_pechat_dlya_rukovoditelya1 = new TFrame_vkladki_pechat_dlya_rukovoditelya(this);
    addFrame(Frame_vkladki_pechat_dlya_rukovoditelya1, Вкладка::Печать_для_руководителя);
    Frame_vkladki_pechat_gurnala_izmeneniy1 = new TFrame_vkladki_pechat_gurnala_izmeneniy(this);
    addFrame(Frame_vkladki_pechat_gurnala_izmeneniy1, Вкладка::Печать_журнала_изменений);
    pages()->setCurrentIndex(0);
}

// As in the results container, the qualified base call keeps the pageChanged override from
// recursing into itself.
void TFrame_vkladki_peshat_grafikov::Набор_с_вкладками_фрейма_печать_графиковChange() {
    TabContainer::pageChanged();
}
