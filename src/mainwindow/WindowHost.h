#pragma once

#include "RunState.h"

#include <QObject>

#include <functional>
#include <memory>

class MainWindow;

// Owns the main window for the whole run. New replaces the window by a fresh
// one (fresh controls, a full load); the sheet's title and file go over to
// it, since no step of the load sets them, and every window of the run works
// on the host's run state.
class WindowHost : public QObject
{
    Q_OBJECT
public:
    using WindowFactory = std::function<std::unique_ptr<MainWindow>()>;

    explicit WindowHost(WindowFactory factory, QObject* parent = nullptr);
    ~WindowHost() override;

    // Creates, loads and shows the first window; asks about the changes that
    // earlier windows ended without saving; then opens the sheet file at
    // `sheet` in it, when one is given (a path, relative to the working
    // folder or absolute).
    void start(const QString& sheet = QString());
    MainWindow* window() const { return m_window.get(); }

    // Unloads the window as a reload, so the program goes on, and loads a new one.
    void reload();

private:
    void showNewWindow();

    WindowFactory m_factory;
    std::unique_ptr<MainWindow> m_window;
    RunState m_run; // what every window of the run shares
};
