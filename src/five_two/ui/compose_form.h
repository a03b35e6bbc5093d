#pragma once
// "Связь с «Облаком» расчета расписаний" of the five-two window: the shown
// month goes to the computation service (service code 113) and its schedule
// comes back. A month too far ahead is refused before anything is sent; the
// main thread writes a complete successful reply into the record and saves it.
#include <QFuture>
#include <memory>

#include "computation/ui/exchange_form.h"
#include "five_two/five_two_exchange.h"

namespace platform {
class AspectPicture;
}

class TForma_sostavit_grafik_52 : public CloudExchangeForm {
    Q_OBJECT
public:
    explicit TForma_sostavit_grafik_52(QWidget* parent = nullptr);

    // The gear picture with its caption, scaled to the panel in its own proportions.
    platform::AspectPicture* Картинка_формы_составить_график_52;

protected:
    void Показ() override;
    bool Отказ_до_связи() override;
    QFuture<void> Начать_обмен() override;
    void Обмен_выполнен() override;

private:
    QFuture<std::shared_ptr<тип_Итог_обмена_52>> итог_;
    // The task sent: its sizes place the reply in the record.
    тип_Задача_52 задача_;
};
