#pragma once

#include <QObject>

#include <functional>
#include <memory>

class FrmQLY;

// Owns the main window for the whole run. New replaces the window by a fresh
// one (fresh controls, a full load); the sheet's title and file go over to
// it, since no step of the load sets them.
class WindowHost : public QObject
{
    Q_OBJECT
public:
    using WindowFactory = std::function<std::unique_ptr<FrmQLY>()>;

    explicit WindowHost(WindowFactory factory, QObject* parent = nullptr);
    ~WindowHost() override;

    // Creates, loads and shows the first window.
    void start();
    FrmQLY* window() const { return m_window.get(); }

    // Unloads the window with the restart flag set and loads a new one.
    void reload();

private:
    void showNewWindow();

    WindowFactory m_factory;
    std::unique_ptr<FrmQLY> m_window;
};
