#pragma once
// Walks the main window as a planner would: every enabled page from the one
// given on, and every enabled tab shown on it, each filling itself; nothing
// may be shown by the dialogs on the way. The page shown before is shown again at the end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>

#include "app/main_window.h"
#include "core/ui/tab_frame.h"
#include "support/test_env.h"

inline void Открыть_все_вкладки(TMainForm& окно, const Сценарий_диалогов& диалоги, int первая_страница = 0) {
    auto* главный = окно.Набор_страниц_с_вкладками_главной_формы;
    const int было = главный->currentIndex();
    for (int i = первая_страница; i < главный->count(); ++i) {
        if (!главный->isTabEnabled(i)) continue;
        главный->setCurrentIndex(i);
        QApplication::processEvents();
        if (auto* контейнер = qobject_cast<TabContainer*>(главный->currentWidget()))
            for (int j = 0; j < контейнер->pages()->count(); ++j) {
                if (!контейнер->pages()->isTabEnabled(j) || !контейнер->pages()->isTabVisible(j)) continue;
                контейнер->pages()->setCurrentIndex(j);
                QApplication::processEvents();
            }
        SCOPED_TRACE(главный->tabText(i).toStdString());
        EXPECT_TRUE(диалоги.показы.empty()) << диалоги.показы[0].текст;
    }
    главный->setCurrentIndex(было);
}
