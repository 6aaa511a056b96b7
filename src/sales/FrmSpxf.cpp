/*
 * Sells goods to the member on the desk, from filling the cart to the paid receipt. Goods arrive
 * through the search, the pick list or the browse dialog; AddSp prices them and appends them to
 * lvSp, whose stored cell numbers are the state that totals, edits and checkout work from. Each
 * change of the cart ends in SumJe, which keeps Je in step. Checkout runs prepareSale, then the
 * chosen payment window, then finishSale, and stops at the first step that fails. busy_ keeps a
 * second search or add from starting inside a running one.
 */
#include "FrmSpxf.h"

#include "CardPause.h"
#include "DbWork.h"
#include "DeskState.h"
#include "Forms.h"
#include "FrmApay.h"
#include "FrmCpay.h"
#include "FrmMpay.h"
#include "Globals.h"
#include "LevelsAndConsumptions.h"
#include "ListView.h"
#include "Money.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "Settings.h"
#include "StoredValue.h"
#include "Ticket.h"
#include "frmSpll.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// The order must match the column list given to lvSp in the constructor and the order in which
// AddSp writes the cells of a new line; a mismatch would make the sums read the wrong column.
enum CartColumn { ColCode, ColName, ColPrice, ColDiscount, ColDiscounted, ColQuantity, ColPoints, ColAmount };

const QString kAddCaption = QStringLiteral("添加(&A)");
const QString kNoStock = QStringLiteral("此商品库存不足！");
const QString kPointsRange = QStringLiteral("积分超出允许的范围！");

// The number cells of the cart keep their numbers; the sums and the posting
// read those, never the texts shown.
double cellNumber(const ListView *cart, int row, int column)
{
    return cart->value(row, column).toDouble();
}

// A discount held in single precision, as the decimal it stands for (88.8,
// not the 88.8000030517578 of its double).
double discountValue(float discount)
{
    return QString::number(discount, 'g', 7).toDouble();
}

// Points as a 32-bit whole number, cut toward zero.
std::optional<int> wholePoints(double x)
{
    const auto whole = WholeChecked(x, INT_MIN, INT_MAX);
    if (!whole) return std::nullopt;
    // The bounds have to be checked before this cast, because converting a double outside the int
    // range is undefined.
    return int(*whole);
}

// The amount of a cart line, empty when it or the cart total with it (others:
// the rest of the cart) would leave the money range.
std::optional<double> lineAmount(double discountedPrice, double quantity, double others)
{
    // Takes the already discounted unit price. With a price of 17, a quantity of 3 and 100 in the
    // rest of the cart, the amount is 51 and the total tested is 151.
    const auto amount = RoundMoneyChecked(discountedPrice * quantity);
    if (!amount || !MoneyInRange(Money9(others + *amount))) return std::nullopt;
    return amount;
}

QString amountRangeText()
{
    return MoneyRangeText(QStringLiteral("商品金额"));
}

} // namespace

FrmSpxf::FrmSpxf(QWidget *parent) : QDialog(parent)
{
    setObjectName("FrmSpxf");
    setWindowTitle(QStringLiteral("新增消费"));
    // The card route is held in an optional so that done() can release it while the dialog object
    // still exists.
    route_.emplace(RouteNone);
    isSpxfOpen = true;

    lvSp = new ListView(this, "lvSp",
                        {{QStringLiteral("商品编号")},
                         {QStringLiteral("商品名称")},
                         {QStringLiteral("单价"), CellFormat::Yuan},
                         {QStringLiteral("折扣"), CellFormat::Percent},
                         {QStringLiteral("折后单价"), CellFormat::Yuan},
                         {QStringLiteral("数量"), CellFormat::Number},
                         {QStringLiteral("商品积分"), CellFormat::Number},
                         {QStringLiteral("金额"), CellFormat::Yuan}});
    // Wide enough for all eight columns of the cart without scrolling.
    lvSp->setMinimumWidth(8 * 90);
    lblJe = new QLabel(this);
    lblJe->setObjectName("lblJe");
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("顾客结账(&O)"));
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));

    auto *total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("商品总计金额："), this));
    total->addWidget(lblJe);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildMemberFrame());
    layout->addWidget(buildSearchRow());
    layout->addWidget(buildPickPanel());
    layout->addWidget(lvSp, 1);
    layout->addWidget(buildEditRow());
    layout->addLayout(total);
    layout->addWidget(buildPaymentFrame());
    layout->addLayout(ButtonRow({cmdOK, cmdCC}));

    // Clicking a cart line copies its quantity into the edit field, so cmdEdit_Click starts from
    // the current value.
    connect(lvSp, &ListView::rowClicked, this, [this](int row) { txtNum->setText(lvSp->text(row, ColQuantity)); });
    connect(cmdOK, &QPushButton::clicked, this, &FrmSpxf::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);

    // The cart is still empty here; this gives the total label its first text, a sum of 0.
    SumJe();
    loadMember();
}

FrmSpxf::~FrmSpxf()
{
    // Repeats the reset of done() for a dialog that is destroyed without having been finished.
    isSpxfOpen = false;
}

// QDialog routes accept(), reject() and closing a visible dialog through here, so the flag and the
// card route are given up as soon as the dialog ends, not when the object dies. finishSale calls
// accept() before it prints and upgrades, so both run with the route already released.
void FrmSpxf::done(int result)
{
    isSpxfOpen = false;
    route_.reset();
    QDialog::done(result);
}

QWidget *FrmSpxf::buildMemberFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("会员信息"), this);
    auto *grid = new QGridLayout(frame);
    QLabel **labels[] = {&lblID, &lblName, &lblLv, &lblYe, &lblLjcs, &lblLjje};
    const char *names[] = {"lblID", "lblName", "lblLv", "lblYe", "lblLjcs", "lblLjje"};
    for (int i = 0; i < 6; ++i) {
        *labels[i] = new QLabel(frame);
        (*labels[i])->setObjectName(names[i]);
        // Three labels to a row: index 4 lands in row 1, column 1.
        grid->addWidget(*labels[i], i / 3, i % 3);
    }
    return frame;
}

QWidget *FrmSpxf::buildSearchRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    txtIDName = new QLineEdit(row);
    txtIDName->setObjectName("txtIDName");
    cmdTianjia = MakeButton(row, "cmdTianjia", kAddCaption);
    cmdSpll = MakeButton(row, "cmdSpll", QStringLiteral("浏览(&B)..."));
    layout->addWidget(new QLabel(QStringLiteral("输入商品名称或编号："), row));
    layout->addWidget(txtIDName, 1);
    layout->addWidget(cmdTianjia);
    layout->addWidget(cmdSpll);
    connect(txtIDName, &QLineEdit::returnPressed, this, &FrmSpxf::cmdTianjia_Click);
    connect(cmdTianjia, &QPushButton::clicked, this, &FrmSpxf::cmdTianjia_Click);
    connect(cmdSpll, &QPushButton::clicked, this, &FrmSpxf::cmdSpll_Click);
    return row;
}

QWidget *FrmSpxf::buildPickPanel()
{
    picShowList = new QFrame(this);
    picShowList->setObjectName("picShowList");
    picShowList->setFrameShape(QFrame::StyledPanel);
    lvShowList = new ListView(picShowList, "lvShowList",
                              {{QStringLiteral("商品编号")},
                               {QStringLiteral("商品名称")},
                               {QStringLiteral("单价"), CellFormat::Yuan},
                               {QStringLiteral("积分"), CellFormat::Number}});
    cmdSelOK = MakeButton(picShowList, "cmdSelOK", QStringLiteral("确定"));
    cmdSelCC = MakeButton(picShowList, "cmdSelCC", QStringLiteral("取消"));
    auto *layout = new QVBoxLayout(picShowList);
    layout->addWidget(lvShowList);
    layout->addLayout(ButtonRow({cmdSelOK, cmdSelCC}));
    // Stays hidden until a search finds more than one match; cmdTianjia_Click then shows it.
    picShowList->hide();

    lvShowList->installEventFilter(this);
    connect(lvShowList, &QAbstractItemView::doubleClicked, this, &FrmSpxf::cmdSelOK_Click);
    connect(cmdSelOK, &QPushButton::clicked, this, &FrmSpxf::cmdSelOK_Click);
    connect(cmdSelCC, &QPushButton::clicked, picShowList, &QWidget::hide);
    return picShowList;
}

QWidget *FrmSpxf::buildEditRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    cmdDel = MakeButton(row, "cmdDel", QStringLiteral("删除选中项(&D)"));
    txtNum = new QLineEdit(row);
    txtNum->setObjectName("txtNum");
    cmdEdit = MakeButton(row, "cmdEdit", QStringLiteral("修改(&E)"));
    layout->addWidget(cmdDel);
    layout->addStretch();
    layout->addWidget(new QLabel(QStringLiteral("修改选中项目的购买数量："), row));
    layout->addWidget(txtNum);
    layout->addWidget(cmdEdit);
    connect(cmdDel, &QPushButton::clicked, this, &FrmSpxf::cmdDel_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &FrmSpxf::cmdEdit_Click);
    return row;
}

QWidget *FrmSpxf::buildPaymentFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("结账"), this);
    auto *layout = new QHBoxLayout(frame);
    optCPay = new QRadioButton(QStringLiteral("储值卡付款"), frame);
    optCPay->setObjectName("optCPay");
    optXPay = new QRadioButton(QStringLiteral("现金付款"), frame);
    optXPay->setObjectName("optXPay");
    optCxpay = new QRadioButton(QStringLiteral("两种方式结合付款"), frame);
    optCxpay->setObjectName("optCxpay");
    // The buttons share one parent, so Qt's auto-exclusive radio buttons allow just one to be
    // checked; loadMember makes the first choice.
    for (QRadioButton *o : {optCPay, optXPay, optCxpay}) layout->addWidget(o);
    return frame;
}

// Copies the desk member into the dialog once, at construction. The id, name and level kept here
// are used for the discounts, the sale and the receipt, even if the desk changes later.
void FrmSpxf::loadMember()
{
    const DeskMember member = CurrentDeskMember();
    memberId_ = member.id;
    memberName_ = member.name;
    memberLevel_ = member.level;
    // An empty desk shows no numbers.
    const bool onDesk = !member.id.isEmpty();
    lblID->setText(QStringLiteral("会员卡号：") + memberId_);
    lblName->setText(QStringLiteral("会员姓名：") + memberName_);
    lblLv->setText(QStringLiteral("会员级别：") + memberLevel_);
    lblYe->setText(QStringLiteral("卡内余额：") + (onDesk ? YuanText(member.balance) : QString()));
    lblLjcs->setText(QStringLiteral("累计消费次数：") +
                     (onDesk ? QString::number(member.consumptions) + QStringLiteral("次") : QString()));
    lblLjje->setText(QStringLiteral("累计消费金额：") + (onDesk ? YuanText(member.consumed) : QString()));

    // Mixed payment is the fallback: the 2 stands when the settings can't be read or the stored
    // number doesn't fit an int, and any number other than 0 or 1 selects it too. The codes are
    // those paymentMode returns.
    int mode = 2;
    RunDbWork([&] {
        PrintReceipt = ReadSettingByPath("boolprint") == "yes";
        mode = int(WholeRoundedEven(ParseNum(ReadSettingByPath("fs")), INT_MIN, INT_MAX).value_or(2));
    });
    (mode == 0 ? optCPay : mode == 1 ? optXPay : optCxpay)->setChecked(true);
}

// Enter in the pick list has to be caught here. The list would let the key go on to the dialog,
// where Enter can press the default button; returning true ends its handling after the selected
// goods are added.
bool FrmSpxf::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvShowList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdSelOK_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Sums over all lines because AddSp appends a new line even for goods already in the cart. An edit
// passes its own row to leave out the old quantity: with lines of 2 and 3, changing the 3 to 5
// needs a stock of 2 + 5 = 7.
double FrmSpxf::quantityInCart(const QString &code, int skipRow) const
{
    double sum = 0;
    for (int i = 0; i < lvSp->rowCount(); ++i)
        if (i != skipRow && lvSp->text(i, ColCode) == code) sum += cellNumber(lvSp, i, ColQuantity);
    return sum;
}

// Looks the goods up, checks the stock, finds the discount, then appends a priced line and
// refreshes the total. The line is added only when its amount and the new cart total stay in the
// money range; otherwise the cart is left as it was.
void FrmSpxf::AddSp(const QString &code, double quantity)
{
    if (busy_) return;
    // Released on every way out, including the early returns below.
    const QScopedValueRollback<bool> guard(busy_, true);
    // The stock has to cover the whole cart, not just this line: adding 1 with 2 already there
    // asks for 3.
    const double wanted = Money9(quantity + quantityInCart(code));
    QString failure;
    bool outOfRange = false;
    try {
        Connection conn;
        conn.open(ConnStr);
        Recordset rs;
        rs.open("select name, sj, jf, kc from sp where spid = ?", conn, {code});
        if (rs.eof()) return;  // the goods vanished since the search
        const QString name = rs.text("name");
        const double price = rs.number("sj");
        const double points = rs.number("jf");
        // Stock equal to the wanted quantity is enough; the difference is rounded so that a tiny
        // floating-point remainder doesn't count as a shortage.
        const bool short_ = Money9(rs.number("kc") - wanted) < 0;
        rs.close();
        conn.close();
        // The setting is read only when the stock falls short; the value "yes" lets the line
        // through all the same.
        if (short_ && ReadSettingByPath("kc") != "yes") {
            ShowWarning(kNoStock);
            return;
        }

        cmdTianjia->setText(QStringLiteral("添加中..."));
        cmdTianjia->setEnabled(false);
        PauseCardPolling();
        // A percentage of the price, so 100 means full price, which is what a member without a
        // level pays.
        float discount = 100;
        if (!memberLevel_.isEmpty()) {
            conn.open(ConnStr);
            const QVariant zkl = conn.scalar("select zkl from spdz where spid = ? and lv = ?", {code, memberLevel_});
            conn.close();
            // A discount stored for these goods and this level wins; a missing or null one falls
            // back to the general discount of the level.
            discount = zkl.isValid() && !zkl.isNull() ? float(zkl.toDouble()) : GetLvZk(memberLevel_);
        }
        // The unit price is rounded first and the line amount is built from that rounded price.
        // For a price of 20, a discount of 85 and a quantity of 3 this gives 17 and then 51.
        const auto discounted = RoundMoneyChecked(price * discount / 100);
        // Je doesn't contain the new line yet, so it serves as the rest of the cart. A discounted
        // price that is out of range leaves the amount empty as well.
        const auto amount = discounted ? lineAmount(*discounted, quantity, Je) : std::nullopt;
        outOfRange = !amount;
        if (amount) {
            const int row = lvSp->appendRow([&](ListRows &line) {
                line.text(code);
                line.text(name);
                line.number(price);
                line.number(discountValue(discount));
                line.number(*discounted);
                line.number(quantity);
                line.number(points);
                line.number(*amount);
            });
            lvSp->setCurrentRow(row);
            lvSp->scrollTo(lvSp->list()->index(row, 0));
            txtNum->setText(lvSp->text(row, ColQuantity));
            SumJe();
        }
    } catch (const DbError &e) {
        failure = e.description();
    }
    // Success, a refused amount and a database error all come through here, so the button is
    // usable again before a message appears. The early returns above happen before the button is
    // changed and have nothing to restore.
    cmdTianjia->setEnabled(true);
    cmdTianjia->setText(kAddCaption);
    if (!failure.isEmpty()) ShowError(failure);
    if (outOfRange) ShowWarning(amountRangeText());
}

// Adds up all lines afresh instead of adjusting Je, so rounding remainders can't build up over
// many edits. Must be called after any change to the amounts or the number of lines.
void FrmSpxf::SumJe()
{
    double sum = 0;
    for (int i = 0; i < lvSp->rowCount(); ++i) sum += cellNumber(lvSp, i, ColAmount);
    Je = Money9(sum);
    lblJe->setText(YuanText(Je));
}

// Searches the goods by code or name and acts on the number of matches: none gives a warning, one
// goes straight into the cart, and several open the pick list.
void FrmSpxf::cmdTianjia_Click()
{
    if (busy_) return;
    QString failure;
    {
        // The guard ends with this inner block on purpose: AddSp, called further down, returns at
        // once while busy_ is set.
        const QScopedValueRollback<bool> guard(busy_, true);
        lvShowList->clear();
        cmdTianjia->setEnabled(false);
        PauseCardPolling();
        try {
            // One pattern serves both the code and the name. The query names a backslash as its
            // escape character, so the pattern has to use the same one.
            const QString pattern = likeContains(txtIDName->text());
            OpenDb();
            // A price or points without a value is listed as 0.
            lvShowList->fillFromQuery("select spid, name, sj, jf from sp "
                                      "where (spid like ? escape '\\' or name like ? escape '\\') and zt <> 0 limit 50",
                                      {pattern, pattern}, [](const Recordset &rs, ListRows &row) {
                                          // The code must stay in the first column, since this
                                          // method and cmdSelOK_Click pass the text of column 0 to
                                          // AddSp.
                                          row.read(rs, 0);
                                          row.read(rs, 1);
                                          row.number(rs.number(2));
                                          row.number(rs.number(3));
                                      });
            CloseDb();
        } catch (const DbError &e) {
            // The failure path has to close the connection too; the message waits until the guard
            // is gone and the button is enabled again.
            CloseDb();
            failure = e.description();
        }
        cmdTianjia->setEnabled(true);
    }
    if (!failure.isEmpty()) {
        ShowError(failure);
        return;
    }
    const int count = lvShowList->rowCount();
    if (count == 0) ShowWarning(QStringLiteral("您输入的商品不存在！"));
    if (count == 1) AddSp(lvShowList->text(0, 0), 1);
    // Returns early to keep the focus in the list; the lines below would move it back to the
    // search field.
    if (count > 1) {
        picShowList->show();
        lvShowList->setFocus();
        return;
    }
    txtIDName->selectAll();
    txtIDName->setFocus();
}

void FrmSpxf::cmdSelOK_Click()
{
    // A row of -1 means nothing is selected; the panel then closes without adding anything.
    const int row = lvShowList->currentRow();
    picShowList->hide();
    if (row >= 0) AddSp(lvShowList->text(row, 0), 1);
    txtIDName->clear();
    txtIDName->setFocus();
}

// Changes the quantity of the selected line after testing the quantity, the stock and the amount.
// The cells are written only once all tests have passed, so a refused edit leaves the line as it
// was.
void FrmSpxf::cmdEdit_Click()
{
    const int row = lvSp->currentRow();
    if (row < 0) return;
    const double q = ParseNum(txtNum->text());
    // A quantity of 0 or less would sell nothing or pay the member out.
    if (!(q > 0)) {
        ShowWarning(QStringLiteral("请输入商品的有效数量！"));
        return;
    }
    const QString code = lvSp->text(row, ColCode);
    QVariant stock;
    if (!RunDbWork([&] {
            Connection conn;
            conn.open(ConnStr);
            stock = conn.scalar("select kc from sp where spid = ?", {code});
        }))
        return;
    // The row being edited is skipped, since its new quantity replaces the old one. An invalid
    // stock value skips this test, while a null one counts as 0.
    if (stock.isValid() && Money9(stock.toDouble() - Money9(q + quantityInCart(code, row))) < 0) {
        ShowWarning(kNoStock);
        return;
    }
    // The rest of the cart is Je less the old amount of this line. With Je at 150 and a line of 5
    // at 10, a new quantity of 8 gives 80 and tests 100 + 80 = 180.
    const auto amount =
        lineAmount(cellNumber(lvSp, row, ColDiscounted), q, Money9(Je - cellNumber(lvSp, row, ColAmount)));
    if (!amount) {
        ShowWarning(amountRangeText());
        return;
    }
    // Quantity and amount have to change together, because checkout reads both from the cells and
    // doesn't multiply them again.
    lvSp->setNumber(row, ColQuantity, q);
    lvSp->setNumber(row, ColAmount, *amount);
    SumJe();
}

void FrmSpxf::cmdDel_Click()
{
    if (lvSp->rowCount() == 0) {
        ShowWarning(QStringLiteral("没有指定商品！"));
        return;
    }
    // With lines in the cart but none selected, nothing is removed.
    if (lvSp->currentRow() >= 0) lvSp->removeRow(lvSp->currentRow());
    SumJe();
}

void FrmSpxf::cmdSpll_Click()
{
    // The browse dialog gets this window by reference as well as by parent, and lives on the
    // stack, so it is gone when the slot returns.
    frmSpll browser(*this, this);
    browser.exec();
}

// Copies the stored numbers, not the formatted texts. linePoints is left for prepareSale to fill
// in.
QList<SaleLine> FrmSpxf::CartLines() const
{
    QList<SaleLine> lines;
    for (int i = 0; i < lvSp->rowCount(); ++i) {
        SaleLine line;
        line.spid = lvSp->text(i, ColCode);
        line.name = lvSp->text(i, ColName);
        line.price = cellNumber(lvSp, i, ColPrice);
        line.discount = cellNumber(lvSp, i, ColDiscount);
        line.discountedPrice = cellNumber(lvSp, i, ColDiscounted);
        line.quantity = cellNumber(lvSp, i, ColQuantity);
        line.pointsPerUnit = cellNumber(lvSp, i, ColPoints);
        line.amount = cellNumber(lvSp, i, ColAmount);
        lines.append(line);
    }
    return lines;
}

// Fills the sale and works out its points in two parts: lines with points of their own earn by
// quantity, and the rest of the total earns by amount. It reads a setting, so cmdOK_Click calls it
// inside RunDbWork.
bool FrmSpxf::prepareSale(GoodsSale &sale)
{
    const double yuan = ParseNum(ReadSettingByPath("yuan"));
    sale.memberId = memberId_;
    sale.lines = CartLines();
    sale.total = Je;

    // An alias of the member, so the assignment below starts the receipt anew at each checkout
    // attempt.
    QString &body = Receipt;
    body = lblName->text() + '\n';
    if (CardType != 0) body += lblID->text() + '\n';
    body += lblLv->text() + '\n';
    double points = 0;
    double fixedPointsAmount = 0;
    for (int i = 0; i < sale.lines.size(); ++i) {
        SaleLine &line = sale.lines[i];
        // Cuts both factors before multiplying, unlike the sale's points below: a quantity of 2.5
        // at 3.5 points gives 2 * 3 = 6 here, while salePoints starts from 8.75. The two figures
        // may therefore differ.
        const auto linePoints = wholePoints(std::trunc(line.quantity) * std::trunc(line.pointsPerUnit));
        const bool fixedPoints = line.pointsPerUnit > 0;
        // The sale's points of a line by the rule of the points of an amount.
        const auto salePoints = fixedPoints ? WholePointsOf(line.quantity * line.pointsPerUnit) : 0;
        // A line without points of its own holds 0 rather than an empty value, so it passes this
        // test.
        if (!linePoints || !salePoints) {
            ShowWarning(kPointsRange);
            return false;
        }
        line.linePoints = *linePoints;
        if (fixedPoints) {
            points += double(*salePoints);
            // Remembers money that has already earned points, so that it doesn't earn them a
            // second time by amount.
            fixedPointsAmount += line.amount;
        }
        body += lvSp->text(i, ColName) + '*' + lvSp->text(i, ColQuantity) + QStringLiteral("   金额：") +
                lvSp->text(i, ColAmount) + '\n';
    }
    // Starts at 0, not empty, so the walk-in account passes the range test below.
    std::optional<int> jf = 0;
    // The walk-in account earns no points on goods sales.
    if (memberId_ != WalkInMemberId) {
        // With a total of 100, of which 30 belongs to lines with 5 points of their own, only 70
        // earns by amount, and the 5 is added to that result.
        const auto amountPoints = PointsOfAmount(Money9(Je - fixedPointsAmount), yuan);
        jf = amountPoints ? wholePoints(points + double(*amountPoints)) : std::nullopt;
    }
    if (!jf) {
        ShowWarning(kPointsRange);
        return false;
    }
    Jf = sale.points = *jf;

    body += QStringLiteral("本次消费总金额：") + lblJe->text() + '\n';
    if (Jf > 0) body += QStringLiteral("本次消费获得积分：") + QString::number(Jf) + '\n';
    return true;
}

// The caller takes ownership of the window. The last return covers mixed payment and also the case
// that no button is checked.
PayWindow *FrmSpxf::makePayWindow(const GoodsSale &sale)
{
    if (optCPay->isChecked()) return new FrmCpay(sale, memberName_, this);
    if (optXPay->isChecked()) return new FrmMpay(sale, memberName_, this);
    return new FrmApay(sale, memberName_, this);
}

QString FrmSpxf::paymentMode() const
{
    return optCPay->isChecked() ? "0" : optXPay->isChecked() ? "1" : "2";
}

void FrmSpxf::cmdOK_Click()
{
    // A negative price or discount of the catalogue would pay the member out:
    // money goes back to a member only through a return or a recharge.
    if (Je < 0) {
        ShowWarning(QStringLiteral("商品总计金额不能为负数！"));
        return;
    }
    GoodsSale sale;
    // Cleared first, so that an abandoned attempt doesn't leave the points of an earlier one.
    Jf = 0;
    bool prepared = false;
    // Two separate failures stop here: RunDbWork returns false for a database error, and prepared
    // stays false when the points were refused.
    if (!RunDbWork([&] { prepared = prepareSale(sale); }) || !prepared) return;
    // The window is also a child of this dialog; deleting it here first is fine, as Qt then takes
    // it off the parent's list.
    const std::unique_ptr<PayWindow> payment(makePayWindow(sale));
    payment->exec();
    // Without a payment the dialog stays open with its cart, ready for another try.
    if (!payment->IsOK) return;
    finishSale(payment->NewBalance);
}

// Runs only after the payment window has reported success, so the sale stands whatever happens to
// the steps here. The balance line has to be added before printing, and the dialog is closed
// before the ticket and the level upgrade.
void FrmSpxf::finishSale(double balance)
{
    const QString mode = paymentMode();
    // Stores the payment choice that loadMember preselects the next time.
    RunAfterPosting(kConsumptionDone, QStringLiteral("保存结账方式"), [&] { WriteSettingByPath("fs", mode); });
    Receipt += QStringLiteral("最新余额：") + YuanText(balance) + '\n';
    accept();
    if (PrintReceipt) RunAfterPosting(kConsumptionDone, QStringLiteral("打印小票"), [&] { PrintTicket(Receipt); });
    UpgradeAndShowAfterConsumption(memberId_);
}
