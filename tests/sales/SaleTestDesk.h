/*
 * Gives a goods-sale test a known starting point: the constructor sets the global settings, fills
 * the database, then opens the main window on M1. Members are destroyed in reverse order, so the
 * window goes before the database it works on.
 */
#pragma once

// A desk for the goods-sale tests: a fresh database with one member and a few
// goods, and the main window with that member on it.
#include "FrmMain.h"
#include "Globals.h"
#include "PasswordHash.h"
#include "TestSupport.h"

#include <QLabel>
#include <QTest>
#include <memory>

struct SaleTestDesk {
    TestFolder db;
    std::unique_ptr<FrmMain> main;

    SaleTestDesk()
    {
        DecimalPlaces = 2;
        CardType = 1;
        OperatorName = "op";
        OperatorRights = "111111111111";
        PrinterName.clear();
        db.exec("insert into lv (name, zk) values ('gold', 90)");
        db.exec("insert into mber (id, name, lv, st, ye, jf, pwd) values ('M1', 'Ann', 'gold', 0, 100, 10, ?)",
                {PasswordHash::make("123")});
        // The goods cover lb set, empty and null; C1 alone has zt 0 and a price with cents.
        db.exec("insert into sp (spid, name, lb, dw, sj, jf, zt, kc) values "
                "('A1', 'apple', 'fruit', 'kg', 10, 2, -1, 5), "
                "('B1', 'bread', '', 'pc', 25, 0, -1, 10), "
                "('C1', 'cake', null, 'pc', 9.99, 0, 0, 10)");
        main = std::make_unique<FrmMain>();
        onDesk("M1");
    }

    void onDesk(const QString &id)
    {
        MsgRecorder rec;
        main->ShowMber(id);
        // A failed QCOMPARE returns from this helper only, so the constructor still completes and
        // the test is marked failed.
        QCOMPARE(main->NowMberID, id);
    }

    QVariant scalar(const QString &sql, const QVariantList &params = {}) const { return db.scalar(sql, params); }
    int count(const QString &table) const { return scalar("select count(*) from " + table).toInt(); }
};
