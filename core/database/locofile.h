// The locomotive data file: a plain sequence of LocoRecords, reached through LocoFileCommand.
#pragma once

#include "locorecord.h"
#include "win16.h"

#include <cstdint>
#include <cstdio>

constexpr int MAX_LOCOS = 200;
constexpr int LOCO_SLOT_SIZE = 32;  // a listed name and its terminator

extern LocoRecord recCurrent;
extern FILE *fpLocoFile;
extern int16_t nLocoCount;
extern char *pszLocoNames[MAX_LOCOS];
extern char szLocoNames[MAX_LOCOS][LOCO_SLOT_SIZE];
// 1 when the last command was a store that wrote recCurrent to the file and the disk confirmed
// it; 0 after a store that was refused or failed and after every other command.
extern int16_t bLocoRecordStored;
// 1 when the last command could not make its change and has told the user why; the file holds
// what it held before. 0 after every command that did what it was asked.
extern int16_t bLocoCommandFailed;

// How the data file layer tells the user what a command could not do. The program sets it to
// its MessageBox; until then each message goes to standard error, so that a program without
// windows still tells it.
using LOCOMESSAGEPROC = INT16 (*)(HWND hWndOwner, LPCSTR text, LPCSTR caption, UINT type);
extern LOCOMESSAGEPROC lpfnLocoMessage;

// How the open data file may be used. One copy of the program at a time changes the file: the
// one that holds its lock, of whichever kind the file system serves (filelock.h). Where no kind
// of lock can be taken, no copy changes it.
enum LocoFileAccess : int16_t {
    LOCO_FILE_WRITABLE,    // open for changes, and locked
    LOCO_FILE_READ_ONLY,   // the file or its folder may not be written
    LOCO_FILE_IN_USE,      // another copy of the program holds the lock
    LOCO_FILE_UNLOCKABLE,  // the file system serves no kind of lock
};
extern int16_t nLocoFileAccess;

// Why the last store or delete was refused when its record is not on file as it was when shown:
// another program changed or deleted it meanwhile, or saved a record of a new record's name; or
// why the last load found nothing: a record listed before is no longer on file. A store keeps
// recCurrent, the values the user typed, and the next store of them goes ahead, over the change
// or anew; a delete shows the record as it now is in recCurrent, and a load leaves it as it was.
enum LocoStoreConflict : int16_t {
    LOCO_STORE_NO_CONFLICT,
    LOCO_STORE_CHANGED,  // the file holds another version of the record
    LOCO_STORE_GONE,     // the file no longer holds a record of that name
};
extern int16_t nLocoStoreConflict;

// 'I' open or create, 'V' list, 'L' load, 'S' store, 'D' delete, any other closes.
// Returns nLocoCount as the command leaves it. Names are looked up and stored cut to
// LOCO_NAME_MAX characters. After a failed open, or a close, the file commands only tell the user
// that the data file is not open. Every command works on the file as it is on disk: a file opened
// only for reading is opened afresh before each command, so that it shows the latest records and
// becomes writable once it can be, and so is a file that its name no longer leads to because
// another program has put another file in its place. A file that is not a data file (a folder,
// a device, a pipe, or one too large) is refused before it is read.
int16_t LocoFileCommand(const char *name, char command, const char *dataFileName,
                        const char *tempFileName);

FILE *OpenLocoFile(const char *fileName);
int16_t ListLocoNames(FILE *stream);
int CompareLocoNames(const void *a, const void *b);
// Fills recCurrent with the first record of that name, or zeroes it when there is none and the
// name was never listed (a new record not yet saved). A read error, or a name listed before and
// gone from the file since, leaves it as it was and fails the command.
void LoadLocoRecord(const char *name, FILE *stream);
// Stores recCurrent under name: over the first record of that name, or appended, unless the file
// holds MAX_LOCOS records already, or the last load of that name met a read error (recCurrent
// then holds another record's values), or the record of that name is not on file as it was when
// last loaded, checked for a new record or stored (see nLocoStoreConflict); a name that none of
// these has seen is stored without that check. Every change replaces the whole file in one
// rename.
FILE *StoreLocoRecord(const char *name, const char *dataFileName, FILE *stream);
// Drops the first record of that name, unless it is not on file as it was last shown (see
// nLocoStoreConflict). Both this and CompactLocoFile write a full copy of the
// file to tempFileName, then replace the data file in one step with the records not named
// "zzzzzz".
FILE *DeleteLocoRecord(const char *name, const char *dataFileName, FILE *stream,
                       const char *tempFileName);
FILE *CompactLocoFile(const char *dataFileName, FILE *stream, const char *tempFileName);

// Whether a new record may take name, cut as the file keeps it: the file can be changed, the name
// is not empty or blanks only, no record of the file has that name, nor is it the deletion mark.
// Tells the user why not.
int16_t CheckNewLocoName(const char *name, const char *dataFileName);
