#pragma once
// The frame of a tab whose view is not part of the program yet: it has the
// tab's picture and help text, shows the page caption and takes part in the
// tab protocol under its tab name, so the refresh and help machinery treat it
// like any other tab.
#include "core/ui/view_frame.h"

class Заготовка_вкладки : public ViewFrame {
public:
    Заготовка_вкладки(const QString& заголовок, std::string название_вкладки, QWidget* parent = nullptr,
                      const QString& пояснение = QString());
    std::string tabName() const override { return название_; }
    void fill() override {}

private:
    std::string название_;
};

// Adds a placeholder page to a container and returns its frame.
TabFrame* Добавить_заготовку(TabContainer* контейнер, const QString& заголовок, std::string название_вкладки);
