/*
 * Builds a desk on a small known database and drives its windows through the postings listed in
 * Postings(). Each function there sets up its member and hands the window to the caller's step
 * with a confirm() that posts, so the caller decides what happens before and after. Modal windows
 * are caught by onModal(), since the call that opens them does not return until they close. Desk
 * sets process-wide globals and closes the connection at its end, so only one may live at a time.
 */
#include "Postings.h"

#include "DeployConfig.h"
#include "FrmChongzhi.h"
#include "FrmCpay.h"
#include "FrmDHJF.h"
#include "FrmMain.h"
#include "FrmSpxf.h"
#include "FrmTuihuo.h"
#include "FrmZhijieXf.h"
#include "Globals.h"
#include "ListView.h"
#include "MemberListPanel.h"
#include "PayWindow.h"
#include "RechargeWindows.h"
#include "ReturnWindows.h"
#include "TestSupport.h"
#include "db/Engine.h"
#include "frmGs.h"
#include "frmZz.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// M1 buys, pays, recharges, returns and exchanges; M2 receives transfers; M3
// moves to a new card; M4 is deleted with its records.
void seed(TestFolder &db)
{
    // The figures already agree with the records below: M1 began with 130, paid 30 and holds 100;
    // its points went from 52 by +3 and -5 to 50.
    const char *members[] = {
        "('M1', 'Ann', 0, 100, 50, 130, 52, 0, '')",
        "('M2', 'Bob', 0, 20, 0, 20, 0, 0, '')",
        "('M3', 'Cat', 0, 5, 1, 5, 1, 0, 'D3')",
        "('M4', 'Dan', 0, 8, 0, 0, 0, 8, '')",
    };
    for (const char *m : members)
        db.exec(QString("insert into mber (id, name, st, ye, jf, csje, csjf, ljczje, zjhm) values %1").arg(m));
    db.exec("insert into sp (spid, name, lb, dw, sj, jj, jf, zt, kc) values ('A1', 'apple', '', 'kg', 10, 6, 0, -1, 100000)");
    // On empty tables the first rows get id 1: returnToBalance() looks for this sale and
    // exchangeDeletion() for the exchange below by that key, and the line in xiangxi names M4's
    // sale as 2. Keep the order of the two sales.
    db.exec("insert into con (MberID, boolsp, czkfk, xjfk, jf, createtime, czy) values ('M1', 0, 30, 0, 3, '2026-01-02 10:00:00', 'op')");
    db.exec("insert into dhjl (MberID, jf, createtime, czy) values ('M1', 5, '2026-01-02 11:00:00', 'op')");
    db.exec("insert into czjl (MberID, ssje, Czje, createtime, czy) values ('M4', 8, 8, '2026-01-02 12:00:00', 'op')");
    db.exec("insert into con (MberID, boolsp, czkfk, xjfk, jf, createtime, czy) values ('M4', -1, 0, 10, 0, '2026-01-02 13:00:00', 'op')");
    db.exec("insert into xiangxi (conid, spid, spmc, dj, zk, zhdj, sl, jf, je) values (2, 'A1', 'apple', 10, 100, 10, 1, 0, 10)");
}

void onDesk(Desk &desk, const QString &id)
{
    desk.main().ShowMber(id);
}

// Hands the next modal window of type W, once fill has filled it in, to step;
// a window the step leaves open is closed.
template <class W>
void onModal(const Step &step, const std::function<void(W *)> &fill)
{
    // Must be set before the click that opens the window. step and fill are copied, as the handler
    // runs after this function has returned.
    OnNextModal([step, fill](QWidget *modal) {
        auto *w = qobject_cast<W *>(modal);
        if (!w) return;
        fill(w);
        step(w, [w] { w->cmdOK->click(); });
        if (w->isVisible()) w->reject();
    });
}

// The cart's column of the goods name, which the sale stores with its line.
const int kCartName = 1;

void goodsSale(Desk &desk, const Step &step)
{
    onDesk(desk, "M1");
    FrmSpxf sale;
    sale.AddSp("A1", 2);
    if (!desk.tag.isEmpty()) sale.lvSp->setText(0, kCartName, desk.tag);
    sale.optCPay->setChecked(true);
    onModal<PayWindow>(step, [](PayWindow *) {});
    sale.cmdOK->click();
}

void directConsumption(Desk &desk, const Step &step)
{
    onDesk(desk, "M1");
    FrmZhijieXf w;
    w.show();
    w.txtXfje->setText("12.5");
    w.optYe->click();
    w.txtPs->setPlainText(desk.tag);
    // confirm refers to the local window, so the step must not keep it past this call.
    step(&w, [&w] { w.cmdOK->click(); });
}

// Through the desk's button: the desk refreshes after the window.
void recharge(Desk &desk, const Step &step)
{
    onDesk(desk, "M1");
    onModal<FrmChongzhi>(step, [&desk](FrmChongzhi *w) {
        w->txtSsje->setText("50");
        w->txtPs->setText(desk.tag);
    });
    desk.main().cmdChongzhi_Click();
}

void returnToBalance(Desk &desk, const Step &step)
{
    onDesk(desk, "M1");
    ListView *list = desk.main().lvInfo;
    // Picks the seeded sale, of which 30 was paid: at 5 a run, six runs on one database use it up.
    for (int i = 0; i < list->rowCount(); ++i)
        if (list->key(i).toLongLong() == 1) list->setCurrentRow(i);
    FrmTuihuo w;
    if (!w.load()) return;
    w.show();
    w.txtThje->setText("5");
    w.Opt1->click();
    w.txtPs->setPlainText(desk.tag);
    step(&w, [&w] { w.cmdOK->click(); });
}

// Through the desk's button: the desk refreshes after the window.
void exchange(Desk &desk, const Step &step)
{
    onDesk(desk, "M1");
    onModal<FrmDHJF>(step, [&desk](FrmDHJF *w) {
        w->txtJf->setText("7");
        w->txtPs->setPlainText(desk.tag);
    });
    desk.main().cmdDhjf_Click();
}

// Deletes the seeded exchange only: the exchanges posted here are kept.
void exchangeDeletion(Desk &desk, const Step &step)
{
    onDesk(desk, "M1");
    ListView *list = desk.main().lvDh;
    // rowCount() is asked again on each turn, as the deletion may shorten the list. If the seeded
    // exchange is gone, step is not called.
    for (int i = 0; i < list->rowCount(); ++i)
        if (list->key(i).toLongLong() == 1) {
            list->setCurrentRow(i);
            step(&desk.main(), [&desk] { desk.main().cmdDelDhjl_Click(); });
        }
}

void transfer(Desk &desk, const Step &step)
{
    desk.main().PicGl->ShowMberList({"select * from mber where id = ?", {"M1"}});
    frmZz w;
    if (!w.load()) return;
    w.show();
    w.txtIDName->setText("M2");
    w.cmdFind_Click();
    w.txtJe->setText("10");
    w.txtPs->setText(desk.tag);
    step(&w, [&w] { w.cmdOK->click(); });
}

void cardMove(Desk &, const Step &step)
{
    frmGs w("M3");
    w.show();
    // D3 is the zjhm seeded for M3, and M9 is an id the seed leaves free. The posting needs M3
    // still there, so it runs once per database.
    w.txtZjhm->setText("D3");
    w.txtNewID->setText("M9");
    step(&w, [&w] { w.cmdOK->click(); });
}

void memberDeletion(Desk &desk, const Step &step)
{
    // M4 has a recharge, a sale and a line: a deletion that left only the line behind would show
    // in Ledger as a line without a sale.
    desk.main().PicGl->ShowMberList({"select * from mber where id = ?", {"M4"}});
    step(&desk.main(), [&desk] { desk.main().PicGl->CmdGl_Click(2); });
}

} // namespace

Desk::Desk(const QString &folder)
{
    OperatorName = "op";
    OperatorRights = "111111111111";
    DecimalPlaces = 2;
    YuanPerPoint = 10;
    if (folder.isEmpty()) {
        own_ = std::make_unique<TestFolder>();
        seed(*own_);
        dbPath_ = own_->dbPath();
    } else {
        // A given folder is not seeded: it must already hold the records that the postings look
        // for. The variable stays set after the desk is gone.
        qputenv("MBRDESK_HOME", folder.toLocal8Bit());
        DeployConfig::reload();
        SetDatabasePath(folder);
        dbPath_ = DbPath;
    }
    RegisterRechargeWindows();
    RegisterReturnWindows();
    main_ = std::make_unique<FrmMain>();
    main_->show();
    // As at the counter, the member list holds a query the windows refresh.
    main_->PicGl->ShowMberList({"select * from mber", {}});
}

Desk::~Desk()
{
    // Windows first, then the connections; own_ is destroyed after this body, once its database
    // has been closed.
    main_.reset();
    CloseDb();
    Connection::closeForReal();
}

// The hook holds this, so the object must stay in place until the destructor puts the former hook
// back.
AnswerEveryBox::AnswerEveryBox() : previous_(CurrentMsgHook())
{
    SetMsgHook([this](const MsgRequest &request) {
        if (onShow) onShow(request);
        shown << request;
        return request.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
}

AnswerEveryBox::~AnswerEveryBox()
{
    SetMsgHook(previous_);
}

const QList<Posting> &Postings()
{
    // Built once, on the first call. Each countTagged that is set takes the tag as its one
    // parameter. StepFaults picks a posting by its index and knows the transfer by its name.
    static const QList<Posting> postings = {
        {"goods sale", goodsSale, "select count(*) from xiangxi where spmc = ?"},
        {"direct consumption", directConsumption, "select count(*) from con where ps = ?"},
        {"recharge", recharge, "select count(*) from czjl where ps = ?"},
        {"return", returnToBalance, "select count(*) from thjl where ps = ?"},
        {"points exchange", exchange, "select count(*) from dhjl where ps = ?"},
        {"exchange deletion", exchangeDeletion, {}},
        {"transfer", transfer, "select count(*) from zzjl where ps = ?"},
        {"card move", cardMove, {}},
        {"member deletion", memberDeletion, {}},
    };
    return postings;
}
