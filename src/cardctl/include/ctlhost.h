#pragma once

// Creating component objects through the registry file, for the program that hosts them.

#include "ctlabi.h"

#include <functional>
#include <memory>

namespace ctl {

// Creates the object registered under progId (ProgID → class → library →
// DllGetClassObject → CreateInstance) and leaves its interface iid in *object.
// The library stays loaded for the rest of the process. On failure *error
// says what went wrong.
HResult createByProgId(const QString &progId, const Guid &iid, void **object, QString *error = nullptr);

// A control created by ProgID, with its events delivered to a handler.
class HostedControl
{
public:
    using EventHandler = std::function<void(int dispid, const QVariantList &args)>;

    // eventsIid names the control's event interface; null on failure, with *error set.
    static std::unique_ptr<HostedControl> create(const QString &progId, const Guid &eventsIid,
                                                 QString *error = nullptr);
    // Stops the events and releases the control; its widget goes with it.
    ~HostedControl();

    // The control's widget, to be placed on a host window.
    QWidget *widget() const;
    Dispatch *dispatch() const { return dispatch_.get(); }
    Control *control() const { return control_.get(); }
    // Another interface of the control, such as IID_PersistProperties.
    template <class Interface>
    Ref<Interface> query(const Guid &iid) const
    {
        return dispatch_.query<Interface>(iid);
    }

    QVariant property(int dispid, HResult *hr = nullptr) const;
    HResult setProperty(int dispid, const QVariant &value);
    QVariant call(int dispid, const QVariantList &args = {}, HResult *hr = nullptr);

    // Runs for every event, synchronously, while the control waits.
    void setEventHandler(EventHandler handler);

private:
    class Sink;

    HostedControl() = default;

    Ref<Dispatch> dispatch_;
    Ref<Control> control_;
    Ref<EventSink> sink_;
    uint32_t cookie_ = 0;
    std::shared_ptr<EventHandler> handler_ = std::make_shared<EventHandler>();
};

} // namespace ctl
