#pragma once

#include "GoodsCatalogue.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// The editor of one goods item; OK only hides it with IsOK set. The category
// list is read when the editor is made (an engine failure goes to the caller).
class FrmAddGoods : public QDialog {
    Q_OBJECT
public:
    explicit FrmAddGoods(QWidget *parent = nullptr);

    // Selects the category of that name, letter case aside; none when there is none.
    void selectCategory(const QString &name);
    // Fills every field from a stored item, for an edit.
    void setEntry(const GoodsEntry &e);
    // The entries read as numbers; valid once IsOK is true.
    GoodsEntry entry() const;

    QLineEdit *txtID;
    QLineEdit *txtName;
    QComboBox *comLb;
    QComboBox *comDw;
    QLineEdit *txtJj;
    QLineEdit *txtSj;
    QLineEdit *txtJf;
    QLineEdit *txtKc;
    QPushButton *cmdOK;
    QPushButton *cmdCC;
    bool IsOK = false;

public Q_SLOTS:
    void cmdOK_Click();
};
