// Every step of each posting that a fault counts fails in turn: as one failing
// write, sync or journal step (tst_faults), as one failing read
// (tst_readfaults), and as a disk that fills up at the write and stays full
// (tst_diskfull). The same test, built once for each fault.
#include "StepFaults.h"

#include <QTest>

#ifndef STEP_FAULT
#define STEP_FAULT Once
#endif

class TstFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { FaultVfs::install(); }
    void everyStepFails_data() { PostingRows(); }
    void everyStepFails()
    {
        QFETCH(int, posting);
        EveryStepFails(posting, FaultVfs::Fault::STEP_FAULT);
    }
};

QTEST_MAIN(TstFaults)
#include "tst_faults.moc"
