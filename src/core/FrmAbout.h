/*
 * Declares the about dialog, whose child widgets are public and are created in the constructor.
 */
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);
    QLabel *lblTitle;
    QLabel *lblVer;
    QLabel *lblTel;
    QPushButton *cmdWebSite;
    QPushButton *cmdOK;
};
