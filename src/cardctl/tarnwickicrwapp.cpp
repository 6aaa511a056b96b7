#include "tarnwickicrwapp.h"

#include "ctlregistry.h"
#include "rfreader.h"
#include "tarnwickicrw.h"
#include "tarnwickicrwctrl.h"
#include "tarnwickicrwproppage.h"

#include <QApplication>
#include <QFileInfo>

#include <dlfcn.h>

#define CTL_EXPORT extern "C" __attribute__((visibility("default")))

CTarnwickICRWApp &CTarnwickICRWApp::instance()
{
    static CTarnwickICRWApp app;
    return app;
}

void CTarnwickICRWApp::openReader(qint16 port, qint32 baud)
{
    readerHandle_ = RfOpenReader(port, baud);
}

void CTarnwickICRWApp::closeReader()
{
    // A failed open leaves a negative error code, which is no handle.
    if (readerHandle_ > 0)
        RfCloseReader(readerHandle_);
    readerHandle_ = 0;
}

namespace {

constexpr char TypeLibVersion[] = "1.0";
constexpr char TypeLibHelpText[] = "TarnwickICRW ActiveX Control module";
constexpr int ToolboxBitmap = 1;

// Creates the objects of one class; lives as long as the library.
template <class Object>
class Factory final : public ctl::ClassFactory
{
public:
    ctl::HResult queryInterface(const ctl::Guid &iid, void **object) override
    {
        if (!object)
            return ctl::E_POINTER;
        *object = nullptr;
        if (iid != ctl::IID_Unknown && iid != ctl::IID_ClassFactory)
            return ctl::E_NOINTERFACE;
        *object = static_cast<ctl::ClassFactory *>(this);
        return ctl::S_OK;
    }
    uint32_t addRef() override { return 1; }
    uint32_t release() override { return 1; }

    ctl::HResult createInstance(ctl::Unknown *outer, const ctl::Guid &iid, void **object) override
    {
        if (!object)
            return ctl::E_POINTER;
        *object = nullptr;
        if (outer)
            return ctl::CLASS_E_NOAGGREGATION;
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return ctl::E_UNEXPECTED; // widgets need the host's QApplication
        auto *created = new Object;
        const ctl::HResult hr = created->queryInterface(iid, object);
        created->release();
        return hr;
    }
    ctl::HResult lockServer(bool lock) override
    {
        CTarnwickICRWApp::instance().lock(lock);
        return ctl::S_OK;
    }
};

QString libraryPath()
{
    Dl_info info{};
    dladdr(reinterpret_cast<void *>(&libraryPath), &info);
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

ctl::registry::ClassEntry classEntry(const ctl::Guid &clsid, const char *progId, const char *typeName,
                                     const QString &library)
{
    ctl::registry::ClassEntry entry;
    entry.clsid = clsid;
    entry.progId = QLatin1String(progId);
    entry.typeName = QString::fromUtf8(typeName);
    entry.library = library;
    return entry;
}

ctl::registry::ClassEntry controlEntry(const QString &library)
{
    ctl::registry::ClassEntry entry =
        classEntry(tarnwick::ControlClsid, tarnwick::ControlProgId, "TarnwickICRW Control", library);
    entry.control = true;
    entry.toolboxBitmap = ToolboxBitmap;
    entry.miscStatus = CTarnwickICRWCtrl::MiscStatus;
    entry.typeLib = tarnwick::TypeLibId;
    entry.typeLibVersion = QLatin1String(TypeLibVersion);
    return entry;
}

} // namespace

// Marks the library as one that registers itself.
CTL_EXPORT const char OLESelfRegister[] = "";

CTL_EXPORT ctl::HResult DllRegisterServer()
{
    const QString library = libraryPath();
    const ctl::registry::TypeLibEntry typeLib{tarnwick::TypeLibId, QLatin1String(TypeLibVersion),
                                              QLatin1String(TypeLibHelpText), library};
    if (!ctl::registry::writeTypeLib(typeLib))
        return ctl::SELFREG_E_TYPELIB;
    if (!ctl::registry::writeClass(controlEntry(library)) || !ctl::registry::writeClass(classEntry(tarnwick::PropPageClsid, tarnwick::PropPageProgId,
                                                 "TarnwickICRW Property Page", library)))
        return ctl::SELFREG_E_CLASS;
    return ctl::S_OK;
}

CTL_EXPORT ctl::HResult DllUnregisterServer()
{
    if (!ctl::registry::removeTypeLib(tarnwick::TypeLibId, QLatin1String(TypeLibVersion)))
        return ctl::SELFREG_E_TYPELIB;
    if (!ctl::registry::removeClass(tarnwick::ControlClsid, QLatin1String(tarnwick::ControlProgId))
        || !ctl::registry::removeClass(tarnwick::PropPageClsid, QLatin1String(tarnwick::PropPageProgId)))
        return ctl::SELFREG_E_CLASS;
    return ctl::S_OK;
}

CTL_EXPORT ctl::HResult DllGetClassObject(const ctl::Guid &clsid, const ctl::Guid &iid, void **object)
{
    static Factory<CTarnwickICRWCtrl> controls;
    static Factory<CTarnwickICRWPropPage> pages;
    if (clsid == tarnwick::ControlClsid)
        return controls.queryInterface(iid, object);
    if (clsid == tarnwick::PropPageClsid)
        return pages.queryInterface(iid, object);
    if (object)
        *object = nullptr;
    return ctl::CLASS_E_CLASSNOTAVAILABLE;
}

CTL_EXPORT ctl::HResult DllCanUnloadNow()
{
    return CTarnwickICRWApp::instance().canUnload() ? ctl::S_OK : ctl::S_FALSE;
}
