#include "platform/ui/platform_box.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <algorithm>
#include <utility>

#include "platform/ui/box_owner.h"
#include "platform/ui/tall_text.h"

namespace {

constexpr const char* ЗАГОЛОВОК_ПРОГРАММЫ = "Korvan: Scheduler";
// The least height of what scrolls.
constexpr int НАИМЕНЬШАЯ_ПРОКРУТКА = 70;

// Qt makes the box as high as its text asks; a text too tall for the screen
// is divided between the box's label and a scrolling area below it. The box
// fits itself again whenever Qt sizes it anew.
class Окно_платформы : public QMessageBox {
public:
    Окно_платформы(QMessageBox::Icon значок, const QString& текст, QMessageBox::StandardButtons кнопки)
        : QMessageBox(значок, QString::fromUtf8(ЗАГОЛОВОК_ПРОГРАММЫ), текст, кнопки), текст_(Строки_текста(текст)) {
        // The program's texts are plain: a path is never read as markup.
        setTextFormat(Qt::PlainText);
        setText(текст_);
    }

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        // Qt puts a box over the window it comes from; the program's boxes
        // stand in the middle of the screen.
        if (!e->spontaneous()) Поставить_посередине_экрана(*this);
        Уместить();
    }
    bool event(QEvent* e) override {
        const bool принято = QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest && isVisible()) Уместить();
        return принято;
    }

private:
    void Уместить();
    // Puts the scrolling area below the label, beside the picture; the
    // buttons stay below both.
    void Добавить_прокрутку(QGridLayout& сетка, QLabel& надпись);

    const QString текст_;
    QScrollArea* прокрутка_ = nullptr;
    // The box's height beside its texts, taken before they are divided.
    int без_текста_ = 0;
    bool умещается_ = false;
};

void Окно_платформы::Добавить_прокрутку(QGridLayout& сетка, QLabel& надпись) {
    сетка.activate();
    без_текста_ = height() - надпись.height();
    int строка = 0, столбец = 0, строк = 0, столбцов = 0;
    сетка.getItemPosition(сетка.indexOf(&надпись), &строка, &столбец, &строк, &столбцов);
    прокрутка_ = Новая_прокрутка_текста(this);
    // As wide as Qt made the text for the whole of it: Qt sizing the box
    // anew for what the label keeps (or with the label empty) keeps the
    // width, and what scrolls stays broken for it.
    прокрутка_->setMinimumWidth(надпись.width());
    if (сетка.itemAtPosition(строка + 1, столбец)) {
        QWidget* кнопки = findChild<QDialogButtonBox*>();
        сетка.removeWidget(кнопки);
        сетка.addWidget(прокрутка_, сетка.rowCount(), столбец);
        сетка.addWidget(кнопки, сетка.rowCount(), 0, 1, сетка.columnCount());
    } else {
        сетка.addWidget(прокрутка_, строка + 1, столбец);
    }
    прокрутка_->show();
}

void Окно_платформы::Уместить() {
    auto* надпись = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* сетка = qobject_cast<QGridLayout*>(layout());
    if (умещается_ || !надпись || !сетка || !screen()) return;
    умещается_ = true;
    const int наибольшая = Наибольшая_высота_окна(*this);
    if (!прокрутка_ && height() > наибольшая) Добавить_прокрутку(*сетка, *надпись);
    if (прокрутка_) {
        сетка->activate();
        const int промежуток = std::max(0, сетка->verticalSpacing());
        const int место_текста = std::max(2 * НАИМЕНЬШАЯ_ПРОКРУТКА, наибольшая - без_текста_ - промежуток);
        const int высота_надписи =
            Разделить_высокий_текст(текст_, прокрутка_->width(), место_текста, *надпись, *прокрутка_);
        int высота_прокрутки =
            std::max(НАИМЕНЬШАЯ_ПРОКРУТКА, место_текста - (высота_надписи > 0 ? высота_надписи + промежуток : 0));
        // What Qt's layout gives beside the estimate is taken off what scrolls.
        for (int раз = 0; раз < 3; ++раз) {
            прокрутка_->setFixedHeight(высота_прокрутки);
            сетка->invalidate();
            сетка->activate();
            const int нужно = сетка->hasHeightForWidth() ? сетка->totalHeightForWidth(width())
                                                        : сетка->totalMinimumSize().height();
            setFixedSize(width(), нужно);
            if (нужно <= наибольшая || высота_прокрутки <= НАИМЕНЬШАЯ_ПРОКРУТКА) break;
            высота_прокрутки = std::max(НАИМЕНЬШАЯ_ПРОКРУТКА, высота_прокрутки - (нужно - наибольшая));
        }
        Поставить_посередине_экрана(*this);
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }
    // A box Qt placed with its frame off the screen is moved onto it.
    const QRect рамка =
        frameGeometry().adjusted(0, 0, 0, std::max(0, height() + ЗАПАС_РАМКИ_ОКНА - frameGeometry().height()));
    if (!screen()->availableGeometry().contains(рамка)) Поставить_посередине_экрана(*this);
    умещается_ = false;
}

}  // namespace

QMessageBox::StandardButton Показать_окно_платформы(QMessageBox::Icon значок, const QString& текст,
                                                    QMessageBox::StandardButtons кнопки,
                                                    QMessageBox::StandardButton по_умолчанию) {
    Окно_платформы окно(значок, текст, кнопки);
    if (по_умолчанию != QMessageBox::NoButton) окно.setDefaultButton(по_умолчанию);
    const std::pair<QMessageBox::StandardButton, const char*> надписи[] = {
        {QMessageBox::Ok, "ОК"}, {QMessageBox::Yes, "&Да"}, {QMessageBox::Abort, "Прервать"}};
    for (const auto& [кнопка, надпись] : надписи)
        if (QAbstractButton* к = окно.button(кнопка)) к->setText(QString::fromUtf8(надпись));
    const Окно_над_владельцем над_владельцем(окно, Владелец_окна_сообщения(&окно));
    return static_cast<QMessageBox::StandardButton>(окно.exec());
}
