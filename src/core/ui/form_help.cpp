/*
 * Builds the help panel that sits beside a form's content, fills it with styled help text and
 * centres a window on its screen; a form creates the panel once with Новая_панель_помощи and then
 * loads its text with Загрузить_текст_помощи.
 */
#include "core/ui/form_help.h"

#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWidget>

#include "core/resources.h"

QWidget* Новая_панель_помощи(QWidget* parent, int ширина, const QMargins& поля, QObject* фильтр,
                             QTextBrowser*& область) {
    auto* панель = new QWidget(parent);
    панель->setFixedWidth(ширина);
    auto* слой = new QVBoxLayout(панель);
    слой->setContentsMargins(поля);
    область = new QTextBrowser(панель);
    область->setOpenLinks(false);
    if (фильтр) область->viewport()->installEventFilter(фильтр);
    слой->addWidget(область);
    return панель;
}

void Загрузить_текст_помощи(QTextBrowser* область, const std::string& имя) {
    // The default style sheet is set before the text, because a document applies it only to HTML
    // that is set after it.
    область->document()->setDefaultStyleSheet(Стиль_помощи());
    if (auto текст = Текст_помощи(имя))
        область->setHtml(*текст);
    else
        область->setPlainText("Нет файла: " + Файл_помощи(имя));
}

void В_центр_экрана(QWidget* w) {
    // A window that has no screen yet stays where it is; subtracting the window's own centre puts
    // its middle, not its corner, at the centre of the screen's free area.
    if (QScreen* экран = w->screen()) w->move(экран->availableGeometry().center() - w->rect().center());
}
