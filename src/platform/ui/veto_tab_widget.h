#pragma once
// A tab widget whose user-made page changes can be refused before they
// happen: Qt's own tab widget only reports a change after it is made. The
// veto is asked for clicks, keys and the wheel on the tab bar; programmatic
// setCurrentIndex() is never vetoed.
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

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    bool allowed(int to);
};

class VetoTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit VetoTabWidget(QWidget* parent = nullptr);
    VetoTabBar* vetoBar() const { return bar_; }
    void setAllowChange(std::function<bool(int to)> f) { bar_->allowChange = std::move(f); }

private:
    VetoTabBar* bar_;
};

}  // namespace platform
