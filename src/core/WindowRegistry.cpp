/*
 * Defines the one instance of each opener that the header declares extern. They start without a
 * factory, so a call made before the program assigns one opens nothing and returns a default
 * result. An opener added here needs an extern line of the same type in the header, or callers
 * cannot reach it.
 */
#include "WindowRegistry.h"

namespace Open {

WindowOpener<bool, const QString &> FrmAddmem;
BusyWindowOpener FrmMemLv;
BusyWindowOpener FrmGoods;
WindowOpener<void, ReminderArgs> FrmRemind;
WindowOpener<bool, EventEditorArgs> FrmAddremind;
WindowOpener<bool> frmGs;
WindowOpener<void> frmGj;
WindowOpener<void, const QString &> frmVP;

WindowOpener<void> FrmSpxf;
WindowOpener<void> FrmZhijieXf;
WindowOpener<void> FrmTuihuo;
WindowOpener<void> frmZz;
WindowOpener<bool> FrmDHJF;
WindowOpener<bool, const QString &> FrmChongzhi;
BusyWindowOpener FrmCzgz;

WindowOpener<bool, HandoverArgs> FrmChangeOp;
BusyWindowOpener FrmJbgl;
BusyWindowOpener FrmOp;
BusyWindowOpener FrmCardset;
BusyWindowOpener FrmOther;
BusyWindowOpener FrmDateBak;
BusyWindowOpener FrmChangeChar;
WindowOpener<void> frmDxLogin;
WindowOpener<void> frmDxMoban;

BusyWindowOpener FrmMemXf;
BusyWindowOpener FrmGoodsXf;
BusyWindowOpener FrmYyqk;
BusyWindowOpener FrmCzjl;
BusyWindowOpener FrmYuee;
BusyWindowOpener FrmRizhi;
BusyWindowOpener FrmJfcx;
BusyWindowOpener FrmZgjl;
BusyWindowOpener FrmThjl;

} // namespace Open
