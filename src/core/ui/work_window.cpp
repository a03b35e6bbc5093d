#include "core/ui/work_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>

#include "platform/ui/activity_indicator.h"

namespace {

constexpr int ШИРИНА_ОКНА = 460;

// The indicator and the text, in a window without a close button that
// refuses to close while the work runs.
class Окно_работы : public QWidget {
public:
    explicit Окно_работы(const QString& текст)
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        setWindowTitle(QStringLiteral("Korvan: Scheduler"));
        auto* ряд = new QHBoxLayout(this);
        ряд->setContentsMargins(16, 16, 16, 16);
        ряд->setSpacing(16);
        индикатор_ = new platform::ActivityIndicator(this);
        индикатор_->setFixedSize(индикатор_->sizeHint());
        ряд->addWidget(индикатор_, 0, Qt::AlignVCenter);
        надпись_ = new QLabel(текст, this);
        надпись_->setWordWrap(true);
        QFont шрифт("Tahoma");
        шрифт.setPixelSize(12);
        шрифт.setBold(true);
        надпись_->setFont(шрифт);
        ряд->addWidget(надпись_, 1);
    }

    void Показать() {
        // As tall as the text needs at the fixed width, in the fonts the
        // window shows it in, and never lower than the indicator.
        ensurePolished();
        setFixedWidth(ШИРИНА_ОКНА);
        QLayout* ряд = layout();
        ряд->activate();
        const QMargins поля = ряд->contentsMargins();
        const int ширина_текста = ШИРИНА_ОКНА - поля.left() - поля.right() - индикатор_->width() - ряд->spacing();
        setFixedHeight(поля.top() + поля.bottom() +
                       std::max(индикатор_->height(), надпись_->heightForWidth(ширина_текста)));
        индикатор_->start();
        if (QScreen* экран = QGuiApplication::primaryScreen())
            move(экран->availableGeometry().center() - QPoint(width() / 2, height() / 2));
        show();
        raise();
    }

    void Закончить() {
        работа_идет_ = false;
        индикатор_->stop();
        hide();
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        if (работа_идет_)
            e->ignore();
        else
            QWidget::closeEvent(e);
    }

private:
    platform::ActivityIndicator* индикатор_;
    QLabel* надпись_;
    bool работа_идет_ = true;
};

}  // namespace

void Выполнить_показывая_работу(const QString& текст, const std::function<void()>& работа,
                                std::chrono::milliseconds задержка_показа) {
    std::exception_ptr сбой;
    QEventLoop цикл;
    QFutureWatcher<void> наблюдатель;
    QObject::connect(&наблюдатель, &QFutureWatcherBase::finished, &цикл, &QEventLoop::quit);
    // Made and shown on this thread: the work never touches it.
    Окно_работы окно(текст);
    QTimer показ;
    показ.setSingleShot(true);
    QObject::connect(&показ, &QTimer::timeout, &окно, [&окно] { окно.Показать(); });
    наблюдатель.setFuture(QtConcurrent::run([&работа, &сбой] {
        try {
            работа();
        } catch (...) {
            сбой = std::current_exception();
        }
    }));
    if (задержка_показа.count() <= 0)
        окно.Показать();
    else
        показ.start(задержка_показа);
    // The end of the work is delivered through this loop, even when it came
    // before the loop began.
    цикл.exec();
    показ.stop();
    окно.Закончить();
    if (сбой) std::rethrow_exception(сбой);
}
