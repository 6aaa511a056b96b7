#include "Export.h"

#include "DeployConfig.h"
#include "ListView.h"
#include "MsgBox.h"
#include "Printers.h"
#include "ProgressWindows.h"
#include "Rights.h"
#include "SaveFile.h"
#include "SheetPages.h"
#include "ShellOpen.h"
#include "Workbook.h"
#include "db/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QAbstractItemView>

namespace {

const QString Extension = QStringLiteral(".xlsx");

// The texts exactly as the list shows them, read from its model row by row.
SheetContent readList(const QAbstractItemView *list, const QString &title)
{
    SheetContent sheet{title, {}, 0, {}};
    const QAbstractItemModel *model = list ? list->model() : nullptr;
    if (!model) return sheet;
    const int columns = model->columnCount();
    for (int c = 0; c < columns; ++c) sheet.headers << model->headerData(c, Qt::Horizontal).toString();
    sheet.rowCount = model->rowCount();
    sheet.row = [model, columns](int i) {
        QStringList row;
        for (int c = 0; c < columns; ++c) row << model->index(i, c).data().toString();
        return row;
    };
    return sheet;
}

// The title in C1, the headers in row 3 and the rows from row 4; an empty list
// writes the title only. False with the reason when no workbook was written.
bool writeWorkbook(const QString &templatePath, const QString &target, const SheetContent &sheet, QString *error)
{
    Workbook book;
    if (!book.open(templatePath, error)) return false;
    if (sheet.rowCount > 0) {
        for (int c = 0; c < sheet.headers.size(); ++c) book.setText(3, c + 1, sheet.headers.at(c));
        book.setRows(4, [&sheet, next = 0](QStringList &cells) mutable {
            if (next >= sheet.rowCount) return false;
            cells = sheet.row(next++);
            return true;
        });
    }
    const int titleStyle = book.addStyle({QStringLiteral("宋体"), 20, true, true});
    book.setText(1, 3, sheet.title, titleStyle);
    return book.saveAs(target, error);
}

// The preview first; the sheet then goes to the default printer unless the
// operator already printed it from the preview.
void previewAndPrint(QWidget *owner, const SheetContent &sheet)
{
    const auto paint = [&sheet](QPrinter &printer) { PaintSheet(printer, sheet); };
    QPrinter previewPrinter(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&previewPrinter, owner);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&](QPrinter *printer) { paint(*printer); });
    if (preview.exec() == QDialog::Accepted) return;
    PrinterCollection &printers = Printers();
    const QString name = printers.defaultName();
    if (!name.isEmpty()) printers.print(name, paint);
}

} // namespace

bool ExportToExcel(QAbstractItemView *list, const QString &title, bool printMode)
{
    if (!HasRight(8)) {
        ShowNoRight();
        return false;
    }
    QWidget *owner = list ? list->window() : nullptr;
    const QString folder = DeployConfig::programFolder();
    QString target;
    if (printMode) {
        target = folder + "print" + Extension;
        QFile::remove(target);
    } else {
        target = SaveFileName(owner, QStringLiteral("工作簿 (*%1)").arg(Extension));
        if (target.isEmpty()) return false;
    }
    if (!target.endsWith(Extension, Qt::CaseInsensitive)) target += Extension;

    const QString templatePath = folder + "m" + Extension;
    if (!QFileInfo(templatePath).isFile()) {
        ShowWarning(QStringLiteral("模版文件不存在！"));
        return false;
    }
    if (QFileInfo::exists(target)
        && ShowMsg(QStringLiteral("此报表已经存在，是否覆盖？"), QStringLiteral("提示 "), QMessageBox::Question,
                   QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;

    // A paged list is exported and printed whole.
    if (auto *paged = qobject_cast<ListModel *>(list ? list->model() : nullptr)) {
        try {
            paged->fetchAll();
        } catch (const DbError &e) {
            ShowError(e.description());
            return false;
        }
    }
    const SheetContent sheet = readList(list, title);
    LetEventsRun();
    // A workbook that cannot be written is said so; the print still shows the
    // list, and the result stays true as for the other failures from here on.
    QString error;
    const bool written = writeWorkbook(templatePath, target, sheet, &error);
    if (!written) ShowError(QStringLiteral("报表无法写入“%1”：%2").arg(QDir::toNativeSeparators(target), error));
    if (printMode) previewAndPrint(owner, sheet);
    if (written) ShellOpen(target);
    return true;
}
