#include "results/ui/result_titles.h"
#include "core/ui/view_frame.h"

#include <QLabel>

QLabel* Новая_надпись_вкладки_итогов(QWidget* parent) {
    auto* надпись = new QLabel(parent);
    QFont шрифт = Шрифт_заголовка_вкладки();
    надпись->setFont(шрифт);
    return надпись;
}

void Показать_надпись_вкладки_итогов(QLabel* надпись, const std::string& текст, int сверху) {
    надпись->setContentsMargins(0, сверху, 0, 0);
    надпись->setText(Текст_итогов(текст));
}
