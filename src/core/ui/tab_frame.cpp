/*
 * Implements the first-paint activation of tab frames and the page container that drives it. A
 * page change resets the shared counter in the core state. activate() then lets only the first
 * frame of that round record its tab name, prepare and fill. Each fill runs with Вкладка_заполнена
 * at 0 and with the signals of the frame and of its standalone input controls blocked by a scoped
 * blocker, so values set during the fill reach no handler. Containers can nest, and activation
 * passes into an inner container on the current page.
 */
#include "core/ui/tab_frame.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/ui/veto_tab_widget.h"
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

#include "core/core_state.h"

namespace {

// Parts of composite widgets keep their signals: the composite talks to its
// parts through them.
bool inside_composite(const QWidget* w, const QWidget* root) {
    // Walks from the parent up to, but not including, the frame; a scroll area, combo box, spin
    // box, tab bar or calendar on the way marks w as one of its parts.
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QCalendarWidget*>(p))
            return true;
    return false;
}

bool is_input_control(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSlider*>(w);
}

// Blocks the signals of a frame and of its input controls while it lives.
class Блокировка_сигналов_заполнения {
public:
    explicit Блокировка_сигналов_заполнения(QWidget* frame) {
        блокировки_.emplace_back(frame);
        for (QWidget* w : frame->findChildren<QWidget*>())
            if (is_input_control(w) && !inside_composite(w, frame)) блокировки_.emplace_back(w);
    }

private:
    std::vector<QSignalBlocker> блокировки_;
};

}  // namespace

TabFrame::TabFrame(QWidget* parent) : QWidget(parent) {}

bool TabFrame::activate() {
    // A nonzero counter means a frame of this round has already filled, so later calls return
    // false without filling.
    if (Состояние_ядра.Счетчик_первой_отрисовки_вкладок != 0) return false;
    ++Состояние_ядра.Счетчик_первой_отрисовки_вкладок;
    Состояние_ядра.Название_текущей_вкладки = tabName();
    prepareActivation();
    refill();
    if (QWidget* w = focusTarget()) w->setFocus(Qt::OtherFocusReason);
    return true;
}

void TabFrame::refill() {
    Состояние_ядра.Вкладка_заполнена = 0;
    {
        // The blockers are released at the end of this scope, before the flag goes back to 1.
        Блокировка_сигналов_заполнения блокировка(this);
        fill();
    }
    Состояние_ядра.Вкладка_заполнена = 1;
}

TabContainer::TabContainer(QWidget* parent) : QWidget(parent), pages_(new platform::VetoTabWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    pages_->setTabPosition(QTabWidget::South);
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        pageChanged();
        // A hidden container only resets the counter and leaves activation to a later call.
        if (isVisible()) activateCurrent();
    });
}

void TabContainer::addFrame(TabFrame* frame, const QString& caption) { pages_->addTab(frame, caption); }

void TabContainer::addFrame(TabFrame* frame, Вкладка tab) {
    addFrame(frame, QString::fromUtf8(Описание_вкладки(tab).заголовок));
}

TabFrame* TabContainer::currentFrame() const { return qobject_cast<TabFrame*>(pages_->currentWidget()); }

TabFrame* TabContainer::frame(const std::string& tabName) const {
    for (TabFrame* f : frames())
        if (f->tabName() == tabName) return f;
    return nullptr;
}

QList<TabFrame*> TabContainer::frames() const {
    QList<TabFrame*> result;
    for (int i = 0; i < pages_->count(); ++i)
        if (auto* f = qobject_cast<TabFrame*>(pages_->widget(i))) result.append(f);
    return result;
}

bool TabContainer::activateCurrent() {
    if (TabFrame* f = currentFrame()) return f->activate();
    // A nested container on the page passes the activation down to its own current frame.
    if (auto* inner = qobject_cast<TabContainer*>(pages_->currentWidget())) return inner->activateCurrent();
    return false;
}

void TabContainer::pageChanged() { Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0; }

QTabWidget* TabContainer::pages() const { return pages_; }

void TabContainer::setAllowChange(std::function<bool(int to)> allow) { pages_->setAllowChange(std::move(allow)); }
