/*
 * A proxy style over the current platform style that only widens push buttons, and a helper that
 * installs it once on the application.
 */
#include "platform/ui/program_style.h"

#include <QApplication>
#include <QStyleFactory>
#include <algorithm>

QSize Стиль_программы::sizeFromContents(ContentsType тип, const QStyleOption* вид, const QSize& содержимое,
                                        const QWidget* виджет) const {
    QSize размер = QProxyStyle::sizeFromContents(тип, вид, содержимое, виджет);
    // Only widens: the result is the larger of the base width and the text plus Поле_кнопки on
    // each side.
    if (тип == CT_PushButton)
        размер.setWidth(std::max(размер.width(), содержимое.width() + 2 * Поле_кнопки(вид, виджет)));
    return размер;
}

int Стиль_программы::Поле_кнопки(const QStyleOption* вид, const QWidget* виджет) const {
    return pixelMetric(PM_ButtonMargin, вид, виджет) + pixelMetric(PM_DefaultFrameWidth, вид, виджет);
}

void Установить_стиль_программы(QApplication& app) {
    // Already installed: returning here keeps a second call from wrapping the style twice.
    if (dynamic_cast<const Стиль_программы*>(app.style())) return;
    app.setStyle(new Стиль_программы(QStyleFactory::create(app.style()->name())));
}
