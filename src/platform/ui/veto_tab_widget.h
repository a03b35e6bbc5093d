#pragma once
// A tab widget whose user-made page changes can be refused before they
// happen: Qt's own tab widget only reports a change after it is made. The
// veto is asked for clicks, keys and the wheel on the tab bar; programmatic
// setCurrentIndex() is never vetoed.
//
// When the captions on one line are together wider than the tab widget, the
// bar breaks each caption at the blank that balances its two lines: every tab
// then shows its whole caption side by side, with no elision and no scroll
// arrows. The captions themselves (tabText) stay as they are.
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace platform {

class VetoTabBar : public QTabBar {
    Q_OBJECT
public:
    using QTabBar::QTabBar;
    // Returns false to refuse the change from the current index to `to`.
    std::function<bool(int to)> allowChange;

    // Whether the captions are drawn on two lines at the width the bar has now.
    bool captionsBroken() const;

    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

protected:
    void initStyleOption(QStyleOptionTab* option, int tabIndex) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    bool allowed(int to);
    // The width the tab widget gives the bar (the bar's own without one).
    int roomForTabs() const;
    // The tab's text broken into two lines at its balancing blank.
    QString brokenCaption(int index) const;
    mutable bool measuring_ = false;      // the one-line sizes are being taken
    mutable bool laidOutBroken_ = false;  // how the captions stood at the last layout
    friend class VetoTabWidget;
};

class VetoTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit VetoTabWidget(QWidget* parent = nullptr);
    VetoTabBar* vetoBar() const { return bar_; }
    void setAllowChange(std::function<bool(int to)> f) { bar_->allowChange = std::move(f); }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    VetoTabBar* bar_;
};

}  // namespace platform
