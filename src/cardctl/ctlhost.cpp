#include "ctlhost.h"

#include "ctlregistry.h"

#include <QFile>

#include <dlfcn.h>

namespace ctl {

namespace {

HResult fail(HResult hr, const QString &reason, QString *error)
{
    if (error)
        *error = reason;
    return hr;
}

} // namespace

HResult createByProgId(const QString &progId, const Guid &iid, void **object, QString *error)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    const std::optional<registry::Registration> registration = registry::findProgId(progId);
    if (!registration)
        return fail(REGDB_E_CLASSNOTREG, QStringLiteral("%1 is not registered in %2").arg(progId, registry::filePath()),
                    error);
    void *library = dlopen(QFile::encodeName(registration->library).constData(), RTLD_NOW);
    if (!library)
        return fail(CO_E_DLLNOTFOUND, QString::fromLocal8Bit(dlerror()), error);
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(library, "DllGetClassObject"));
    if (!getClassObject)
        return fail(CO_E_ERRORINDLL, registration->library + QStringLiteral(" has no DllGetClassObject"), error);
    Ref<ClassFactory> factory;
    HResult hr = getClassObject(registration->clsid, IID_ClassFactory, factory.put());
    if (!succeeded(hr))
        return fail(hr, QStringLiteral("%1 does not serve %2").arg(registration->library, registration->clsid.toString()),
                    error);
    hr = factory->createInstance(nullptr, iid, object);
    if (!succeeded(hr))
        return fail(hr, QStringLiteral("%1 cannot be created").arg(progId), error);
    return S_OK;
}

// Forwards the control's events to the host's handler.
class HostedControl::Sink final : public EventSink
{
public:
    explicit Sink(std::shared_ptr<EventHandler> handler)
        : handler_(std::move(handler))
    {
    }

    HResult queryInterface(const Guid &iid, void **object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid != IID_Unknown && iid != IID_EventSink)
            return E_NOINTERFACE;
        addRef();
        *object = static_cast<EventSink *>(this);
        return S_OK;
    }
    uint32_t addRef() override { return ++references_; }
    uint32_t release() override
    {
        const uint32_t left = --references_;
        if (left == 0)
            delete this;
        return left;
    }
    HResult invoke(int dispid, const QVariantList &args) override
    {
        // A copy: the handler may replace itself or end the hosted control.
        const EventHandler handler = *handler_;
        if (handler)
            handler(dispid, args);
        return S_OK;
    }

private:
    ~Sink() = default;

    std::shared_ptr<EventHandler> handler_;
    uint32_t references_ = 1;
};

std::unique_ptr<HostedControl> HostedControl::create(const QString &progId, const Guid &eventsIid, QString *error)
{
    std::unique_ptr<HostedControl> hosted(new HostedControl);
    if (!succeeded(createByProgId(progId, IID_Dispatch, hosted->dispatch_.put(), error)))
        return nullptr;
    hosted->control_ = hosted->dispatch_.query<Control>(IID_Control);
    if (!hosted->control_) {
        if (error)
            *error = progId + QStringLiteral(" is no control");
        return nullptr;
    }
    hosted->sink_ = Ref<EventSink>::adopt(new Sink(hosted->handler_));
    const HResult hr = hosted->control_->advise(eventsIid, hosted->sink_.get(), &hosted->cookie_);
    if (!succeeded(hr)) {
        if (error)
            *error = progId + QStringLiteral(" does not send those events");
        return nullptr;
    }
    return hosted;
}

HostedControl::~HostedControl()
{
    if (control_ && cookie_)
        control_->unadvise(cookie_);
}

QWidget *HostedControl::widget() const
{
    return control_->widget();
}

QVariant HostedControl::property(int dispid, HResult *hr) const
{
    QVariant value;
    const HResult result = dispatch_->invoke(dispid, InvokeKind::PropertyGet, {}, &value);
    if (hr)
        *hr = result;
    return value;
}

HResult HostedControl::setProperty(int dispid, const QVariant &value)
{
    return dispatch_->invoke(dispid, InvokeKind::PropertyPut, {value}, nullptr);
}

QVariant HostedControl::call(int dispid, const QVariantList &args, HResult *hr)
{
    QVariant value;
    const HResult result = dispatch_->invoke(dispid, InvokeKind::Method, args, &value);
    if (hr)
        *hr = result;
    return value;
}

void HostedControl::setEventHandler(EventHandler handler)
{
    *handler_ = std::move(handler);
}

} // namespace ctl
