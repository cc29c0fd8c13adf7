#pragma once

// Shared by the benchmarks that drive the program's whole window: its
// workspace, the current tab's result and panes, a run to its end and a
// switch of the results pane. Needs tests/qml (apphost.h) on the include
// path.

#include "apphost.h"
#include "quickbench.h"
#include "resultmodel.h"

#include <QSignalSpy>
#include <QTest>

class WorkspaceBench
{
protected:
    apphost::App m_app;
    QObject *m_ws = nullptr;

    QueryExecutor &executor() { return m_app.services->queryExecutor(); }
    ResultModel *model() { return executor().tabResultModel(m_ws->property("_currentTabId").toInt()); }
    QQuickItem *pane(const char *name) { return m_app.find(QString::fromLatin1(name)); }

    // `sql` in the current tab's editor, run as the Run button runs it: true
    // once it finished without an error.
    bool run(const QString &sql)
    {
        apphost::call(apphost::wsPart(m_ws, "workspaceTabs"), "editorSetSql", sql);
        QSignalSpy finished(&executor(), &QueryExecutor::executionFinished);
        apphost::call(m_ws, "_runQuery");
        return QTest::qWaitFor([&] { return finished.size() == 1; }, 600000) && finished.at(0).at(0).toBool();
    }

    void settle()
    {
        settleFrames(m_app.window);
        settleEvents();
    }

    void show(int index)
    {
        m_ws->setProperty("_resultsPane", index);
        settle();
    }
};
