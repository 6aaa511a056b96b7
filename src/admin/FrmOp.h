#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class frmS;

// The operators and their rights. The built-in operator "admin" can be
// neither deleted nor restricted.
class FrmOp : public QDialog {
    Q_OBJECT
public:
    explicit FrmOp(QWidget *parent = nullptr, frmS *busy = nullptr);

    QListWidget *listName;
    // The twelve rights in position order, one tick box each.
    QListWidget *listPer;
    QLabel *lblAdmin;
    QPushButton *cmdAdd;
    QPushButton *cmdDel;
    QPushButton *cmdClose;

public Q_SLOTS:
    void listName_Click();
    void cmdAdd_Click();
    void cmdDel_Click();

private:
    void loadNames();
    void showRights(const QString &name);
    void saveRights();
    void clearRights();

    QString shown_;  // the operator whose rights are shown
    bool filling_ = false;
};
