#pragma once

// The contactless card reader library: the operations the card reader control
// calls. Every operation returns 0 on success and a negative RF_ERR_* code on
// failure, except RfOpenReader, which returns a handle greater than 0 or an
// error code. The reader is driven from one thread.

#include <stdint.h>

#if defined(RFREADER_BUILD)
#define RF_EXPORT __attribute__((visibility("default")))
#else
#define RF_EXPORT
#endif

enum {
    RF_OK = 0,
    RF_ERR_HANDLE = -1,    // no open reader has this handle
    RF_ERR_NO_ANSWER = -2, // the reader does not answer
    RF_ERR_NO_CARD = -3,   // no card answered in the state the command needs
    RF_ERR_AUTH = -4,      // key refused, or the block lies outside the authenticated sector
    RF_ERR_ARGUMENT = -5,  // bad sector, block, key type, mode or hex text
    RF_ERR_ACCESS = -6,    // the block cannot be written
    RF_ERR_BACKEND = -7    // the configured backend is unknown or its reader cannot be opened
};

enum { RF_KEY_A = 0, RF_KEY_B = 1 };
enum { RF_REQUEST_IDLE = 0, RF_REQUEST_ALL = 1 };
enum { RF_STATUS_SIZE = 30, RF_BLOCK_SIZE = 16, RF_KEY_SIZE = 6 };

#ifdef __cplusplus
extern "C" {
#endif

RF_EXPORT int RfOpenReader(int16_t port, int32_t baud);
RF_EXPORT int RfCloseReader(int handle);
// Fills status (RF_STATUS_SIZE bytes) with the reader's version text.
RF_EXPORT int RfGetStatus(int handle, unsigned char *status);
RF_EXPORT int RfBeep(int handle, int duration);
// Switches the radio field off and on: every card in the field becomes idle.
RF_EXPORT int RfResetField(int handle, int duration);
RF_EXPORT int RfRequest(int handle, int mode, uint16_t *cardType);
RF_EXPORT int RfAnticoll(int handle, int bitCount, uint32_t *serial);
RF_EXPORT int RfSelect(int handle, uint32_t serial, uint8_t *size);
// Request, anticollision and select in one call.
RF_EXPORT int RfDetectCard(int handle, int mode, uint32_t *serial);
// hexCount hex characters (even) into hexCount / 2 bytes.
RF_EXPORT int RfHexToBytes(const char *hex, unsigned char *bytes, int hexCount);
// byteCount bytes into 2 * byteCount upper-case hex characters and a terminating NUL.
RF_EXPORT int RfBytesToHex(const unsigned char *bytes, char *hex, int byteCount);
RF_EXPORT int RfLoadKey(int handle, int keyType, int sector, const unsigned char *key);
RF_EXPORT int RfAuthenticate(int handle, int keyType, int sector);
RF_EXPORT int RfReadBlock(int handle, int block, unsigned char *data);
RF_EXPORT int RfWriteBlock(int handle, int block, const unsigned char *data);
// Rewrites the sector trailer: key A, the access conditions of the sector's
// four blocks (b0..b3, three bits C1C2C3 each), the trailer's user byte bk and key B.
RF_EXPORT int RfChangeKeys(int handle, int sector, const unsigned char *keyA, uint8_t b0, uint8_t b1,
                           uint8_t b2, uint8_t b3, uint8_t bk, const unsigned char *keyB);
// Puts the selected card to sleep until it leaves the field or the field is reset.
RF_EXPORT int RfHalt(int handle);

#ifdef __cplusplus
}
#endif
