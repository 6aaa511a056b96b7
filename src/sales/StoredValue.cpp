#include "StoredValue.h"

#include "Numbers.h"
#include "db/Engine.h"

bool AddToBalance(Connection &conn, const QString &memberId, double delta)
{
    // round(.., 9) keeps the stored balance free of binary residue, as Money9 does.
    return conn.exec("update mber set ye = round(ye + ?, 9) where id = ?", {Money9(delta), memberId}) == 1;
}
