// Every skin shows the chosen panel button, disabled inputs and the state of
// check boxes distinctly, and lets the style draw the icons and arrows of Qt's
// own controls; password boxes mask with "*".
#include "TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QImage look(QWidget &w)
{
    w.resize(120, 30);
    return w.grab().toImage();
}

int colourDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Whether the middle of a control's part (an icon, an arrow, a heading) holds
// something drawn: pixels that stand out from the colour that fills most of
// the part, its background. The style draws a disabled arrow faintly, so a
// small difference counts; a gradient background changes by less.
bool drawnInMiddle(const QImage &image, const QRect &part, const QSize &middle)
{
    const QRgb background = MostFrequentColour(image, part);
    QRect inner(QPoint(), middle.boundedTo(part.size()));
    inner.moveCenter(part.center());
    int drawn = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) drawn += colourDistance(image.pixel(x, y), background) > 16;
    return drawn >= 3;
}

QRect rectIn(QWidget *top, QWidget *w, const QRect &r)
{
    return r.translated(w->mapTo(top, QPoint()));
}

} // namespace

class TstSkins : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { qApp->setStyleSheet({}); }

    void checkedAndDisabledStandOut_data() { AddSkinRows(); }
    void checkedAndDisabledStandOut()
    {
        QFETCH(QString, file);
        AttachSkinFile(file);

        QPushButton normal(QStringLiteral("会员管理")), chosen(QStringLiteral("会员管理"));
        for (QPushButton *b : {&normal, &chosen}) b->setCheckable(true);
        chosen.setChecked(true);
        QVERIFY(look(normal) != look(chosen));

        QLineEdit enabled(QStringLiteral("12.50")), disabled(QStringLiteral("12.50"));
        disabled.setEnabled(false);
        QVERIFY(look(enabled) != look(disabled));

        QPushButton live(QStringLiteral("下一页")), dead(QStringLiteral("下一页"));
        dead.setEnabled(false);
        QVERIFY(look(live) != look(dead));
    }

    // Password boxes mask with "*" under every skin, not the style's own dot.
    void passwordsShowStars_data() { AddSkinRows(); }
    void passwordsShowStars()
    {
        QFETCH(QString, file);
        AttachSkinFile(file);
        QLineEdit box;
        box.setEchoMode(QLineEdit::Password);
        box.setText(QStringLiteral("123"));
        QCOMPARE(box.displayText(), QStringLiteral("***"));
    }

    // A check box or radio button shows its box on the window's ground, a check
    // box its mark, and a disabled one whether it is chosen.
    void indicatorsShowTheirState_data() { AddSkinRows(); }
    void indicatorsShowTheirState()
    {
        QFETCH(QString, file);
        AttachSkinFile(file);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        QList<QAbstractButton *> buttons;
        for (bool radio : {false, true})
            for (bool enabled : {true, false})
                for (bool checked : {false, true}) {
                    QAbstractButton *b = radio ? (QAbstractButton *)new QRadioButton(QStringLiteral("现金"))
                                               : (QAbstractButton *)new QCheckBox(QStringLiteral("现金"));
                    b->setChecked(checked);
                    b->setEnabled(enabled);
                    layout->addWidget(b);
                    buttons << b;
                }
        layout->addStretch();
        window.resize(160, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = window.grab().toImage();
        const QRgb ground = image.pixel(image.width() - 2, image.height() - 2);
        QList<QImage> indicators;
        QList<QRect> rects;
        for (QAbstractButton *b : buttons) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            const bool radio = qobject_cast<QRadioButton *>(b);
            const QRect r = rectIn(&window, b, b->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, b));
            QVERIFY2(colourDistance(image.pixel(r.left(), r.center().y()), ground) >= 40,
                     qPrintable(QString::number(rects.size())));
            rects << r;
            indicators << image.copy(r);
        }
        for (int i = 0; i < buttons.size(); i += 2)
            QVERIFY2(indicators[i] != indicators[i + 1], qPrintable(QString::number(i)));  // unchecked, checked
        for (int i : {1, 3}) QVERIFY2(drawnInMiddle(image, rects[i], rects[i].size() / 2), qPrintable(QString::number(i)));
    }

    // The tool buttons of the file dialogs (back, up, new folder, the views)
    // show their icons, checked or not.
    void fileDialogButtonsShowIcons_data() { AddSkinRows(); }
    void fileDialogButtonsShowIcons()
    {
        QFETCH(QString, file);
        AttachSkinFile(file);
        QFileDialog dialog(nullptr, QStringLiteral("另存为"), QDir::tempPath());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.resize(700, 450);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage image = dialog.grab().toImage();
        int buttons = 0;
        for (QToolButton *b : dialog.findChildren<QToolButton *>()) {
            if (!b->isVisible() || b->icon().isNull()) continue;
            ++buttons;
            // Inside the icon's square, clear of a rounded button's corners.
            QVERIFY2(drawnInMiddle(image, rectIn(&dialog, b, b->rect()), b->iconSize() - QSize(4, 4)),
                     qPrintable(b->objectName()));
        }
        QCOMPARE(buttons, 6);
    }

    // Time fields show both arrows, enabled or not; scroll bars both of theirs.
    void arrowsAreDrawn_data() { AddSkinRows(); }
    void arrowsAreDrawn()
    {
        QFETCH(QString, file);
        AttachSkinFile(file);
        QWidget window;
        QTimeEdit live(QTime(9, 30, 15), &window), dead(QTime(9, 30, 15), &window);
        dead.setEnabled(false);
        QListWidget list(&window);
        for (int i = 0; i < 50; ++i) list.addItem(QString::number(i));
        live.setGeometry(10, 10, 120, 26);
        dead.setGeometry(10, 46, 120, 26);
        list.setGeometry(10, 82, 120, 120);
        window.resize(140, 212);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage image = window.grab().toImage();
        for (QTimeEdit *edit : {&live, &dead}) {
            QStyleOptionSpinBox opt;
            opt.initFrom(edit);
            opt.subControls = QStyle::SC_All;
            opt.frame = true;
            opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
            for (auto part : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
                const QRect r = edit->style()->subControlRect(QStyle::CC_SpinBox, &opt, part, edit);
                QVERIFY2(drawnInMiddle(image, rectIn(&window, edit, r), r.size() / 2),
                         edit->isEnabled() ? "enabled" : "disabled");
            }
        }
        QScrollBar *bar = list.verticalScrollBar();
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = Qt::Vertical;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.pageStep = bar->pageStep();
        opt.sliderPosition = opt.sliderValue = bar->value();
        opt.subControls = QStyle::SC_All;
        for (auto part : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
            const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar);
            QVERIFY2(r.height() >= 8 && drawnInMiddle(image, rectIn(&window, bar, r), r.size() / 2),
                     part == QStyle::SC_ScrollBarSubLine ? "up" : "down");
        }
    }

    // The weekday headings of the calendar that the date fields pop up.
    void calendarHeadingsShow_data() { AddSkinRows(); }
    void calendarHeadingsShow()
    {
        QFETCH(QString, file);
        AttachSkinFile(file);
        QCalendarWidget calendar;
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        auto *view = calendar.findChild<QAbstractItemView *>();
        QVERIFY(view);
        const QImage image = calendar.grab().toImage();
        const QRect monday = view->visualRect(view->model()->index(0, 1));
        QVERIFY(drawnInMiddle(image, rectIn(&calendar, view->viewport(), monday), monday.size() / 2));
    }
};

QTEST_MAIN(TstSkins)
#include "tst_skins.moc"
