/*
 * Assigns the goods sale window's opener, a modal dialog on the stack.
 */
#include "SaleWindows.h"

#include "FrmSpxf.h"
#include "WindowRegistry.h"

void RegisterSaleWindows()
{
    Open::FrmSpxf = [](QWidget *parent) {
        FrmSpxf window(parent);
        window.exec();
    };
}
