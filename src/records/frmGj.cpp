#include "frmGj.h"

#include "DeskState.h"
#include "Forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct TextCriterion {
    const char *caption;
    const char *column;
};
const TextCriterion TextCriteria[4] = {
    {"卡    号：", "id"}, {"姓    名：", "name"}, {"联系电话：", "tel"}, {"证件号码：", "zjhm"}};

} // namespace

frmGj::frmGj(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmGj");
    setWindowTitle(QStringLiteral("高级查询"));
    route_.emplace(RouteNone);

    auto *grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        chkX[i] = MakeCheck(this, QString("chkX_%1").arg(i), QString::fromUtf8(TextCriteria[i].caption));
        txtX[i] = MakeBox(this, QString("txtX_%1").arg(i));
        grid->addWidget(chkX[i], i, 0);
        grid->addWidget(txtX[i], i, 1);
        QLineEdit *input = txtX[i];
        connect(chkX[i], &QCheckBox::toggled, input, [input](bool on) {
            if (on) input->setFocus();
        });
    }
    chkSex = MakeCheck(this, "chkSex", QStringLiteral("性    别："));
    comSex = MakeCombo(this, "comSex", {QStringLiteral("未知"), QStringLiteral("男"), QStringLiteral("女")});
    chkZjlx = MakeCheck(this, "chkZjlx", QStringLiteral("证件类型："));
    comZjlx = MakeCombo(this, "comZjlx",
                        {QStringLiteral("身份证"), QStringLiteral("暂住证"), QStringLiteral("军官证"),
                         QStringLiteral("学生证"), QStringLiteral("驾驶证"), QStringLiteral("其它")});
    comZjlx->setEditable(true);
    comZjlx->setCurrentIndex(-1);
    grid->addWidget(chkSex, 4, 0);
    grid->addWidget(comSex, 4, 1);
    grid->addWidget(chkZjlx, 5, 0);
    grid->addWidget(comZjlx, 5, 1);
    cmdOK = MakeButton(this, "cmdOK", QStringLiteral("确定(&O)"));
    cmdClose = MakeButton(this, "cmdClose", QStringLiteral("关闭(&C)"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ButtonRow({cmdOK, cmdClose}));

    connect(cmdOK, &QPushButton::clicked, this, &frmGj::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

MemberQuery frmGj::Query() const
{
    MemberQuery query{"select * from mber where st = 0", {}};
    auto add = [&query](const QString &column, const QVariant &value) {
        query.sql += " and " + column + " = ?";
        query.params << value;
    };
    for (int i = 0; i < 4; ++i)
        if (chkX[i]->isChecked() && !txtX[i]->text().isEmpty()) add(TextCriteria[i].column, txtX[i]->text());
    if (chkSex->isChecked()) add("sex", comSex->currentIndex());
    if (chkZjlx->isChecked() && !comZjlx->currentText().isEmpty()) add("zjlx", comZjlx->currentText());
    return query;
}

void frmGj::cmdOK_Click()
{
    const MemberQuery query = Query();
    accept();
    if (DeskState *desk = DeskState::current()) desk->ShowMberList(query, 1);
}

void frmGj::done(int result)
{
    route_.reset();
    QDialog::done(result);
}
