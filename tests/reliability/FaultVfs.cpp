/*
 * Stands between the database engine and its default file layer, forwards the calls and returns an
 * error in place of a chosen one. install() makes the layer the default, failAt() arms it, and the
 * calls that can fail ask failsNow() whether their turn has come. The arming, the count and the
 * pause are globals shared by every open file, so steps are numbered across the database and its
 * journal together.
 */
#include "FaultVfs.h"

#include <sqlcipher/sqlite3.h>

namespace {

sqlite3_vfs *real = nullptr;
sqlite3_vfs faulty;
sqlite3_io_methods methods;
using FaultVfs::Fault;

Fault fault = Fault::Once;
int target = 0;
int steps = 0;
bool hit = false;
bool paused = false;
bool losingCommits = false;

// The engine sees only base, which must stay the first member for the cast in innerOf() to hold.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file *inner;
};

sqlite3_file *innerOf(sqlite3_file *f)
{
    return reinterpret_cast<FaultFile *>(f)->inner;
}

// True when this step, one that `kind` counts, is to fail.
bool failsNow(Fault kind)
{
    // Other kinds return before the count moves, so a write may ask for two kinds and still count
    // once. With target 3, two calls pass with steps at 1 and 2, and the third sets hit; from then
    // on steps stands still and only a full disk keeps failing.
    if (target == 0 || paused || kind != fault) return false;
    if (hit) return fault == Fault::DiskFull;
    if (++steps < target) return false;
    hit = true;
    return true;
}

int fClose(sqlite3_file *f)
{
    return innerOf(f)->pMethods->xClose(innerOf(f));
}
int fRead(sqlite3_file *f, void *buf, int n, sqlite3_int64 off)
{
    if (failsNow(Fault::Read)) return SQLITE_IOERR_READ;
    return innerOf(f)->pMethods->xRead(innerOf(f), buf, n, off);
}
int fWrite(sqlite3_file *f, const void *buf, int n, sqlite3_int64 off)
{
    // steps equals the target here, so the number given to failAt() picks the error: step 3 finds
    // the disk full, step 4 gets an I/O error.
    if (failsNow(Fault::Once)) return steps % 2 ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    if (failsNow(Fault::DiskFull)) return SQLITE_FULL;
    return innerOf(f)->pMethods->xWrite(innerOf(f), buf, n, off);
}
int fTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    if (failsNow(Fault::Once)) return SQLITE_IOERR_TRUNCATE;
    return innerOf(f)->pMethods->xTruncate(innerOf(f), size);
}
int fSync(sqlite3_file *f, int flags)
{
    if (failsNow(Fault::Once)) return SQLITE_IOERR_FSYNC;
    return innerOf(f)->pMethods->xSync(innerOf(f), flags);
}
int fFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return innerOf(f)->pMethods->xFileSize(innerOf(f), size);
}
int fLock(sqlite3_file *f, int level)
{
    return innerOf(f)->pMethods->xLock(innerOf(f), level);
}
int fUnlock(sqlite3_file *f, int level)
{
    return innerOf(f)->pMethods->xUnlock(innerOf(f), level);
}
int fCheckReservedLock(sqlite3_file *f, int *out)
{
    return innerOf(f)->pMethods->xCheckReservedLock(innerOf(f), out);
}
int fFileControl(sqlite3_file *f, int op, void *arg)
{
    return innerOf(f)->pMethods->xFileControl(innerOf(f), op, arg);
}
int fSectorSize(sqlite3_file *f)
{
    return innerOf(f)->pMethods->xSectorSize(innerOf(f));
}
int fDeviceCharacteristics(sqlite3_file *f)
{
    return innerOf(f)->pMethods->xDeviceCharacteristics(innerOf(f));
}

int vOpen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *file = reinterpret_cast<FaultFile *>(f);
    // The engine calls xClose after a failed open unless pMethods is null, and at this point inner
    // is not yet set.
    file->base.pMethods = nullptr;
    if ((flags & SQLITE_OPEN_MAIN_JOURNAL) && failsNow(Fault::Once)) return SQLITE_CANTOPEN;
    // The real layer's file lies right behind this one, in the room that szOsFile asks for.
    file->inner = reinterpret_cast<sqlite3_file *>(file + 1);
    const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
    if (rc == SQLITE_OK) file->base.pMethods = &methods;
    return rc;
}
int vDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    if (failsNow(Fault::Once)) return SQLITE_IOERR_DELETE;
    if (losingCommits) return SQLITE_OK;
    return real->xDelete(real, name, syncDir);
}
int vAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return real->xAccess(real, name, flags, out);
}
int vFullPathname(sqlite3_vfs *, const char *name, int n, char *out)
{
    return real->xFullPathname(real, name, n, out);
}
void *vDlOpen(sqlite3_vfs *, const char *name)
{
    return real->xDlOpen(real, name);
}
void vDlError(sqlite3_vfs *, int n, char *msg)
{
    real->xDlError(real, n, msg);
}
void (*vDlSym(sqlite3_vfs *, void *lib, const char *sym))(void)
{
    return real->xDlSym(real, lib, sym);
}
void vDlClose(sqlite3_vfs *, void *lib)
{
    real->xDlClose(real, lib);
}
int vRandomness(sqlite3_vfs *, int n, char *out)
{
    return real->xRandomness(real, n, out);
}
int vSleep(sqlite3_vfs *, int us)
{
    return real->xSleep(real, us);
}
int vCurrentTime(sqlite3_vfs *, double *t)
{
    return real->xCurrentTime(real, t);
}
int vGetLastError(sqlite3_vfs *, int n, char *out)
{
    return real->xGetLastError(real, n, out);
}
int vCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *t)
{
    return real->xCurrentTimeInt64(real, t);
}

} // namespace

namespace FaultVfs {

void install()
{
    // A second run would find this layer as the default and make it forward to itself without end.
    if (real) return;
    real = sqlite3_vfs_find(nullptr);
    // Version 1 ends at fDeviceCharacteristics: the engine does not call the shared memory and
    // mapping methods left null after it.
    methods = sqlite3_io_methods{1,        fClose,     fRead,       fWrite,      fTruncate,
                                 fSync,    fFileSize,  fLock,       fUnlock,     fCheckReservedLock,
                                 fFileControl, fSectorSize, fDeviceCharacteristics, nullptr, nullptr,
                                 nullptr,  nullptr,    nullptr,     nullptr};
    faulty = sqlite3_vfs{};
    faulty.iVersion = 2;
    faulty.szOsFile = int(sizeof(FaultFile)) + real->szOsFile;
    faulty.mxPathname = real->mxPathname;
    faulty.zName = "faulty";
    faulty.xOpen = vOpen;
    faulty.xDelete = vDelete;
    faulty.xAccess = vAccess;
    faulty.xFullPathname = vFullPathname;
    faulty.xDlOpen = vDlOpen;
    faulty.xDlError = vDlError;
    faulty.xDlSym = vDlSym;
    faulty.xDlClose = vDlClose;
    faulty.xRandomness = vRandomness;
    faulty.xSleep = vSleep;
    faulty.xCurrentTime = vCurrentTime;
    faulty.xGetLastError = vGetLastError;
    faulty.xCurrentTimeInt64 = vCurrentTimeInt64;
    sqlite3_vfs_register(&faulty, 1);
}

void failAt(int n, Fault kind)
{
    fault = kind;
    target = n;
    steps = 0;
    // Clears the last result too, so read fired() before disarming with failAt(0).
    hit = false;
}

bool fired()
{
    return hit;
}

void loseCommits()
{
    install();
    losingCommits = true;
}

Pause::Pause()
{
    // A flag and not a count: the end of one Pause resumes the counting, so they must not be
    // nested.
    paused = true;
}

Pause::~Pause()
{
    paused = false;
}

} // namespace FaultVfs
