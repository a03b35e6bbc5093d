#pragma once
// The tab-frame protocol. Every tab of the main window is a TabFrame: it has a
// tab name (the key of the refresh dispatcher, which may differ from the page
// caption) and a fill method that refills it from the open month.
//
// A frame fills itself when it is activated: the container of its page calls
// activate() when the page becomes current (and the main window when the
// container's own page does). Every page change first sets
// Счетчик_первой_отрисовки_вкладок to 0; the first frame activated then takes
// the counter, records its tab name in Название_текущей_вкладки and fills;
// later activations of the same round do nothing. After data change under the
// visible tab the refresh dispatcher calls refill() of the frame whose tab
// name is current. During every fill Вкладка_заполнена is 0 and the signals
// of the frame's input controls are blocked, so the fill's own setting of
// boxes and lists runs no handler.
#include <QWidget>
#include <functional>
#include <string>

#include "core/tabs.h"

class QTabWidget;
namespace platform {
class VetoTabWidget;
}

class TabFrame : public QWidget {
    Q_OBJECT
public:
    explicit TabFrame(QWidget* parent = nullptr);

    // The key of the refresh dispatcher: the tab's key in the tab table
    // (core/tabs.h), empty for a page that is no tab of it.
    virtual std::string tabName() const = 0;
    // Refills the whole frame from the open month.
    virtual void fill() = 0;
    // The frame's help panel (shown or hidden by the help toggle), or null.
    virtual QWidget* helpPanel() { return nullptr; }

    // First-paint activation; returns whether this call filled the frame.
    bool activate();
    // The fill as the refresh dispatcher runs it.
    void refill();

protected:
    // Frame-specific preparation of an activation, before its fill (help
    // panel, picture, remembered cells).
    virtual void prepareActivation() {}
    // The control that gets the focus after an activation, or null.
    virtual QWidget* focusTarget() { return nullptr; }
};

// A page control whose pages are tab frames. A change of page resets the
// first-paint counter and, while the container is on show, activates the
// frame now current.
class TabContainer : public QWidget {
    Q_OBJECT
public:
    explicit TabContainer(QWidget* parent = nullptr);

    QTabWidget* pages() const;
    // Asked before the user changes the page; false keeps the page.
    void setAllowChange(std::function<bool(int to)> allow);
    void addFrame(TabFrame* frame, const QString& caption);
    // A page for the frame of a tab of the tab table, under the tab's caption.
    void addFrame(TabFrame* frame, Вкладка tab);
    TabFrame* currentFrame() const;
    // The frame with this tab name, or null.
    TabFrame* frame(const std::string& tabName) const;
    QList<TabFrame*> frames() const;
    // Activates the frame of the current page (see TabFrame::activate); a
    // page holding a container of its own passes the activation on.
    bool activateCurrent();

protected:
    // The page control's change handler: sets the first-paint counter to 0.
    virtual void pageChanged();

private:
    platform::VetoTabWidget* pages_;
};
