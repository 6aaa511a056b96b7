#include "tarnwickicrwproppage.h"

#include "tarnwickicrw.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ctl::HResult;

namespace {

constexpr int MinBaud = 9600;
constexpr int MaxBaud = 115200;

QLineEdit *addEdit(QFormLayout *form, int controlId, const QString &label)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("edit%1").arg(controlId));
    form->addRow(label, edit);
    return edit;
}

QString propertyText(ctl::Dispatch *object, int dispid)
{
    QVariant value;
    object->invoke(dispid, ctl::InvokeKind::PropertyGet, {}, &value);
    return value.toString();
}

} // namespace

CTarnwickICRWPropPage::CTarnwickICRWPropPage()
{
    setWindowTitle(QStringLiteral("General"));
    auto *form = new QFormLayout(this);
    port_ = addEdit(form, 202, QStringLiteral("串口号："));
    baud_ = addEdit(form, 205, QStringLiteral("波特率："));
    sector_ = addEdit(form, 203, QStringLiteral("扇区号："));
    password_ = addEdit(form, 206, QStringLiteral("密码："));
    password_->setEchoMode(QLineEdit::Password);
    error_ = new QLabel;
    error_->setObjectName(QStringLiteral("error"));
    form->addRow(error_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (apply() == ctl::S_OK)
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { apply(); });
}

HResult CTarnwickICRWPropPage::queryInterface(const ctl::Guid &iid, void **object)
{
    if (!object)
        return ctl::E_POINTER;
    *object = nullptr;
    if (iid == ctl::IID_Unknown || iid == ctl::IID_PropertyPage)
        return handOut(static_cast<ctl::PropertyPage *>(this), object);
    return ctl::E_NOINTERFACE;
}

HResult CTarnwickICRWPropPage::setObject(ctl::Dispatch *object)
{
    if (!object)
        return ctl::E_POINTER;
    object->addRef();
    object_ = ctl::Ref<ctl::Dispatch>::adopt(object);
    port_->setText(propertyText(object, tarnwick::DispThePort));
    baud_->setText(propertyText(object, tarnwick::DispTheBaud));
    sector_->setText(propertyText(object, tarnwick::DispSector));
    password_->setText(propertyText(object, tarnwick::DispPassWord));
    error_->clear();
    return ctl::S_OK;
}

HResult CTarnwickICRWPropPage::refuse(QLineEdit *edit, const QString &reason)
{
    error_->setText(reason);
    edit->setFocus();
    edit->selectAll();
    return ctl::E_INVALIDARG;
}

HResult CTarnwickICRWPropPage::apply()
{
    if (!object_)
        return ctl::E_UNEXPECTED;
    const QString wholeNumber = QStringLiteral("请输入一个整数。");
    bool ok = false;
    const qint16 port = port_->text().trimmed().toShort(&ok);
    if (!ok)
        return refuse(port_, wholeNumber);
    const qint32 baud = baud_->text().trimmed().toInt(&ok);
    if (!ok || baud < MinBaud || baud > MaxBaud)
        return refuse(baud_, QStringLiteral("请输入一个介于 %1 和 %2 之间的整数。").arg(MinBaud).arg(MaxBaud));
    const qint16 sector = sector_->text().trimmed().toShort(&ok);
    if (!ok)
        return refuse(sector_, wholeNumber);
    error_->clear();
    const std::pair<int, QVariant> values[] = {
        {tarnwick::DispThePort, QVariant::fromValue(port)},
        {tarnwick::DispTheBaud, QVariant::fromValue(baud)},
        {tarnwick::DispSector, QVariant::fromValue(sector)},
        {tarnwick::DispPassWord, password_->text()},
    };
    for (const auto &[dispid, value] : values) {
        const HResult hr = object_->invoke(dispid, ctl::InvokeKind::PropertyPut, {value}, nullptr);
        if (!ctl::succeeded(hr))
            return hr;
    }
    return ctl::S_OK;
}
