#pragma once

#include "ctlabi.h"
#include "tarnwickicrwapp.h"

// An object that the library hands out: counted among the module's live
// objects, destroyed when its last reference goes.
class ModuleObject
{
public:
    ModuleObject(const ModuleObject &) = delete;
    ModuleObject &operator=(const ModuleObject &) = delete;

protected:
    ModuleObject() { CTarnwickICRWApp::instance().objectCreated(); }
    virtual ~ModuleObject() { CTarnwickICRWApp::instance().objectDestroyed(); }

    uint32_t addReference() { return ++references_; }
    uint32_t dropReference()
    {
        const uint32_t left = --references_;
        if (left == 0)
            destroy();
        return left;
    }
    virtual void destroy() = 0;

    // Hands out iface, one of this object's interfaces.
    template <class Interface>
    static ctl::HResult handOut(Interface *iface, void **object)
    {
        iface->addRef();
        *object = iface;
        return ctl::S_OK;
    }

private:
    uint32_t references_ = 1;
};
