#include "FrmMain.h"

FrmMain::FrmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("FrmMain");
    setWindowTitle(QStringLiteral("Velmora会员管理系统"));
    resize(1024, 700);
}
