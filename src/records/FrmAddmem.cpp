#include "FrmAddmem.h"

#include "CardPause.h"
#include "DbWork.h"
#include "Forms.h"
#include "FrmJsr.h"
#include "frmP.h"
#include "frmVP.h"
#include "Globals.h"
#include "MsgBox.h"
#include "Numbers.h"
#include "OpenFile.h"
#include "PasswordHash.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>
#include <tuple>

namespace {

const QString SaveCaption = QStringLiteral("确定(&O)");
const QDate BirthDateDefault(1985, 1, 1);

QDate expiryDefault()
{
    return QDate::currentDate().addDays(730);
}

QDateEdit *makeDate(QWidget *parent, const QString &objectName)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(objectName);
    d->setCalendarPopup(true);
    d->setDisplayFormat("yyyy-MM-dd");
    return d;
}

// The initial amount and points of a level; 0 and 0 when there is no such level.
std::pair<double, int> levelAmounts(Connection &conn, const QString &level)
{
    Recordset rs;
    rs.open("select csje, csjf from lv where name = ?", conn, {level});
    if (rs.eof()) return {0, 0};
    return {rs.number("csje"), int(WholeRoundedEven(rs.number("csjf"), INT_MIN, INT_MAX).value_or(0))};
}

// A stored date/time text as a date; the fallback when it holds none.
QDate dateOf(const QString &stored, const QDate &fallback)
{
    const QDate d = StoredDateTime(stored).date();
    return d.isValid() ? d : fallback;
}

} // namespace

FrmAddmem::FrmAddmem(QWidget *parent) : QDialog(parent)
{
    setObjectName("FrmAddmem");
    setWindowTitle(QStringLiteral("增加会员"));
    buildWindow();
    RegisterCardTarget(RouteNewMemberCard, txtID);

    // With the contactless reader the card number comes from the reader only.
    if (CardType == 0) {
        route_.emplace(RouteNewMemberCard);
        txtID->setEnabled(false);
        txtID->setPlaceholderText(QStringLiteral("请在IC卡刷卡器上刷卡"));
        FitBoxToText(txtID, txtID->placeholderText());
        txtID->setToolTip(QStringLiteral("卡号由IC卡刷卡器读取：请先连接IC卡刷卡器，再把会员卡放到刷卡器上。"));
    }
    comSex->setCurrentIndex(0);
    dtCsny->setDate(BirthDateDefault);
    dtJzrq->setDate(expiryDefault());
    dtJzrq->setEnabled(false);
    comZjlx->setCurrentIndex(-1);
    fillLevels();
}

void FrmAddmem::buildWindow()
{
    auto *basic = new QGroupBox(QStringLiteral("基本资料"), this);
    auto *basicForm = new QFormLayout(basic);
    txtID = MakeBox(basic, "txtID");
    basicForm->addRow(QStringLiteral("卡    号："), txtID);
    txtName = MakeBox(basic, "txtName");
    basicForm->addRow(QStringLiteral("姓    名："), txtName);
    comHylx = MakeCombo(basic, "comHylx");
    basicForm->addRow(QStringLiteral("会员类型："), comHylx);
    txtTel = MakeBox(basic, "txtTel");
    basicForm->addRow(QStringLiteral("联系电话："), txtTel);
    comZjlx = MakeCombo(basic, "comZjlx",
                        {QStringLiteral("身份证"), QStringLiteral("暂住证"), QStringLiteral("军官证"),
                         QStringLiteral("学生证"), QStringLiteral("驾驶证"), QStringLiteral("其它")});
    comZjlx->setEditable(true);
    basicForm->addRow(QStringLiteral("证件类型："), comZjlx);
    txtZjhm = MakeBox(basic, "txtZjhm");
    basicForm->addRow(QStringLiteral("证件号码："), txtZjhm);
    txtPwd1 = MakeBox(basic, "txtPwd1");
    txtPwd1->setEchoMode(QLineEdit::Password);
    basicForm->addRow(QStringLiteral("密    码："), txtPwd1);
    txtPwd2 = MakeBox(basic, "txtPwd2");
    txtPwd2->setEchoMode(QLineEdit::Password);
    basicForm->addRow(QStringLiteral("确认密码："), txtPwd2);

    auto *other = new QGroupBox(QStringLiteral("其它资料"), this);
    auto *otherForm = new QFormLayout(other);
    comSex = MakeCombo(other, "comSex", {QStringLiteral("未知"), QStringLiteral("男"), QStringLiteral("女")});
    otherForm->addRow(QStringLiteral("性    别："), comSex);
    dtCsny = makeDate(other, "dtCsny");
    otherForm->addRow(QStringLiteral("出生年月："), dtCsny);
    chkJzrq = MakeCheck(other, "chkJzrq", QStringLiteral("截止日期："));
    dtJzrq = makeDate(other, "dtJzrq");
    otherForm->addRow(chkJzrq, dtJzrq);
    txtJsr = MakeBox(other, "txtJsr");
    txtJsr->setReadOnly(true);
    cmdAddJsr = MakeButton(other, "cmdAddJsr", "+");
    cmdClJsr = MakeButton(other, "cmdClJsr", QStringLiteral("清除"));
    auto *jsrRow = new QHBoxLayout;
    jsrRow->addWidget(txtJsr, 1);
    jsrRow->addWidget(cmdAddJsr);
    jsrRow->addWidget(cmdClJsr);
    otherForm->addRow(QStringLiteral("介 绍 人："), jsrRow);
    txtAddr = MakeBox(other, "txtAddr");
    otherForm->addRow(QStringLiteral("地    址："), txtAddr);
    txtQQ = MakeBox(other, "txtQQ");
    otherForm->addRow(QStringLiteral("QQ 号 码："), txtQQ);
    txtFx = MakeBox(other, "txtFx");
    otherForm->addRow(QStringLiteral("飞信："), txtFx);
    txtPs = MakeBox(other, "txtPs");
    otherForm->addRow(QStringLiteral("备    注："), txtPs);
    cmdPz = MakeButton(other, "cmdPz", QStringLiteral("拍照(&P)"));
    cmdXzzp = MakeButton(other, "cmdXzzp", QStringLiteral("选择照片(&B)"));
    cmdQczp = MakeButton(other, "cmdQczp", QStringLiteral("清除照片(&C)"));
    cmdVP = MakeButton(other, "cmdVP", QStringLiteral("查看照片(&V)"));
    auto *photoRow = new QHBoxLayout;
    for (QPushButton *b : {cmdPz, cmdXzzp, cmdQczp, cmdVP}) photoRow->addWidget(b);
    otherForm->addRow(photoRow);

    chkCon = MakeCheck(this, "chkCon", QStringLiteral("保存后继续添加"));
    cmdSave = MakeButton(this, "cmdSave", SaveCaption);
    cmdClose = MakeButton(this, "cmdClose", QStringLiteral("取消(&C)"));

    auto *frames = new QHBoxLayout;
    frames->addWidget(basic);
    frames->addWidget(other);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chkCon);
    bottom->addLayout(ButtonRow({cmdSave, cmdClose}), 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(bottom);

    connect(comHylx, &QComboBox::currentIndexChanged, this, &FrmAddmem::levelChosen);
    connect(chkJzrq, &QCheckBox::toggled, dtJzrq, &QWidget::setEnabled);
    connect(txtPwd1, &QLineEdit::textEdited, this, [this] { pwdTouched_ = true; });
    connect(txtPwd2, &QLineEdit::textEdited, this, [this] { pwdTouched_ = true; });
    connect(dtCsny, &QDateEdit::dateChanged, this, [this] { csnyTouched_ = true; });
    connect(dtJzrq, &QDateEdit::dateChanged, this, [this] { jzrqTouched_ = true; });
    connect(chkJzrq, &QCheckBox::toggled, this, [this] { jzrqTouched_ = true; });
    connect(cmdAddJsr, &QPushButton::clicked, this, &FrmAddmem::cmdAddJsr_Click);
    connect(cmdClJsr, &QPushButton::clicked, txtJsr, &QLineEdit::clear);
    connect(cmdPz, &QPushButton::clicked, this, &FrmAddmem::cmdPz_Click);
    connect(cmdXzzp, &QPushButton::clicked, this, &FrmAddmem::cmdXzzp_Click);
    connect(cmdQczp, &QPushButton::clicked, this, [this] { PhotoPath.clear(); });
    connect(cmdVP, &QPushButton::clicked, this, &FrmAddmem::cmdVP_Click);
    connect(cmdSave, &QPushButton::clicked, this, &FrmAddmem::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmAddmem::done(int result)
{
    route_.reset();
    QDialog::done(result);
}

void FrmAddmem::fillLevels()
{
    QStringList names;
    RunDbWork([&] {
        Connection conn;
        conn.open(ConnStr);
        Recordset rs;
        rs.open("select name from lv", conn);
        for (; !rs.eof(); rs.moveNext()) names.append(rs.text("name"));
        rs.close();
        conn.close();
    });
    comHylx->addItems(names);
}

void FrmAddmem::levelChosen()
{
    LevelCsje = 0;
    LevelCsjf = 0;
    if (comHylx->currentIndex() < 0) return;
    RunDbWork([&] {
        Connection conn;
        conn.open(ConnStr);
        std::tie(LevelCsje, LevelCsjf) = levelAmounts(conn, comHylx->currentText());
        conn.close();
    });
}

bool FrmAddmem::ReadInfo(const QString &theID)
{
    IsAdd = false;
    // Cards are ignored while a member is edited; the route saved on opening
    // still comes back when the editor closes.
    CardRouteMode = RouteNone;
    setWindowTitle(QStringLiteral("修改会员信息"));

    Connection conn;
    conn.open(ConnStr);
    Recordset rs;
    rs.open("select * from mber where id = ?", conn, {theID});
    if (rs.eof()) return false;

    txtID->setText(rs.text("id"));
    txtID->setEnabled(false);
    txtID->setToolTip(QString());
    txtName->setText(rs.text("name"));
    const QString lv = rs.text("lv");
    const int listed = lv.isEmpty() ? -1 : comHylx->findText(lv, Qt::MatchExactly | Qt::MatchCaseSensitive);
    comHylx->setCurrentIndex(listed);
    OldLv = listed < 0 ? lv : QString();
    txtTel->setText(rs.text("tel"));
    comZjlx->setEditText(rs.text("zjlx"));
    txtZjhm->setText(rs.text("zjhm"));
    const qint64 sex = rs.whole("sex");
    comSex->setCurrentIndex(sex >= 0 && sex <= 2 ? int(sex) : 0);
    dtCsny->setDate(dateOf(rs.text("csny"), BirthDateDefault));
    chkJzrq->setChecked(rs.whole("booljzrq") != 0);
    dtJzrq->setDate(dateOf(rs.text("jzrq"), expiryDefault()));
    txtJsr->setText(rs.text("jsr"));
    txtAddr->setText(rs.text("addr"));
    txtQQ->setText(rs.text("qq"));
    txtFx->setText(rs.text("fx"));
    PhotoPath = rs.text("photo");
    txtPs->setText(rs.text("ps"));
    rs.close();
    conn.close();
    csnyTouched_ = false;
    jzrqTouched_ = false;
    chkCon->hide();
    return true;
}

void FrmAddmem::cmdAddJsr_Click()
{
    FrmJsr picker(this);
    picker.exec();
    if (picker.IsOK) txtJsr->setText(picker.chosenId());
}

void FrmAddmem::cmdPz_Click()
{
    const QString id = txtID->text().trimmed();
    if (id.isEmpty()) {
        ShowWarning(QStringLiteral("请先输入卡号！"));
        return;
    }
    if (!frmP::CheckPhotoId(id)) return;
    frmP camera(this);
    camera.SetID(id);
    camera.exec();
    if (camera.clOK) PhotoPath = camera.PhotoFile();
}

void FrmAddmem::cmdXzzp_Click()
{
    // Cancelling the dialog clears the photo.
    PhotoPath = OpenFileName(this, QStringLiteral("选择照片"), QStringLiteral("图片文件 (*.jpg *.bmp *.gif)"));
}

void FrmAddmem::cmdVP_Click()
{
    ShowPhoto(this, PhotoPath);
}

QList<FrmAddmem::Field> FrmAddmem::personalFields() const
{
    QList<Field> fields{
        {"name", txtName->text()},
        {"lv", comHylx->currentIndex() >= 0 ? comHylx->currentText() : OldLv},
        {"tel", txtTel->text()},
        {"zjlx", comZjlx->currentText()},
        {"zjhm", txtZjhm->text()},
        {"sex", comSex->currentIndex()},
        {"booljzrq", chkJzrq->isChecked() ? -1 : 0},
        {"jsr", txtJsr->text()},
        {"addr", txtAddr->text()},
        {"qq", txtQQ->text()},
        {"fx", txtFx->text()},
        {"photo", PhotoPath},
        {"ps", txtPs->text()},
    };
    if (IsAdd || pwdTouched_) fields.append({"pwd", PasswordHash::make(txtPwd1->text())});
    if (IsAdd || csnyTouched_) fields.append({"csny", DateTimeText(dtCsny->date())});
    if (IsAdd || jzrqTouched_) fields.append({"jzrq", DateTimeText(dtJzrq->date())});
    return fields;
}

FrmAddmem::Outcome FrmAddmem::addMember()
{
    const QString id = txtID->text();
    Connection conn;
    conn.open(ConnStr);
    Transaction t(conn);
    if (conn.scalar("select count(*) from mber where id = ?", {id}).toLongLong() > 0) return Outcome::Duplicate;
    // Read again here: the read on choosing the level may have failed, or the level changed since.
    if (comHylx->currentIndex() >= 0) std::tie(LevelCsje, LevelCsjf) = levelAmounts(conn, comHylx->currentText());
    QList<Field> fields{
        {"id", id},
        {"ye", LevelCsje},
        {"csje", LevelCsje},
        {"csjf", LevelCsjf},
        {"jf", LevelCsjf},
        {"st", 0},
        {"ljxfje", 0},
        {"ljxfcs", 0},
        {"ljczje", 0},
        {"createtime", DateTimeText(QDateTime::currentDateTime())},
    };
    fields += personalFields();
    QStringList columns;
    QVariantList values;
    for (const Field &f : fields) {
        columns.append(f.column);
        values.append(f.value);
    }

    conn.exec("insert into mber (" + columns.join(", ") + ") values (" + QStringList(columns.size(), "?").join(", ") + ")",
              values);
    t.commit();
    conn.close();
    return Outcome::Saved;
}

FrmAddmem::Outcome FrmAddmem::updateMember()
{
    // Balance, points, state, totals and the card number stay as they are.
    QStringList assignments;
    QVariantList values;
    for (const Field &f : personalFields()) {
        assignments.append(f.column + " = ?");
        values.append(f.value);
    }
    values.append(txtID->text());
    Connection conn;
    conn.open(ConnStr);
    const int changed = conn.exec("update mber set " + assignments.join(", ") + " where id = ?", values);
    conn.close();
    return changed == 1 ? Outcome::Saved : Outcome::Vanished;
}

void FrmAddmem::enableSave()
{
    cmdSave->setText(SaveCaption);
    cmdSave->setEnabled(true);
}

void FrmAddmem::cmdSave_Click()
{
    if (txtID->text().isEmpty()) {
        ShowWarning(QStringLiteral("会员卡号不能为空！"));
        if (CardType != 0) txtID->setFocus();
        return;
    }
    if (txtPwd1->text() != txtPwd2->text()) {
        ShowWarning(QStringLiteral("两次输入的密码不一致！"));
        return;
    }
    cmdSave->setText(QStringLiteral("执行中..."));
    cmdSave->setEnabled(false);
    PauseCardPolling();

    Outcome outcome;
    try {
        outcome = IsAdd ? addMember() : updateMember();
    } catch (const DbError &e) {
        enableSave();
        ShowError(e.description());
        return;
    }
    if (outcome == Outcome::Duplicate) {
        enableSave();
        ShowWarning(QStringLiteral("此卡号已存在！"));
        if (CardType != 0) {
            txtID->selectAll();
            txtID->setFocus();
        }
        return;
    }
    if (outcome == Outcome::Vanished) {
        enableSave();
        ShowWarning(QStringLiteral("此会员不存在！"));
        return;
    }
    if (IsAdd && chkCon->isChecked()) {
        resetEntries();
        return;
    }
    accept();
}

void FrmAddmem::resetEntries()
{
    for (QLineEdit *box : {txtID, txtName, txtTel, txtZjhm, txtPwd1, txtPwd2, txtJsr, txtAddr, txtQQ, txtFx, txtPs})
        box->clear();
    PhotoPath.clear();
    if (comHylx->count() > 0) {
        // Selecting the entry that is already current would not reload its amounts.
        if (comHylx->currentIndex() == 0) levelChosen();
        comHylx->setCurrentIndex(0);
    }
    comZjlx->setCurrentIndex(0);
    comSex->setCurrentIndex(0);
    dtCsny->setDate(BirthDateDefault);
    chkJzrq->setChecked(false);
    dtJzrq->setDate(expiryDefault());
    enableSave();
    if (txtID->isEnabled()) txtID->setFocus();
}
