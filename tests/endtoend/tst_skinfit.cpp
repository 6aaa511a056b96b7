// The fields and labels that hold a long text show it whole in every skin,
// and captions drawn in a colour of their own read on their ground.
#include "FrmAddmem.h"
#include "FrmCardset.h"
#include "FrmChangeOp.h"
#include "FrmChongzhi.h"
#include "FrmCzgz.h"
#include "FrmMain.h"
#include "FrmOp.h"
#include "Globals.h"
#include "ListView.h"
#include "TestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTest>
#include <cmath>

namespace {

// The width a line edit gives its text: its contents inside frame, padding
// and text margins, less the small margin the edit keeps on either side.
int textRoom(QLineEdit *box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box);
    return contents.marginsRemoved(box->textMargins()).width() - 2 * 2;
}

void showsWhole(QLineEdit *box, const QString &shown)
{
    const int needed = box->fontMetrics().horizontalAdvance(shown) + 1;  // and the cursor
    QVERIFY2(needed <= textRoom(box),
             qPrintable(QStringLiteral("%1: %2 > %3").arg(box->objectName()).arg(needed).arg(textRoom(box))));
}

double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The contrast of a colour with the ground of an image (its most frequent
// colour), as a ratio of luminances.
double contrastWithGround(const QImage &image, QRgb colour)
{
    const double a = luminance(colour) + 0.05, b = luminance(MostFrequentColour(image, image.rect())) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

bool holdsColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & RGB_MASK) == (colour & RGB_MASK)) return true;
    return false;
}

void showAndSettle(QWidget &w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
}

} // namespace

class TstSkinFit : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> db;

private Q_SLOTS:
    void initTestCase()
    {
        db = std::make_unique<TestFolder>();
        db->exec("insert into mber (id, name, ye) values ('M1', '张三', 10)");
        db->exec("insert into czgz (shangxian, xiaxian, Je) values (100, 199, 20)");
        db->exec("update sysinfo set keyvalue = 'A1B2C3D4E5F6' where infokey = 'icpwd'");
    }
    void cleanup() { qApp->setStyleSheet({}); }

    void init()
    {
        if (QTest::currentDataTag()) AttachSkinFile(QTest::currentDataTag());
    }

    void fieldsShowTheirText_data() { AddSkinRows(); }
    void fieldsShowTheirText()
    {
        {
            FrmCardset w;
            showAndSettle(w);
            auto *key = w.findChild<QLineEdit *>("txtPwd");
            QCOMPARE(key->text(), QStringLiteral("A1B2C3D4E5F6"));
            showsWhole(key, key->displayText());
        }
        {
            const int cardType = CardType;
            CardType = 0;  // the card number comes from the reader: the box tells so
            FrmAddmem w;
            CardType = cardType;
            showAndSettle(w);
            auto *id = w.findChild<QLineEdit *>("txtID");
            showsWhole(id, id->placeholderText());
        }
        {
            FrmCzgz w;
            showAndSettle(w);
            auto *bands = w.findChild<ListView *>("Lv1");
            QHeaderView *header = bands->header();
            for (int c = 0; c < header->count(); ++c)
                QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c), qPrintable(QString::number(c)));
            QCOMPARE(bands->horizontalScrollBar()->maximum(), 0);
        }
        {
            FrmChongzhi w;
            QVERIFY(w.SetID("M1"));
            showAndSettle(w);
            // The range refusal takes two lines.
            w.findChild<QLineEdit *>("txtSsje")->setText("9999999999999");
            auto *explanation = w.findChild<QLabel *>("lblShow");
            QVERIFY(explanation->text().contains(QStringLiteral("超出允许的范围")));
            // The window lays itself out again after the text has changed.
            QTRY_VERIFY2(explanation->height() >= explanation->heightForWidth(explanation->width()),
                     qPrintable(QStringLiteral("%1 < %2").arg(explanation->height())
                                    .arg(explanation->heightForWidth(explanation->width()))));
        }
    }

    // The blue caption of the chosen tab, the red note of the operators
    // window: drawn in their colour, which stands out from their ground.
    void markedCaptionsRead_data() { AddSkinRows(); }
    void markedCaptionsRead()
    {
        FrmChangeOp handover;
        FrmMain desk;
        FrmOp operators;
        for (QWidget *w : {(QWidget *)&handover, (QWidget *)&desk, (QWidget *)&operators}) showAndSettle(*w);
        auto *admin = operators.findChild<QLabel *>("lblAdmin");
        admin->show();
        const QList<std::pair<QWidget *, QRgb>> marked = {
            {handover.findChild<QPushButton *>("cmdOp_0"), qRgb(0, 0, 255)},
            {desk.ButXf[0], qRgb(0, 0, 255)},
            {admin, qRgb(255, 0, 0)},
        };
        for (const auto &[w, colour] : marked) {
            // Grabbed with its window, which draws the ground of a transparent label.
            const QImage image = w->window()->grab(QRect(w->mapTo(w->window(), QPoint()), w->size())).toImage();
            QVERIFY2(holdsColour(image, colour), qPrintable(w->objectName()));
            const double contrast = contrastWithGround(image, colour);
            QVERIFY2(contrast >= 3, qPrintable(QStringLiteral("%1: %2").arg(w->objectName()).arg(contrast)));
        }
    }
};

QTEST_MAIN(TstSkinFit)
#include "tst_skinfit.moc"
