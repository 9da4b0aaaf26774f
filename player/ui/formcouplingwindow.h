/*
 * Adapts PlayerWindow to three interfaces, so their callers can reach the form without knowing its
 * type.
 */
#pragma once
#include "player/app/commandrunports.h"
#include "player/shell/couplingports.h"

#include <functional>
#include <string>

class PlayerWindow;

// The main window as the recorder coupling and command-line runs see it.
class CouplingWindow final : public IPlayerWindow, public IStationPlayer, public IRunReport {
public:
    // notify shows a desktop notification (summary, body).
    CouplingWindow(PlayerWindow& form, std::function<void(const std::string&, const std::string&)> notify)
        : m_window(form), m_notify(std::move(notify))
    {}

    bool linked() const override;
    void setLinked(bool linked) override;
    bool maximised() const override;
    bool active() const override;
    Bounds outerBounds() const override;
    void raise() override;
    void processPendingEvents() override;
    void showMessage(const std::string& text) override;

    void playStation(int index) override;
    // Starts the volume ramp before playing, so the order of the two calls matters.
    void wakeWithStation(int index) override;
    // Writes to the error stream and the status line; the desktop notification is left out when
    // notify is empty.
    void tell(const std::string& message) override;

private:
    // Held by reference, so the form must outlive this object.
    PlayerWindow& m_window;
    std::function<void(const std::string&, const std::string&)> m_notify;
};
