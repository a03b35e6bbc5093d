#pragma once
// The two containers of the main window's pages "Результаты расчета" and
// "Печать графиков": page controls with their tabs at the bottom whose pages
// are the view frames.
#include "core/ui/tab_frame.h"

class TFrame_vkladki_s_nomerami_smen;
class TFrame_vkladki_pechat_dlya_sotrudnikov;
class TFrame_vkladki_pechat_dlya_rukovoditelya;
class TFrame_vkladki_pechat_gurnala_izmeneniy;

class TFrame_vkladki_rezultati_rascheta : public TabContainer {
    Q_OBJECT
public:
    explicit TFrame_vkladki_rezultati_rascheta(QWidget* parent = nullptr);

    // The page control's change: sets Счетчик_первой_отрисовки_вкладок to 0.
    void Набаор_с_вкладками_фрейма_результаты_расчетаChange();

    TFrame_vkladki_s_nomerami_smen* Frame_vkladki_s_nomerami_smen1;
    TabFrame* Frame_vkladki_rabochie_vihodnie1;
    TabFrame* Frame_vkladki_raspredelenie_po_smenam1;
    TabFrame* Frame_vkladki_ukorochennie_pererivi1;
    TabFrame* Frame_vkladki_s_rabochimi_mestami1;
    TabFrame* Frame_vkladki_dlya_rukovoditelya1;
    TabFrame* Frame_grafik_s_nomerami_dopolnitelnih_smen1;

protected:
    void pageChanged() override { Набаор_с_вкладками_фрейма_результаты_расчетаChange(); }
};

class TFrame_vkladki_peshat_grafikov : public TabContainer {
    Q_OBJECT
public:
    explicit TFrame_vkladki_peshat_grafikov(QWidget* parent = nullptr);

    // The page control's change: sets Счетчик_первой_отрисовки_вкладок to 0.
    void Набор_с_вкладками_фрейма_печать_графиковChange();

    TFrame_vkladki_pechat_dlya_sotrudnikov* Frame_vkladki_pechat_dlya_sotrudnikov1;
    TFrame_vkladki_pechat_dlya_rukovoditelya* Frame_vkladki_pechat_dlya_rukovoditelya1;
    TFrame_vkladki_pechat_gurnala_izmeneniy* Frame_vkladki_pechat_gurnala_izmeneniy1;

protected:
    void pageChanged() override { Набор_с_вкладками_фрейма_печать_графиковChange(); }
};
