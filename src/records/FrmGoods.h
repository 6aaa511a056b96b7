#pragma once

#include <QDialog>
#include <QVariantList>

class ListView;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QWidget;
class frmS;

// The goods catalogue and its categories. Every change of a goods item or a
// category, apart from disabling and enabling, is written to the operation log
// in the same transaction.
class FrmGoods : public QDialog {
    Q_OBJECT
public:
    // busy: the opener's busy window, closed once the categories are listed.
    explicit FrmGoods(QWidget *parent = nullptr, frmS *busy = nullptr);

    QListWidget *Lb;
    QPushButton *cmdAddLb;
    QPushButton *cmdDelLb;
    QLineEdit *txtIDName;
    QPushButton *cmdFind;
    QCheckBox *chkXsjy;
    ListView *lvSp;
    QLabel *lblAll;
    QWidget *picShow;
    QLabel *lblShow;
    QPushButton *cmdAddgoods;
    QPushButton *cmdEditgoods;
    QPushButton *cmdDelgoods;
    QPushButton *cmdDiscount;
    QPushButton *cmdExcel;
    QPushButton *cmdClose;
    QMenu *mnuRight;
    QAction *mnuEdit;
    QAction *mnuDel;
    QAction *mnuDis;
    QAction *mnuEna;

public Q_SLOTS:
    void Lb_Click();
    void cmdFind_Click();
    void chkXsjy_Click();
    void cmdAddgoods_Click();
    void cmdEditgoods_Click();
    void cmdDelgoods_Click();
    void cmdDiscount_Click();
    void cmdExcel_Click();
    void cmdAddLb_Click();
    void cmdDelLb_Click();
    void mnuDis_Click();
    void mnuEna_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillCategories();
    // The only filler of the goods list; the query is kept for a reload.
    void LoadGoodsList(const QString &sql, const QVariantList &params = {});
    void setOnSale(bool onSale);

    QString LastGoodsSql;
    QVariantList lastGoodsParams_;
    bool loading_ = false;
    // The mouse went down on the category already chosen.
    bool clickReloads_ = false;
};
