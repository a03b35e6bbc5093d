/*
 * Fills the view frame's data panel of a placeholder page: a bold 18-pixel caption over a grey
 * word-wrapped note, held at the top by a stretch.
 */
#include "core/ui/placeholder_frame.h"
#include "platform/ui/ui_text.h"

#include <QLabel>
#include <QVBoxLayout>

Заготовка_вкладки::Заготовка_вкладки(const QString& заголовок, QWidget* parent, const QString& пояснение)
    : ViewFrame(QString(), QString(), parent) {
    auto* слой = new QVBoxLayout(body());
    слой->setContentsMargins(24, 20, 24, 20);
    auto* надпись = new QLabel(заголовок, body());
    QFont f = Жирный(надпись->font());
    f.setPixelSize(18);
    надпись->setFont(f);
    слой->addWidget(надпись);
    // An empty note falls back to a fixed sentence saying the tab is not ready yet.
    auto* текст = new QLabel(пояснение.isEmpty() ? QStringLiteral("Эта вкладка еще не готова.") : пояснение, body());
    текст->setWordWrap(true);
    текст->setStyleSheet("color: #5a6b80;");
    слой->addWidget(текст);
    слой->addStretch(1);
}
