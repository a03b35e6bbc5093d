// A generic Qt plugin that plays the planner inside the real program: loaded
// with QT_QPA_GENERIC_PLUGINS=korvandialoganswers (QT_PLUGIN_PATH naming the
// folder above its "generic" folder), it answers the program's modal windows
// one after another by pressing the buttons KORVAN_DIALOG_ANSWERS names ("|"
// between them, the texts the buttons show; "=<text>" types the text into the
// window's edit field instead) and closes the main window once it is shown.
// With KORVAN_MAIN_WINDOW_COMMANDS set, the main window's commands it names
// ("|" between the actions' object names) are run first, one after another,
// and the status bar is reported before the window is closed (a command that
// is missing or not enabled ends the program with code 3). Standard error
// gets a line "dialog: <text>" for each window answered, "main window" for the
// main window, "command: <name>" for each command and "status: <texts>". With
// KORVAN_KEEP_MAIN_WINDOW set the main window is reported and left open (the
// test ends the program). A window with no answer left, or without the named
// button, ends the program with code 3. With KORVAN_SHOTS naming a folder,
// each window is pictured there as it is answered ("answered-<n>.png").
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QStatusBar>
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
    // The program's own message windows give their message unbroken there;
    // their labels break long paths to fit.
    if (!window->accessibleDescription().isEmpty()) return window->accessibleDescription();
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text();
    return texts.join(' ');
}

class DialogAnswers : public QObject {
public:
    DialogAnswers()
        : answers_(qEnvironmentVariable("KORVAN_DIALOG_ANSWERS").split('|', Qt::SkipEmptyParts)),
          commands_(qEnvironmentVariable("KORVAN_MAIN_WINDOW_COMMANDS").split('|', Qt::SkipEmptyParts)),
          report_status_(qEnvironmentVariableIsSet("KORVAN_MAIN_WINDOW_COMMANDS")) {
        auto* timer = new QTimer(this);
        timer->setInterval(20);
        connect(timer, &QTimer::timeout, this, [this] { step(); });
        timer->start();
    }

private:
    // A button or command runs from the event loop, not from this step, so
    // that the windows it opens in turn are answered too.
    template <typename F>
    void later(F f) {
        busy_ = true;
        QTimer::singleShot(0, this, [this, f] {
            busy_ = false;
            idle_steps_ = 0;
            f();
        });
    }

    void step() {
        if (busy_ || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        if (QWidget* window = QApplication::activeModalWidget()) {
            answer(window);
            return;
        }
        if (main_window_closed_) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* main = qobject_cast<QMainWindow*>(w);
            if (!main || !w->isVisible()) continue;
            if (!main_window_seen_) {
                main_window_seen_ = true;
                report("main window");
            }
            // The status bar follows the program's state on its 250 ms timer.
            if (report_status_ && ++idle_steps_ < 30) return;
            if (!commands_.isEmpty()) {
                const QString name = commands_.takeFirst();
                auto* action = main->findChild<QAction*>(name);
                if (!action || !action->isEnabled()) {
                    report((action ? "command not enabled: " : "no command ") + name);
                    std::_Exit(3);
                }
                report("command: " + name);
                later([action = QPointer<QAction>(action)] {
                    if (action) action->trigger();
                });
                return;
            }
            if (report_status_) {
                QStringList texts;
                for (QLabel* label : main->statusBar()->findChildren<QLabel*>())
                    if (!label->text().trimmed().isEmpty()) texts << label->text().trimmed();
                report("status: " + texts.join(" / "));
            }
            main_window_closed_ = true;
            if (qEnvironmentVariableIsEmpty("KORVAN_KEEP_MAIN_WINDOW")) w->close();
            return;
        }
    }

    void answer(QWidget* window) {
        const QString text = QString(shown_text(window)).replace('\n', ' ');
        if (answers_.isEmpty()) {
            report("no answer left for: " + text);
            std::_Exit(3);
        }
        const QString wanted = answers_.takeFirst();
        if (wanted.startsWith('=')) {
            for (QLineEdit* edit : window->findChildren<QLineEdit*>())
                if (edit->isVisible()) {
                    edit->setText(wanted.mid(1));
                    return;
                }
            report("no edit field for: " + text);
            std::_Exit(3);
        }
        QStringList seen;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            const QString label = button->text().remove('&');
            if (label == wanted && button->isVisible()) {
                report("dialog: " + text);
                if (const QString folder = qEnvironmentVariable("KORVAN_SHOTS"); !folder.isEmpty())
                    window->grab().save(QString("%1/answered-%2.png").arg(folder).arg(++answered_));
                later([button = QPointer<QAbstractButton>(button)] {
                    if (button) button->click();
                });
                return;
            }
            seen << label;
        }
        report("no button " + wanted + " (" + seen.join(", ") + ") for: " + text);
        std::_Exit(3);
    }

    QStringList answers_;
    QStringList commands_;
    const bool report_status_;
    bool busy_ = false;
    int answered_ = 0;
    int idle_steps_ = 0;
    bool main_window_seen_ = false;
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
