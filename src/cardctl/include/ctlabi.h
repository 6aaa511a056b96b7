#pragma once

// The binary interface between the program and the component libraries it
// loads: class identifiers, result codes, reference-counted interfaces, the
// class factory, late-bound calls by member number, events and the widget.

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

class QWidget;

namespace ctl {

struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};

    friend constexpr bool operator==(const Guid &, const Guid &) = default;

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", letter case ignored.
    static constexpr std::optional<Guid> parse(std::string_view text);
    QString toString() const
    {
        return QString::asprintf("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2, data3, data4[0],
                                 data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
    }
};

constexpr std::optional<Guid> Guid::parse(std::string_view text)
{
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' || text[14] != '-'
        || text[19] != '-' || text[24] != '-')
        return std::nullopt;
    bool valid = true;
    auto hex = [&](std::size_t from, std::size_t count) {
        uint32_t value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            const char c = text[i];
            const int digit = c >= '0' && c <= '9' ? c - '0'
                : c >= 'A' && c <= 'F'             ? c - 'A' + 10
                : c >= 'a' && c <= 'f'             ? c - 'a' + 10
                                                   : -1;
            valid = valid && digit >= 0;
            value = value << 4 | uint32_t(digit & 0xF);
        }
        return value;
    };
    Guid guid;
    guid.data1 = hex(1, 8);
    guid.data2 = uint16_t(hex(10, 4));
    guid.data3 = uint16_t(hex(15, 4));
    guid.data4[0] = uint8_t(hex(20, 2));
    guid.data4[1] = uint8_t(hex(22, 2));
    for (std::size_t i = 0; i < 6; ++i)
        guid.data4[2 + i] = uint8_t(hex(25 + 2 * i, 2));
    if (!valid)
        return std::nullopt;
    return guid;
}

// For identifiers written in the source; a malformed one does not compile.
consteval Guid guid(std::string_view text)
{
    const std::optional<Guid> parsed = Guid::parse(text);
    if (!parsed)
        throw "malformed class identifier";
    return *parsed;
}

using HResult = int32_t;

constexpr HResult code(uint32_t value)
{
    return static_cast<HResult>(value);
}

inline constexpr HResult S_OK = 0;
inline constexpr HResult S_FALSE = 1;
inline constexpr HResult E_UNEXPECTED = code(0x8000FFFF);
inline constexpr HResult E_NOINTERFACE = code(0x80004002);
inline constexpr HResult E_POINTER = code(0x80004003);
inline constexpr HResult E_FAIL = code(0x80004005);
inline constexpr HResult E_INVALIDARG = code(0x80070057);
inline constexpr HResult DISP_E_MEMBERNOTFOUND = code(0x80020003);
inline constexpr HResult DISP_E_TYPEMISMATCH = code(0x80020005);
inline constexpr HResult DISP_E_UNKNOWNNAME = code(0x80020006);
inline constexpr HResult DISP_E_OVERFLOW = code(0x8002000A);
inline constexpr HResult DISP_E_BADPARAMCOUNT = code(0x8002000E);
inline constexpr HResult SELFREG_E_TYPELIB = code(0x80040200);
inline constexpr HResult SELFREG_E_CLASS = code(0x80040201);
inline constexpr HResult CLASS_E_NOAGGREGATION = code(0x80040110);
inline constexpr HResult CLASS_E_CLASSNOTAVAILABLE = code(0x80040111);
inline constexpr HResult REGDB_E_CLASSNOTREG = code(0x80040154);
inline constexpr HResult CO_E_DLLNOTFOUND = code(0x800401F8);
inline constexpr HResult CO_E_ERRORINDLL = code(0x800401F9);

constexpr bool succeeded(HResult hr)
{
    return hr >= 0;
}

// Every interface. An object starts with one reference, which its creator hands on.
class Unknown
{
public:
    // On success *object holds a new reference to the interface iid.
    virtual HResult queryInterface(const Guid &iid, void **object) = 0;
    virtual uint32_t addRef() = 0;
    virtual uint32_t release() = 0;

protected:
    ~Unknown() = default;
};

class ClassFactory : public Unknown
{
public:
    virtual HResult createInstance(Unknown *outer, const Guid &iid, void **object) = 0;
    // Keeps the library loaded while locked.
    virtual HResult lockServer(bool lock) = 0;

protected:
    ~ClassFactory() = default;
};

enum class InvokeKind { Method = 1, PropertyGet = 2, PropertyPut = 4 };

// Late-bound access to an object's properties and methods by member number.
class Dispatch : public Unknown
{
public:
    // The member number of a property or method; the name's letter case is ignored.
    virtual HResult idOfName(const QString &name, int *dispid) = 0;
    // Methods and property gets leave their value in *result (when result is not null);
    // a property put takes its new value as the only argument.
    virtual HResult invoke(int dispid, InvokeKind kind, const QVariantList &args, QVariant *result) = 0;

protected:
    ~Dispatch() = default;
};

// Implemented by the host: receives an object's events, synchronously.
class EventSink : public Unknown
{
public:
    virtual HResult invoke(int dispid, const QVariantList &args) = 0;

protected:
    ~EventSink() = default;
};

// Implemented by the host: told when a bound property changed.
class PropertyNotifySink : public Unknown
{
public:
    virtual HResult changed(int dispid) = 0;

protected:
    ~PropertyNotifySink() = default;
};

// A visual control placed on a host window.
class Control : public Unknown
{
public:
    // The control's widget; the host may reparent it into its window, and must
    // release its last reference before it destroys that window.
    virtual QWidget *widget() = 0;
    // sink must answer iid: the control's event interface (EventSink) or
    // IID_PropertyNotifySink.
    virtual HResult advise(const Guid &iid, Unknown *sink, uint32_t *cookie) = 0;
    virtual HResult unadvise(uint32_t cookie) = 0;
    virtual uint32_t miscStatus() = 0;
    virtual QList<Guid> propertyPages() = 0;

protected:
    ~Control() = default;
};

// Saving and loading the persisted properties to a bag of named values.
class PersistProperties : public Unknown
{
public:
    virtual HResult initNew() = 0;
    virtual HResult load(const QVariantMap &bag) = 0;
    virtual HResult save(QVariantMap *bag, bool clearDirty) = 0;
    // S_OK when changed since the last load or clearing save, else S_FALSE.
    virtual HResult isDirty() = 0;

protected:
    ~PersistProperties() = default;
};

// A page that edits an object's properties through its Dispatch.
class PropertyPage : public Unknown
{
public:
    virtual QWidget *widget() = 0;
    // Fills the page from the object's properties.
    virtual HResult setObject(Dispatch *object) = 0;
    // Checks the page and writes it to the object; E_INVALIDARG leaves the object as it was.
    virtual HResult apply() = 0;

protected:
    ~PropertyPage() = default;
};

inline constexpr Guid IID_Unknown = guid("{9A422901-B196-4DB2-B551-B7840BE3EE62}");
inline constexpr Guid IID_ClassFactory = guid("{249AE667-60F8-4BA9-B2B1-BAA8436E42D9}");
inline constexpr Guid IID_Dispatch = guid("{7D9B9D98-3D62-421F-851B-5979723685A5}");
inline constexpr Guid IID_EventSink = guid("{D2A77115-6AE4-4B73-9562-02A11085E220}");
inline constexpr Guid IID_PropertyNotifySink = guid("{25F7489D-FA45-4398-9579-97FAF66E3F38}");
inline constexpr Guid IID_Control = guid("{B55B8E72-5F37-4D40-96D3-76E4BB1CFF6B}");
inline constexpr Guid IID_PersistProperties = guid("{12E363F3-95E2-48BF-9454-D2DB1D370AAD}");
inline constexpr Guid IID_PropertyPage = guid("{1EE12D0E-7497-48A0-8FEC-AC9A3A9C5CB2}");

// The exports of a component library.
using DllGetClassObjectFn = HResult (*)(const Guid &clsid, const Guid &iid, void **object);
using DllRegisterServerFn = HResult (*)();
using DllUnregisterServerFn = HResult (*)();
using DllCanUnloadNowFn = HResult (*)();

// Holds one reference to an interface.
template <class T>
class Ref
{
public:
    Ref() = default;
    // Takes over a reference the caller already owns.
    static Ref adopt(T *p)
    {
        Ref ref;
        ref.p_ = p;
        return ref;
    }
    Ref(const Ref &other)
        : p_(other.p_)
    {
        if (p_)
            p_->addRef();
    }
    Ref(Ref &&other) noexcept
        : p_(std::exchange(other.p_, nullptr))
    {
    }
    Ref &operator=(Ref other) noexcept
    {
        std::swap(p_, other.p_);
        return *this;
    }
    ~Ref() { reset(); }

    void reset()
    {
        if (T *p = std::exchange(p_, nullptr))
            p->release();
    }
    T *get() const { return p_; }
    T *operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For out parameters: releases the current reference first.
    void **put()
    {
        reset();
        return reinterpret_cast<void **>(&p_);
    }

    // Another interface of the same object; empty when it has none.
    template <class U>
    Ref<U> query(const Guid &iid) const
    {
        Ref<U> other;
        if (p_)
            p_->queryInterface(iid, other.put());
        return other;
    }

private:
    T *p_ = nullptr;
};

} // namespace ctl
