// The advanced search: exact values of the ticked fields, usable members only.
#include "CardRoutes.h"
#include "FrmMain.h"
#include "Globals.h"
#include "ListCells.h"
#include "MemberToolWindows.h"
#include "TestSupport.h"
#include "WindowRegistry.h"
#include "frmGj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Runs the query on a connection of its own with its bound values and gathers the id column. The
// ids come back sorted, so a comparison does not depend on row order, and each expected list must
// therefore be written in sorted order too.
QStringList idsOf(const MemberQuery &query)
{
    Connection conn;
    conn.open(ConnStr);
    Recordset rs;
    rs.open(query.sql, conn, query.params);
    QStringList ids;
    for (; !rs.eof(); rs.moveNext()) ids << rs.text("id");
    ids.sort();
    return ids;
}

} // namespace

// The criteria rows test the query that frmGj builds, without a main window. The other two tests
// click through FrmMain, where the window opens as a modal dialog and its result ends up in the
// member list.
class TstAdvSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void criteria_data()
    {
        QTest::addColumn<QString>("ticks");      // card, name, telephone, document: 1 ticked
        QTest::addColumn<QStringList>("texts");  // the four inputs
        // The number serves as the index in comSex and as the value stored in mber.sex, so 0 is a
        // real criterion and -1 is needed for "no tick".
        QTest::addColumn<int>("sex");            // -1 unticked
        // A null string and an empty one differ here: QString() leaves chkZjlx unticked,
        // QString("") ticks it with an empty text.
        QTest::addColumn<QString>("type");       // null unticked
        QTest::addColumn<QStringList>("found");
        const QStringList none{"", "", "", ""};
        // What a search without effective criteria finds: every row with st 0. A3 has st 2 and is
        // absent. The walk-in member is not inserted by the test, so it comes with the TestFolder
        // database.
        const QStringList usable{WalkInMemberId, "A1", "A2", "A4", "A5", "A6"};
        QTest::newRow("nothing ticked") << "0000" << none << -1 << QString() << usable;
        QTest::newRow("ticked but empty") << "1111" << none << -1 << QString() << usable;
        QTest::newRow("text but unticked") << "0000" << QStringList{"A1", "张三", "111", "Z1"} << -1 << QString()
                                           << usable;
        // A1 and A3 carry the same name, telephone and document number; st 2 alone keeps A3 out of
        // the result.
        QTest::newRow("whole name, disabled left out") << "0100" << QStringList{"", "张三", "", ""} << -1
                                                       << QString() << QStringList{"A1"};
        // 张 begins the names of A1, A2 and A3, so a prefix or substring match would return rows
        // here.
        QTest::newRow("part of a name finds nothing") << "0100" << QStringList{"", "张", "", ""} << -1 << QString()
                                                      << QStringList{};
        // Used as a LIKE pattern, % would match every name. Compared as text it equals the name of
        // A4 alone.
        QTest::newRow("percent typed is a plain text") << "0100" << QStringList{"", "%", "", ""} << -1 << QString()
                                                       << QStringList{"A4"};
        QTest::newRow("quote in a name") << "0100" << QStringList{"", "O'Brien", "", ""} << -1 << QString()
                                         << QStringList{"A6"};
        // Typed in lower case, stored as A2: the card number is matched without regard to letter
        // case.
        QTest::newRow("card number") << "1000" << QStringList{"a2", "", "", ""} << -1 << QString()
                                     << QStringList{"A2"};
        // Three criteria narrow the result together. A2 shares telephone 111 but has another name
        // and sex 0, which leaves A1.
        QTest::newRow("name, telephone and sex") << "0110" << QStringList{"", "张三", "111", ""} << 1 << QString()
                                                 << QStringList{"A1"};
        // The name alone would find A1, but no row has telephone 222. Criteria joined by "or"
        // would fail this row.
        QTest::newRow("telephone of somebody else") << "0110" << QStringList{"", "张三", "222", ""} << -1
                                                    << QString() << QStringList{};
        QTest::newRow("document number") << "0001" << QStringList{"", "", "", "Z1"} << -1 << QString()
                                         << QStringList{"A1"};
        // Index 0 is applied as a filter, not taken as "no choice": A1 has sex 1 and A5 has sex 2,
        // so both drop out.
        QTest::newRow("sex not stated") << "0000" << none << 0 << QString()
                                        << QStringList{WalkInMemberId, "A2", "A4", "A6"};
        QTest::newRow("typed document type") << "0000" << none << -1 << QString("护照") << QStringList{"A5"};
        QTest::newRow("empty document type ignored") << "0000" << none << -1 << QString("") << usable;
    }
    void criteria()
    {
        QFETCH(QString, ticks);
        QFETCH(QStringList, texts);
        QFETCH(int, sex);
        QFETCH(QString, type);
        QFETCH(QStringList, found);
        TestFolder folder;
        // A3 is a copy of A1 except for st. The doubled quote in the last row is SQL for a single
        // one, so the stored name is O'Brien.
        folder.exec("insert into mber (id, name, tel, zjhm, zjlx, sex, st) values "
                    "('A1', '张三', '111', 'Z1', '身份证', 1, 0), ('A2', '张三丰', '111', '', '身份证', 0, 0), "
                    "('A3', '张三', '111', 'Z1', '身份证', 1, 2), ('A4', '%', '', '', '', 0, 0), "
                    "('A5', 'e', '', '', '护照', 2, 0), ('A6', 'O''Brien', '', '', '', 0, 0)");
        frmGj w;
        for (int i = 0; i < 4; ++i) {
            w.chkX[i]->setChecked(ticks[i] == '1');
            w.txtX[i]->setText(texts[i]);
        }
        w.chkSex->setChecked(sex >= 0);
        if (sex >= 0) w.comSex->setCurrentIndex(sex);
        w.chkZjlx->setChecked(!type.isNull());
        // The text is put into the edit field of the combo box, so a type can be searched without
        // being picked from its list.
        if (!type.isNull()) w.comZjlx->setEditText(type);
        const MemberQuery query = w.Query();
        QCOMPARE(idsOf(query), found);
        // Looks at the SQL text itself, because a pasted value could still give the right ids. It
        // covers texts in unticked fields as well.
        for (const QString &t : texts)
            if (!t.isEmpty()) QVERIFY2(!query.sql.contains(t), "typed values are bound, never pasted");
    }

    void showsTheResultInTheMemberListFromPageOne()
    {
        TestFolder folder;
        // Makes F00 to F39, all with sex 2. Forty rows fill one page of 32 and leave 8 for the
        // second.
        for (int i = 0; i < 40; ++i)
            folder.exec("insert into mber (id, name, sex) values (?, 'n', 2)", {QString("F%1").arg(i, 2, 10, QChar('0'))});
        // The one inserted row with sex 1. If the search ignored the sex, it would show up in the
        // row counts below.
        folder.exec("insert into mber (id, name, sex) values ('M', 'n', 1)");
        OperatorRights = "111111111111";
        RegisterMemberToolWindows();
        FrmMain main;
        // Starts on a page other than 1, so that the check for page 1 after the search proves a
        // reset.
        main.PicGl->NowMberListPage = 3;
        CardRouteMode = RouteMemberQuery;
        // Must be registered before the click: the click runs the dialog and comes back after it
        // has closed. Inside, the card route is RouteNone; once the dialog is gone, the earlier
        // route has to be back.
        OnNextModal([](QWidget *modal) {
            auto *w = qobject_cast<frmGj *>(modal);
            QVERIFY(w);
            QCOMPARE(CardRouteMode, int(RouteNone));
            QCOMPARE(w->comSex->currentText(), QString("未知"));
            QCOMPARE(w->comZjlx->currentText(), QString());
            w->chkSex->setChecked(true);
            w->comSex->setCurrentIndex(2);
            w->cmdOK->click();
        });
        main.PicGl->cmdHquery->click();
        QCOMPARE(CardRouteMode, int(RouteMemberQuery));
        QCOMPARE(main.PicGl->NowMberListPage, 1);
        QCOMPARE(main.PicGl->lvMber->rowCount(), 32);
        QVERIFY(main.PicGl->cmdPageDown->isEnabled());
        // Going to the next page must keep the search criteria: 40 - 32 = 8 rows, and still no M.
        main.PicGl->cmdPageDown->click();
        QCOMPARE(main.PicGl->lvMber->rowCount(), 8);
        QVERIFY(!ColumnTexts(main.PicGl->lvMber).contains("M"));
    }

    // Closing the window with cmdClose must leave the list as it was: no statement remembered in
    // LastSql and no rows filled in.
    void closeSearchesNothing()
    {
        TestFolder folder;
        OperatorRights = "111111111111";
        RegisterMemberToolWindows();
        FrmMain main;
        OnNextModal([](QWidget *modal) { qobject_cast<frmGj *>(modal)->cmdClose->click(); });
        main.PicGl->cmdHquery->click();
        QVERIFY(main.PicGl->LastSql.isEmpty());
        QCOMPARE(main.PicGl->lvMber->rowCount(), 0);
    }
};

QTEST_MAIN(TstAdvSearch)
#include "tst_advsearch.moc"
