// A generic Qt plugin that plays the planner inside the real program: loaded
// with QT_QPA_GENERIC_PLUGINS=korvandialoganswers (QT_PLUGIN_PATH naming the
// folder above its "generic" folder), it answers the program's modal windows
// one after another by pressing the buttons KORVAN_DIALOG_ANSWERS names ("|"
// between them, the texts the buttons show) and closes the main window once it
// is shown. Standard error gets a line "dialog: <text>" for each window
// answered and "main window" for the main window. With KORVAN_KEEP_MAIN_WINDOW
// set the main window is reported and left open (the test ends the program).
// A window with no answer left, or without the named button, ends the program
// with code 3.
#include <QAbstractButton>
#include <QApplication>
#include <QGenericPlugin>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

void report(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

QString shown_text(QWidget* window) {
    if (auto* box = qobject_cast<QMessageBox*>(window)) return box->text();
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text();
    return texts.join(' ');
}

class DialogAnswers : public QObject {
public:
    DialogAnswers()
        : answers_(qEnvironmentVariable("KORVAN_DIALOG_ANSWERS").split('|', Qt::SkipEmptyParts)) {
        auto* timer = new QTimer(this);
        timer->setInterval(20);
        connect(timer, &QTimer::timeout, this, [this] { step(); });
        timer->start();
    }

private:
    void step() {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        if (QWidget* window = QApplication::activeModalWidget()) {
            answer(window);
            return;
        }
        if (main_window_closed_) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMainWindow*>(w) && w->isVisible()) {
                main_window_closed_ = true;
                report("main window");
                if (qEnvironmentVariableIsEmpty("KORVAN_KEEP_MAIN_WINDOW")) w->close();
                return;
            }
        }
    }

    void answer(QWidget* window) {
        const QString text = QString(shown_text(window)).replace('\n', ' ');
        if (answers_.isEmpty()) {
            report("no answer left for: " + text);
            std::_Exit(3);
        }
        const QString wanted = answers_.takeFirst();
        QStringList seen;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            const QString label = button->text().remove('&');
            if (label == wanted && button->isVisible()) {
                report("dialog: " + text);
                button->click();
                return;
            }
            seen << label;
        }
        report("no button " + wanted + " (" + seen.join(", ") + ") for: " + text);
        std::_Exit(3);
    }

    QStringList answers_;
    bool main_window_closed_ = false;
};

}  // namespace

class DialogAnswersPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "dialog_answers_plugin.json")
public:
    QObject* create(const QString& key, const QString&) override {
        return key.compare("korvandialoganswers", Qt::CaseInsensitive) == 0 ? new DialogAnswers : nullptr;
    }
};

#include "dialog_answers_plugin.moc"
