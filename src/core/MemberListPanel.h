#pragma once

#include "ListView.h"
#include "MemberQuery.h"

#include <QString>
#include <QVariantList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

// The member panel PicGl of the main window: the member list, 32 rows a page,
// with its search and the management buttons.
class MemberListPanel : public QWidget {
    Q_OBJECT
public:
    explicit MemberListPanel(QWidget *parent = nullptr);

    static constexpr int PageSize = 32;
    static const QString AnyLevel;

    int NowMberListPage = 1;
    MemberQuery LastSql;
    void ShowMberList(const MemberQuery &query);
    // Shows LastSql's page again after the commit of a posting; a failure says
    // that the posting (done, "会员已删除") stands.
    void ShowMberListAfterPosting(const QString &done);
    // The card number of the selected row; "" when the list is empty.
    QString SelectedMemberId() const;
    // Fills the level filter; run when the panel is chosen.
    void LoadLevels();

    QLineEdit *txtIDName;
    QComboBox *comLv;
    QPushButton *cmdQuery;
    QPushButton *cmdHquery;
    QPushButton *cmdShowJy;
    QPushButton *cmdQxjy;
    ListView *lvMber;
    QPushButton *cmdPageUp;
    QPushButton *cmdPageDown;
    QPushButton *CmdGl[9];

public Q_SLOTS:
    void cmdQuery_Click();
    void cmdShowJy_Click();
    void cmdHquery_Click();
    void cmdQxjy_Click();
    void cmdPageUp_Click();
    void cmdPageDown_Click();
    void CmdGl_Click(int index);

private:
    void addMember();
    void modifyMember();
    void deleteMember();
    void disableMember();
    void rechargeMember();
    void transferMember();
    void reportLost();
    void exportList(bool toPrinter);

    bool listing_ = false;
};
