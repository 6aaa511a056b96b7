/*
 * Checks how a control library is registered, found, created and unregistered through its exported
 * entry points, through ctl::createByProgId() and through the regctl program. Each test function,
 * and each data row, gets its own RegisteredControlHome from init(), which cleanup() drops. The
 * registry file in force is the state that ties the parts together: it is chosen by environment
 * variables, so the code called in this process and the child process in regctlTool() work on the
 * same file. The _data slots supply the rows for the test of the same name.
 */
#include "controlfixture.h"
#include "ctlhost.h"
#include "ctlregistry.h"
#include "tarnwickicrw.h"

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

// C linkage leaves parameter types out of the symbol name, so the linker accepts a declaration
// here that differs from the library's definition; keep the signatures in step by hand.
extern "C" ctl::HResult DllUnregisterServer();
extern "C" ctl::HResult DllGetClassObject(const ctl::Guid &clsid, const ctl::Guid &iid, void **object);
extern "C" ctl::HResult DllCanUnloadNow();

namespace {

// The trailing slash lets a value name be appended directly; QSettings takes the slashes as group
// separators.
const QString ControlKey = QStringLiteral("CLSID/{8DE7FB1D-E022-4F47-8879-83499D702E82}/");
const QString PageKey = QStringLiteral("CLSID/{60549C89-06BD-4855-B45D-3FD87F4EF356}/");
const QString TypeLibKey = QStringLiteral("TypeLib/{0B73DFE8-104B-4B7B-A4ED-AB231E71C43E}/1.0/");

// A function and not a constant like the keys above, because applicationDirPath() needs the
// application object, which does not exist yet when constants are initialised.
QString controlLibrary()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libTarnwickICRW.so");
}

QString registryFile()
{
    return ctl::registry::filePath();
}

} // namespace

class TestRegistration : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void registrationEntries_data();
    void registrationEntries();
    void unregistrationRemovesEverything();
    void unwritableRegistry_data();
    void unwritableRegistry();
    void registryLocation_data();
    void registryLocation();
    void createControlByProgId();
    void creationFailures();
    void classFactory();
    void regctlTool();

private:
    // Points the registry into a folder that is a file: no one can write there, root included.
    bool makeRegistryUnwritable() const;

    std::unique_ptr<RegisteredControlHome> home_;
};

void TestRegistration::init()
{
    home_ = std::make_unique<RegisteredControlHome>();
}

void TestRegistration::cleanup()
{
    // Without this reset, the assignment in init() would build the new home before destroying the
    // old one, and set-up and tear-down would overlap.
    home_.reset();
}

bool TestRegistration::makeRegistryUnwritable() const
{
    const QString notAFolder = home_->filePath(QStringLiteral("file"));
    QFile file(notAFolder);
    // Opening for writing is what creates the file; it can stay empty. A false result makes the
    // caller's QVERIFY stop, so a failed set-up is not taken for the expected refusal.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    qputenv("MBRDESK_REGISTRY", (notAFolder + QStringLiteral("/registry.ini")).toUtf8());
    return true;
}

void TestRegistration::registrationEntries_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const QString library = controlLibrary();
    QTest::newRow("type library help") << TypeLibKey + "HelpText" << "TarnwickICRW ActiveX Control module";
    QTest::newRow("type library file") << TypeLibKey + "Library" << library;
    QTest::newRow("control ProgID") << ControlKey + "ProgID" << "TARNWICKICRW.TarnwickICRWCtrl.1";
    QTest::newRow("control type name") << ControlKey + "TypeName" << "TarnwickICRW Control";
    QTest::newRow("control library") << ControlKey + "Library" << library;
    QTest::newRow("control threading") << ControlKey + "ThreadingModel" << "Apartment";
    // The text contains a comma. QSettings reads an unquoted comma in an INI file as a list
    // separator, and toString() of a two-element list is empty, so this row also shows that the
    // entry is stored as one string.
    QTest::newRow("control bitmap") << ControlKey + "ToolboxBitmap" << library + ", 1";
    // Values are compared as text, so the status is expected in decimal: 0x20191 is "131473".
    QTest::newRow("control status") << ControlKey + "MiscStatus" << QString::number(0x20191);
    QTest::newRow("control type library") << ControlKey + "TypeLib" << "{0B73DFE8-104B-4B7B-A4ED-AB231E71C43E}";
    QTest::newRow("control type library version") << ControlKey + "Version" << "1.0";
    QTest::newRow("page ProgID") << PageKey + "ProgID" << "TARNWICKICRW.TarnwickICRWPropPage.1";
    QTest::newRow("page type name") << PageKey + "TypeName" << "TarnwickICRW Property Page";
    QTest::newRow("control by ProgID") << "ProgID/TARNWICKICRW.TarnwickICRWCtrl.1/CLSID"
                                       << "{8DE7FB1D-E022-4F47-8879-83499D702E82}";
    QTest::newRow("page by ProgID") << "ProgID/TARNWICKICRW.TarnwickICRWPropPage.1/CLSID"
                                    << "{60549C89-06BD-4855-B45D-3FD87F4EF356}";
}

void TestRegistration::registrationEntries()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(DllRegisterServer(), ctl::S_OK);
    // Checked before the value is read, because a wrong registry file would otherwise show up only
    // as an empty string.
    QCOMPARE(registryFile(), home_->filePath(QStringLiteral("registry.ini")));
    QCOMPARE(QSettings(registryFile(), QSettings::IniFormat).value(key).toString(), value);
}

void TestRegistration::unregistrationRemovesEverything()
{
    QCOMPARE(DllRegisterServer(), ctl::S_OK);
    QCOMPARE(DllUnregisterServer(), ctl::S_OK);
    // allKeys() descends into the groups, so an empty list means that no class, type library or
    // ProgID entry is left.
    QCOMPARE(QSettings(registryFile(), QSettings::IniFormat).allKeys(), QStringList{});
    // Removing what is not there succeeds as well.
    QCOMPARE(DllUnregisterServer(), ctl::S_OK);
}

void TestRegistration::unwritableRegistry_data()
{
    QTest::addColumn<bool>("registering");
    QTest::newRow("register") << true;
    QTest::newRow("unregister") << false;
}

void TestRegistration::unwritableRegistry()
{
    QFETCH(bool, registering);
    QVERIFY(makeRegistryUnwritable());
    // Unregistering has nothing to remove here and still has to report the unusable place, whereas
    // on an empty but writable registry it succeeds.
    QCOMPARE(registering ? DllRegisterServer() : DllUnregisterServer(), ctl::SELFREG_E_TYPELIB);
}

void TestRegistration::registryLocation_data()
{
    QTest::addColumn<QString>("registry");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected");
    // The test's own folder holds no mbrdesk.ini: the per-user data folder is the program folder.
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/mbrdesk";
    // The rows go down the order of precedence: a registry path wins even over a given home, a
    // home gets registry.ini appended, and with both empty the per-user folder is used.
    QTest::newRow("named") << "/srv/reg.ini" << "/srv/home" << "/srv/reg.ini";
    QTest::newRow("in the program home") << "" << "/srv/home" << "/srv/home/registry.ini";
    QTest::newRow("in the per-user data folder") << "" << "" << userFolder + "/registry.ini";
}

void TestRegistration::registryLocation()
{
    QFETCH(QString, registry);
    QFETCH(QString, home);
    QFETCH(QString, expected);
    qputenv("MBRDESK_REGISTRY", registry.toUtf8());
    qputenv("MBRDESK_HOME", home.toUtf8());
    QCOMPARE(ctl::registry::filePath(), expected);
}

void TestRegistration::createControlByProgId()
{
    QVERIFY(home_->registerControl());
    QVERIFY(rfsim::placeCard(memberCard(0xA1B2C3D4, QByteArray(6, '\xFF'))));
    QString error;
    auto control = ctl::HostedControl::create(QLatin1String(tarnwick::ControlProgId), tarnwick::EventsIid, &error);
    QVERIFY2(control, qPrintable(error));
    QStringList cards;
    // The card text is the second event argument. value(1) yields an invalid QVariant when there
    // are fewer, so a short argument list would appear as an empty string in cards.
    control->setEventHandler([&](int dispid, const QVariantList &args) {
        if (dispid == tarnwick::EventCard)
            cards.append(args.value(1).toString());
    });
    QWidget window;
    control->widget()->setParent(&window);
    QCOMPARE(DllCanUnloadNow(), ctl::S_FALSE);

    QCOMPARE(control->setProperty(tarnwick::DispSector, 2), ctl::S_OK);
    QCOMPARE(control->call(tarnwick::DispConnectReader).toBool(), true);
    QCOMPARE(control->call(tarnwick::DispReaderBeep, {10}), QVariant());
    // Emits the timer's signal directly, so one poll runs at once without waiting for the
    // interval. The timer is found by its object name; if that changed, nothing would be invoked
    // and cards would stay empty.
    QMetaObject::invokeMethod(control->widget()->findChild<QTimer *>(QStringLiteral("pollTimer")), "timeout");
    QCOMPARE(cards, QStringList{"000000000000000000000000A1B2C3D4"});

    control->call(tarnwick::DispDisconnect);
    control.reset();
    // The control has to take its widget with it at once; a widget left to the parent or to a
    // deferred delete would still be listed here.
    QVERIFY(window.children().isEmpty());
    QCOMPARE(DllCanUnloadNow(), ctl::S_OK);
}

void TestRegistration::creationFailures()
{
    void *object = nullptr;
    // The home starts without a registered control, so even the right ProgID is unknown until
    // registerControl() has run.
    QCOMPARE(ctl::createByProgId(QLatin1String(tarnwick::ControlProgId), ctl::IID_Dispatch, &object),
             ctl::REGDB_E_CLASSNOTREG);
    QVERIFY(home_->registerControl());
    QCOMPARE(ctl::createByProgId(QStringLiteral("TARNWICKICRW.Other.1"), ctl::IID_Dispatch, &object),
             ctl::REGDB_E_CLASSNOTREG);
    // The temporary QSettings is destroyed at the end of the statement and writes the change to
    // the file then, so the next call already reads the new path.
    QSettings(registryFile(), QSettings::IniFormat)
        .setValue(ControlKey + "Library", home_->filePath(QStringLiteral("moved.so")));
    QString error;
    QCOMPARE(ctl::createByProgId(QLatin1String(tarnwick::ControlProgId), ctl::IID_Dispatch, &object, &error),
             ctl::CO_E_DLLNOTFOUND);
    QVERIFY(error.contains(QLatin1String("moved.so")));
    QCOMPARE(object, nullptr);
}

void TestRegistration::classFactory()
{
    ctl::Ref<ctl::ClassFactory> factory;
    QCOMPARE(DllGetClassObject(ctl::guid("{00000000-0000-0000-0000-000000000001}"), ctl::IID_ClassFactory,
                               factory.put()),
             ctl::CLASS_E_CLASSNOTAVAILABLE);
    QCOMPARE(DllGetClassObject(tarnwick::ControlClsid, ctl::IID_ClassFactory, factory.put()), ctl::S_OK);
    ctl::Ref<ctl::Dispatch> dispatch;
    // A non-null outer object asks for aggregation; the factory merely serves as one that is at
    // hand.
    QCOMPARE(factory->createInstance(factory.get(), ctl::IID_Dispatch, dispatch.put()), ctl::CLASS_E_NOAGGREGATION);
    QCOMPARE(factory->createInstance(nullptr, tarnwick::DispatchIid, dispatch.put()), ctl::S_OK);
    ctl::Ref<ctl::PropertyPage> notAPage;
    QCOMPARE(factory->createInstance(nullptr, ctl::IID_PropertyPage, notAPage.put()), ctl::E_NOINTERFACE);
    QVERIFY(!notAPage);

    // From here the lock alone has to keep the library in use, since dispatch is released next.
    // The factory is still held when S_OK is expected at the end, so holding it does not count as
    // use.
    QCOMPARE(factory->lockServer(true), ctl::S_OK);
    dispatch.reset();
    QCOMPARE(DllCanUnloadNow(), ctl::S_FALSE);
    QCOMPARE(factory->lockServer(false), ctl::S_OK);
    QCOMPARE(DllCanUnloadNow(), ctl::S_OK);
}

void TestRegistration::regctlTool()
{
    // Returns the exit code and the standard error text of one run. The child inherits this
    // process's environment and with it the registry location.
    auto regctl = [](const QStringList &args) {
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/regctl"), args);
        process.waitForFinished();
        return std::pair(process.exitCode(), QString::fromUtf8(process.readAllStandardError()));
    };
    QCOMPARE(regctl({controlLibrary()}).first, 0);
    QVERIFY(ctl::registry::findProgId(QLatin1String(tarnwick::ControlProgId)));
    QCOMPARE(regctl({"-u", controlLibrary()}).first, 0);
    QVERIFY(!ctl::registry::findProgId(QLatin1String(tarnwick::ControlProgId)));

    QVERIFY(makeRegistryUnwritable());
    const auto [code, message] = regctl({controlLibrary()});
    QCOMPARE(code, 1);
    QVERIFY2(message.contains(QLatin1String("0x80040200")), qPrintable(message));
    // Exit code 2 stands for a call without a library path, kept apart from 1, a registration that
    // failed.
    QCOMPARE(regctl({"-u"}).first, 2);
}

QTEST_MAIN(TestRegistration)
#include "tst_registration.moc"
