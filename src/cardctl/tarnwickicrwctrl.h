#pragma once

#include "ctlabi.h"
#include "moduleobject.h"

#include <QTimer>
#include <QWidget>

#include <map>

// The card reader control: connects to the reader, polls it for cards and
// reports each card presented, and watches that the reader keeps answering.
class CTarnwickICRWCtrl final : public QWidget,
                                public ModuleObject,
                                public ctl::Dispatch,
                                public ctl::Control,
                                public ctl::PersistProperties
{
    Q_OBJECT

public:
    // Recompose on resize, cannot link inside, inside-out, activate when visible, set client site first.
    static constexpr uint32_t MiscStatus = 0x20191;

    CTarnwickICRWCtrl();

    ctl::HResult queryInterface(const ctl::Guid &iid, void **object) override;
    uint32_t addRef() override { return addReference(); }
    uint32_t release() override { return dropReference(); }

    ctl::HResult idOfName(const QString &name, int *dispid) override;
    ctl::HResult invoke(int dispid, ctl::InvokeKind kind, const QVariantList &args, QVariant *result) override;

    QWidget *widget() override { return this; }
    ctl::HResult advise(const ctl::Guid &iid, ctl::Unknown *sink, uint32_t *cookie) override;
    ctl::HResult unadvise(uint32_t cookie) override;
    uint32_t miscStatus() override { return MiscStatus; }
    QList<ctl::Guid> propertyPages() override;

    ctl::HResult initNew() override;
    ctl::HResult load(const QVariantMap &bag) override;
    ctl::HResult save(QVariantMap *bag, bool clearDirty) override;
    ctl::HResult isDirty() override { return modified_ ? ctl::S_OK : ctl::S_FALSE; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void destroy() override;

private:
    class HandlerScope;

    QVariant property(int dispid) const;
    ctl::HResult setProperty(int dispid, const QVariant &value);
    ctl::HResult callMethod(int dispid, const QVariantList &args, QVariant *result);

    bool connectReader();
    void disconnectReader();
    void chTimer(bool start);
    qint16 writeCard(const QString &oldPwd, const QString &newPwd, const QString &cardId);
    // Request, anticollision and select: 0, or the number of the step that failed (1 to 3).
    int selectCard(int requestMode);

    void checkReader();
    void pollCard();
    void startTimers();
    void stopTimers();
    void fireEvent(int dispid, const QVariantList &args);
    void propertyChanged(int dispid);

    qint16 thePort_ = 0;
    qint32 theBaud_ = 0;
    QString passWord_;
    qint16 sector_ = 0;
    bool isConn_ = false;
    bool modified_ = false;

    QTimer watchdog_;
    QTimer poll_;
    int runningHandlers_ = 0;

    uint32_t lastCookie_ = 0;
    std::map<uint32_t, ctl::Ref<ctl::EventSink>> eventSinks_;
    std::map<uint32_t, ctl::Ref<ctl::PropertyNotifySink>> notifySinks_;
};
