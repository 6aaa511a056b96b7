/*
 * Builds the about dialog in its constructor: title, version, telephone, a website button and OK,
 * laid out in a two-column grid. The texts come from DeployConfig, except for the version, which
 * is the application's. Every widget is a child of the dialog and is deleted with it.
 */
#include "FrmAbout.h"

#include "DeployConfig.h"
#include "ShellOpen.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmAbout");
    const QString title = DeployConfig::productTitle();
    setWindowTitle(QStringLiteral("关于 ") + title);
    // Without a parent the dialog keeps the default window icon.
    if (parent) setWindowIcon(parent->windowIcon());

    auto *grid = new QGridLayout(this);
    lblTitle = new QLabel(title, this);
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lblTitle->setFont(big);
    // Spans both columns, as the version and telephone rows do; only the website row uses the
    // first column for a separate caption.
    grid->addWidget(lblTitle, 0, 0, 1, 2);

    lblVer = new QLabel(QStringLiteral("版本：") + QApplication::applicationVersion(), this);
    lblVer->setObjectName("lblVer");
    grid->addWidget(lblVer, 1, 0, 1, 2);

    lblTel = new QLabel(QStringLiteral("联系电话：") + DeployConfig::aboutTelephone(), this);
    lblTel->setObjectName("lblTel");
    grid->addWidget(lblTel, 2, 0, 1, 2);

    grid->addWidget(new QLabel(QStringLiteral("网站："), this), 3, 0);
    cmdWebSite = new QPushButton(DeployConfig::aboutWebsite(), this);
    cmdWebSite->setObjectName("cmdWebSite");
    // Flat and with a pointing hand, the button looks like a link yet stays reachable by keyboard.
    cmdWebSite->setFlat(true);
    cmdWebSite->setCursor(Qt::PointingHandCursor);
    grid->addWidget(cmdWebSite, 3, 1);

    cmdOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    cmdOK->setObjectName("cmdOK");
    grid->addWidget(cmdOK, 4, 1, Qt::AlignRight);

    // The caption doubles as the address to open, so changing the button's text changes its
    // target.
    connect(cmdWebSite, &QPushButton::clicked, this, [this] { ShellOpen(cmdWebSite->text()); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}
