/*
 * Creates title labels in the shared tab-title font and sets their text and their top margin as
 * the offset.
 */
#include "results/ui/result_titles.h"
#include "core/ui/view_frame.h"

#include <QLabel>

QLabel* Новая_надпись_вкладки_итогов(QWidget* parent) {
    auto* надпись = new QLabel(parent);
    надпись->setFont(Шрифт_заголовка_вкладки());
    return надпись;
}

void Показать_надпись_вкладки_итогов(QLabel* надпись, const std::string& текст, int сверху) {
    надпись->setContentsMargins(0, сверху, 0, 0);
    надпись->setText(Текст(текст));
}
