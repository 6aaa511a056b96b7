#include "FrmAddGoods.h"

#include "Forms.h"
#include "Globals.h"
#include "Money.h"
#include "MsgBox.h"
#include "Numbers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmAddGoods::FrmAddGoods(QWidget *parent) : QDialog(parent)
{
    setObjectName("FrmAddGoods");
    setWindowTitle(QStringLiteral("添加商品"));

    txtID = MakeBox(this, "txtID");
    txtName = MakeBox(this, "txtName");
    comLb = MakeCombo(this, "comLb");
    comDw = MakeCombo(this, "comDw",
                      {QStringLiteral("件"), QStringLiteral("个"), QStringLiteral("瓶"), QStringLiteral("包"),
                       QStringLiteral("袋")});
    comDw->setEditable(true);
    comDw->setCurrentIndex(-1);
    txtJj = MakeBox(this, "txtJj");
    txtSj = MakeBox(this, "txtSj");
    txtJf = MakeBox(this, "txtJf", "0");
    txtKc = MakeBox(this, "txtKc", "0");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("商品编号："), txtID);
    form->addRow(QStringLiteral("商品名称："), txtName);
    form->addRow(QStringLiteral("商品类别："), comLb);
    form->addRow(QStringLiteral("商品单位："), comDw);
    form->addRow(QStringLiteral("商品进价："), txtJj);
    form->addRow(QStringLiteral("商品售价："), txtSj);
    form->addRow(QStringLiteral("商品积分："), txtJf);
    form->addRow(QStringLiteral("库存量："), txtKc);
    auto *note = new QLabel(QStringLiteral("“商品积分”：默认为0，表示不是特殊商品；其它为特殊商品，表示消费时不在另外计算积分。"),
                            this);
    note->setWordWrap(true);

    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdOK->setDefault(true);
    cmdCC = MakeButton(this, "cmdCC", QStringLiteral("取消(&C)"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addLayout(ButtonRow({cmdOK, cmdCC}));

    connect(cmdOK, &QPushButton::clicked, this, &FrmAddGoods::cmdOK_Click);
    connect(cmdCC, &QPushButton::clicked, this, &QDialog::reject);

    // A connection of its own: the goods window may be in the middle of its own query.
    Connection conn;
    conn.open(ConnStr);
    Recordset rs;
    rs.open("select name from splb", conn);
    for (; !rs.eof(); rs.moveNext()) comLb->addItem(rs.text("name"));
    rs.close();
    conn.close();
    comLb->setCurrentIndex(-1);
}

void FrmAddGoods::selectCategory(const QString &name)
{
    // Category names ignore letter case, as they do in the database.
    int index = comLb->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) index = comLb->findText(name, Qt::MatchFixedString);
    comLb->setCurrentIndex(index);
}

void FrmAddGoods::setEntry(const GoodsEntry &e)
{
    txtID->setText(e.spid);
    txtName->setText(e.name);
    selectCategory(e.lb);
    comDw->setEditText(e.dw);
    txtJj->setText(FormatNum(e.jj));
    txtSj->setText(FormatNum(e.sj));
    txtJf->setText(FormatNum(e.jf));
    txtKc->setText(FormatNum(e.kc));
}

void FrmAddGoods::cmdOK_Click()
{
    txtJf->setText(txtJf->text().trimmed());
    txtKc->setText(txtKc->text().trimmed());
    if (txtID->text().isEmpty() || txtName->text().isEmpty() || txtJj->text().isEmpty() ||
        txtSj->text().isEmpty() || txtKc->text().isEmpty()) {
        ShowWarning(QStringLiteral("请将信息填写完整！"));
        return;
    }
    const std::pair<QLineEdit *, QString> amounts[] = {{txtJj, MoneyRangeText(QStringLiteral("商品进价"))},
                                                        {txtSj, MoneyRangeText(QStringLiteral("商品售价"))},
                                                        {txtKc, QStringLiteral("库存量超出允许的范围！")}};
    for (const auto &[box, message] : amounts) {
        if (!TypedAmount(box->text())) {
            ShowWarning(message);
            return;
        }
    }
    if (!TypedPoints(txtJf->text())) {
        ShowWarning(QStringLiteral("商品积分超出允许的范围！"));
        return;
    }
    IsOK = true;
    accept();
}

GoodsEntry FrmAddGoods::entry() const
{
    return GoodsEntry{txtID->text(),
                      txtName->text(),
                      comLb->currentIndex() < 0 ? QString() : comLb->currentText(),
                      comDw->currentText(),
                      TypedAmount(txtJj->text()).value_or(0),
                      TypedAmount(txtSj->text()).value_or(0),
                      TypedPoints(txtJf->text()).value_or(0),
                      TypedAmount(txtKc->text()).value_or(0)};
}
