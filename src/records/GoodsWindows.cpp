#include "GoodsWindows.h"

#include "FrmGoods.h"
#include "WindowRegistry.h"

void RegisterGoodsWindows()
{
    Open::FrmGoods = OpenClosingBusy<FrmGoods>;
}
