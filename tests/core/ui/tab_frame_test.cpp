/*
 * Tests the tab protocol: activating a shown frame fills it once per round, refill() fills again,
 * and a fill changes its controls without running their handlers. CountingFrame records each fill,
 * each handler run, and the value of Состояние_ядра.Вкладка_заполнена seen during the fill.
 * TabContainer tests show that a page becoming current while visible is activated, and that an
 * inner container passes the activation on to its frame. Tests that activate directly first zero
 * Счетчик_первой_отрисовки_вкладок so activation starts a fresh round. ViewFrame tests cover
 * missing picture and help files and storing the help panel width.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/resources.h"
#include "core/core_state.h"
#include "core/ui/tab_frame.h"
#include "core/ui/view_frame.h"
#include "support/test_env.h"

namespace {

// A frame that counts its fills and sets its controls the way fills do.
class CountingFrame : public TabFrame {
public:
    explicit CountingFrame(std::string name) : name_(std::move(name)) {
        auto* layout = new QVBoxLayout(this);
        box = new QCheckBox("x", this);
        combo = new QComboBox(this);
        combo->addItems({"a", "b", "c"});
        pages = new QTabWidget(this);
        pages->addTab(new QWidget, "1");
        pages->addTab(new QWidget, "2");
        layout->addWidget(box);
        layout->addWidget(combo);
        layout->addWidget(pages);
        // Every toggle and index change bumps handlerRuns, so a fill that lets its controls'
        // signals through shows up as a nonzero count.
        connect(box, &QCheckBox::toggled, this, [this] { ++handlerRuns; });
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { ++handlerRuns; });
    }
    std::string tabName() const override { return name_; }
    // Each fill moves every control away from its current state: the box flips, the combo cycles
    // 0→1→2→0, and the pages alternate between 0 and 1. A fill therefore always changes something
    // a handler would react to.
    void fill() override {
        ++fills;
        // Read during the fill, so the test can show the flag is still 0 inside fill() and set to
        // 1 only afterwards.
        filledFlag = Состояние_ядра.Вкладка_заполнена;
        box->setChecked(!box->isChecked());
        combo->setCurrentIndex((combo->currentIndex() + 1) % 3);
        pages->setCurrentIndex(1 - pages->currentIndex());
    }
    // ActivationFillsOncePerRound checks that activate() leaves the focus on this combo.
    QWidget* focusTarget() override { return combo; }

    QCheckBox* box;
    QComboBox* combo;
    QTabWidget* pages;
    int fills = 0;
    int handlerRuns = 0;
    int filledFlag = -1;

private:
    std::string name_;
};

class TabProtocol : public KorvanTest {};

TEST_F(TabProtocol, ActivationFillsOncePerRound) {
    CountingFrame frame("Первая");
    frame.show();
    Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
    EXPECT_TRUE(frame.activate());
    EXPECT_EQ(frame.fills, 1);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Первая");
    EXPECT_EQ(Состояние_ядра.Счетчик_первой_отрисовки_вкладок, 1);
    EXPECT_EQ(frame.filledFlag, 0);
    EXPECT_EQ(Состояние_ядра.Вкладка_заполнена, 1);
    EXPECT_EQ(frame.focusWidget(), frame.combo);

    EXPECT_FALSE(frame.activate());  // painted again in the same round
    EXPECT_EQ(frame.fills, 1);
    frame.refill();  // the refresh dispatcher
    EXPECT_EQ(frame.fills, 2);
}

TEST_F(TabProtocol, FillRunsNoHandlerOfItsControls) {
    CountingFrame frame("Первая");
    // From a fresh frame, one fill gives box checked, combo at 1 and page 1, with no handler run.
    frame.refill();
    EXPECT_EQ(frame.handlerRuns, 0);
    EXPECT_TRUE(frame.box->isChecked());
    EXPECT_EQ(frame.combo->currentIndex(), 1);
    EXPECT_EQ(frame.pages->currentIndex(), 1);  // composite widgets still work inside a fill
    EXPECT_EQ(frame.pages->currentWidget(), frame.pages->widget(1));
    frame.box->setChecked(false);  // outside a fill the handlers run
    frame.combo->setCurrentIndex(0);
    EXPECT_EQ(frame.handlerRuns, 2);
}

TEST_F(TabProtocol, ContainerActivatesThePageThatBecomesCurrent) {
    TabContainer container;
    auto* a = new CountingFrame("А");
    auto* b = new CountingFrame("Б");
    container.addFrame(a, "Страница А");
    container.addFrame(b, "Страница Б");
    EXPECT_EQ(container.pages()->tabPosition(), QTabWidget::South);

    // Hidden: a change of page resets the round but fills nothing.
    container.pages()->setCurrentIndex(1);
    EXPECT_EQ(Состояние_ядра.Счетчик_первой_отрисовки_вкладок, 0);
    EXPECT_EQ(b->fills, 0);

    container.show();
    // The current page is Б, index 1 from the hidden change above, so Б is filled first.
    EXPECT_TRUE(container.activateCurrent());
    EXPECT_EQ(b->fills, 1);
    container.pages()->setCurrentIndex(0);
    EXPECT_EQ(a->fills, 1);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "А");
    EXPECT_FALSE(container.activateCurrent());
    // Leaving the page and coming back makes a new round, so each page fills once more: Б at index
    // 1, then А at index 0, giving 2 fills each.
    container.pages()->setCurrentIndex(1);
    container.pages()->setCurrentIndex(0);
    EXPECT_EQ(a->fills, 2);
    EXPECT_EQ(b->fills, 2);
    EXPECT_EQ(container.frame("Б"), b);
    EXPECT_EQ(container.frames().size(), 2);
}

TEST_F(TabProtocol, NestedContainerPassesTheActivationOn) {
    TabContainer outer;
    auto* inner = new TabContainer;
    auto* frame = new CountingFrame("Вложенная");
    inner->addFrame(frame, "Вложенная");
    // The inner container is added as a plain tab, not through addFrame. Activation still reaches
    // its frame and names the current tab after that frame.
    outer.pages()->addTab(inner, "Контейнер");
    outer.show();
    Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
    EXPECT_TRUE(outer.activateCurrent());
    EXPECT_EQ(frame->fills, 1);
    EXPECT_EQ(Состояние_ядра.Название_текущей_вкладки, "Вложенная");
}

class EmptyViewFrame : public ViewFrame {
public:
    // Neither name has a file, so the frame shows "Нет файла: " followed by the expected path
    // instead of failing.
    EmptyViewFrame() : ViewFrame("Нет_такой_картинки", "Нет_такой_помощи") {}
    std::string tabName() const override { return "Пустая"; }
    void fill() override {}
};

TEST_F(TabProtocol, MissingPictureAndHelpAreNamedNotFatal) {
    Состояние_ядра.Запись_поддержки_каталога.Показывать_помощь = 1;
    EmptyViewFrame frame;
    frame.resize(900, 500);
    frame.show();
    Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
    ASSERT_TRUE(frame.activate());
    EXPECT_EQ(frame.helpText()->toPlainText(), "Нет файла: " + Файл_помощи("Нет_такой_помощи"));
    EXPECT_EQ(frame.picture()->text(), "Нет файла: " + Файл_картинки("Нет_такой_картинки"));
}

TEST_F(TabProtocol, HelpPanelWidthIsStoredWhenTheUserChangedIt) {
    Состояние_ядра.Запись_поддержки_каталога.Показывать_помощь = 1;
    Состояние_ядра.Запись_поддержки_каталога.Ширина_панели_помощи = 300;
    EmptyViewFrame frame;
    frame.resize(1000, 500);
    frame.show();
    Состояние_ядра.Счетчик_первой_отрисовки_вкладок = 0;
    frame.activate();
    // Lets the splitter lay out before the help panel's width is read.
    QApplication::processEvents();
    EXPECT_EQ(frame.helpPanel()->width(), 300);

    QEvent leave(QEvent::Leave);
    // Leaving the help panel triggers the width check. Here the width equals the stored 300, so
    // nothing is marked as changed.
    QApplication::sendEvent(frame.helpPanel(), &leave);
    EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 0);  // unchanged width

    auto* splitter = frame.findChild<QSplitter*>();
    const QList<int> sizes = splitter->sizes();
    // Moves 100 px from the help panel to the left side. The panel goes from 300 to 200, and the
    // next Leave stores 200 and sets the changed flag.
    splitter->setSizes({sizes[0] + 100, sizes[1] - 100});
    QApplication::sendEvent(frame.helpPanel(), &leave);
    EXPECT_EQ(Состояние_ядра.Запись_поддержки_каталога.Ширина_панели_помощи, 200);
    EXPECT_EQ(Состояние_ядра.Данные_поддержки_изменены, 1);
}

}  // namespace
