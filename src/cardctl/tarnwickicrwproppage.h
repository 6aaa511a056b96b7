#pragma once

#include "ctlabi.h"
#include "moduleobject.h"

#include <QDialog>

class QLabel;
class QLineEdit;

// The "General" page: the port, baud rate, sector and key of a control.
class CTarnwickICRWPropPage final : public QDialog, public ModuleObject, public ctl::PropertyPage
{
    Q_OBJECT

public:
    CTarnwickICRWPropPage();

    ctl::HResult queryInterface(const ctl::Guid &iid, void **object) override;
    uint32_t addRef() override { return addReference(); }
    uint32_t release() override { return dropReference(); }

    QWidget *widget() override { return this; }
    ctl::HResult setObject(ctl::Dispatch *object) override;
    ctl::HResult apply() override;

protected:
    void destroy() override { delete this; }

private:
    // Shows why the text of edit cannot be taken, and puts the cursor there.
    ctl::HResult refuse(QLineEdit *edit, const QString &reason);

    ctl::Ref<ctl::Dispatch> object_;
    QLineEdit *port_;
    QLineEdit *baud_;
    QLineEdit *sector_;
    QLineEdit *password_;
    QLabel *error_;
};
