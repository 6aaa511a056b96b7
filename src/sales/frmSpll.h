#pragma once

#include <QDialog>
#include <optional>

class FrmSpxf;
class ListView;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Picks goods for the sale from the tree of categories; confirming hands each
// chosen goods with its quantity to the sale's AddSp.
class frmSpll : public QDialog {
    Q_OBJECT
public:
    explicit frmSpll(FrmSpxf &sale, QWidget *parent = nullptr);

    // A tree: the categories with their goods.
    QTreeWidget *listLb;
    QLineEdit *txtNum;
    ListView *lvSel;
    QPushButton *cmdAdd;
    QPushButton *cmdDel;
    QPushButton *cmdOK;
    QPushButton *cmdCC;

public Q_SLOTS:
    void cmdAdd_Click();
    void cmdDel_Click();
    void cmdOK_Click();

private:
    void fillTree();

    FrmSpxf &sale_;
};

// The goods code a goods node of the tree keeps; empty for a category node
// or no node.
std::optional<QString> SpIdOfNode(const QTreeWidgetItem *node);
