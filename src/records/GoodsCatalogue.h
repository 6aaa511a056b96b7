#pragma once

#include <QString>
#include <optional>

class Recordset;

// One goods item as the editor accepted it, numbers read from the typed texts.
struct GoodsEntry {
    QString spid;
    QString name;
    QString lb;
    QString dw;
    double jj = 0;
    double sj = 0;
    int jf = 0;
    double kc = 0;
};

// The item on the current row of a query of sp.
GoodsEntry StoredGoods(const Recordset &rs);
// Whether that item is on sale (enabled).
bool StoredOnSale(const Recordset &rs);

// The stored item with that code; empty when there is none.
std::optional<GoodsEntry> ReadGoods(const QString &spid);

// Every change below except the on-sale flag is one transaction with its row in
// the operation log; a refusal writes nothing and engine failures (the log
// included) go to the caller with everything rolled back.

// Adds the item, on sale; false when the code is taken (codes ignore letter case).
bool AddGoods(const GoodsEntry &g);
// Writes the item's values; false when the item is gone.
bool UpdateGoods(const GoodsEntry &g);
// Deletes the item and its discounts; the log row only when an item went.
void DeleteGoods(const QString &spid, const QString &name);
// Enables or disables the item, without a log row.
void SetGoodsOnSale(const QString &spid, bool onSale);

// Adds the category; false when it exists already.
bool AddGoodsCategory(const QString &name);
// Whether any goods item, enabled or not, is in the category.
bool GoodsCategoryInUse(const QString &name);
// Deletes the category unless goods are in it, judged inside the transaction;
// false (nothing written) when they are.
bool DeleteGoodsCategory(const QString &name);
